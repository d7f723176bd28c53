#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvix {

namespace detail {
// Digit values 0..15 of the characters '0'-'9', 'A'-'F' and 'a'-'f'; 0x10 for every other byte.
constexpr std::array<std::uint8_t, 256> makeHexDigitTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table) v = 0x10;
    for (int c = 0; c < 10; ++c) table['0' + c] = static_cast<std::uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
        table['A' + c] = static_cast<std::uint8_t>(10 + c);
        table['a' + c] = static_cast<std::uint8_t>(10 + c);
    }
    return table;
}
} // namespace detail

inline constexpr std::array<std::uint8_t, 256> kHexDigitValue = detail::makeHexDigitTable();
inline constexpr std::uint8_t kNotHexDigit = 0x10;

// The byte written as the two digits hi lo; above 0xFF when either is not a hexadecimal digit.
inline unsigned hexPair(char hi, char lo)
{
    const unsigned h = kHexDigitValue[static_cast<unsigned char>(hi)];
    const unsigned l = kHexDigitValue[static_cast<unsigned char>(lo)];
    return (h | l) & kNotHexDigit ? 0x100 : h << 4 | l;
}

// Reads the hexadecimal field at [pos, pos + width) of a record line: leading blanks are
// skipped, then digits of either case are taken up to the first non-digit. A field without
// digits, or one that lies past the end of the line, reads as 0.
std::uint32_t readHexField(std::string_view line, std::size_t pos, std::size_t width);

// The two-character field at pos, by the rule of readHexField; two digits take the short way.
inline std::uint8_t readHexByte(std::string_view line, std::size_t pos)
{
    if (pos + 2 <= line.size()) {
        const unsigned pair = hexPair(line[pos], line[pos + 1]);
        if (pair <= 0xFF) return static_cast<std::uint8_t>(pair);
    }
    return static_cast<std::uint8_t>(readHexField(line, pos, 2));
}

// The four-character field at pos, by the rule of readHexField; the line must hold it.
inline std::uint32_t readHexWord(std::string_view line, std::size_t pos)
{
    const unsigned hi = hexPair(line[pos], line[pos + 1]);
    const unsigned lo = hexPair(line[pos + 2], line[pos + 3]);
    return (hi | lo) <= 0xFF ? hi << 8 | lo : readHexField(line, pos, 4);
}

// Decodes out.size() two-character fields from line[pos] on into out, each by the rule of
// readHexField; the line must hold them all. Fields of two digits are decoded two characters
// at a time through the digit table, and only a record that has another field falls back.
void readHexBytes(std::string_view line, std::size_t pos, std::span<std::uint8_t> out);

// Appends value in upper-case hexadecimal, at least minDigits wide (more when it needs them).
void appendHex(std::string& out, std::uint64_t value, int minDigits);

} // namespace tarvix
