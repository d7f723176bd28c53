#pragma once

#include "chips/ChipClass.h"
#include "chips/families/elan/ElanChip.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvix::test {

// An ELAN type row: 13-bit words, the given program and option sizes in words.
inline TypeRow elanRow(int type, int rom, int option, const std::string& model = "ZK2TEST")
{
    TypeRow row;
    row.columns = {model, model, "16", std::to_string(type), "13", std::to_string(rom), std::to_string(option), "0",
                   "1", "0", "0"};
    return row;
}

// Builds the class the factory picks for family 16 and the type code, as the factory does.
inline std::unique_ptr<BaseChip> buildElan(IChipHost& host, int type, int rom = 16, int option = 5,
                                           const std::string& model = "ZK2TEST")
{
    ChipRegistry registry;
    RegisterElanChips(registry);
    const ChipMaker maker = registry.find(SelectChipClass(16, type, 0));
    if (!maker) return nullptr;
    return maker(elanRow(type, rom, option, model), host);
}

// Option words of the whole allocation, low byte first.
inline std::uint16_t optionWord(BaseChip& chip, int word)
{
    const auto bytes = chip.GetOptionBuffer();
    return static_cast<std::uint16_t>(bytes[2 * word] | bytes[2 * word + 1] << 8);
}

inline void setOptionWord(BaseChip& chip, int word, std::uint16_t value)
{
    const auto bytes = chip.GetOptionBuffer();
    bytes[2 * word] = static_cast<std::uint8_t>(value);
    bytes[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

} // namespace tarvix::test
