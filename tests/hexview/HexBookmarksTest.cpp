// The bookmark store without a window: ids, finding, removing, jumps, sorting and the painted map.
#include "hexview/core/HexBookmarks.h"
#include "hexview/core/HexNumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

class FakeHost final : public IHexBookmarkHost {
public:
    [[nodiscard]] bool IsCreated() const override { return created; }
    [[nodiscard]] bool HasData() const override { return data; }
    void OnBookmarksChanged(bool repaint) override { changes.push_back(repaint); }
    void GoToBookmarkOffset(std::uint64_t offset) override { jumps.push_back(offset); }

    bool created{true};
    bool data{true};
    std::vector<bool> changes;
    std::vector<std::uint64_t> jumps;
};

HEXBOOKMARK Bkm(VecRegion regions, std::u16string description = {}, std::uint64_t id = 0)
{
    HEXBOOKMARK b;
    b.regions = std::move(regions);
    b.description = std::move(description);
    b.id = id;
    b.clrBk = RGB(240, 240, 0);
    return b;
}

std::vector<std::uint64_t> Ids(IHexBookmarks& store)
{
    std::vector<std::uint64_t> ids;
    for (std::uint64_t i = 0; i < store.Count(); ++i)
        ids.push_back(store.FindByIndex(i)->id);
    return ids;
}

class Bookmarks : public ::testing::Test {
protected:
    FakeHost host;
    CHexBookmarks store{host};
};

TEST(BookmarkRecord, OffsetSizeAndCoverage)
{
    const HEXBOOKMARK none = Bkm({});
    EXPECT_EQ(none.Offset(), 0u);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_FALSE(none.Covers(0));

    const HEXBOOKMARK two = Bkm({{0x20, 4, 0}, {0x10, 2, 0}});
    EXPECT_EQ(two.Offset(), 0x20u);
    EXPECT_EQ(two.Size(), 6u);
    EXPECT_TRUE(two.Covers(0x11));
    EXPECT_FALSE(two.Covers(0x12));
    EXPECT_TRUE(two.Covers(0x23));
    EXPECT_FALSE(two.Covers(0x24));

    // A region reaching past the end of the offsets neither wraps round nor covers low offsets.
    const HEXBOOKMARK wild = Bkm({{~std::uint64_t{0} - 1, 8, 0}, {~std::uint64_t{0}, ~std::uint64_t{0}, 0}});
    EXPECT_TRUE(wild.Covers(~std::uint64_t{0}));
    EXPECT_FALSE(wild.Covers(3));
    EXPECT_EQ(wild.Size(), ~std::uint64_t{0});
}

TEST_F(Bookmarks, IdsAreTheHighestInUsePlusOneAndAFreedHighestIdComesBack)
{
    EXPECT_EQ(store.Add(Bkm({{0, 1, 0}}, u"", 77), true), 1u); // the caller's id is ignored
    EXPECT_EQ(store.Add(Bkm({{1, 1, 0}}), false), 2u);
    EXPECT_EQ(host.changes, (std::vector<bool>{true, false}));
    store.Remove(1);
    EXPECT_EQ(store.Add(Bkm({{2, 1, 0}}), true), 3u);
    store.Remove(3);
    EXPECT_EQ(store.Add(Bkm({{3, 1, 0}}), true), 3u);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{2, 3}));
    store.RemoveAll();
    EXPECT_EQ(store.Add(Bkm({{0, 1, 0}}), true), 1u);

    // Ids 1 and 5 in use: the next is 6.
    store.RemoveAll();
    store.Add(Bkm({}), true);
    for (int i = 0; i < 4; ++i)
        store.Add(Bkm({}), true);
    for (std::uint64_t id : {2, 3, 4})
        store.Remove(id);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1, 5}));
    EXPECT_EQ(store.Add(Bkm({}, u"", 2), true), 6u);
}

