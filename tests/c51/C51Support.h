#pragma once

#include "chips/ChipClass.h"
#include "chips/families/c51/C51Models.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"
#include "support/RegisteredChips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvix::test {

// A C51 type row with the given sizes.
inline TypeRow c51Row(int rom, int option, int eeprom, const std::string& model = "ZKTEST")
{
    return typeRow(51, 1, 8, rom, option, eeprom, model);
}

// Builds the class registered for id, as the chip factory does.
inline std::unique_ptr<BaseChip> buildC51(ChipClassId id, IChipHost& host, int rom, int option, int eeprom,
                                          const std::string& model = "ZKTEST")
{
    return buildRegistered(&RegisterC51Chips, id, c51Row(rom, option, eeprom, model), host);
}

} // namespace tarvix::test
