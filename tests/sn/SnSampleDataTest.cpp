// The sample type database gives every SN class a row, the tail classes an option area of 2
// or 4 words (the blank tail keeps its marker, or blanking overwrites it), and ZK701 option
// bytes 28..30.
#include "SnSupport.h"

#include "support/SampleChips.h"

#include <set>

namespace tarvix::test {
namespace {

TEST(SnSampleData, EveryClassHasARow)
{
    std::set<ChipClassId> seen;
    std::set<int> tailSizes;
    ChipRegistry registry;
    RegisterSnChips(registry);
    forEachSampleChip(registry, [&](const TypeRow&, ChipClassId id, BaseChip& chip, FakeChipHost& host) {
        EXPECT_TRUE(host.log.empty());
        seen.insert(id);
        chip.BlankBuffers();
        if (id == ChipClassId::Chip_ZK701) {
            EXPECT_GT(optionOf(chip).size(), 30u);
            return;
        }
        const int words = chip.GetOptionSize();
        tailSizes.insert(words);
        const std::vector<std::uint8_t> tail = tailOf(chip);
        const bool marker = tail[4] == 0x5A && tail[5] == 0xFA;
        EXPECT_EQ(marker, words == 2);
    });
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(tailSizes, (std::set<int>{2, 4}));
}

} // namespace
} // namespace tarvix::test
