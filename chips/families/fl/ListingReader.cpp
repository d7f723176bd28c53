#include "chips/families/fl/ListingReader.h"

#include "chips/families/fl/FlInstructionTables.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tarvix::fl {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leading white space, an optional 0x, then hexadecimal digits up to the first other
// character; none when no digit follows. Values beyond 32 bits stay at 0xFFFFFFFF.
std::optional<std::uint32_t> readHex(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    if (pos + 2 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')
        && hexDigit(text[pos + 2]) >= 0)
        pos += 2;
    std::uint64_t value = 0;
    bool any = false;
    for (; pos < text.size() && hexDigit(text[pos]) >= 0; ++pos) {
        value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(hexDigit(text[pos])), 0xFFFFFFFF);
        any = true;
    }
    if (!any) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The first word of text: blanks, tabs, CR and LF skipped, then up to the next of them;
// upper-cased.
std::string firstWord(std::string_view text)
{
    const auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t pos = 0;
    while (pos < text.size() && separator(text[pos]))
        ++pos;
    std::string word;
    for (; pos < text.size() && !separator(text[pos]); ++pos)
        word += text[pos] >= 'a' && text[pos] <= 'z' ? static_cast<char>(text[pos] - 'a' + 'A') : text[pos];
    return word;
}

long long columnOf(std::string_view line, std::string_view name)
{
    const auto at = line.find(name);
    return at == std::string_view::npos ? -1 : static_cast<long long>(at);
}

constexpr std::size_t MinimumLine = 16;

// Hands each line of a decoded listing to the reader until one is refused.
template <class NextLine>
int readLines(ListingReader& reader, NextLine nextLine)
{
    std::string line;
    while (nextLine(line))
        if (reader.ParseListingLine(line) == -1) return -1;
    return reader.sawListing() ? 0 : -1;
}

int readEightBit(std::span<const std::uint8_t> bytes, ListingReader& reader)
{
    std::size_t pos = 0;
    return readLines(reader, [&](std::string& line) {
        if (pos >= bytes.size()) return false;
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        // The LF goes, a CR before it stays.
        line.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.begin() + static_cast<std::ptrdiff_t>(end));
        pos = end + 1;
        return true;
    });
}

// Keeps the low byte of each code unit; a line ends with (and holds) the unit 0x000A.
int readUtf16(std::span<const std::uint8_t> bytes, bool bigEndian, ListingReader& reader)
{
    std::size_t pos = 2;
    return readLines(reader, [&](std::string& line) {
        if (pos + 1 >= bytes.size()) return false;
        line.clear();
        for (; pos + 1 < bytes.size(); pos += 2) {
            const std::uint8_t low = bigEndian ? bytes[pos + 1] : bytes[pos];
            const std::uint8_t high = bigEndian ? bytes[pos] : bytes[pos + 1];
            line += static_cast<char>(low);
            if (low == '\n' && high == 0) {
                pos += 2;
                break;
            }
        }
        return true;
    });
}

} // namespace

int ListingReader::storeWord(long long location, std::uint32_t word)
{
    if (location < 0 || 2 * location + 1 >= static_cast<long long>(program_.size())) return -1;
    program_[static_cast<std::size_t>(2 * location)] = static_cast<std::uint8_t>(word & 0xFF);
    program_[static_cast<std::size_t>(2 * location + 1)] = static_cast<std::uint8_t>(word >> 8 & 0xFF);
    return 0;
}

int ListingReader::ParseListingLine(std::string_view line)
{
    if (line.size() < MinimumLine) return 0;
    if (line.starts_with("LOC")) {
        lineColumn_ = columnOf(line, "LINE");
        valueColumn_ = columnOf(line, "VALUE");
        sourceColumn_ = columnOf(line, "SOURCE");
        inFile_ = true;
        sawListing_ = true;
        return 0;
    }
    if (!inFile_) {
        if (line.find(" File Start---") != std::string_view::npos) inFile_ = sawListing_ = true;
        return 0;
    }
    if (line.find(" File End---") != std::string_view::npos) {
        inFile_ = false;
        return 0;
    }
    const auto blankUpTo = std::min<long long>(lineColumn_, static_cast<long long>(line.size()));
    for (long long i = 4; i < blankUpTo; ++i)
        if (line[static_cast<std::size_t>(i)] != ' ') return 0;
    const auto location = readHex(line.substr(0, 4));
    if (!location) return 0;

    // An instruction line needs the header's fields, in order, and a source field.
    if (valueColumn_ < 0 || sourceColumn_ < valueColumn_ || static_cast<long long>(line.size()) < sourceColumn_)
        return -1;
    const auto value = line.substr(static_cast<std::size_t>(valueColumn_),
                                   static_cast<std::size_t>(sourceColumn_ - valueColumn_));
    const auto source = line.substr(static_cast<std::size_t>(sourceColumn_));
    const InstructionDef* row = findInstruction(ListingInstructionTable, firstWord(source));
    if (!row) return -1;
    const long long at = *location;

    if (row->name == "FCALL" || row->name == "FGOTO") {
        const auto target = readHex(value);
        if (!target) return 0;
        const std::uint32_t word = encodeInstruction(*row, *target & 0x3FF, (*target & 0xC00) >> 10);
        // The page word goes to the location before.
        if (at < 1 || storeWord(at, word & 0xFFFF) != 0) return -1;
        return storeWord(at - 1, word >> 16);
    }
    if (row->operandCount == 0) return storeWord(at, row->opcode);
    const auto first = readHex(value);
    if (!first) return -1;
    if (row->operandCount == 1) return storeWord(at, encodeInstruction(*row, *first));

    std::uint32_t second = 0;
    if (const auto comma = value.find(','); comma != std::string_view::npos) {
        const auto d = readHex(value.substr(comma + 1));
        if (!d) return -1;
        second = *d;
    } else {
        const auto comma2 = source.find(',');
        const std::string word = firstWord(comma2 == std::string_view::npos ? source : source.substr(comma2 + 1));
        if (word == "A") {
            second = 0;
        } else if (word == "R") {
            second = 1;
        } else {
            const auto d = readHex(word);
            if (!d || *d > 1) return -1;
            second = *d;
        }
    }
    return storeWord(at, encodeInstruction(*row, *first, second));
}

int ReadListingBytes(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> program)
{
    ListingReader reader(program);
    const auto startsWith = [&](std::uint8_t a, std::uint8_t b) {
        return bytes.size() >= 2 && bytes[0] == a && bytes[1] == b;
    };
    if (startsWith(0xFF, 0xFE)) return readUtf16(bytes, false, reader);
    if (startsWith(0xFE, 0xFF)) return readUtf16(bytes, true, reader);
    // The listing itself is ASCII: behind the UTF-8 mark it reads as 8-bit text.
    if (startsWith(0xEF, 0xBB)) return readEightBit(bytes.subspan(std::min<std::size_t>(3, bytes.size())), reader);
    return readEightBit(bytes, reader);
}

int ReadListingFile(const std::filesystem::path& path, std::span<std::uint8_t> program)
{
    const auto file = readWholeFile(path, MaxListingFileBytes);
    if (file.result != FileRead::Read) return -1;
    return ReadListingBytes(file.bytes, program);
}

} // namespace tarvix::fl
