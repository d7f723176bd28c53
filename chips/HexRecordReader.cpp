#include "chips/HexRecordReader.h"

#include "chips/HexText.h"

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint64_t kIndexMask = 0x3FFFF;
constexpr std::size_t kHeaderChars = 9;     // ':' nn aaaa tt
constexpr std::size_t kBaseValueChars = 13; // header + 16-bit base value

} // namespace

HexRecordReader::HexRecordReader(std::span<std::uint8_t> buffer, std::uint32_t capacity)
    : buffer_(buffer), capacity_(capacity)
{
}

RecordResult HexRecordReader::refuse(RecordResult why)
{
    base_ = 0;
    return why;
}

RecordResult HexRecordReader::parseLine(std::string_view line)
{
    if (line.empty() || line[0] != ':' || line.size() < kHeaderChars)
        return refuse(RecordResult::RefusedInvalid);

    const std::uint32_t count = readHexField(line, 1, 2);
    const std::uint32_t address = readHexField(line, 3, 4);
    const std::uint32_t type = readHexField(line, 7, 2);

    switch (type) {
    case 0x00:
    case 0x20: {
        if (line.size() < kHeaderChars + 2 * std::size_t{count})
            return refuse(RecordResult::RefusedInvalid);
        // 64-bit sums: a base near 4 GiB must not wrap past the capacity test.
        const std::uint64_t full = std::uint64_t{base_} + address;
        if (full + count > capacity_) return refuse(RecordResult::RefusedRange);
        const std::uint64_t index = full & kIndexMask;
        if (index + count > buffer_.size()) return refuse(RecordResult::RefusedRange);
        for (std::uint32_t i = 0; i < count; ++i)
            buffer_[index + i] = static_cast<std::uint8_t>(readHexField(line, kHeaderChars + 2 * i, 2));
        if (count != 0) {
            lowestWritten_ = std::min(lowestWritten_, static_cast<std::uint32_t>(index));
            highestWritten_ = std::max(highestWritten_, static_cast<std::uint32_t>(index + count - 1));
        }
        return RecordResult::Continue;
    }
    case 0x01:
        base_ = 0;
        return RecordResult::End;
    case 0x02:
    case 0x04:
        if (line.size() < kBaseValueChars) return refuse(RecordResult::RefusedInvalid);
        base_ = readHexField(line, kHeaderChars, 4) << (type == 0x02 ? 4 : 16);
        return RecordResult::Continue;
    default:
        return RecordResult::Continue;
    }
}

} // namespace tarvix
