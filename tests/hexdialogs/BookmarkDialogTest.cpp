// The bookmarks manager, driven by control id under the offscreen platform with a real view.
#include "ListDriver.h"
#include "hexview/HexViewFixture.h"

#include "hexview/HexColor.h"
#include "hexview/dialogs/CHexDlgBkmMgr.h"
#include "platform/ui/ColorDialogService.h"
#include "platform/ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>

using namespace HEXVIEW;
using namespace hextest;
using HEXVIEW::INTERNAL::CHexDlgBkmMgr;
using HEXVIEW::REPORTLIST::IReportList;

namespace {

class BookmarkManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        tarvix::DialogBase::setBaseUnitsForTest(8, 16);
        view = MakeView(host);
        buf.resize(0x1000);
        view->AttachData(Attach(buf));
        store = view->GetBookmarkStore();
        store->Add(Bookmark({{0x20, 4, 0}}, u"vector", RGB(10, 20, 30), RGB(200, 210, 220)), true);
        store->Add(Bookmark({{0x10, 0x10, 0}}, u"header"), true);
        store->Add(Bookmark({{0x80, 2, 0}, {0x90, 2, 0}}, u"checksum"), true);
        view->RunCommand(HexCommand::CMD_BKM_DLG_MGR);
        dlg = static_cast<CHexDlgBkmMgr*>(view->GetWindowByKind(HexWindowKind::Bookmarks));
        ASSERT_NE(dlg, nullptr);
        list = dlg->List();
    }
    void TearDown() override { tarvix::DialogBase::setBaseUnitsForTest(0, 0); }

    std::vector<QString> Column(int column) { return listdriver::ColumnTexts(*list, column); }
    std::vector<std::uint64_t> Ids() { return BookmarkIds(*store); }
    QPoint At(int row, int column = 1) { return listdriver::Cell(*list, row, column).center(); }
    QAction* MenuItem(int id)
    {
        for (QAction* a : dlg->ContextMenu()->actions())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }
    void RightClick(QPoint pt)
    {
        listdriver::Mouse(*list, QEvent::MouseButtonPress, pt, Qt::RightButton);
        listdriver::Mouse(*list, QEvent::MouseButtonRelease, pt, Qt::RightButton);
        dlg->ContextMenu()->hide();
    }
    QString Description() { return dlg->itemAs<QPlainTextEdit>(CHexDlgBkmMgr::DescriptionId)->toPlainText(); }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    IHexBookmarks* store{};
    CHexDlgBkmMgr* dlg{};
    IReportList* list{};
};

TEST_F(BookmarkManager, OpensFoldedWithItsColumnsAndTheBookmarksInHex)
{
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowType(), Qt::Tool);
    EXPECT_EQ(dlg->isDlgButtonChecked(CHexDlgBkmMgr::HexNumbersId), 1);
    EXPECT_EQ(dlg->isDlgButtonChecked(CHexDlgBkmMgr::ToggleId), 1);
    for (const int id : {CHexDlgBkmMgr::GroupId, CHexDlgBkmMgr::OffsetId, CHexDlgBkmMgr::DescriptionId, CHexDlgBkmMgr::SaveId})
        EXPECT_FALSE(dlg->isItemShown(id)) << id;
    EXPECT_TRUE(dlg->isItemShown(CHexDlgBkmMgr::ListId));
    const int full = dlg->duToPx({0, 0, 365, 342}).height();
    EXPECT_EQ(dlg->height(), full - dlg->itemRectPx(CHexDlgBkmMgr::GroupId).height());

    const std::pair<const char*, int> columns[] = {{"", 40}, {"Offset", 80}, {"Size", 80}, {"Description", 250}, {"Colors", 65}};
    ASSERT_EQ(list->model()->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal).toString(), columns[c].first);
        EXPECT_EQ(list->horizontalHeader()->sectionSize(c), columns[c].second);
    }
    EXPECT_TRUE(list->IsVirtual());
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (std::vector<QString>{"0x20", "0x10", "0x80"}));
    EXPECT_EQ(Column(2), (std::vector<QString>{"0x4", "0x10", "0x4"}));
    EXPECT_EQ(Column(3), (std::vector<QString>{"vector", "header", "checksum"}));
    EXPECT_EQ(Column(4), (std::vector<QString>{"#Text", "#Text", "#Text"}));
    // "#Text" in the bookmark's colours, the other cells in none of their own.
    const auto colour = dlg->CellColorQuery(0, 4);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->clrBk, RGB(10, 20, 30));
    EXPECT_EQ(colour->clrText, RGB(200, 210, 220));
    EXPECT_FALSE(dlg->CellColorQuery(0, 3));
    const QImage shot = list->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(listdriver::Cell(*list, 0, 4).topLeft() + QPoint(3, 3)), QColor(10, 20, 30));

    dlg->button(CHexDlgBkmMgr::HexNumbersId)->click();
    EXPECT_EQ(Column(1), (std::vector<QString>{"32", "16", "128"}));
    EXPECT_EQ(Column(2), (std::vector<QString>{"4", "16", "4"}));
}

