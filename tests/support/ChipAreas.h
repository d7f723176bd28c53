#pragma once

#include "chips/BaseChip.h"
#include "chips/ChipClass.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

// Builds the class that `registerFamily` registers for id, as the chip factory does.
inline std::unique_ptr<BaseChip> buildRegistered(void (*registerFamily)(ChipRegistry&), ChipClassId id,
                                                 const TypeRow& row, IChipHost& host)
{
    ChipRegistry registry;
    registerFamily(registry);
    const ChipMaker maker = registry.find(id);
    return maker ? maker(row, host) : nullptr;
}

// The areas exactly as long as the type row makes them.
inline std::span<std::uint8_t> programOf(BaseChip& chip)
{
    return chip.GetRomBuffer().first(static_cast<std::size_t>(chip.GetRomByteSize()));
}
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
