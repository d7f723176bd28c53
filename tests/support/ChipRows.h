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
struct RowFields {
    int family = 0;
    int type = 0;
    int width = 8;
    int rom = 16;
    int option = 0;
    int eeprom = 0;
    std::string model = "TESTCHIP";
    int third = 0;
};

inline TypeRow typeRow(const RowFields& fields)
{
    TypeRow row;
    row.columns = {fields.model,
                   fields.model,
                   std::to_string(fields.family),
                   std::to_string(fields.type),
                   std::to_string(fields.width),
                   std::to_string(fields.rom),
                   std::to_string(fields.option),
                   std::to_string(fields.eeprom),
                   "1",
                   "0",
                   std::to_string(fields.third)};
    return row;
}

// Builds the class the factory selects for the row's codes, as the factory does; null when no
// linked family serves them.
inline std::unique_ptr<BaseChip> buildChip(IChipHost& host, const RowFields& fields)
{
    return buildRegistered(&RegisterAllChips, SelectChipClass(fields.family, fields.type, fields.third),
                           typeRow(fields), host);
}

// Image loads: the host the chip reports to and a folder for the files.
class ChipLoadTest : public ::testing::Test {
protected:
    FakeChipHost host;
    FakeFolder folder;
};

} // namespace tarvix::test
