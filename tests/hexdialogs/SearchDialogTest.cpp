// The search and replace dialog, driven by control id under the offscreen platform with a real
// view; long searches run on their worker behind the progress dialog.
#include "ListDriver.h"
#include "hexview/HexViewFixture.h"

#include "hexview/CHexDlgCallback.h"
#include "hexview/core/HexBookmarks.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>

using namespace HEXVIEW;
using namespace hextest;
using HEXVIEW::INTERNAL::CHexDlgCallback;
using HEXVIEW::INTERNAL::CHexDlgSearch;
using tarvix::DialogBase;
using tarvix::MessageBoxResponder;
using tarvix::ModalHooks;
using D = CHexDlgSearch;
using enum HexCommand;

namespace {

enum Mode { HexBytes = 0, TextAscii = 1, TextUtf16 = 3, Int8 = 4, Int32 = 6, FileTime = 10 };

class SearchDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogBase::setBaseUnitsForTest(8, 16);
        view = MakeView(host);
        buf.assign(0x400, 0);
        for (const std::uint64_t at : kOccurrences) {
            buf[at] = 0xAB;
            buf[at + 1] = 0xCD;
        }
        view->AttachData(Attach(buf));
        view->SetDateStyle(0, u'/');
        view->RunCommand(CMD_SEARCH_DLG);
        dlg = static_cast<CHexDlgSearch*>(view->GetWindowByKind(HexWindowKind::Search));
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes.unexpected().empty());
        DialogBase::setBaseUnitsForTest(0, 0);
    }

    void Mode(int mode) { dlg->combo(D::ModeId)->userSelect(mode); }
    void Find(const QString& text) { dlg->combo(D::FindId)->setEditTextSilently(text); }
    void Replace(const QString& text) { dlg->combo(D::ReplaceWithId)->setEditTextSilently(text); }
    void Click(int id) { dlg->dispatchCommand(id); }
    QString Status() const { return dlg->itemText(D::StatusId); }
    std::vector<QString> Rows(int column) const
    {
        std::vector<QString> texts;
        for (int r = 0; r < dlg->List()->GetItemCount(); ++r)
            texts.push_back(dlg->CellText(r, column));
        return texts;
    }
    QStringList History(int id) const
    {
        QStringList items;
        for (int i = 0; i < dlg->combo(id)->getCount(); ++i)
            items << dlg->combo(id)->getLBText(i);
        return items;
    }
    // Runs the action with its worker and progress dialog to the end.
    void RunToEnd(int id, const QString& name)
    {
        ModalHooks hooks;
        QString caption;
        hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
            caption = d.windowTitle();
            WaitUntilEnded(d);
        });
        Click(id);
        EXPECT_TRUE(hooks.unexpected().empty());
        EXPECT_EQ(hooks.pending(), 0) << "the job ran behind the progress dialog";
        EXPECT_EQ(caption, name);
    }
    const INTERNAL::HexChangeMarks& Marks() { return Impl(*view).ChangeMarkList(); }

    static constexpr std::uint64_t kOccurrences[] = {0x10, 0x11F, 0x200, 0x3FE};
    MessageBoxResponder boxes;
    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    CHexDlgSearch* dlg{};
};

