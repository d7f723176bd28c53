#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "chips/RecordResult.h"

namespace tarvix {

// Reads Motorola S-record lines into a program buffer whose first byte has the address
// baseAddress. S1 data records are stored, S9 ends the image, every other type is skipped.
class SRecordReader {
public:
    SRecordReader(std::span<std::uint8_t> buffer, std::uint32_t baseAddress);

    RecordResult parseLine(std::string_view line) const;

private:
    std::span<std::uint8_t> buffer_;
    std::uint32_t baseAddress_;
};

} // namespace tarvix