TEST_F(BookmarkManager, ARowChosenJumpsToItsBookmarkAndShowsItsDetails)
{
    listdriver::Click(*list, At(2));
    EXPECT_EQ(view->GetCaretOffset(), 0x80u);
    EXPECT_EQ(dlg->itemText(CHexDlgBkmMgr::OffsetId), "0x80");
    EXPECT_EQ(dlg->itemText(CHexDlgBkmMgr::SizeId), "0x4");
    EXPECT_EQ(Description(), "checksum");
    EXPECT_TRUE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));
    listdriver::Click(*list, At(0));
    EXPECT_EQ(dlg->itemAs<tarvix::ColorButton>(CHexDlgBkmMgr::BkColorId)->color(), QColor(10, 20, 30));
    EXPECT_EQ(dlg->itemAs<tarvix::ColorButton>(CHexDlgBkmMgr::TextColorId)->color(), QColor(200, 210, 220));

    // A click below the rows closes the details.
    listdriver::Click(*list, QPoint(5, listdriver::Cell(*list, 2, 0).bottom() + 30));
    for (const int id : {CHexDlgBkmMgr::OffsetId, CHexDlgBkmMgr::SizeId, CHexDlgBkmMgr::BkColorId,
                         CHexDlgBkmMgr::TextColorId, CHexDlgBkmMgr::DescriptionId, CHexDlgBkmMgr::SaveId})
        EXPECT_FALSE(dlg->isItemEnabled(id)) << id;

    // A double-click on a row unfolds the details; the toggle folds them again.
    const int folded = dlg->height();
    listdriver::DoubleClick(*list, At(1));
    EXPECT_EQ(dlg->isDlgButtonChecked(CHexDlgBkmMgr::ToggleId), 0);
    EXPECT_TRUE(dlg->isItemShown(CHexDlgBkmMgr::GroupId));
    EXPECT_TRUE(dlg->isItemShown(CHexDlgBkmMgr::SaveId));
    EXPECT_EQ(dlg->height(), folded + dlg->itemRectPx(CHexDlgBkmMgr::GroupId).height());
    EXPECT_EQ(Description(), "header");
    dlg->button(CHexDlgBkmMgr::ToggleId)->click();
    EXPECT_FALSE(dlg->isItemShown(CHexDlgBkmMgr::GroupId));
    EXPECT_EQ(dlg->height(), folded);
}

TEST_F(BookmarkManager, ARangeOfRowsJumpsOnceToTheRowClickedLast)
{
    listdriver::Click(*list, At(2));
    host.codes.clear();
    listdriver::Click(*list, At(0), Qt::ShiftModifier);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view->GetCaretOffset(), 0x20u);
    EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), kCaret), 1) << "one jump";
    EXPECT_EQ(Impl(*view).Bookmarks().CurrentIndex(), 0);
    EXPECT_EQ(dlg->itemText(CHexDlgBkmMgr::OffsetId), "0x20");
    EXPECT_EQ(Description(), "vector");
}

