#include "chips/HexRecordReader.h"

#include "chips/HexRecordLine.h"

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint64_t kIndexMask = 0x3FFFF;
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

RecordResult HexRecordReader::parseLine(std::string_view line)
{
    if (sums_ == RecordSums::Required && !recordSumIsSound(line)) {
        base_ = 0;
        return RecordResult::RefusedInvalid;
    }
    return readHexRecord(line, base_, [this](const HexDataRecord& record) {
        // 64-bit sums: a base near 4 GiB must not wrap past the capacity test.
        const std::uint64_t full = std::uint64_t{base_} + record.address;
        if (full + record.count > capacity_) return RecordResult::RefusedRange;
        const std::uint64_t index = buffer_.size() > kWindowBytes ? full : full & kIndexMask;
        if (index + record.count > buffer_.size()) return RecordResult::RefusedRange;
        record.copyTo(buffer_.subspan(static_cast<std::size_t>(index), record.count));
        if (record.count != 0) {
            lowestWritten_ = std::min(lowestWritten_, static_cast<std::uint32_t>(index));
            highestWritten_ = std::max(highestWritten_, static_cast<std::uint32_t>(index + record.count - 1));
        }
        return RecordResult::Continue;
    });
}

} // namespace tarvix