TEST_F(Bookmarks, EveryRemovalKeepsTheNextIdAtTheHighestInUsePlusOne)
{
    // Each step changes the store; the add after it must get the highest id left + 1, as a pass
    // over the store finds it. Bookmark k covers offset 0x10 * k.
    const auto add = [&](std::uint64_t k) { return store.Add(Bkm({{0x10 * k, 1, 0}}), false); };
    const auto highest = [&] {
        const std::vector<std::uint64_t> ids = Ids(store);
        return ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
    };
    const auto middle = [&] {
        std::vector<std::uint64_t> ids = Ids(store);
        std::sort(ids.begin(), ids.end());
        return ids[ids.size() / 2];
    };
    for (std::uint64_t k = 1; k <= 6; ++k)
        add(k);
    const std::function<void()> steps[] = {
        [&] { store.Remove(highest()); },
        [&] { store.Remove(middle()); },
        [&] { store.Remove(highest() + 100); }, // no such id
        [&] { store.RemoveAtOffset(0x10 * highest()); },
        [&] {
            store.SortBookmarks(1, false); // the highest first
            store.Remove(highest());
        },
        [&] { store.RemoveAtOffset(0x10 * middle()); },
        [&] {
            std::vector<std::uint64_t> ids = Ids(store);
            std::sort(ids.begin(), ids.end()); // the highest last
            for (const std::uint64_t id : ids)
                store.Remove(id);
        },
        [&] { store.RemoveAll(); },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        const std::uint64_t expected = highest() + 1;
        EXPECT_EQ(add(expected), expected) << "after step " << i;
        add(expected + 1);
        add(expected + 2); // more for the next step to work on
    }
}

TEST_F(Bookmarks, WithoutDataNothingIsAddedRemovedOrJumpedTo)
{
    store.Add(Bkm({{4, 2, 0}}), true);
    host.data = false;
    host.changes.clear();
    EXPECT_EQ(store.Add(Bkm({{0, 1, 0}}), true), 0u);
    store.Remove(1);
    store.RemoveAtOffset(4);
    store.NextBookmark();
    store.PrevBookmark();
    store.GoToBookmark(0);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_TRUE(host.changes.empty());
    EXPECT_TRUE(host.jumps.empty());
    // Finding and emptying need no data; emptying repaints only a created view.
    EXPECT_NE(store.FindAtOffset(5), nullptr);
    host.created = false;
    store.RemoveAll();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(host.changes, (std::vector<bool>{false}));
}

TEST_F(Bookmarks, FindingGivesTheLastCoveringBookmarkAndRemovingTakesThatOne)
{
    store.Add(Bkm({{0x10, 0x10, 0}}, u"wide"), true);
    store.Add(Bkm({{0x14, 2, 0}}, u"narrow"), true);
    store.Add(Bkm({{0x40, 1, 0}}, u"far"), true);
    EXPECT_EQ(store.FindAtOffset(0x15)->description, u"narrow");
    EXPECT_EQ(store.FindAtOffset(0x16)->description, u"wide");
    EXPECT_EQ(store.FindAtOffset(0x20), nullptr);
    EXPECT_EQ(store.FindById(3)->description, u"far");
    EXPECT_EQ(store.FindById(9), nullptr);
    EXPECT_EQ(store.FindByIndex(3), nullptr);

    store.RemoveAtOffset(0x15);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1, 3}));
    store.RemoveAtOffset(0x30); // nothing there
    store.Remove(42);           // no such id
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_TRUE(store.HasBookmarks());
}

