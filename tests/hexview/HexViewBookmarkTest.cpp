// The view's side of bookmarks: its store, the commands, the painted marks, BookmarkAtCaret, the
// hover tooltip over the real store and the manager's window.
#include "HexViewFixture.h"

#include "hexview/HexColor.h"
#include "hexview/HexViewWnd.h"
#include "hexview/core/HexBookmarks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;

namespace {

class HexBookmarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.resize(0x1000);
        view->AttachData(Attach(buf));
        store = view->GetBookmarkStore();
        ASSERT_NE(store, nullptr);
        host.codes.clear();
    }

    INTERNAL::CHexView& impl() { return Impl(*view); }
    QRect Digit(std::uint64_t offset, int digit) { return DigitCell(*view, offset, digit); }
    std::vector<std::uint64_t> Ids() { return BookmarkIds(*store); }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    IHexBookmarks* store{};
};

TEST_F(HexBookmarks, BookmarkedBytesArePaintedInTheirColoursTheLaterOneOnTop)
{
    const QColor red(200, 30, 30);
    const QColor green(30, 200, 30);
    store->Add(Bookmark({{0x10, 8, 0}}, u"wide", ToColorRef(red), RGB(255, 255, 255)), true);
    store->Add(Bookmark({{0x14, 2, 0}, {0x40, 1, 0}}, u"inner", ToColorRef(green)), true);
    const QImage img = Render(*view);
    EXPECT_GT(Share(img, Digit(0x10, 0), red), 0.5);
    EXPECT_GT(Share(img, Digit(0x13, 1), red), 0.5);
    EXPECT_GT(Share(img, Digit(0x14, 0), green), 0.5);
    EXPECT_GT(Share(img, Digit(0x15, 1), green), 0.5);
    EXPECT_GT(Share(img, Digit(0x16, 0), red), 0.5);
    EXPECT_GT(Share(img, Digit(0x40, 1), green), 0.5);
    EXPECT_EQ(Share(img, Digit(0x18, 0), red), 0.0);
    // The gap between two bytes of one bookmark takes its background too.
    const QRect gap(Digit(0x11, 1).right() + 1, Digit(0x11, 1).top(), Digit(0x12, 0).left() - Digit(0x11, 1).right() - 1,
                    Digit(0x11, 1).height());
    ASSERT_GT(gap.width(), 0);
    EXPECT_GT(Share(img, gap, red), 0.5);

    // The selection is drawn over a bookmark.
    view->SetSelection({{0x10, 1, 0}}, true, false);
    EXPECT_EQ(Share(Render(*view), Digit(0x10, 0), red), 0.0);
}

TEST_F(HexBookmarks, TheCaretOnABookmarkSendsBookmarkAtCaretBeforeCaretChanged)
{
    store->Add(Bookmark({{0x20, 4, 0}}, u"first"), true);
    store->Add(Bookmark({{0x22, 1, 0}}, u"second"), true);
    view->SetCaretOffset(0x21, true, true);
    view->SetCaretOffset(0x22, true, true);
    view->SetCaretOffset(0x30, true, true);
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kAtBookmark, kCaret, kAtBookmark, kCaret, kCaret}));
    ASSERT_EQ(host.bookmarks.size(), 2u);
    EXPECT_EQ(host.bookmarks[0].description, u"first");
    EXPECT_EQ(host.bookmarks[1].description, u"second");
    view->SetCaretOffset(0x1000, true, true); // at the data size: nothing at all
    EXPECT_EQ(host.codes.size(), 5u);
}

TEST_F(HexBookmarks, DetachingOrAttachingDataEmptiesTheStore)
{
    store->Add(Bookmark({{0, 1, 0}}, u"a"), true);
    store->Add(Bookmark({{1, 1, 0}}, u"b"), true);
    view->AttachData(Attach(buf));
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(store->Add(Bookmark({{0, 1, 0}}, u"a"), true), 1u) << "ids start again";
    view->DetachData();
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(store->Add(Bookmark({{0, 1, 0}}, u"no data"), true), 0u);
}

