#pragma once

#include "chips/ChipClass.h"
#include "chips/TypeDatabase.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvix::test {

// Builds, as the chip factory does, every row of the bundled type database whose class
// `registerFamily` registers, and hands it to visit(id, chip, host) under a trace of its model.
template <class Visit>
void forEachSampleChip(void (*registerFamily)(ChipRegistry&), Visit visit)
{
    TypeDatabase table;
    ASSERT_EQ(table.load(std::filesystem::path(TARVIX_DATA) / "MCU_TYPEDATA.xml", false), "");
    ChipRegistry registry;
    registerFamily(registry);
    for (const TypeRow& row : table.rows()) {
        const ChipClassId id = SelectChipClass(row.number(TypeColumn::Class), row.number(TypeColumn::SubClass),
                                               row.number(TypeColumn::ThirdClass));
        const ChipMaker maker = registry.find(id);
        if (!maker) continue;
        SCOPED_TRACE(row.text(TypeColumn::Model));
        FakeChipHost host;
        auto chip = maker(row, host);
        ASSERT_NE(chip, nullptr);
        visit(id, *chip, host);
    }
}

} // namespace tarvix::test
