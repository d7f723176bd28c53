// Every class the chip factory can select has a maker once every family is linked in.
#include "chips/ChipClass.h"
#include "chips/families/Families.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace tarvix {
namespace {

using enum ChipClassId;

// Families whose classes are built on other branches. Each entry goes when its family's
// registration lands, and the test says so.
constexpr ChipClassId StillToCome[] = {
    // SN
    Chip_SN2501B, Chip_SN2711B, Chip_SN2602C, Chip_SN2722, Chip_SN2614, Chip_SN2712, Chip_ZK701, Chip_ZK702,
    Chip_ZK704, Chip_ZK703, Chip_ZK705,
    // FL
    U83_Series, Chip_ZK302, Chip_ZK301, E53_Series,
};

TEST(RegisteredClasses, EveryClassHasAMaker)
{
    ChipRegistry registry;
    RegisterAllChips(registry);
    for (int i = static_cast<int>(None) + 1; i < static_cast<int>(Count); ++i) {
        const auto id = static_cast<ChipClassId>(i);
        const bool toCome = std::ranges::find(StillToCome, id) != std::end(StillToCome);
        if (toCome)
            EXPECT_EQ(registry.find(id), nullptr) << ChipClassName(id) << " is registered: take it off StillToCome";
        else
            EXPECT_NE(registry.find(id), nullptr) << ChipClassName(id) << " has no maker";
    }
}

} // namespace
} // namespace tarvix
