#include "chips/SRecordReader.h"

#include "chips/HexText.h"

namespace tarvix {

namespace {

constexpr std::size_t kTypeAndCountChars = 4; // 'S' t cc
constexpr std::size_t kS1HeaderChars = 8;     // 'S' t cc aaaa

} // namespace

SRecordReader::SRecordReader(std::span<std::uint8_t> buffer, std::uint32_t baseAddress)
    : buffer_(buffer), baseAddress_(baseAddress)
{
}

RecordResult SRecordReader::parseLine(std::string_view line) const
{
    if (line.empty() || line[0] != 'S' || line.size() < kTypeAndCountChars)
        return RecordResult::RefusedInvalid;

    const std::uint32_t type = readHexField(line, 1, 1);
    if (type == 9) return RecordResult::End;
    if (type != 1) return RecordResult::Continue;

    if (line.size() < kS1HeaderChars) return RecordResult::RefusedInvalid;
    const std::uint32_t count = readHexByte(line, 2);
    const std::uint32_t address = readHexWord(line, 4);
    // The count covers two address bytes and the checksum byte besides the data.
    const std::uint32_t dataBytes = count > 3 ? count - 3 : 0;
    if (dataBytes == 0) return RecordResult::Continue;
    if (line.size() < kS1HeaderChars + 2 * std::size_t{dataBytes}) return RecordResult::RefusedInvalid;
    if (address < baseAddress_ || std::uint64_t{address - baseAddress_} + dataBytes > buffer_.size())
        return RecordResult::RefusedRange;

    readHexBytes(line, kS1HeaderChars, buffer_.subspan(address - baseAddress_, dataBytes));
    return RecordResult::Continue;
}

} // namespace tarvix
