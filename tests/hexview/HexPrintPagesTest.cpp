#include "hexview/core/HexPrintPages.h"

#include <gtest/gtest.h>

using namespace HEXVIEW::INTERNAL;

namespace {

TEST(HexPrintPages, PagesHoldEveryLineAndNoBlankPage)
{
    EXPECT_EQ(PrintPageCount(64 * 16, 16, 32), 2u); // whole pages: no blank third page
    EXPECT_EQ(PrintPageCount(64 * 16 + 1, 16, 32), 3u); // a partial last line needs its page
    EXPECT_EQ(PrintPageCount(0, 16, 32), 1u); // without data: the frame
    EXPECT_EQ(PrintPageCount(100, 16, 0), 0u);

    const HexPrintRequest all{};
    EXPECT_EQ(PlanPrint(all, 64 * 16, 16, 32), (HexPrintPlan{0, 64, 32, 2}));
    EXPECT_EQ(PlanPrint(all, 0, 16, 32), (HexPrintPlan{0, 0, 32, 1}));
    EXPECT_EQ(PlanPrint(all, 100, 16, 0), (HexPrintPlan{0, 0, 0, 0})); // no line fits a page
}

TEST(HexPrintPages, PageRangesAreCutToTheDocument)
{
    const std::uint64_t size = 80 * 16; // 80 lines, 3 pages of 32
    struct Case {
        std::uint64_t from, to;
        HexPrintPlan plan;
    };
    const Case cases[] = {
        {1, 1, {0, 32, 32, 1}},
        {2, 9, {32, 48, 32, 2}},
        {3, 3, {64, 16, 32, 1}},
        {4, 9, {0, 0, 32, 0}},
        {5, 9, {0, 0, 32, 0}},
        {3, 2, {0, 0, 32, 0}},
        {1, 0xFFFF, {0, 80, 32, 3}},
    };
    for (const Case& c : cases) {
        const HexPrintRequest req{HexPrintRange::Pages, c.from, c.to, 0, 0};
        EXPECT_EQ(PlanPrint(req, size, 16, 32), c.plan) << c.from << ".." << c.to;
    }
}

TEST(HexPrintPages, SelectionPrintsTheLinesItTouchesOnAsManyPagesAsNeeded)
{
    const auto sel = [](std::uint64_t first, std::uint64_t last) {
        return HexPrintRequest{HexPrintRange::Selection, 1, 1, first, last};
    };
    EXPECT_EQ(PlanPrint(sel(0x20, 0x20 + 47), 0x400, 16, 32), (HexPrintPlan{2, 3, 32, 1})); // 48 bytes: 3 lines
    EXPECT_EQ(PlanPrint(sel(14, 14 + 19), 0x400, 16, 32), (HexPrintPlan{0, 3, 32, 1}));    // 20 bytes at column 14
    EXPECT_EQ(PlanPrint(sel(0x23, 0x45), 0x400, 16, 32), (HexPrintPlan{2, 3, 32, 1}));     // a block's rows
    EXPECT_EQ(PlanPrint(sel(0, 0x3FF), 0x400, 16, 32), (HexPrintPlan{0, 64, 32, 2}));      // longer than a page
    EXPECT_EQ(PlanPrint(sel(0x400, 0x410), 0x400, 16, 32).pages, 0u);
}

} // namespace
