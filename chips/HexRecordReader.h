#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "chips/RecordResult.h"

namespace tarvix {

// Whether a record's digits and checksum must add up before it is taken.
enum class RecordSums {
    Ignored,  // image files: a record is read as it stands
    Required, // programmer firmware: a flipped digit refuses the record ("无效的HEX文件！")
};

// Reads the Intel HEX records of one file, line by line, into a byte buffer. The extended
// base address belongs to the file: a new reader starts at 0, and a refused line or the end
// record set it back to 0.
class HexRecordReader {
public:
    // Buffers up to this size keep only the low 18 bits of a record's address.
    static constexpr std::size_t kWindowBytes = 0x40000;

    // capacity: highest full address + 1 the caller accepts (base included). In a buffer of
    // kWindowBytes or less, a byte of full address f goes to index f & 0x3FFFF, so a flash
    // window such as 0x08000000.. lands at the start of a firmware buffer; a larger buffer
    // takes the full address, so the top of a big image cannot wrap onto its start.
    HexRecordReader(std::span<std::uint8_t> buffer, std::uint32_t capacity,
                    RecordSums sums = RecordSums::Ignored);

    RecordResult parseLine(std::string_view line);

    std::uint32_t baseAddress() const { return base_; }

    // The buffer indexes the data records wrote, both ends included (the full addresses unless
    // the capacity reaches beyond the buffer's window, as a firmware window does). Callers that lay images side by side test them for
    // overlap. Empty until a data byte has been stored.
    bool wroteData() const { return lowestWritten_ <= highestWritten_; }
    std::uint32_t lowestWritten() const { return lowestWritten_; }
    std::uint32_t highestWritten() const { return highestWritten_; }

private:
    std::span<std::uint8_t> buffer_;
    std::uint32_t capacity_;
    RecordSums sums_;
    std::uint32_t base_ = 0;
    std::uint32_t lowestWritten_ = UINT32_MAX;
    std::uint32_t highestWritten_ = 0;
};

} // namespace tarvix
