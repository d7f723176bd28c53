#pragma once

#include "chips/ChipClass.h"
#include "chips/families/c51/C51Models.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace tarvix::test {

// A C51 type row with the given sizes.
inline TypeRow c51Row(int rom, int option, int eeprom, const std::string& model = "ZKTEST")
{
    TypeRow row;
    row.columns = {model, model, "51", "1", "8", std::to_string(rom), std::to_string(option), std::to_string(eeprom),
                   "1", "0", "0"};
    return row;
}

// Builds the class registered for id, as the chip factory does.
inline std::unique_ptr<BaseChip> buildC51(ChipClassId id, IChipHost& host, int rom, int option, int eeprom,
                                          const std::string& model = "ZKTEST")
{
    ChipRegistry registry;
    RegisterC51Chips(registry);
    const ChipMaker maker = registry.find(id);
    if (!maker) return nullptr;
    return maker(c51Row(rom, option, eeprom, model), host);
}

// The first `size` bytes of an area.
inline std::span<std::uint8_t> programOf(BaseChip& chip)
{
    return chip.GetRomBuffer().first(static_cast<std::size_t>(chip.GetRomByteSize()));
}
inline std::span<std::uint8_t> optionOf(BaseChip& chip)
{
    return chip.GetOptionBuffer().first(static_cast<std::size_t>(chip.GetOptionByteSize()));
}
inline std::span<std::uint8_t> dataOf(BaseChip& chip)
{
    return chip.GetEepromBuffer().first(static_cast<std::size_t>(chip.GetEepromSize()));
}

inline void fillArea(std::span<std::uint8_t> area, std::uint8_t value)
{
    std::fill(area.begin(), area.end(), value);
}

} // namespace tarvix::test
