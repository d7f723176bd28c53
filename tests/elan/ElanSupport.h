#pragma once

#include "chips/families/elan/ElanChip.h"
#include "support/ChipAreas.h"
#include "support/ChipRows.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvix::test {

// Builds the class the factory picks for family 16 and the type code: 13-bit words, the given
// program and option sizes in words.
inline std::unique_ptr<BaseChip> buildElan(IChipHost& host, int type, int rom = 16, int option = 5,
                                           const std::string& model = "ZK2TEST")
{
    return buildChip(host, {.family = 16, .type = type, .width = 13, .rom = rom, .option = option, .model = model});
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

} // namespace tarvix::test
