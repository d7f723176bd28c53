#pragma once

#include "chips/ChipClass.h"
#include "chips/TypeDatabase.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvix::test {

// Builds, as the chip factory does, every row of the bundled type database whose class the
// registry knows, and hands the row, its class, its chip and the host it was built for to check.
// The chips must build.
template <class Check>
void forEachSampleChip(const ChipRegistry& registry, Check&& check)
{
    TypeDatabase table;
    ASSERT_EQ(table.load(std::filesystem::path(TARVIX_DATA) / "MCU_TYPEDATA.xml", false), "");
    for (const TypeRow& row : table.rows()) {
        const ChipClassId id = SelectChipClass(row.number(TypeColumn::Class), row.number(TypeColumn::SubClass),
                                               row.number(TypeColumn::ThirdClass));
        const ChipMaker maker = registry.find(id);
        if (!maker) continue;
        SCOPED_TRACE(row.text(TypeColumn::Model));
        FakeChipHost host;
        const auto chip = maker(row, host);
        ASSERT_NE(chip, nullptr);
        check(row, id, *chip, host);
    }
}

} // namespace tarvix::test
