// The sample type database gives every SN class a row, the tail classes an option area of 2
// or 4 words (the blank tail keeps its marker, or blanking overwrites it), and ZK701 option
// bytes 28..30.
#include "SnSupport.h"

#include "chips/TypeDatabase.h"

#include <set>

namespace tarvix::test {
namespace {

TEST(SnSampleData, EveryClassHasARow)
{
    TypeDatabase table;
    ASSERT_EQ(table.load(std::filesystem::path(TARVIX_DATA) / "MCU_TYPEDATA.xml", false), "");
    ChipRegistry registry;
    RegisterSnChips(registry);

    std::set<ChipClassId> seen;
    std::set<int> tailSizes;
    for (const TypeRow& row : table.rows()) {
        const ChipClassId id = SelectChipClass(row.number(TypeColumn::Class), row.number(TypeColumn::SubClass),
                                               row.number(TypeColumn::ThirdClass));
        const ChipMaker maker = registry.find(id);
        if (!maker) continue;
        SCOPED_TRACE(row.text(TypeColumn::Model));
        FakeChipHost host;
        auto chip = maker(row, host);
        ASSERT_NE(chip, nullptr);
        EXPECT_TRUE(host.log.empty());
        seen.insert(id);
        chip->BlankBuffers();
        if (id == ChipClassId::Chip_ZK701) {
            EXPECT_GT(optionOf(*chip).size(), 30u);
            continue;
        }
        const int words = chip->GetOptionSize();
        tailSizes.insert(words);
        const std::vector<std::uint8_t> marker{0x5A, 0xFA};
        const std::vector<std::uint8_t> tail = tailOf(*chip);
        EXPECT_EQ(std::vector<std::uint8_t>(tail.begin() + 4, tail.begin() + 6) == marker, words == 2);
    }
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(tailSizes, (std::set<int>{2, 4}));
}

} // namespace
} // namespace tarvix::test