TEST_F(SearchDialog, OpensWithItsControls)
{
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "Search and Replace");
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(dlg->combo(D::ModeId)->getCount(), 11);
    EXPECT_EQ(dlg->combo(D::ModeId)->currentText(), "Hex Bytes");
    EXPECT_EQ(dlg->combo(D::ModeId)->getLBText(10), "FILETIME struct");
    EXPECT_EQ(dlg->itemText(D::StepId), "1");
    EXPECT_EQ(dlg->itemText(D::LimitId), "10000");
    EXPECT_EQ(dlg->combo(D::FindId)->lineEdit()->maxLength(), 512);
    EXPECT_TRUE(dlg->isItemEnabled(D::WildcardId));
    EXPECT_FALSE(dlg->isItemEnabled(D::MatchCaseId));
    EXPECT_FALSE(dlg->isItemEnabled(D::BigEndianId));
    EXPECT_TRUE(dlg->item(D::WildcardId)->toolTip().startsWith("Use ? character to match any symbol"));
    EXPECT_EQ(dlg->item(D::InvertedId)->toolTipDuration(), 0x7FFF);
    EXPECT_EQ(dlg->List()->model()->headerData(0, Qt::Horizontal).toString(), "\u2116");
    EXPECT_EQ(dlg->List()->model()->headerData(1, Qt::Horizontal).toString(), "Offset");

    // Esc hides it; the view keeps it for the next time.
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    view->RunCommand(CMD_SEARCH_DLG);
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::Search), dlg);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(SearchDialog, FindAllAndReplaceAllRunBehindTheProgressDialog)
{
    Find(QStringLiteral("abcd"));
    RunToEnd(D::FindAllId, QStringLiteral("Searching..."));
    EXPECT_EQ(Status(), "Found 4 occurrences.");
    EXPECT_EQ(Rows(0), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(Rows(1), (std::vector<QString>{"0x10", "0x11F", "0x200", "0x3FE"}));
    EXPECT_EQ(History(D::FindId), QStringList{"abcd"});

    const auto before = buf;
    const std::size_t undoRecords = Impl(*view).UndoLists().UndoCount();
    Replace(QStringLiteral("010203"));
    boxes.answer(tarvix::IDYES); // a longer replacement overwrites what follows
    RunToEnd(D::ReplaceAllId, QStringLiteral("Replacing..."));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, "Warning");
    EXPECT_EQ(boxes.calls()[0].buttons, tarvix::MsgButtons::YesNo);
    EXPECT_EQ(Status(), "3 occurrence(s) replaced.") << "the last one has no room for three bytes";
    for (const std::uint64_t at : {0x10, 0x11F, 0x200}) {
        EXPECT_EQ(buf[at], 1);
        EXPECT_EQ(buf[at + 2], 3);
        EXPECT_EQ(Marks().At(at + 2).count, 1) << at;
    }
    EXPECT_EQ(buf[0x3FE], 0xAB);
    EXPECT_EQ(Marks().At(0x3FE).count, 0);
    EXPECT_EQ(Impl(*view).UndoLists().UndoCount(), undoRecords + 1) << "one undo record";

    view->RunCommand(CMD_MODIFY_UNDO);
    EXPECT_EQ(buf, before) << "one undo takes the whole Replace All back";
}

TEST_F(SearchDialog, StepsFromTheDialogAndAgainFromTheView)
{
    Find(QStringLiteral("abcd"));
    Click(D::SearchForwardId);
    EXPECT_EQ(Status(), "Found occurrence \u2116 1 from the beginning.");
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x10, 2, 0}}));
    EXPECT_EQ(dlg->itemText(D::StartId), "0x10");
    EXPECT_EQ(dlg->List()->GetSelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(view->IsCommandAvailable(CMD_SEARCH_NEXT));

    QWidget* wnd = view->GetWindowByKind(HexWindowKind::View);
    QTest::keyClick(wnd, Qt::Key_F3);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x11F, 2, 0}}));
    EXPECT_EQ(Status(), "Found occurrence \u2116 2 from the beginning.");
    QTest::keyClick(wnd, Qt::Key_F3);
    QTest::keyClick(wnd, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x11F, 2, 0}}));
    EXPECT_EQ(Status(), "Found occurrence \u2116 2 from the beginning.");
    EXPECT_EQ(Rows(1), (std::vector<QString>{"0x10", "0x11F", "0x200"}));

    // The dialog's status is green for a find, red for a miss.
    EXPECT_EQ(dlg->label(D::StatusId)->palette().color(QPalette::WindowText), QColor(0, 200, 0));
    Find(QStringLiteral("ef"));
    Click(D::SearchForwardId);
    EXPECT_EQ(Status(), "Didn't find any occurrence, the end is reached.");
    EXPECT_EQ(dlg->label(D::StatusId)->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(dlg->List()->GetItemCount(), 0) << "a search that found nothing is reset";
}

