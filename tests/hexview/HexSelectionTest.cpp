#include "hexview/core/CSpanSelection.h"
#include "hexview/core/HexSelExtend.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

SelExtendFrom NoSelection(std::uint64_t caret, std::uint64_t size = 0x100)
{
    return {false, 0, 0, 0, 0, caret, 16, size};
}

SelExtendFrom Selected(std::uint64_t start, std::uint64_t n, std::uint64_t anchor, std::uint64_t caret,
                       std::uint64_t size = 0x100)
{
    return {true, start, n, start + n - 1, anchor, caret, 16, size};
}

struct Sel {
    std::uint64_t start;
    std::uint64_t size;
    bool operator==(const Sel&) const = default;
};

std::optional<Sel> Step(SelStep step, const SelExtendFrom& from)
{
    const auto to = ExtendSelection(step, from);
    return to ? std::optional<Sel>(Sel{to->start, to->size}) : std::nullopt;
}

} // namespace

TEST(SpanSelection, MarksSelectWhenStartIsNotPastEnd)
{
    CSpanSelection sel;
    sel.SetRegions({{0x80, 2, 0}}, true);
    sel.SetMark(0x10, true);
    EXPECT_FALSE(sel.HasRegions());
    sel.SetMark(0x1F, false);
    EXPECT_EQ(sel.GetRegions(), (VecRegion{{0x10, 0x10, 0}}));
    sel.SetMark(0x30, true); // start past end: nothing changes
    EXPECT_EQ(sel.GetRegions(), (VecRegion{{0x10, 0x10, 0}}));
    sel.SetMark(0x40, false);
    EXPECT_EQ(sel.GetRegions(), (VecRegion{{0x30, 0x11, 0}}));
    EXPECT_TRUE(sel.ChangeMarksContain(0x81)); // marks leave the change marks alone
}

TEST(SpanSelection, BlockSelectionQueries)
{
    CSpanSelection sel;
    EXPECT_EQ(sel.GetFirstOffset(), kNoOffset);
    EXPECT_EQ(sel.GetLastOffset(), kNoOffset);
    EXPECT_EQ(sel.OffsetOfNthByte(0), kNoOffset);

    sel.SetRegions({{0x20, 4, 0}, {0x30, 4, 0}, {0x40, 4, 0}}, false);
    EXPECT_EQ(sel.GetByteCount(), 12u);
    EXPECT_EQ(sel.GetFirstRegionSize(), 4u);
    EXPECT_EQ(sel.GetFirstOffset(), 0x20u);
    EXPECT_EQ(sel.GetLastOffset(), 0x43u);
    EXPECT_EQ(sel.OffsetOfNthByte(4), 0x30u);
    EXPECT_EQ(sel.OffsetOfNthByte(11), 0x43u);
    EXPECT_EQ(sel.OffsetOfNthByte(12), kNoOffset);
    EXPECT_TRUE(sel.Contains(0x33));
    EXPECT_FALSE(sel.Contains(0x34));
    EXPECT_TRUE(sel.Overlaps({0x2C, 8, 0}));
    EXPECT_FALSE(sel.Overlaps({0x24, 12, 0}));
    EXPECT_FALSE(sel.Overlaps({0x30, 0, 0}));
}

TEST(SpanSelection, RegionsInAnyOrderAndNearTheTopOfTheRange)
{
    CSpanSelection sel;
    sel.SetRegions({{kMax - 1, 5, 0}, {0x50, 0x10, 0}, {0x10, 0x10, 0}}, false);
    EXPECT_TRUE(sel.Contains(0x15));
    EXPECT_TRUE(sel.Contains(0x5F));
    EXPECT_TRUE(sel.Contains(kMax - 1));
    EXPECT_FALSE(sel.Contains(0)); // the end of the last region does not wrap to 0
    EXPECT_FALSE(sel.Contains(2));
    EXPECT_EQ(sel.GetByteCount(), 15u); // regions x size of the first
}