TEST_F(BookmarkManager, SaveRefusesBadNumbersAndWritesTheDetails)
{
    tarvix::MessageBoxResponder boxes;
    tarvix::ColorDialogScript colours;
    dlg->dispatchCommand(CHexDlgBkmMgr::SaveId); // no details shown: nothing
    listdriver::DoubleClick(*list, At(2)); // "checksum": two regions, unfolded
    const std::pair<const char*, const char*> refused[][2] = {
        {{"F", "4"}, {"Invalid offset format.", ""}},
        {{"0x80", "none"}, {"Invalid size format.", ""}},
        {{"0x80", "0"}, {"Size can't be zero!", ""}},
    };
    for (const auto& [typed, message] : refused) {
        dlg->setItemText(CHexDlgBkmMgr::OffsetId, QString::fromLatin1(typed.first));
        dlg->setItemText(CHexDlgBkmMgr::SizeId, QString::fromLatin1(typed.second));
        dlg->button(CHexDlgBkmMgr::SaveId)->click();
        ASSERT_FALSE(boxes.calls().empty());
        EXPECT_EQ(boxes.calls().back().text, message.first);
        EXPECT_EQ(boxes.calls().back().caption, "Format error");
        EXPECT_EQ(boxes.calls().back().icon, tarvix::MsgIcon::Error);
    }
    EXPECT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(store->FindById(3)->regions, (VecRegion{{0x80, 2, 0}, {0x90, 2, 0}}));

    // Unchanged offset and size keep both regions; the colours come from the colour buttons.
    colours.answer(QColor(1, 2, 3));
    dlg->button(CHexDlgBkmMgr::BkColorId)->click();
    dlg->setItemText(CHexDlgBkmMgr::OffsetId, QStringLiteral("128"));
    dlg->setItemText(CHexDlgBkmMgr::SizeId, QStringLiteral("0x4"));
    dlg->itemAs<QPlainTextEdit>(CHexDlgBkmMgr::DescriptionId)->setPlainText(QStringLiteral("sum\nof the image"));
    dlg->button(CHexDlgBkmMgr::SaveId)->click();
    const HEXBOOKMARK* b = store->FindById(3);
    EXPECT_EQ(b->regions, (VecRegion{{0x80, 2, 0}, {0x90, 2, 0}}));
    EXPECT_EQ(b->clrBk, RGB(1, 2, 3));
    EXPECT_EQ(b->description, u"sum\nof the image");
    EXPECT_EQ(list->GetItemText(2, 3), "sum\nof the image");
    // Another size: one region.
    dlg->setItemText(CHexDlgBkmMgr::SizeId, QStringLiteral("8"));
    dlg->button(CHexDlgBkmMgr::SaveId)->click();
    EXPECT_EQ(store->FindById(3)->regions, (VecRegion{{0x80, 8, 0}}));
    EXPECT_EQ(boxes.calls().size(), 3u);
}

TEST_F(BookmarkManager, TheDetailsStayWithTheirBookmarkWhenTheListIsSorted)
{
    listdriver::DoubleClick(*list, At(0)); // "vector", first in the store
    listdriver::ClickHeader(*list, 1);      // by offset: "header" comes first
    ASSERT_EQ(store->FindByIndex(0)->description, u"header");
    dlg->itemAs<QPlainTextEdit>(CHexDlgBkmMgr::DescriptionId)->setPlainText(QStringLiteral("reset vector"));
    dlg->button(CHexDlgBkmMgr::SaveId)->click();
    EXPECT_EQ(store->FindById(1)->description, u"reset vector");
    EXPECT_EQ(store->FindById(2)->description, u"header");

    // The bookmark goes from the view: its details close, Save writes nothing.
    view->SetCaretOffset(0x21, true, false);
    view->RunCommand(HexCommand::CMD_BKM_REMOVE);
    EXPECT_FALSE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));
    EXPECT_EQ(list->GetItemCount(), 2);
}

TEST_F(BookmarkManager, TheDetailsStayOpenWhileOtherBookmarksComeAndGo)
{
    listdriver::Click(*list, At(2)); // "checksum", id 3
    store->Remove(1);                 // it moves up a row
    store->Add(Bookmark({{0x100, 1, 0}}, u"four"), false);
    EXPECT_TRUE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));
    dlg->itemAs<QPlainTextEdit>(CHexDlgBkmMgr::DescriptionId)->setPlainText(QStringLiteral("sum"));
    dlg->button(CHexDlgBkmMgr::SaveId)->click();
    EXPECT_EQ(store->FindById(3)->description, u"sum");
    store->Remove(3);
    EXPECT_FALSE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));
}

