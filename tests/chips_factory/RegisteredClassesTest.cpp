// Every class the chip factory can select has a maker once every family is linked in.
#include "chips/ChipClass.h"
#include "chips/families/Families.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

using enum ChipClassId;

TEST(RegisteredClasses, EveryClassHasAMaker)
{
    ChipRegistry registry;
    RegisterAllChips(registry);
    for (int i = static_cast<int>(None) + 1; i < static_cast<int>(Count); ++i) {
        const auto id = static_cast<ChipClassId>(i);
        EXPECT_NE(registry.find(id), nullptr) << ChipClassName(id) << " has no maker";
    }
}

} // namespace
} // namespace tarvix