TEST(SpanSelection, SelectionAndChangeMarksReplaceEachOther)
{
    CSpanSelection sel;
    sel.SetRegions({{4, 2, 0}}, false);
    sel.SetRegions({{8, 1, 1}}, true);
    EXPECT_TRUE(sel.Contains(5));
    EXPECT_TRUE(sel.ChangeMarksContain(8));
    sel.SetRegions({{0, 1, 0}}, false); // a new selection drops the change marks
    EXPECT_FALSE(sel.HasChangeMarks());
    sel.Reset();
    EXPECT_FALSE(sel.HasRegions());
    sel.SetMark(1, false);
    EXPECT_FALSE(sel.HasRegions()); // the reset unset the marks too
}

TEST(SelExtend, StepsFromAClick)
{
    // Click on 5: anchor and caret 5, no selection.
    EXPECT_EQ(Step(SelStep::Right, NoSelection(5)), (Sel{5, 2}));
    EXPECT_EQ(Step(SelStep::Left, Selected(5, 2, 5, 5)), (Sel{5, 1}));
    const auto again = ExtendSelection(SelStep::Left, Selected(5, 1, 5, 5));
    ASSERT_TRUE(again);
    EXPECT_EQ((Sel{again->start, again->size}), (Sel{4, 2}));
    EXPECT_EQ(again->anchor, 5u);
    // Click on 3 with 16 bytes a line: up runs to offset 0.
    EXPECT_EQ(Step(SelStep::Up, NoSelection(3)), (Sel{0, 4}));
    // The last byte cannot grow to the right.
    EXPECT_EQ(Step(SelStep::Right, NoSelection(0xFF)), (Sel{0xFF, 1}));
    EXPECT_EQ(Step(SelStep::Left, Selected(0, 3, 2, 0)), (Sel{0, 3}));
}

TEST(SelExtend, WithoutSelectionTheCaretIsTheAnchor)
{
    // Clicked on 2, caret moved to 5 with the arrows: the old anchor 2 plays no part.
    SelExtendFrom from = NoSelection(5);
    from.anchor = 2;
    EXPECT_EQ(Step(SelStep::Right, from), (Sel{5, 2}));
    EXPECT_EQ(Step(SelStep::Left, from), (Sel{4, 2}));
    EXPECT_EQ(ExtendSelection(SelStep::Left, from)->anchor, 5u);
}