TEST(BookmarkJumps, NextAndPreviousWrapAndSurviveAnIndexPastTheEnd)
{
    struct Case {
        std::int64_t current;
        std::uint64_t count;
        std::optional<std::uint64_t> next, prev;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, std::nullopt},
        {0, 3, 1, 2},  // previous from the first goes to the last
        {2, 3, 0, 1},  // next from the last goes to the first
        {1, 3, 2, 0},
        {5, 3, 0, 2},  // left past the end by removals
        {3, 3, 0, 2},
        {-1, 3, 0, 2},
        {0, 1, 0, 0},
        {INT64_MAX, 2, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextBookmarkIndex(c.current, c.count), c.next) << c.current << " of " << c.count;
        EXPECT_EQ(PrevBookmarkIndex(c.current, c.count), c.prev) << c.current << " of " << c.count;
    }
}

TEST_F(Bookmarks, JumpsGoToTheBookmarksOffsetAndRememberIt)
{
    store.Add(Bkm({{0x30, 1, 0}}), true);
    store.Add(Bkm({{0x10, 4, 0}, {0x50, 1, 0}}), true);
    store.Add(Bkm({{0x70, 2, 0}}), true);
    store.PrevBookmark(); // from the first, round to the last
    store.NextBookmark();
    store.NextBookmark();
    store.GoToBookmark(2);
    store.GoToBookmark(9); // no such bookmark: nothing
    EXPECT_EQ(host.jumps, (std::vector<std::uint64_t>{0x70, 0x30, 0x10, 0x70}));
    EXPECT_EQ(store.CurrentIndex(), 2);

    // The last bookmark goes; the next jump from the stale index starts again at the first.
    store.Remove(3);
    store.Remove(2);
    store.NextBookmark();
    EXPECT_EQ(host.jumps.back(), 0x30u);
    store.RemoveAll();
    store.NextBookmark();
    store.PrevBookmark();
    EXPECT_EQ(host.jumps.size(), 5u);
}

TEST_F(Bookmarks, SortingByOffsetSizeAndDescriptionInBothDirections)
{
    store.Add(Bkm({{0x30, 1, 0}}, u"b"), true);
    store.Add(Bkm({{0x10, 8, 0}}, u"a"), true);
    store.Add(Bkm({}, u"B"), true); // no regions: offset and size 0
    store.Add(Bkm({{0x20, 2, 0}, {0x40, 2, 0}}, u"c"), true);

    store.SortBookmarks(4, true); // "Colors": all equal, nothing moves
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1, 2, 3, 4}));
    store.SortBookmarks(0, false);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1, 2, 3, 4}));
    store.SortBookmarks(1, true);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{3, 2, 4, 1}));
    store.SortBookmarks(1, false);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1, 4, 2, 3}));
    store.SortBookmarks(2, true);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{3, 1, 4, 2}));
    store.SortBookmarks(2, false);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{2, 4, 1, 3}));
    store.SortBookmarks(3, true); // ordinal: upper case before lower case
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{3, 2, 1, 4}));
    store.SortBookmarks(3, false);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{4, 1, 2, 3}));
}

