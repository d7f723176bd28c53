#include "chips/HexRecordReader.h"

#include "chips/HexRecordLine.h"

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint64_t kIndexMask = 0x3FFFF;

} // namespace

HexRecordReader::HexRecordReader(std::span<std::uint8_t> buffer, std::uint32_t capacity)
    : buffer_(buffer), capacity_(capacity)
{
}

RecordResult HexRecordReader::parseLine(std::string_view line)
{
    return readHexRecord(line, base_, [this](const HexDataRecord& record) {
        // 64-bit sums: a base near 4 GiB must not wrap past the capacity test.
        const std::uint64_t full = std::uint64_t{base_} + record.address;
        if (full + record.count > capacity_) return RecordResult::RefusedRange;
        const std::uint64_t index = full & kIndexMask;
        if (index + record.count > buffer_.size()) return RecordResult::RefusedRange;
        for (std::uint32_t i = 0; i < record.count; ++i)
            buffer_[index + i] = record.data(i);
        if (record.count != 0) {
            lowestWritten_ = std::min(lowestWritten_, static_cast<std::uint32_t>(index));
            highestWritten_ = std::max(highestWritten_, static_cast<std::uint32_t>(index + record.count - 1));
        }
        return RecordResult::Continue;
    });
}

} // namespace tarvix
