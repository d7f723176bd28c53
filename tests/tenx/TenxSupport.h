#pragma once

#include "chips/ChipClass.h"
#include "chips/families/tenx/TenxModels.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"
#include "support/RegisteredChips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvix::test {

// The sizes and codes of a TENX type row.
struct TenxRow {
    int rom = 64;    // words
    int option = 8;  // words
    int eeprom = 0;  // bytes
    int width = 14;
    int family = 19;
    int type = 15;
    int third = 0;
};

inline TypeRow tenxRow(const TenxRow& r)
{
    return typeRow(r.family, r.type, r.width, r.rom, r.option, r.eeprom, "ZKTEST", r.third);
}

// Builds the class registered for id, as the chip factory does.
inline std::unique_ptr<BaseChip> buildTenx(ChipClassId id, IChipHost& host, const TenxRow& r = {})
{
    return buildRegistered(&RegisterTenxChips, id, tenxRow(r), host);
}

} // namespace tarvix::test