TEST_F(Bookmarks, SaveChecksTheNumbersAndKeepsSeveralRegionsWhileOffsetAndSizeStay)
{
    store.Add(Bkm({{0x10, 2, 0}, {0x40, 2, 0}}, u"two"), true);
    const HEXCOLOR colours{RGB(1, 2, 3), RGB(4, 5, 6)};
    struct Refused {
        std::u16string offset, size;
        BookmarkSave result;
    };
    const Refused refused[] = {
        {u"F", u"4", BookmarkSave::BadOffset},
        {u"", u"4", BookmarkSave::BadOffset},
        {u"-1", u"4", BookmarkSave::BadOffset},
        {u"0x10", u"size", BookmarkSave::BadSize},
        {u"0x10", u"0x", BookmarkSave::ZeroSize}, // a prefix alone reads 0
        {u"0x10", u"0", BookmarkSave::ZeroSize},
        {u"0x10", u"99999999999999999999", BookmarkSave::BadSize},
    };
    host.changes.clear();
    for (const Refused& r : refused)
        EXPECT_EQ(store.SaveBookmark(1, r.offset, r.size, colours, u"x"), r.result);
    EXPECT_EQ(store.FindById(1)->description, u"two"); // refused: nothing changed
    EXPECT_TRUE(host.changes.empty());

    // The same offset and size: both regions stay.
    EXPECT_EQ(store.SaveBookmark(1, u"0x10", u"4", colours, u"kept"), BookmarkSave::Saved);
    const HEXBOOKMARK* b = store.FindById(1);
    EXPECT_EQ(b->regions, (VecRegion{{0x10, 2, 0}, {0x40, 2, 0}}));
    EXPECT_EQ(b->description, u"kept");
    EXPECT_EQ(b->clrBk, RGB(1, 2, 3));
    EXPECT_EQ(b->clrText, RGB(4, 5, 6));
    EXPECT_EQ(host.changes, (std::vector<bool>{true}));
    // Another size: one region; trailing text after the digits is ignored.
    EXPECT_EQ(store.SaveBookmark(1, u"16", u"3 bytes", colours, u"one"), BookmarkSave::Saved);
    EXPECT_EQ(store.FindById(1)->regions, (VecRegion{{0x10, 3, 0}}));
    EXPECT_EQ(store.SaveBookmark(7, u"0", u"1", colours, u""), BookmarkSave::NoBookmark);
}

TEST_F(Bookmarks, AnExternalStoreTakesEveryOperationAndLoopsAreRefused)
{
    FakeHost otherHost;
    CHexBookmarks other(otherHost);
    other.Add(Bkm({{8, 1, 0}}, u"theirs"), true);
    store.Add(Bkm({{0, 1, 0}}, u"mine"), true);

    store.SetBookmarkSource(&store); // itself: refused
    EXPECT_FALSE(store.HasExternalSource());
    store.SetBookmarkSource(&other);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.FindAtOffset(8)->description, u"theirs");
    EXPECT_EQ(store.Add(Bkm({{9, 1, 0}}), true), 2u);
    EXPECT_EQ(other.Count(), 2u);
    store.SortBookmarks(1, false); // the manager sorts only its own bookmarks
    EXPECT_EQ(Ids(other), (std::vector<std::uint64_t>{1, 2}));
    store.RemoveAtOffset(9);
    EXPECT_EQ(Ids(other), (std::vector<std::uint64_t>{1}));
    store.GoToBookmark(0);
    EXPECT_EQ(host.jumps, (std::vector<std::uint64_t>{8}));

    other.SetBookmarkSource(&store); // round in a circle: refused
    EXPECT_FALSE(other.HasExternalSource());
    EXPECT_EQ(other.Count(), 1u);

    store.SetBookmarkSource(nullptr);
    EXPECT_EQ(store.FindByIndex(0)->description, u"mine");
}

TEST(BookmarkRemoval, RemovingManyEndsAsRemovingEachInTurnWithOneNotice)
{
    // Ids 1 to 12 less 3 and 8, sorted by offset so that the store order runs against the ids.
    const auto fill = [](CHexBookmarks& store) {
        for (std::uint64_t k = 1; k <= 12; ++k)
            store.Add(Bkm({{0x100 - 0x10 * k, 1, 0}}), false);
        store.Remove(3);
        store.Remove(8);
        store.SortBookmarks(1, true);
    };
    struct Case {
        const char* what;
        std::vector<std::uint64_t> ids;
    };
    const Case cases[] = {
        {"all", {12, 11, 10, 9, 7, 6, 5, 4, 2, 1}},
        {"scattered, the highest kept", {1, 6, 9}},
        {"scattered, the highest among them", {5, 12, 2}},
        {"the highest and the next below it", {11, 12}},
        {"all but the highest", {1, 2, 4, 5, 6, 7, 9, 10, 11}},
        {"ids not in the store, one twice", {3, 42, 6, 6}},
    };
    for (const Case& c : cases) {
        FakeHost eachHost;
        FakeHost manyHost;
        CHexBookmarks each(eachHost);
        CHexBookmarks many(manyHost);
        fill(each);
        fill(many);
        for (const std::uint64_t id : c.ids)
            each.Remove(id);
        manyHost.changes.clear();
        many.RemoveMany(c.ids);
        EXPECT_EQ(Ids(many), Ids(each)) << c.what;
        EXPECT_EQ(manyHost.changes, (std::vector<bool>{true})) << c.what;
        EXPECT_EQ(many.Add(Bkm({}), false), each.Add(Bkm({}), false)) << c.what << ": the next id";
    }

    // Nothing to remove, or no data: nothing changes and nobody hears of it.
    FakeHost host;
    CHexBookmarks store(host);
    fill(store);
    const std::vector<std::uint64_t> before = Ids(store);
    host.changes.clear();
    store.RemoveMany({});
    host.data = false;
    const std::uint64_t some[] = {1, 2};
    store.RemoveMany(some);
    EXPECT_EQ(Ids(store), before);
    EXPECT_TRUE(host.changes.empty());
}