TEST_F(BookmarkManager, TheContextMenuRemovesTheSelectedRowsOrAll)
{
    store->Add(Bookmark({{0x100, 1, 0}}, u"four"), true);
    store->Add(Bookmark({{0x200, 1, 0}}, u"five"), true);
    EXPECT_EQ(list->GetItemCount(), 5); // the list follows the store while open

    RightClick(QPoint(5, listdriver::Cell(*list, 4, 0).bottom() + 30)); // no row hit
    EXPECT_FALSE(MenuItem(CHexDlgBkmMgr::RemoveCmd)->isEnabled());
    EXPECT_TRUE(MenuItem(CHexDlgBkmMgr::RemoveAllCmd)->isEnabled());

    listdriver::Click(*list, At(0));
    listdriver::Click(*list, At(2), Qt::ControlModifier);
    listdriver::Click(*list, At(3), Qt::ControlModifier);
    RightClick(At(3));
    EXPECT_TRUE(MenuItem(CHexDlgBkmMgr::RemoveCmd)->isEnabled());
    MenuItem(CHexDlgBkmMgr::RemoveCmd)->trigger();
    EXPECT_EQ(Ids(), (std::vector<std::uint64_t>{2, 5}));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_FALSE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));

    dlg->dispatchCommand(CHexDlgBkmMgr::RemoveAllCmd);
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0);
    RightClick(QPoint(5, 5));
    EXPECT_FALSE(MenuItem(CHexDlgBkmMgr::RemoveAllCmd)->isEnabled());
}

TEST_F(BookmarkManager, RemovingSelectedRowsLeavesTheRestInOrderAndTheNextIdAsEachRemovalWould)
{
    // Twelve bookmarks sorted by offset, so the rows hold ids 8, 3, 11, 6, 1, 9, 4, 12, 7, 2, 10,
    // 5, with the details of one of them open. The rows chosen go; the others stay in order, and
    // the next id is the highest one left + 1, as removing the rows one by one leaves them.
    struct Case {
        const char* what;
        std::vector<int> rows; // empty: Ctrl+A, on the row clicked first
        int edited;            // the row whose details are open (Ctrl+A opens those of a row it chose)
    };
    const Case cases[] = {
        {"scattered, the highest id kept, the edited one among them", {0, 4, 9}, 4},
        {"the two highest ids, the edited one kept", {2, 7, 11}, 6},
        {"all but the highest id, which is edited", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, 7},
        {"all (Ctrl+A)", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->RemoveAll();
        for (std::uint64_t k = 1; k <= 12; ++k)
            store->Add(Bookmark({{(k * 5 % 13) * 0x10, 1, 0}}, u"b"), false);
        Impl(*view).Bookmarks().SortBookmarks(1, true);
        const std::vector<std::uint64_t> before = Ids();
        ASSERT_EQ(before, (std::vector<std::uint64_t>{8, 3, 11, 6, 1, 9, 4, 12, 7, 2, 10, 5}));

        std::vector<int> rows = c.rows;
        list->DeselectAll();
        if (rows.empty()) {
            list->EnsureVisible(c.edited);
            listdriver::Click(*list, At(c.edited));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
            QApplication::sendEvent(list, &press);
            for (int r = 0; r < static_cast<int>(before.size()); ++r)
                rows.push_back(r);
        } else {
            for (const int r : rows) {
                if (r != c.edited)
                    list->SelectRow(r, true);
            }
            // Chosen last, its details open; when it is to stay, it is unchosen again.
            list->SelectRow(c.edited, true);
            if (!std::binary_search(rows.begin(), rows.end(), c.edited))
                list->SelectRow(c.edited, false);
        }
        ASSERT_TRUE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));
        if (!c.rows.empty()) {
            const std::uint64_t editedOffset = store->FindByIndex(static_cast<std::uint64_t>(c.edited))->Offset();
            ASSERT_EQ(dlg->itemText(CHexDlgBkmMgr::OffsetId), "0x" + QString::number(editedOffset, 16).toUpper());
        }
        ASSERT_EQ(list->GetSelectedRows(), rows);

        std::vector<std::uint64_t> left;
        for (std::size_t r = 0; r < before.size(); ++r) {
            if (!std::binary_search(rows.begin(), rows.end(), static_cast<int>(r)))
                left.push_back(before[r]);
        }
        dlg->dispatchCommand(CHexDlgBkmMgr::RemoveCmd);
        EXPECT_EQ(Ids(), left);
        EXPECT_EQ(list->GetItemCount(), static_cast<int>(left.size()));
        EXPECT_TRUE(list->GetSelectedRows().empty());
        EXPECT_FALSE(dlg->isItemEnabled(CHexDlgBkmMgr::SaveId));
        const std::uint64_t next = left.empty() ? 1 : *std::max_element(left.begin(), left.end()) + 1;
        EXPECT_EQ(store->Add(Bookmark({{0, 1, 0}}, u"next"), true), next);
    }
}

