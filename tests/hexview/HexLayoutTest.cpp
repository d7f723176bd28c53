#include "hexview/core/HexLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// cw 8, lh 16, status line 16: the numbers below follow from these.
HexLayout MakeLayout(std::uint32_t cap, std::uint8_t g, std::uint64_t size, int height = 200, int width = 800,
                     int lh = 16, bool hex = true)
{
    HexLayout lay;
    lay.Recalc({8, lh, 16}, {cap, g, size, hex, true});
    lay.UpdateClientSize(height, width);
    return lay;
}

} // namespace

TEST(HexLayout, ColumnGeometryForTheTwoChipLayouts)
{
    const auto bytes = MakeLayout(16, 1, 0x100);
    EXPECT_EQ(bytes.OffsetColumnEnd(), 56);
    EXPECT_EQ(bytes.HexStart(), 64);
    EXPECT_EQ(bytes.GroupWidth(), 24);
    EXPECT_EQ(bytes.MiddleGap(), 16);
    EXPECT_EQ(bytes.HexEnd(), 465); // nothing kept for a text column
    EXPECT_EQ(bytes.ContentWidth(), 466);

    const auto words = MakeLayout(32, 2, 0x100);
    EXPECT_EQ(words.MiddleGap(), 0);
    EXPECT_EQ(words.GroupWidth(), 40);
    EXPECT_EQ(words.HexEnd(), 705);
    // 100 bytes in groups of 8 end with a group of 4 bytes and its blank.
    EXPECT_EQ(MakeLayout(100, 8, 0x100).HexEnd(), 56 + 12 * 136 + 4 * 16 + 8 + 8 + 1);
}

TEST(HexLayout, HeaderDataAreaAndStatusStrip)
{
    EXPECT_EQ(MakeLayout(16, 1, 1, 200, 800, 15).HeaderHeight(), 23); // lround(22.5)

    const auto lay = MakeLayout(16, 1, 0x100, 200);
    EXPECT_EQ(lay.HeaderHeight(), 24);
    EXPECT_EQ(lay.StatusStrip(), 22);
    EXPECT_EQ(lay.DataBottom(), 168);
    EXPECT_EQ(lay.DataHeight(), 144);
    EXPECT_EQ(lay.StatusTop(), 178);

    EXPECT_EQ(lay.VerticalTotal(), 24u + 22u + 17u * 16u);
    EXPECT_EQ(MakeLayout(16, 1, 0x101).VerticalTotal(), 24u + 22u + 18u * 16u);
    // Sizes whose pixel height passes 64 bits saturate instead of wrapping.
    EXPECT_EQ(MakeLayout(1, 1, kMax).VerticalTotal(), kMax);
}

