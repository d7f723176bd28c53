#include "chips/families/tenx/TenxHexReader.h"

#include "chips/HexRecordLine.h"

namespace tarvix {

namespace {

// Words the size check admits above the program: room for the option records.
constexpr std::uint64_t kSlackWords = 64;

} // namespace

TenxHexReader::TenxHexReader(std::span<std::uint8_t> program, std::span<std::uint8_t> option, std::uint32_t romWords)
    : program_(program), option_(option), romWords_(romWords)
{
}

void TenxHexReader::store(std::uint64_t byteAddress, std::uint8_t value)
{
    const std::uint64_t programBytes = 2 * std::uint64_t{romWords_};
    if (byteAddress < programBytes) {
        if (byteAddress < program_.size()) program_[byteAddress] = value;
    } else if (byteAddress - programBytes < option_.size()) {
        option_[byteAddress - programBytes] = value;
    }
}

RecordResult TenxHexReader::parseLine(std::string_view line)
{
    return readHexRecord(line, tenxHexBase_, [this](const HexDataRecord& record) {
        // 64-bit sums: a base near the top of the word range must not wrap past the check.
        const std::uint64_t word = std::uint64_t{tenxHexBase_} + record.address;
        if (record.count / 2 + word > std::uint64_t{romWords_} + kSlackWords) return RecordResult::RefusedCapacity;
        for (std::uint32_t i = 0; i < record.count; ++i)
            store(2 * word + i, record.data(i));
        return RecordResult::Continue;
    });
}

} // namespace tarvix