TEST_F(SearchDialog, RefusedInputShowsItsMessageAndChangesNothing)
{
    struct Case {
        int mode;
        QString find;
        QString start;
        QString text;
        QString caption;
    };
    const Case cases[] = {
        {HexBytes, "0g", "", "Unacceptable input character.\r\nAllowed characters are: 0123456789AaBbCcDdEeFf", "Error"},
        {Int8, "256", "", "Wrong input data!", "Error"},
        {Int32, "-1", "", "Wrong input data!", "Error"},
        {FileTime, "13/45/2023", "", "Wrong FILETIME format.\r\nA correct format is: MM/DD/YYYY HH:MM:SS.mmm", "Error"},
        {HexBytes, "ab", "0x400", "\"Start search at\" offset is bigger than the data size!", "Incorrect offset"},
    };
    const auto before = buf;
    for (const Case& c : cases) {
        boxes.clear();
        Mode(c.mode);
        Find(c.find);
        dlg->setItemText(D::StartId, c.start);
        boxes.answer(tarvix::IDOK);
        Click(D::SearchForwardId);
        ASSERT_EQ(boxes.calls().size(), 1u) << c.find.toStdString();
        EXPECT_EQ(boxes.calls()[0].text, c.text);
        EXPECT_EQ(boxes.calls()[0].caption, c.caption);
        EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);
        EXPECT_TRUE(view->GetSelection().empty());
    }
    // An empty replacement; and a longer one turned down.
    boxes.clear();
    Mode(HexBytes);
    dlg->setItemText(D::StartId, {});
    Find(QStringLiteral("abcd"));
    Replace({});
    boxes.answer(tarvix::IDOK);
    Click(D::ReplaceId);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Wrong input data!");
    Replace(QStringLiteral("010203"));
    boxes.answer(tarvix::IDNO);
    Click(D::ReplaceId);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, QString::fromLatin1(INTERNAL::kLongerReplacementQuestion.data()));
    EXPECT_EQ(buf, before);
}

TEST_F(SearchDialog, HistoryAndModesResetTheSearch)
{
    Mode(TextAscii);
    EXPECT_TRUE(dlg->isItemEnabled(D::MatchCaseId));
    for (int i = 0; i < 51; ++i) {
        Find(QStringLiteral("t%1").arg(i));
        Click(D::SearchForwardId);
    }
    Find(QStringLiteral("T50")); // the same text in other letter case
    Click(D::SearchForwardId);
    const QStringList history = History(D::FindId);
    ASSERT_EQ(history.size(), 50);
    EXPECT_EQ(history.front(), "t50");
    EXPECT_EQ(history.back(), "t1") << "the 51st text dropped the oldest";

    Mode(HexBytes);
    Find(QStringLiteral("abcd"));
    RunToEnd(D::FindAllId, QStringLiteral("Searching..."));
    ASSERT_EQ(dlg->List()->GetItemCount(), 4);
    Mode(FileTime);
    EXPECT_EQ(dlg->List()->GetItemCount(), 0);
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_TRUE(dlg->isItemEnabled(D::BigEndianId));
    EXPECT_FALSE(dlg->isItemEnabled(D::WildcardId));
    EXPECT_EQ(dlg->combo(D::FindId)->lineEdit()->placeholderText(), "MM/DD/YYYY HH:MM:SS.mmm");
    Mode(HexBytes);
    EXPECT_TRUE(dlg->combo(D::FindId)->lineEdit()->placeholderText().isEmpty());
}

