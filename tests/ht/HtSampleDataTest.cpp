// The sample type database gives every HT class a row that holds the areas its rules use.
#include "HtSupport.h"

#include "support/SampleChips.h"

#include <set>
#include <string>
#include <vector>

namespace tarvix::test {
namespace {

TEST(HtSampleData, EveryClassHasARowLargeEnoughForItsRules)
{
    ChipRegistry registry;
    RegisterHtChips(registry);
    std::set<ChipClassId> seen;
    forEachSampleChip(registry, [&](const TypeRow&, ChipClassId id, const BaseChip& chip, const FakeChipHost& host) {
        seen.insert(id);
        EXPECT_EQ(host.log, std::vector<std::string>{}) << "the row meets the class's minimums";
        EXPECT_GT(chip.GetInsWidth(), 8);
        EXPECT_GE(chip.GetOptionByteSize(), 64);
    });
    EXPECT_EQ(seen.size(), 9u);
}

} // namespace
} // namespace tarvix::test