// Removing many rows is one pass over the store: the view that owns it hears of the change
// once, however many rows go (each notice redraws the view and refills the list).
TEST_F(BookmarkManager, RemovingManyRowsTellsTheStoresViewOnce)
{
    struct CountingView final : INTERNAL::IHexBookmarkHost {
        [[nodiscard]] bool IsCreated() const override { return true; }
        [[nodiscard]] bool HasData() const override { return true; }
        void OnBookmarksChanged(bool) override
        {
            ++notices;
            if (manager != nullptr)
                manager->OnStoreChanged(); // as the view does
        }
        void GoToBookmarkOffset(std::uint64_t) override {}
        int notices = 0;
        CHexDlgBkmMgr* manager{};
    } owner;
    INTERNAL::CHexBookmarks own(owner);
    for (std::uint64_t k = 0; k < 40; ++k)
        own.Add(Bookmark({{0x10 * k, 2, 0}}, u"b"), false);
    CHexDlgBkmMgr manager(*view, own, &host);
    owner.manager = &manager;
    manager.Show();
    IReportList& rows = *manager.List();
    ASSERT_EQ(rows.GetItemCount(), 40);
    std::vector<std::uint64_t> left;
    for (int r = 0; r < 40; ++r) {
        if (r % 3 == 0)
            left.push_back(static_cast<std::uint64_t>(r) + 1);
        else
            rows.SelectRow(r, true);
    }
    owner.notices = 0;
    manager.dispatchCommand(CHexDlgBkmMgr::RemoveCmd);
    EXPECT_EQ(owner.notices, 1);
    EXPECT_EQ(BookmarkIds(own), left);
    EXPECT_EQ(rows.GetItemCount(), static_cast<int>(left.size()));
}

TEST_F(BookmarkManager, RemovingSelectedRowsOfAnExternalStoreRemovesThemThere)
{
    struct Host final : INTERNAL::IHexBookmarkHost {
        [[nodiscard]] bool IsCreated() const override { return true; }
        [[nodiscard]] bool HasData() const override { return true; }
        void OnBookmarksChanged(bool) override {}
        void GoToBookmarkOffset(std::uint64_t) override {}
    } externalHost;
    INTERNAL::CHexBookmarks external(externalHost);
    for (std::uint64_t k = 0; k < 5; ++k)
        external.Add(Bookmark({{0x40 * k, 2, 0}}, u"theirs"), false);
    view->SetBookmarkSource(&external); // the list shows its rows
    ASSERT_EQ(list->GetItemCount(), 5);
    list->DeselectAll();
    for (const int r : {1, 4})
        list->SelectRow(r, true);
    dlg->dispatchCommand(CHexDlgBkmMgr::RemoveCmd);
    EXPECT_EQ(BookmarkIds(external), (std::vector<std::uint64_t>{1, 3, 4}));
    EXPECT_EQ(list->GetItemCount(), 3);
    view->SetBookmarkSource(nullptr);
    EXPECT_EQ(Ids(), (std::vector<std::uint64_t>{1, 2, 3})); // the view's own are untouched
}

TEST_F(BookmarkManager, HeaderClicksSortTheStore)
{
    listdriver::ClickHeader(*list, 4); // "Colors": all equal
    EXPECT_EQ(Ids(), (std::vector<std::uint64_t>{1, 2, 3}));
    listdriver::ClickHeader(*list, 2);
    EXPECT_EQ(Column(2), (std::vector<QString>{"0x4", "0x4", "0x10"}));
    listdriver::ClickHeader(*list, 2);
    EXPECT_EQ(Column(2), (std::vector<QString>{"0x10", "0x4", "0x4"}));
    listdriver::ClickHeader(*list, 1);
    EXPECT_EQ(Column(3), (std::vector<QString>{"header", "vector", "checksum"}));
    listdriver::ClickHeader(*list, 3);
    listdriver::ClickHeader(*list, 3);
    EXPECT_EQ(Column(3), (std::vector<QString>{"vector", "header", "checksum"}));
}