TEST_F(Bookmarks, RemovingManyThroughAnExternalStoreRemovesEachThere)
{
    FakeHost otherHost;
    CHexBookmarks other(otherHost);
    for (std::uint64_t k = 0; k < 5; ++k)
        other.Add(Bkm({{k, 1, 0}}), false);
    store.Add(Bkm({{9, 1, 0}}, u"mine"), false);
    store.SetBookmarkSource(&other);
    host.changes.clear();
    otherHost.changes.clear();
    const std::uint64_t ids[] = {5, 2, 4};
    store.RemoveMany(ids);
    EXPECT_EQ(Ids(other), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(other.Add(Bkm({}), false), 4u);
    EXPECT_EQ(otherHost.changes.size(), 4u); // three removals there, and the add
    EXPECT_EQ(host.changes, (std::vector<bool>{true}));
    store.SetBookmarkSource(nullptr);
    EXPECT_EQ(Ids(store), (std::vector<std::uint64_t>{1})); // the own bookmarks untouched
}

TEST_F(Bookmarks, ThePaintMapMarksEachByteWithTheLastCoveringBookmark)
{
    HEXBOOKMARK a = Bkm({{2, 6, 0}});
    a.clrBk = 0x0000FF;
    HEXBOOKMARK b = Bkm({{4, 2, 0}, {12, 100, 0}});
    b.clrBk = 0x00FF00;
    HEXBOOKMARK c = Bkm({{0, 1, 0}}); // before the painted bytes
    store.Add(a, true);
    store.Add(b, true);
    store.Add(c, true);
    const BookmarkPaintMap map = MapBookmarkedBytes(store, 1, 14);
    EXPECT_EQ(map.keys, (std::vector<std::uint32_t>{0, 1, 1, 2, 2, 1, 1, 0, 0, 0, 0, 2, 2, 2}));
    ASSERT_EQ(map.colours.size(), 2u);
    EXPECT_EQ(map.colours[0].clrBk, 0x0000FFu);
    EXPECT_EQ(map.colours[1].clrBk, 0x00FF00u);
    EXPECT_TRUE(MapBookmarkedBytes(store, ~std::uint64_t{0} - 2, 2).colours.empty());
}

TEST(DialogNumbers, HexWithPrefixAndUpperCaseOrDecimal)
{
    EXPECT_EQ(FormatDlgNumber(0, true), u"0x0");
    EXPECT_EQ(FormatDlgNumber(0x1F, true), u"0x1F");
    EXPECT_EQ(FormatDlgNumber(0, false), u"0");
    EXPECT_EQ(FormatDlgNumber(31, false), u"31");
    EXPECT_EQ(FormatDlgNumber(~std::uint64_t{0}, true), u"0xFFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatDlgNumber(~std::uint64_t{0}, false), u"18446744073709551615");
}

} // namespace
