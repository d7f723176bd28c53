#include "chips/families/tenx/TenxHexReader.h"

#include "chips/HexText.h"

namespace tarvix {

namespace {

constexpr std::size_t kHeaderChars = 9;     // ':' nn aaaa tt
constexpr std::size_t kBaseValueChars = 13; // header + 16-bit base value
// Words the size check admits above the program: room for the option records.
constexpr std::uint64_t kSlackWords = 64;

} // namespace

TenxHexReader::TenxHexReader(std::span<std::uint8_t> program, std::span<std::uint8_t> option, std::uint32_t romWords)
    : program_(program), option_(option), romWords_(romWords)
{
}

RecordResult TenxHexReader::refuse(RecordResult why)
{
    tenxHexBase_ = 0;
    return why;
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
        // 64-bit sums: a base near the top of the word range must not wrap past the check.
        const std::uint64_t word = tenxHexBase_ + address;
        if (count / 2 + word > std::uint64_t{romWords_} + kSlackWords) return refuse(RecordResult::RefusedCapacity);
        for (std::uint32_t i = 0; i < count; ++i)
            store(2 * word + i, static_cast<std::uint8_t>(readHexField(line, kHeaderChars + 2 * i, 2)));
        return RecordResult::Continue;
    }
    case 0x01:
        tenxHexBase_ = 0;
        return RecordResult::End;
    case 0x02:
    case 0x04:
        if (line.size() < kBaseValueChars) return refuse(RecordResult::RefusedInvalid);
        tenxHexBase_ = std::uint64_t{readHexField(line, kHeaderChars, 4)} << (type == 0x02 ? 4 : 16);
        return RecordResult::Continue;
    default:
        return RecordResult::Continue;
    }
}

} // namespace tarvix