TEST(SelExtend, StepTables)
{
    struct Case {
        SelStep step;
        SelExtendFrom from;
        std::optional<Sel> to;
    };
    const Case cases[] = {
        {SelStep::Right, Selected(4, 3, 6, 4), Sel{5, 2}},    // the start moves
        {SelStep::Right, Selected(4, 1, 6, 4), std::nullopt}, // it would lose its only byte
        {SelStep::Down, Selected(4, 2, 4, 4), Sel{4, 18}},
        {SelStep::Down, Selected(4, 10, 13, 4), Sel{13, 1}},  // the start would pass the anchor
        {SelStep::Down, Selected(4, 30, 40, 4), Sel{20, 14}},
        {SelStep::Down, Selected(8, 2, 4, 8), std::nullopt},  // S > A
        {SelStep::Down, Selected(0xF8, 2, 0xF8, 0xF8), Sel{0xF8, 8}}, // clamped at the data end
        {SelStep::Up, Selected(20, 1, 20, 20), Sel{4, 17}},
        {SelStep::Up, Selected(20, 5, 20, 20), Sel{20, 1}},   // the end would pass the anchor
        {SelStep::Up, Selected(20, 40, 20, 20), Sel{20, 24}},
        {SelStep::Up, Selected(5, 10, 14, 5), Sel{0, 15}},
        {SelStep::Up, Selected(20, 10, 29, 20), Sel{4, 26}},
        // The caret inside the selection, away from its ends and the anchor: restart there.
        {SelStep::Right, Selected(4, 10, 4, 8), Sel{8, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Step(c.step, c.from), c.to)
            << "step " << int(c.step) << " from " << c.from.selStart << "+" << c.from.selSize;
    }
}

TEST(SelExtend, StartPastTheDataEndChangesNothing)
{
    // A selection handed in beyond the data: growing down would start past the end.
    EXPECT_EQ(Step(SelStep::Down, Selected(8, 40, 50, 8, 20)), std::nullopt);
    EXPECT_EQ(Step(SelStep::Right, Selected(30, 2, 31, 30, 20)), std::nullopt);
}

TEST(ChangeMarks, CoverCountsAndLastFlag)
{
    HexChangeMarks marks;
    marks.Add({0, 4, 1});
    marks.Add({2, 4, 0});
    EXPECT_EQ(marks.At(0), (HexChangeMarks::Cover{1, 1}));
    EXPECT_EQ(marks.At(2), (HexChangeMarks::Cover{2, 0}));
    EXPECT_EQ(marks.At(5), (HexChangeMarks::Cover{1, 0}));
    EXPECT_EQ(marks.At(6), (HexChangeMarks::Cover{}));
    marks.Add({0, 6, 1});
    EXPECT_EQ(marks.At(0), (HexChangeMarks::Cover{2, 1}));
    EXPECT_EQ(marks.Covered(), (std::vector<HexInterval>{{0, 6}}));
    marks.Add({kMax - 2, 10, 0}); // an end past the range does not wrap
    EXPECT_EQ(marks.At(kMax - 1).count, 1);
    EXPECT_EQ(marks.At(1).count, 2);
}

TEST(ChangeMarks, TypedBytesMergeIntoOneStretch)
{
    // Two digits typed into each of 5000 bytes: the lookup a paint makes stays one stretch.
    HexChangeMarks marks;
    for (std::uint64_t b = 0; b < 5000; ++b) {
        marks.Add({b, 1, 1});
        marks.Add({b, 1, 0});
    }
    EXPECT_EQ(marks.In(100, 200).size(), 1u);
    EXPECT_EQ(marks.At(4999), (HexChangeMarks::Cover{2, 0}));
}

namespace {

// The marks the regions leave when added one by one, and when added all at once.
struct MarksBothWays {
    HexChangeMarks single;
    HexChangeMarks batch;
};

MarksBothWays AddBothWays(const VecRegion& before, const VecRegion& regions)
{
    MarksBothWays m;
    for (HexChangeMarks* marks : {&m.single, &m.batch})
        for (const HEXREGION& r : before)
            marks->Add(r);
    for (const HEXREGION& r : regions)
        m.single.Add(r);
    m.batch.AddAll(regions);
    return m;
}

// Byte by byte, as the list is meant to be read: entries covering the byte, and the last flag.
std::vector<HexChangeMarks::Cover> ByteModel(const VecRegion& before, const VecRegion& regions, std::uint64_t size)
{
    std::vector<HexChangeMarks::Cover> bytes(size);
    for (const VecRegion* list : {&before, &regions})
        for (const HEXREGION& r : *list)
            for (std::uint64_t b = r.offset; b < r.offset + r.size && b < size; ++b)
                bytes[b] = {static_cast<std::uint8_t>(std::min(bytes[b].count + 1, 2)), r.flag};
    return bytes;
}

// Same stretches both ways, none of them joinable to the next, and each byte as the model says.
void ExpectSameMarks(const VecRegion& before, const VecRegion& regions, std::uint64_t size)
{
    const MarksBothWays m = AddBothWays(before, regions);
    const auto stretches = m.batch.In(0, kMax);
    EXPECT_EQ(stretches, m.single.In(0, kMax));
    for (std::size_t i = 1; i < stretches.size(); ++i)
        EXPECT_FALSE(stretches[i - 1].iv.end == stretches[i].iv.begin && stretches[i - 1].cover == stretches[i].cover)
            << "stretch " << i << " could join the one before it";
    const auto model = ByteModel(before, regions, size);
    for (std::uint64_t b = 0; b < size; ++b)
        ASSERT_EQ(m.batch.At(b), model[b]) << "byte " << b;
}

} // namespace

TEST(ChangeMarks, AddingAllAtOnceEqualsAddingOneByOne)
{
    struct Case {
        const char* what;
        VecRegion before;
        VecRegion regions;
    };
    const Case cases[] = {
        {"apart", {}, {{0, 2, 0}, {4, 2, 1}, {8, 1, 0}}},
        {"adjacent, same flag: one stretch", {}, {{0, 2, 0}, {2, 2, 0}, {4, 2, 0}}},
        {"adjacent, flags differ", {}, {{0, 2, 1}, {2, 2, 0}, {4, 1, 1}}},
        {"overlapping each other", {}, {{0, 4, 1}, {2, 4, 0}, {3, 1, 1}, {5, 3, 0}}},
        {"nested", {}, {{0, 10, 0}, {2, 2, 1}, {2, 2, 0}, {5, 1, 1}}},
        {"one offset again and again", {}, {{3, 2, 1}, {3, 2, 0}, {3, 5, 1}}},
        {"touching the list's stretches", {{4, 4, 0}}, {{0, 4, 0}, {8, 2, 0}}},
        {"across stretches and gaps", {{2, 2, 0}, {6, 2, 1}, {10, 2, 0}}, {{0, 14, 1}}},
        {"into gaps, touching nothing", {{0, 2, 0}, {20, 2, 0}}, {{5, 1, 0}, {7, 1, 1}}},
        {"splitting a stretch", {{0, 16, 1}}, {{3, 1, 0}, {4, 1, 0}, {9, 2, 1}}},
        {"counting past two", {{0, 8, 0}, {0, 8, 0}}, {{2, 2, 1}, {3, 2, 0}}},
        {"out of order", {{1, 1, 1}}, {{8, 2, 0}, {0, 4, 1}, {2, 2, 0}, {1, 1, 0}}},
        {"last first", {{0, 16, 0}}, {{12, 2, 1}, {8, 6, 0}, {4, 2, 1}, {0, 2, 1}}},
        {"empty regions", {}, {{5, 0, 1}, {5, 1, 0}, {6, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameMarks(c.before, c.regions, 32);
    }

    // Random lists and runs, sorted or not, small enough that they overlap and touch.
    std::mt19937 random(37);
    const auto some = [&](std::size_t most, bool sorted) {
        VecRegion regions(random() % most);
        for (HEXREGION& r : regions)
            r = {random() % 40, random() % 6, static_cast<std::uint8_t>(random() % 2)};
        if (sorted)
            std::stable_sort(regions.begin(), regions.end(),
                             [](const HEXREGION& a, const HEXREGION& b) { return a.offset < b.offset; });
        return regions;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        ExpectSameMarks(some(6, false), some(12, round % 2 == 0), 48);
    }
}

TEST(ChangeMarks, RegionsAtTheEndOfTheRangeDoNotWrap)
{
    const MarksBothWays m = AddBothWays({{0, 2, 0}}, {{kMax - 4, 10, 1}, {kMax - 2, 1, 0}, {kMax, 5, 1}});
    EXPECT_EQ(m.batch.In(0, kMax), m.single.In(0, kMax));
    EXPECT_EQ(m.batch.At(kMax - 2), (HexChangeMarks::Cover{2, 0}));
    EXPECT_EQ(m.batch.At(kMax - 1), (HexChangeMarks::Cover{1, 1}));
    EXPECT_EQ(m.batch.Covered(), (std::vector<HexInterval>{{0, 2}, {kMax - 4, kMax}}));
}

TEST(ChangeMarks, CellsShowTheDigitsOfTheMarks)
{
    HexChangeMarks list;
    list.Add({0, 1, 1});
    list.Add({0, 1, 0}); // byte 0: both digits
    list.Add({1, 1, 1}); // byte 1: high digit
    list.Add({2, 1, 0}); // byte 2: low digit
    CSpanSelection store;
    store.SetRegions({{0, 4, 0}}, true); // byte 3: marked in the store only
    const auto cells = ChangeMarkCells(store, list, 0, 5);
    EXPECT_EQ(cells, (std::vector<HexCellMark>{HexCellMark::Both, HexCellMark::High, HexCellMark::Low,
                                               HexCellMark::Low, HexCellMark::None}));

    // Showing the list itself; a selection hides the marks, the list keeps them.
    store.ShowChangeMarkList(&list);
    EXPECT_EQ(ChangeMarkCells(store, list, 0, 4)[3], HexCellMark::None);
    store.SetRegions({{9, 1, 0}}, false);
    EXPECT_FALSE(store.HasChangeMarks());
    EXPECT_FALSE(list.Empty());
}

TEST(ChangeMarks, ClearedListLeavesTheShownMarksAsLowDigits)
{
    HexChangeMarks list;
    list.Add({4, 2, 1});
    CSpanSelection store;
    store.ShowChangeMarkList(&list);
    store.DetachChangeMarkList();
    list.Clear();
    EXPECT_TRUE(store.HasChangeMarks());
    EXPECT_EQ(ChangeMarkCells(store, list, 4, 2), (std::vector<HexCellMark>{HexCellMark::Low, HexCellMark::Low}));
}