TEST_F(HexBookmarks, CommandsFollowTheirAvailability)
{
    EXPECT_TRUE(view->IsCommandAvailable(CMD_BKM_ADD));
    EXPECT_TRUE(view->IsCommandAvailable(CMD_BKM_DLG_MGR));
    for (const HexCommand cmd : {CMD_BKM_REMOVE, CMD_BKM_NEXT, CMD_BKM_PREV, CMD_BKM_REMOVEALL})
        EXPECT_FALSE(view->IsCommandAvailable(cmd)) << static_cast<int>(cmd);

    // A two-region selection becomes one bookmark of both regions.
    view->SetSelection({{0x10, 2, 0}, {0x20, 2, 0}}, false, false);
    view->RunCommand(CMD_BKM_ADD);
    ASSERT_EQ(store->Count(), 1u);
    const HEXBOOKMARK* b = store->FindByIndex(0);
    EXPECT_EQ(b->regions, (VecRegion{{0x10, 2, 0}, {0x20, 2, 0}}));
    EXPECT_EQ(b->clrBk, 0x00F0F0u);
    EXPECT_EQ(b->clrText, 0u);
    EXPECT_TRUE(b->description.empty());
    // Without a selection, the caret's byte.
    view->SetSelection({}, false, false);
    view->SetCaretOffset(0x300, true, false);
    view->RunCommand(CMD_BKM_ADD);
    EXPECT_EQ(store->FindByIndex(1)->regions, (VecRegion{{0x300, 1, 0}}));

    EXPECT_TRUE(view->IsCommandAvailable(CMD_BKM_NEXT));
    EXPECT_TRUE(view->IsCommandAvailable(CMD_BKM_REMOVE)); // the caret is on the second
    view->RunCommand(CMD_BKM_NEXT); // from the first (index 0) to the second
    EXPECT_EQ(view->GetCaretOffset(), 0x300u);
    view->RunCommand(CMD_BKM_NEXT);
    EXPECT_EQ(view->GetCaretOffset(), 0x10u);
    view->RunCommand(CMD_BKM_PREV);
    EXPECT_EQ(view->GetCaretOffset(), 0x300u);
    view->RunCommand(CMD_BKM_REMOVE);
    EXPECT_EQ(Ids(), (std::vector<std::uint64_t>{1}));
    EXPECT_FALSE(view->IsCommandAvailable(CMD_BKM_REMOVE));
    view->RunCommand(CMD_BKM_REMOVE); // not available: nothing
    view->RunCommand(CMD_BKM_NEXT);   // the index left past the end starts again at the first
    EXPECT_EQ(view->GetCaretOffset(), 0x10u);
    view->RunCommand(CMD_BKM_REMOVEALL);
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_FALSE(view->IsCommandAvailable(CMD_BKM_PREV));

    // The keys: Ctrl+B adds, F2 and Shift+F2 jump, Ctrl+N removes.
    QWidget* wnd = view->GetWindowByKind(HexWindowKind::View);
    view->SetCaretOffset(0x40, true, false);
    QTest::keyClick(wnd, Qt::Key_B, Qt::ControlModifier);
    view->SetCaretOffset(0x80, true, false);
    QTest::keyClick(wnd, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(wnd, Qt::Key_F2);
    EXPECT_EQ(view->GetCaretOffset(), 0x80u);
    QTest::keyClick(wnd, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(view->GetCaretOffset(), 0x40u);
    QTest::keyClick(wnd, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Ids(), (std::vector<std::uint64_t>{2}));
}

TEST_F(HexBookmarks, AJumpBringsAFarBookmarkIntoView)
{
    store->Add(Bookmark({{0xF00, 4, 0}}, u"far"), true);
    ASSERT_FALSE(view->GetOffsetVisibility(0xF00).IsInView());
    view->RunCommand(CMD_BKM_NEXT);
    EXPECT_EQ(view->GetCaretOffset(), 0xF00u);
    EXPECT_TRUE(view->GetOffsetVisibility(0xF00).IsInView());
}

TEST_F(HexBookmarks, TheHoverTipFollowsTheStoreAndForgetsABookmarkThatChanged)
{
    using INTERNAL::HexTipKind;
    auto& w = static_cast<INTERNAL::HexViewWnd&>(*view->GetWindowByKind(HexWindowKind::View));
    const auto move = [&](std::uint64_t offset) { HoverOver(*view, offset); };
    INTERNAL::HexTrackTip& tip = w.Tip(HexTipKind::Bookmark);
    store->Add(Bookmark({{0x10, 4, 0}}, u"boot vector"), true);
    move(0x11);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "boot vector");

    // Removed and replaced by another under the same id: the tip goes, and the new one shows.
    store->Remove(1);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(w.TipTimer(HexTipKind::Bookmark).isActive());
    EXPECT_EQ(store->Add(Bookmark({{0x10, 4, 0}}, u"checksum"), true), 1u);
    move(0x12);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "checksum");
    // Adding elsewhere moves the vector: the tip is hidden and comes back on the next move.
    for (int i = 0; i < 40; ++i)
        store->Add(Bookmark({{0x200 + static_cast<std::uint64_t>(i), 1, 0}}, u"x"), false);
    EXPECT_FALSE(tip.isVisible());
    move(0x13);
    EXPECT_EQ(tip.text(), "checksum");
}

TEST_F(HexBookmarks, TheStoreIsTheViewsAndTheManagerGoesWithTheViewsWindow)
{
    auto idle = NewHexView();
    EXPECT_EQ(idle->GetBookmarkStore(), nullptr);
    EXPECT_EQ(idle->GetWindowByKind(HexWindowKind::Bookmarks), nullptr);

    view->SetBookmarkSource(store); // itself: refused
    store->Add(Bookmark({{0, 1, 0}}, u"own"), true);
    EXPECT_EQ(store->Count(), 1u);

    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::Bookmarks), nullptr); // not shown yet
    view->RunCommand(CMD_BKM_DLG_MGR);
    QPointer<QWidget> manager = view->GetWindowByKind(HexWindowKind::Bookmarks);
    ASSERT_FALSE(manager.isNull());
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(manager->windowType(), Qt::Tool);
    EXPECT_EQ(manager->windowTitle(), "Bookmarks Manager");
    view->RunCommand(CMD_BKM_DLG_MGR); // the same window again
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::Bookmarks), manager.data());

    // The host deletes the view's window first: the manager goes with it, the store stays usable.
    delete view->GetWindowByKind(HexWindowKind::View);
    EXPECT_TRUE(manager.isNull());
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(view->GetBookmarkStore(), nullptr);
}

} // namespace