TEST(HexLayout, OffsetDigitsFitTheLargestOffset)
{
    struct Case { std::uint64_t size; bool hex; int digits; };
    const Case cases[] = {
        {0, true, 5},             {0x100000, true, 5},      {0x100001, true, 6},
        {0xFFFFFFFFULL, true, 8},  {0x100000000ULL, true, 10}, {0x10000000001ULL, true, 12},
        {kMax, true, 16},          {0xFFFFFFFFULL, false, 10}, {0x100000000ULL, false, 13},
        {kMax, false, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexLayout::OffsetDigits(c.size, c.hex), c.digits) << std::hex << c.size << " hex=" << c.hex;
}

TEST(HexLayout, FormatOffsetPadsAndNeverCuts)
{
    EXPECT_EQ(MakeLayout(16, 1, 0x2000).FormatOffset(0x1234), "01234");
    EXPECT_EQ(MakeLayout(16, 1, 0x2000, 200, 800, 16, false).FormatOffset(0x1234), "0000004660");
    EXPECT_EQ(MakeLayout(16, 1, 0x200000).FormatOffset(0x123450), "123450");
    EXPECT_EQ(MakeLayout(16, 1, 0xFFFFFFFFULL).FormatOffset(0xFFFFFFF0), "FFFFFFF0");
    EXPECT_EQ(MakeLayout(16, 1, 0x100000000ULL).FormatOffset(0xFFFFFFF0), "00FFFFFFF0");
}

TEST(HexLayout, OffsetToPointAndHitTestRoundTrip)
{
    struct Shape { std::uint32_t cap; std::uint8_t g; };
    for (const Shape s : {Shape{16, 1}, Shape{32, 2}, Shape{16, 4}, Shape{100, 8}, Shape{1, 1}, Shape{17, 1}}) {
        const auto lay = MakeLayout(s.cap, s.g, 0x10000, 400, 2000);
        const std::uint64_t vpos = 3 * 16 + 5; // a part line scrolled: whole lines still count
        const std::uint64_t hpos = 8;
        const std::uint64_t first = lay.FirstVisibleLine(vpos) * s.cap;
        for (std::uint64_t off = first; off < first + 3 * s.cap; ++off) {
            const HexPoint pt = lay.OffsetToHexPoint(off, vpos, hpos);
            const auto high = lay.HitTest(static_cast<int>(pt.x), static_cast<int>(pt.y), vpos, hpos);
            const auto low = lay.HitTest(static_cast<int>(pt.x + 8), static_cast<int>(pt.y + 15), vpos, hpos);
            ASSERT_TRUE(high && low) << "cap " << s.cap << " offset " << off;
            EXPECT_EQ(*high, (HEXHITRESULT{off, false, true}));
            EXPECT_EQ(*low, (HEXHITRESULT{off, false, false}));
        }
    }
}

TEST(HexLayout, HitTestEdges)
{
    const auto lay = MakeLayout(16, 4, 0x100, 200);
    const HexPoint c3 = lay.OffsetToHexPoint(3, 0, 0);
    // The blank after a group belongs to the byte before it.
    EXPECT_EQ(lay.HitTest(static_cast<int>(c3.x + 16), 30, 0, 0)->offset, 3u);
    // Right of the last cell, up to the hex end, and left of the hex start: nothing.
    const HexPoint last = lay.OffsetToHexPoint(15, 0, 0);
    EXPECT_FALSE(lay.HitTest(static_cast<int>(last.x + 24), 30, 0, 0));
    EXPECT_FALSE(lay.HitTest(lay.HexEnd() - 1, 30, 0, 0));
    EXPECT_FALSE(lay.HitTest(lay.HexStart() - 1, 30, 0, 0));
    // The data bottom is the top of the line below the last visible one.
    EXPECT_TRUE(lay.HitTest(lay.HexStart(), lay.DataBottom() - 1, 0, 0));
    EXPECT_FALSE(lay.HitTest(lay.HexStart(), lay.DataBottom(), 0, 0));
    EXPECT_FALSE(lay.HitTest(lay.HexStart(), lay.DataTop() - 1, 0, 0));
    // Past the data end.
    EXPECT_FALSE(MakeLayout(16, 1, 5).HitTest(lay.HexStart() + 5 * 24, 30, 0, 0));
}

TEST(HexLayout, BottomLineAndVisibility)
{
    const auto lay = MakeLayout(16, 1, 0x1000, 200); // 9 whole lines of data area
    EXPECT_EQ(lay.BottomLine(0), 8u);
    EXPECT_EQ(lay.VisibleLineCount(0), 9u);
    EXPECT_EQ(lay.OffsetVisibility(9 * 16, 0, 0), (HEXVISIBILITY{1, 0}));
    EXPECT_EQ(lay.OffsetVisibility(8 * 16 + 15, 0, 0), (HEXVISIBILITY{0, 0}));
    EXPECT_EQ(lay.OffsetVisibility(0, 16, 0), (HEXVISIBILITY{-1, 0}));

    // Near the end the last line of the data is the bottom line: 0x1000 bytes end on line 255.
    EXPECT_EQ(lay.BottomLine(250 * 16), 255u);
    EXPECT_EQ(MakeLayout(16, 1, 0x1001).BottomLine(250 * 16), 256u);
    EXPECT_EQ(MakeLayout(16, 1, 0).VisibleLineCount(0), 0u);

    const auto narrow = MakeLayout(16, 1, 0x100, 200, 200);
    EXPECT_EQ(narrow.OffsetVisibility(15, 0, 0).horz, 1);
    EXPECT_EQ(narrow.OffsetVisibility(0, 0, 100).horz, -1);
}

TEST(HexLayout, ScrollTargets)
{
    const auto lay = MakeLayout(16, 1, 0x10000, 200);
    const std::uint64_t y = (0x500 / 16) * 16;
    EXPECT_EQ(lay.ScrollTargetVert(0x500, -1, 0), y);
    EXPECT_EQ(lay.ScrollTargetVert(0x500, 0, 0), y - 72 - (y - 72) % 16);
    EXPECT_EQ(lay.ScrollTargetVert(0x500, 1, 0), y - 8 * 16);
    EXPECT_EQ(lay.ScrollTargetVert(0x20, 1, 0), 0u); // in the first screenful: the top
    EXPECT_EQ(lay.ScrollTargetVert(0x20, 0, 0), 0u);
    EXPECT_EQ(lay.ScrollTargetVert(0x500, 7, 0), 0u);

    // Horizontally the cell goes where column 0 would be, middle gap included.
    EXPECT_EQ(lay.ScrollTargetHorz(0), 0u);
    EXPECT_EQ(lay.ScrollTargetHorz(9), 9u * 24 + 16);

    const auto narrow = MakeLayout(16, 1, 0x100, 200, 300);
    const HexPoint pt = narrow.OffsetToHexPoint(15, 0, 0);
    EXPECT_EQ(narrow.EnsureVisibleHorzTarget(15, 0, 0), static_cast<std::uint64_t>(pt.x - (300 - 16) + 8));
    EXPECT_EQ(narrow.EnsureVisibleHorzTarget(0, 0, 0), std::nullopt);
    EXPECT_EQ(narrow.EnsureVisibleHorzTarget(0, 0, 200), 200u - (200 - 64) - 8);
}

TEST(HexLayout, PagesAndPageStep)
{
    const auto lay = MakeLayout(16, 1, 0x100, 200);
    EXPECT_FALSE(lay.ArePagesShown(0));
    EXPECT_FALSE(lay.ArePagesShown(8));
    EXPECT_FALSE(lay.ArePagesShown(24));
    EXPECT_TRUE(lay.ArePagesShown(32));

    EXPECT_EQ(lay.PageStep(1.0, false), 144u);
    EXPECT_EQ(lay.PageStep(0.5, false), 72u);
    EXPECT_EQ(lay.PageStep(3.7, true), 48u);
    EXPECT_EQ(lay.PageStep(0.01, false), 16u); // never below one line
    // A client too small for any line has a negative data height: still one line.
    EXPECT_EQ(MakeLayout(16, 1, 0x100, 10).PageStep(1.0, false), 16u);
}