TEST_F(SearchDialog, InASelectionAndFromTheResultsList)
{
    view->SetSelection({{0x100, 0x180, 0}}, false, false);
    view->RunCommand(CMD_SEARCH_DLG);
    EXPECT_EQ(dlg->isDlgButtonChecked(D::InSelectionId), 1);
    EXPECT_FALSE(dlg->isItemEnabled(D::StartId));

    Find(QStringLiteral("abcd"));
    RunToEnd(D::FindAllId, QStringLiteral("Searching..."));
    EXPECT_EQ(Rows(1), (std::vector<QString>{"0x11F", "0x200"}));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x100, 0x180, 0}})) << "the selection that bounds it stays";

    // Choosing rows shows their occurrences; inside a selection they are drawn as change marks
    // and the selection stays.
    const auto& sel = Impl(*view).Selection();
    listdriver::Click(*dlg->List(), listdriver::Cell(*dlg->List(), 1, 1).center());
    EXPECT_EQ(dlg->itemText(D::StartId), "0x200");
    EXPECT_TRUE(sel.ChangeMarksContain(0x201));
    EXPECT_FALSE(sel.ChangeMarksContain(0x11F));
    listdriver::Click(*dlg->List(), listdriver::Cell(*dlg->List(), 0, 1).center(), Qt::ControlModifier);
    EXPECT_EQ(dlg->itemText(D::StartId), "0x11F");
    EXPECT_TRUE(sel.ChangeMarksContain(0x11F));
    EXPECT_TRUE(sel.ChangeMarksContain(0x200));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x100, 0x180, 0}}));

    // The context menu: bookmarks of the chosen rows, all rows, and none.
    IHexBookmarks* store = view->GetBookmarkStore();
    ASSERT_NE(store, nullptr);
    dlg->dispatchCommand(D::SelectAllCmd);
    dlg->dispatchCommand(D::AddBookmarksCmd);
    ASSERT_EQ(store->Count(), 2u);
    const HEXBOOKMARK* b = store->FindByIndex(0);
    EXPECT_EQ(b->regions, (VecRegion{{0x11F, 2, 0}}));
    EXPECT_EQ(b->description, u"abcd");
    EXPECT_EQ(b->clrBk, RGB(240, 240, 0));
    dlg->dispatchCommand(D::ClearAllCmd);
    EXPECT_EQ(dlg->List()->GetItemCount(), 0);
    listdriver::Mouse(*dlg->List(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    listdriver::Mouse(*dlg->List(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
    for (QAction* action : dlg->ContextMenu()->actions())
        EXPECT_TRUE(action->isSeparator() || !action->isEnabled()) << "greyed with no rows";
    dlg->ContextMenu()->hide();
}

TEST_F(SearchDialog, ARangeOfResultsIsShownOnceWithTheRowClickedLast)
{
    // 256 occurrences over 64 KiB: more than the list and the view show at once.
    std::vector<std::uint8_t> data(0x10000, 0);
    for (std::size_t at = 0x80; at < data.size(); at += 0x100) {
        data[at] = 0xAB;
        data[at + 1] = 0xCD;
    }
    view->AttachData(Attach(data));
    Find(QStringLiteral("abcd"));
    RunToEnd(D::FindAllId, QStringLiteral("Searching..."));
    REPORTLIST::IReportList& list = *dlg->List();
    ASSERT_EQ(list.GetItemCount(), 256);
    const auto offset = [](int row) { return 0x80 + 0x100 * static_cast<std::uint64_t>(row); };
    const auto clickRow = [&](int row, Qt::KeyboardModifiers mods) {
        list.EnsureVisible(row);
        listdriver::Click(list, listdriver::Cell(list, row, 1).center(), mods);
    };

    struct Case {
        int anchor;
        int clicked;
    };
    for (const Case c : {Case{0, 255}, Case{255, 0}, Case{200, 40}}) {
        clickRow(c.anchor, Qt::NoModifier);
        host.codes.clear();
        clickRow(c.clicked, Qt::ShiftModifier);
        // The other rows in their order, the row clicked last.
        std::vector<std::uint64_t> expected;
        for (int row = std::min(c.anchor, c.clicked); row <= std::max(c.anchor, c.clicked); ++row) {
            if (row != c.clicked)
                expected.push_back(offset(row));
        }
        expected.push_back(offset(c.clicked));
        std::vector<std::uint64_t> shown;
        for (const HEXREGION& r : view->GetSelection()) {
            shown.push_back(r.offset);
            EXPECT_EQ(r.size, 2u);
        }
        EXPECT_EQ(shown, expected) << c.anchor << " to " << c.clicked;
        EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), kSel), 1) << "one selection for one change";
        EXPECT_EQ(dlg->itemText(D::StartId), "0x" + QString::number(offset(c.clicked), 16).toUpper());
        EXPECT_TRUE(view->GetOffsetVisibility(offset(c.clicked)).IsInView()) << "the view went to the row clicked";
    }
}

TEST_F(SearchDialog, DataThatGoesDuringAReplaceAllIsNotWritten)
{
    std::vector<std::uint8_t> other(buf);
    const auto before = buf;
    Find(QStringLiteral("abcd"));
    Replace(QStringLiteral("ef01"));
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        view->DetachData(); // the search has stopped once this returns
        view->AttachData(Attach(other));
        WaitUntilEnded(d);
    });
    Click(D::ReplaceAllId);
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(buf, before);
    EXPECT_EQ(other, before) << "offsets found in the old data never reach the new";
}

TEST_F(SearchDialog, TheViewMayGoWhileF3Searches)
{
    std::vector<std::uint8_t> big(INTERNAL::kSearchWorkerThreshold + 0x10, 0);
    big.back() = 0x5A;
    view->AttachData(Attach(big));
    Find(QStringLiteral("5a"));
    dlg->setItemText(D::StartId, QStringLiteral("0x") + QString::number(big.size() - 1, 16));
    Click(D::SearchForwardId);
    ASSERT_EQ(Status(), "Found occurrence \u2116 1 from the beginning.");

    // F3 wraps round the whole 10 MiB: behind the progress dialog, during which the owner lets go.
    IHexView* raw = view.get();
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        view.release()->DestroyCtrl();
        WaitUntilEnded(d);
    });
    raw->RunCommand(CMD_SEARCH_NEXT);
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(hooks.pending(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the view is deleted now
}

} // namespace
