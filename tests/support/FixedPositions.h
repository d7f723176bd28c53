#pragma once

#include "chips/BaseChip.h"
#include "chips/families/FamilyCommon.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvix::test {

// Whether pos lies inside its area as the chip's type row sizes it.
inline bool holdsPosition(const BaseChip& chip, family::BytePos pos)
{
    using family::Area;
    const int size = pos.area == Area::Program ? chip.GetRomByteSize() : chip.GetOptionByteSize();
    const int index = pos.offset < 0 ? size + pos.offset : pos.offset;
    return pos.area != Area::None && index >= 0 && index < size;
}

// Appends pos and the count - 1 bytes after it; nothing for a position of area None.
inline void addPositions(std::vector<family::BytePos>& all, family::BytePos pos, int count = 1)
{
    if (pos.area == family::Area::None) return;
    for (int i = 0; i < count; ++i)
        all.push_back({pos.area, pos.offset + i});
}

// Expects every position inside its area.
inline void expectHoldsAll(const BaseChip& chip, const std::vector<family::BytePos>& positions)
{
    for (const family::BytePos pos : positions)
        EXPECT_TRUE(holdsPosition(chip, pos)) << (pos.area == family::Area::Program ? "program " : "option ")
                                              << pos.offset;
}

} // namespace tarvix::test
