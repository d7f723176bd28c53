#pragma once

#include "chips/ChipClass.h"
#include "chips/families/fl/FlChip.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvix::test {

// An FL type row; the sample database uses these sizes.
inline TypeRow flRow(int type, int width, int rom, int option, const std::string& model)
{
    TypeRow row;
    row.columns = {model, model, "11", std::to_string(type), std::to_string(width), std::to_string(rom),
                   std::to_string(option), "0", "1", "0", "0"};
    return row;
}

struct FlModelRow {
    ChipClassId id;
    int type;
    int width;
    int rom;
    int option;
    const char* model;
};

inline constexpr FlModelRow E53Row{ChipClassId::E53_Series, 1, 13, 1024, 5, "E53"};
inline constexpr FlModelRow U83Row{ChipClassId::U83_Series, 2, 14, 2048, 2, "U83"};
inline constexpr FlModelRow ZK302Row{ChipClassId::Chip_ZK302, 6, 13, 1024, 6, "ZK302"};
inline constexpr FlModelRow ZK301Row{ChipClassId::Chip_ZK301, 7, 13, 1024, 5, "ZK301"};

// Builds the class registered for the row's id, as the chip factory does; optionWords
// overrides the row's option size.
inline std::unique_ptr<BaseChip> buildFl(const FlModelRow& r, IChipHost& host, int optionWords = -1)
{
    ChipRegistry registry;
    RegisterFlChips(registry);
    const ChipMaker maker = registry.find(r.id);
    if (!maker) return nullptr;
    return maker(flRow(r.type, r.width, r.rom, optionWords < 0 ? r.option : optionWords, r.model), host);
}

inline std::span<std::uint8_t> programOf(BaseChip& chip)
{
    return chip.GetRomBuffer().first(static_cast<std::size_t>(chip.GetRomByteSize()));
}

inline std::span<std::uint8_t> optionOf(BaseChip& chip)
{
    return chip.GetOptionBuffer().first(static_cast<std::size_t>(chip.GetOptionByteSize()));
}

// Word n of an area, little-endian.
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

inline std::vector<std::uint8_t> bytesOfText(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace tarvix::test
