#pragma once

#include "chips/ChipClass.h"
#include "chips/families/Families.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"
#include "support/RegisteredChips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvix::test {

// A type row with the given codes and sizes (program and option in words, data in bytes).
struct RowSpec {
    int family = 0;
    int type = 0;
    int width = 8;
    int rom = 16;
    int option = 0;
    int eeprom = 0;
    std::string model = "TESTCHIP";
    int third = 0;
};

inline TypeRow typeRow(const RowSpec& spec)
{
    TypeRow row;
    row.columns = {spec.model,
                   spec.model,
                   std::to_string(spec.family),
                   std::to_string(spec.type),
                   std::to_string(spec.width),
                   std::to_string(spec.rom),
                   std::to_string(spec.option),
                   std::to_string(spec.eeprom),
                   "1",
                   "0",
                   std::to_string(spec.third)};
    return row;
}

// Builds the class the factory selects for the row's codes, as the factory does; null when no
// linked family serves them.
inline std::unique_ptr<BaseChip> buildChip(IChipHost& host, const RowSpec& spec)
{
    return buildRegistered(&RegisterAllChips, SelectChipClass(spec.family, spec.type, spec.third), typeRow(spec), host);
}

// Image loads: the host the chip reports to and a folder for the files.
class ChipLoadTest : public ::testing::Test {
protected:
    FakeChipHost host;
    FakeFolder folder;
};

} // namespace tarvix::test
