#include "chips/HexRecordReader.h"

#include "chips/HexText.h"

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint64_t kIndexMask = 0x3FFFF;
constexpr std::size_t kHeaderChars = 9;     // ':' nn aaaa tt
constexpr std::size_t kBaseValueChars = 13; // header + 16-bit base value
constexpr std::size_t kSummedChars = 11;    // ':' and the shortest run a checksum covers

// The record's count, address, type, data and checksum bytes are all two digits and sum to
// 0 modulo 256. Lines too short to hold a checksum are left to the record rules.
bool recordSumIsSound(std::string_view line)
{
    constexpr std::size_t kFixedBytes = 5; // count, address (2), type, checksum
    if (line.size() < kSummedChars) return true;
    const std::size_t bytes = readHexByte(line, 1) + kFixedBytes;
    if (line.size() < 1 + 2 * bytes) return false;
    unsigned sum = 0;
    unsigned odd = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned pair = hexPair(line[1 + 2 * i], line[2 + 2 * i]);
        odd |= pair;
        sum += pair;
    }
    return odd <= 0xFF && (sum & 0xFF) == 0;
}

} // namespace

HexRecordReader::HexRecordReader(std::span<std::uint8_t> buffer, std::uint32_t capacity, RecordSums sums)
    : buffer_(buffer), capacity_(capacity), sums_(sums)
{
}

RecordResult HexRecordReader::refuse(RecordResult why)
{
    base_ = 0;
    return why;
}

RecordResult HexRecordReader::parseLine(std::string_view line)
{
    if (line.size() < kHeaderChars || line[0] != ':') return refuse(RecordResult::RefusedInvalid);
    if (sums_ == RecordSums::Required && !recordSumIsSound(line)) return refuse(RecordResult::RefusedInvalid);

    const std::uint32_t count = readHexByte(line, 1);
    const std::uint32_t address = readHexWord(line, 3);
    const std::uint32_t type = readHexByte(line, 7);

    switch (type) {
    case 0x00:
    case 0x20: {
        if (line.size() < kHeaderChars + 2 * std::size_t{count})
            return refuse(RecordResult::RefusedInvalid);
        // 64-bit sums: a base near 4 GiB must not wrap past the capacity test.
        const std::uint64_t full = std::uint64_t{base_} + address;
        if (full + count > capacity_) return refuse(RecordResult::RefusedRange);
        const std::uint64_t index = buffer_.size() > kWindowBytes ? full : full & kIndexMask;
        if (index + count > buffer_.size()) return refuse(RecordResult::RefusedRange);
        readHexBytes(line, kHeaderChars, buffer_.subspan(static_cast<std::size_t>(index), count));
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
        base_ = readHexWord(line, kHeaderChars) << (type == 0x02 ? 4 : 16);
        return RecordResult::Continue;
    default:
        return RecordResult::Continue;
    }
}

} // namespace tarvix
