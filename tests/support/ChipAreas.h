#pragma once

#include "chips/BaseChip.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace tarvix::test {

// A type row of the given codes and sizes, named model.
inline TypeRow typeRow(int family, int type, int width, int rom, int option, int eeprom, const std::string& model,
                       int third = 0)
{
    TypeRow row;
    row.columns = {model,
                   model,
                   std::to_string(family),
                   std::to_string(type),
                   std::to_string(width),
                   std::to_string(rom),
                   std::to_string(option),
                   std::to_string(eeprom),
                   "1",
                   "0",
                   std::to_string(third)};
    return row;
}

// The first `size` bytes of an area, as the type row sizes it.
inline std::span<std::uint8_t> programOf(BaseChip& chip)
{
    return chip.GetRomBuffer().first(static_cast<std::size_t>(chip.GetRomByteSize()));
}
// A family may keep its option area in a shorter buffer (the SN program tail).
inline std::span<std::uint8_t> optionOf(BaseChip& chip)
{
    return chip.GetOptionBuffer().first(
        std::min(chip.GetOptionBuffer().size(), static_cast<std::size_t>(chip.GetOptionByteSize())));
}
inline std::span<std::uint8_t> dataOf(BaseChip& chip)
{
    return chip.GetEepromBuffer().first(static_cast<std::size_t>(chip.GetEepromSize()));
}

inline void fillArea(std::span<std::uint8_t> area, std::uint8_t value)
{
    std::fill(area.begin(), area.end(), value);
}

// Byte i of the area becomes first + step x i (modulo 256).
inline void fillCounting(std::span<std::uint8_t> area, unsigned first, unsigned step = 1)
{
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = static_cast<std::uint8_t>(first + step * i);
}

// Writes bytes into the area from offset on.
inline void putBytes(std::span<std::uint8_t> area, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), area.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A copy of an area's bytes, to compare.
inline std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

// 16-bit little-endian words of an area.
inline std::uint16_t wordOf(std::span<const std::uint8_t> area, std::size_t n)
{
    return static_cast<std::uint16_t>(area[2 * n] | area[2 * n + 1] << 8);
}
inline std::vector<std::uint16_t> wordsOf(std::span<const std::uint8_t> area, std::size_t count)
{
    std::vector<std::uint16_t> words;
    for (std::size_t n = 0; n < count; ++n)
        words.push_back(wordOf(area, n));
    return words;
}
inline void setWord(std::span<std::uint8_t> area, std::size_t n, std::uint16_t value)
{
    area[2 * n] = static_cast<std::uint8_t>(value & 0xFF);
    area[2 * n + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace tarvix::test
