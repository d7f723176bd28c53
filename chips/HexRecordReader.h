#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "chips/RecordResult.h"

namespace tarvix {

// Reads the Intel HEX records of one file, line by line, into a byte buffer. The extended
// base address belongs to the file: a new reader starts at 0, and a refused line or the end
// record set it back to 0.
class HexRecordReader {
public:
    // capacity: highest full address + 1 the caller accepts (base included). A byte of full
    // address f goes to buffer index f & 0x3FFFF, so a flash window such as 0x08000000.. lands
    // at the start of a firmware buffer.
    HexRecordReader(std::span<std::uint8_t> buffer, std::uint32_t capacity);

    RecordResult parseLine(std::string_view line);

    std::uint32_t baseAddress() const { return base_; }

    // The buffer indexes the data records wrote, both ends included (the full addresses while
    // the buffer spans at most 256 KiB). Callers that lay images side by side test them for
    // overlap. Empty until a data byte has been stored.
    bool wroteData() const { return lowestWritten_ <= highestWritten_; }
    std::uint32_t lowestWritten() const { return lowestWritten_; }
    std::uint32_t highestWritten() const { return highestWritten_; }

private:
    RecordResult refuse(RecordResult why);

    std::span<std::uint8_t> buffer_;
    std::uint32_t capacity_;
    std::uint32_t base_ = 0;
    std::uint32_t lowestWritten_ = UINT32_MAX;
    std::uint32_t highestWritten_ = 0;
};

} // namespace tarvix