TEST_F(BookmarkManager, ActivationSelectsTheCurrentBookmarkAndInactiveItFades)
{
    view->RunCommand(HexCommand::CMD_BKM_PREV); // the current bookmark: the last
    QApplication::setActiveWindow(dlg);
    EXPECT_DOUBLE_EQ(dlg->windowOpacity(), 1.0);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(Description(), "checksum");
    QApplication::setActiveWindow(view->GetWindowByKind(HexWindowKind::View));
    EXPECT_NEAR(dlg->windowOpacity(), 150.0 / 255.0, 0.01);

    // The last bookmark goes while the manager is inactive: the current index is past the end.
    store->Remove(3);
    QApplication::setActiveWindow(dlg);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(view->GetCaretOffset(), 0x10u);

    // A window of its own (its colour chooser) taking the focus leaves the typed details alone.
    dlg->setItemText(CHexDlgBkmMgr::OffsetId, QStringLiteral("0x99"));
    QDialog chooser(dlg);
    QApplication::setActiveWindow(&chooser);
    EXPECT_DOUBLE_EQ(dlg->windowOpacity(), 1.0);
    QApplication::setActiveWindow(dlg);
    EXPECT_EQ(dlg->itemText(CHexDlgBkmMgr::OffsetId), "0x99");

    QApplication::setActiveWindow(view->GetWindowByKind(HexWindowKind::View));
    store->RemoveAll();
    QApplication::setActiveWindow(dlg);
    EXPECT_TRUE(list->GetSelectedRows().empty());
    EXPECT_FALSE(dlg->isItemEnabled(CHexDlgBkmMgr::OffsetId));
    QApplication::setActiveWindow(nullptr);
}

TEST_F(BookmarkManager, ControlsFollowTheirSharesOfAResize)
{
    const QRect list0 = dlg->itemRectPx(CHexDlgBkmMgr::ListId);
    const QRect close0 = dlg->itemRectPx(tarvix::IDOK);
    const QRect toggle0 = dlg->itemRectPx(CHexDlgBkmMgr::ToggleId);
    const QRect hex0 = dlg->itemRectPx(CHexDlgBkmMgr::HexNumbersId);
    const QRect save0 = dlg->itemRectPx(CHexDlgBkmMgr::SaveId);
    const int gap = dlg->itemRectPx(CHexDlgBkmMgr::GroupId).top() - list0.bottom();
    dlg->resize(dlg->size() + QSize(60, 40));
    EXPECT_EQ(dlg->itemRectPx(CHexDlgBkmMgr::ListId), list0.adjusted(0, 0, 60, 40));
    EXPECT_EQ(dlg->itemRectPx(tarvix::IDOK), close0.translated(60, 40));
    EXPECT_EQ(dlg->itemRectPx(CHexDlgBkmMgr::ToggleId), toggle0.translated(30, 40));
    EXPECT_EQ(dlg->itemRectPx(CHexDlgBkmMgr::HexNumbersId), hex0.translated(0, 40));
    EXPECT_EQ(dlg->itemRectPx(CHexDlgBkmMgr::SaveId), save0.translated(60, 40));
    // Unfolded at the new size, the details sit below the list.
    dlg->button(CHexDlgBkmMgr::ToggleId)->click();
    EXPECT_EQ(dlg->itemRectPx(CHexDlgBkmMgr::GroupId).top() - dlg->itemRectPx(CHexDlgBkmMgr::ListId).bottom(), gap);
    EXPECT_EQ(dlg->itemRectPx(CHexDlgBkmMgr::GroupId).width(), dlg->itemRectPx(CHexDlgBkmMgr::ListId).width());
}

TEST_F(BookmarkManager, CloseAndEscapeHideTheWindowWhichComesBackAsItWas)
{
    dlg->button(tarvix::IDOK)->click();
    EXPECT_FALSE(dlg->isVisible());
    view->RunCommand(HexCommand::CMD_BKM_DLG_MGR);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::Bookmarks), dlg);
    dlg->dispatchCommand(tarvix::IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(list->GetItemCount(), 3);
}

} // namespace
