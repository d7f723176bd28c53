// The report list under the offscreen platform: rows, colours, links and tooltips, sorting, hidden
// and editable columns, font steps, high-latency scrolling and the header.
#include "ListDriver.h"

#include "hexview/HexColor.h"
#include "hexview/HexHoverTip.h"
#include "hexview/reportlist/CReportList.h"
#include "hexview/reportlist/CReportListHdr.h"
#include "platform/ui/DialogBase.h"
#include "support/ViewInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

using namespace HEXVIEW;
using namespace HEXVIEW::REPORTLIST;
using HEXVIEW::REPORTLIST::INTERNAL::CReportList;

namespace {

constexpr int kPlainId = 100;
constexpr int kVirtualId = 101;
constexpr tarvix::ControlRow kRows[] = {
    {tarvix::ControlKind::Custom, kPlainId, "", {0, 0, 300, 150}},
    {tarvix::ControlKind::Custom, kVirtualId, "", {0, 0, 300, 150}, tarvix::Style::OwnerData},
};
constexpr tarvix::DialogTemplate kTemplate{903, "Lists", tarvix::DialogStyle::Resizable, {"Sans", 8}, 320, 320, kRows};

// Answers a virtual list from a table of texts.
class TableOwner final : public IReportListOwner {
public:
    [[nodiscard]] QString CellText(int row, int column) const override
    {
        return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].value(column) : QString();
    }
    [[nodiscard]] std::optional<CellColor> CellColorQuery(int row, int column) const override
    {
        if (column == colourColumn)
            return CellColor{RGB(static_cast<std::uint8_t>(row), 0x80, 0x40), RGB(0, 0, 0)};
        return std::nullopt;
    }
    bool EditBegin(int row, int column) override
    {
        begun.emplace_back(row, column);
        return allowEdit;
    }

    std::vector<QStringList> rows;
    std::vector<std::pair<int, int>> begun;
    int colourColumn{-1};
    bool allowEdit{true};
};

// Where a cell's text lies: the rows of pixels between the grid lines above and below its ink, and
// the rows it takes, from the highest to the lowest pixel that is neither the background nor the
// grid. The grid's rows are those it covers from edge to edge.
struct Ink {
    int above = 0;
    int rows = 0;
    int below = 0;
};

// The ink of the image, measured from its rows `top` and `bottom`.
Ink InkWithin(const QImage& image, int top, int bottom, QColor bk, QColor grid)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [&](QRgb c) { return c != bk.rgb() && c != grid.rgb(); })) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    if (first < 0)
        return {bottom - top + 1, 0, 0};
    return {first - top, last - first + 1, bottom - last};
}

Ink InkOf(const QImage& shot, QColor bk, QColor grid)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const auto gridRow = [&](int y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return std::all_of(row, row + image.width(), [&](QRgb c) { return c == grid.rgb(); });
    };
    int top = 0;
    while (top < image.height() && gridRow(top))
        ++top;
    int bottom = image.height() - 1;
    while (bottom > top && gridRow(bottom))
        --bottom;
    return InkWithin(image, top, bottom, bk, grid);
}

// The same for the text drawn freely from the top of a line by its font, measured within the
// line: the font's ascent and descent and the row under the descent that hinting draws into.
Ink InkOf(const QString& text, const QFont& font, QColor pen, QColor bk)
{
    const QFontMetrics fm(font);
    QImage image(fm.horizontalAdvance(text) + 2 * fm.height(), 3 * fm.height(), QImage::Format_RGB32);
    image.fill(bk);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(pen);
    const int lineTop = fm.height();
    p.drawText(QRect(lineTop, lineTop, image.width(), image.height()), Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    return InkWithin(image, lineTop, lineTop + fm.ascent() + fm.descent(), bk, bk);
}

class ReportList : public ::testing::Test {
protected:
    void SetUp() override
    {
        tarvix::DialogBase::setBaseUnitsForTest(8, 16);
        dialog.createModeless();
        dialog.show();
    }
    void TearDown() override { tarvix::DialogBase::setBaseUnitsForTest(0, 0); }

    // A list of three columns on the row with the id; a plain list gets rows of texts.
    CReportList& Make(int id, const std::vector<QStringList>& rows = {})
    {
        list = MakeReportList();
        EXPECT_TRUE(list->CreateOnDialog(static_cast<std::uint32_t>(id), &dialog));
        list->SetOwner(&owner);
        for (int c = 0; c < 3; ++c)
            list->InsertColumn(c, QStringLiteral("C%1").arg(c), LVCFMT_LEFT, 90);
        if (list->IsVirtual()) {
            owner.rows = rows;
            list->SetItemCount(static_cast<int>(rows.size()));
        } else {
            for (const QStringList& r : rows) {
                const int row = list->InsertItem(list->GetItemCount(), r.value(0));
                for (int c = 1; c < r.size(); ++c)
                    list->SetItemText(row, c, r[c]);
            }
        }
        return static_cast<CReportList&>(*list);
    }
    CReportList& Impl() { return static_cast<CReportList&>(*list); }
    HEXVIEW::REPORTLIST::INTERNAL::CReportListHdr& Hdr() { return Impl().Header(); }

    QRect Cell(int row, int column) { return listdriver::Cell(*list, row, column); }
    void Mouse(QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton)
    {
        listdriver::Mouse(*list, type, pt, button);
    }
    void Click(QPoint pt) { listdriver::Click(*list, pt); }
    void DoubleClick(QPoint pt) { listdriver::DoubleClick(*list, pt); }
    void HeaderMouse(QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton)
    {
        listdriver::HeaderMouse(*list, type, pt, button);
    }
    void ClickHeader(int column) { listdriver::ClickHeader(*list, column); }
    void Wheel(int delta, Qt::KeyboardModifiers mods)
    {
        tarvix::test::TurnWheel(*Impl().viewport(), Cell(0, 0).center(), delta, mods);
    }
    std::vector<QString> Column(int column) { return listdriver::ColumnTexts(*list, column); }
    QColor Pixel(int row, int column, QPoint inset = QPoint(3, 3))
    {
        const QImage img = Impl().viewport()->grab().toImage();
        return img.pixelColor(Cell(row, column).topLeft() + inset);
    }

    tarvix::DialogBase dialog{kTemplate};
    TableOwner owner;
    ReportListPtr list;
};

TEST_F(ReportList, AListIsVirtualWhenItsRowSaysSoAndAnUncreatedListDoesNothing)
{
    auto idle = MakeReportList();
    EXPECT_FALSE(idle->IsCreated());
    EXPECT_EQ(idle->InsertColumn(0, QStringLiteral("x")), -1);
    EXPECT_EQ(idle->GetSortColumn(), -1);
    EXPECT_EQ(idle->GetItemCount(), 0);
    EXPECT_EQ(idle->GetColumnSortMode(0), SortMode::Text);
    EXPECT_FALSE(idle->CreateOnDialog(999, &dialog)); // no such row
    EXPECT_FALSE(idle->IsCreated());

    CReportList& plain = Make(kPlainId, {{"a"}});
    EXPECT_FALSE(plain.IsVirtual());
    EXPECT_EQ(dialog.item(kPlainId), &plain);
    EXPECT_FALSE(plain.Create(LISTCREATE{})); // already created
    CReportList& virt = Make(kVirtualId, {{"a"}, {"b"}});
    EXPECT_TRUE(virt.IsVirtual());
    EXPECT_EQ(virt.GetItemText(1, 0), "b");
    EXPECT_EQ(virt.InsertItem(0, QStringLiteral("no")), -1); // its rows are its owner's
}

TEST_F(ReportList, RowsAreStripedAndColoursFollowTheirPrecedence)
{
    CReportList& l = Make(kPlainId, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    ListColorSet set = l.GetColorSet();
    set.evenRowBk = RGB(250, 240, 230);
    set.oddRowBk = RGB(200, 210, 220);
    l.SetColorSet(set);
    EXPECT_EQ(Pixel(0, 0), QColor(250, 240, 230));
    EXPECT_EQ(Pixel(1, 0), QColor(200, 210, 220));

    // Between a row and a column colour the later wins; a cell colour wins over both.
    list->SetRowColor(l.MapIndexToId(1), RGB(1, 1, 1));
    list->SetColumnColor(1, RGB(2, 2, 2));
    EXPECT_EQ(l.ColorLookup(1, 1)->clrBk, RGB(2, 2, 2));
    EXPECT_EQ(l.ColorLookup(1, 0)->clrBk, RGB(1, 1, 1));
    EXPECT_EQ(l.ColorLookup(0, 1)->clrBk, RGB(2, 2, 2));
    EXPECT_FALSE(l.ColorLookup(0, 0));
    list->SetRowColor(l.MapIndexToId(1), RGB(3, 3, 3));
    EXPECT_EQ(l.ColorLookup(1, 1)->clrBk, RGB(3, 3, 3));
    list->SetCellColor(1, 1, RGB(9, 90, 190));
    EXPECT_EQ(l.ColorLookup(1, 1)->clrBk, RGB(9, 90, 190));
    EXPECT_FALSE(l.ColorLookup(-1, 1));
    EXPECT_EQ(Pixel(1, 1), QColor(9, 90, 190));

    // A text colour of -1 is the set's text colour; the colours follow their row when sorting.
    EXPECT_EQ(l.ColorLookup(1, 1)->clrText, kDefaultColor);
    list->SetSortable(true);
    ClickHeader(0);
    ClickHeader(0); // descending: g, d, a
    EXPECT_EQ(l.GetItemText(1, 1), "e");
    EXPECT_EQ(l.ColorLookup(1, 1)->clrBk, RGB(9, 90, 190));
    EXPECT_FALSE(l.ColorLookup(2, 1) == l.ColorLookup(1, 1));

    // Removing a row takes its colours and data along.
    l.SetCellData(0, 2, 77);
    EXPECT_EQ(l.GetCellData(0, 2), 77u);
    l.RemoveItem(0);
    EXPECT_EQ(l.GetCellData(0, 2), 0u);
    EXPECT_EQ(l.GetItemCount(), 2);
}

TEST_F(ReportList, AVirtualListAsksItsOwnerForTextsAndColours)
{
    owner.colourColumn = 2;
    CReportList& l = Make(kVirtualId, {{"a", "b", "#Text"}, {"c", "d", "#Text"}});
    list->SetCellColor(0, 0, RGB(1, 2, 3)); // no cell stores in a virtual list
    EXPECT_FALSE(l.ColorLookup(0, 0));
    EXPECT_EQ(l.ColorLookup(1, 2)->clrBk, RGB(1, 0x80, 0x40));
    EXPECT_EQ(Pixel(1, 2), QColor(1, 0x80, 0x40));
    l.SetItemCount(1);
    EXPECT_EQ(l.GetItemCount(), 1);
}

TEST_F(ReportList, LinksAreCutIntoRunsShowTheirTooltipLateAndReportTheirClick)
{
    CReportList& l = Make(kPlainId, {{"a<link=\"x\">b</link>c", "plain"}, {"row 1"}});
    const auto runs = l.LayOutRuns(0, 0, Cell(0, 0));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].isLink);
    EXPECT_TRUE(runs[1].isLink);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].target, "x");
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[1].rect.left(), runs[0].rect.right() + 1);

    const QPoint onLink = runs[1].rect.center();
    Mouse(QEvent::MouseMove, onLink);
    EXPECT_EQ(l.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(l.TimerOf(CReportList::LinkTipDelay).isActive());
    EXPECT_FALSE(l.LinkTip().isVisible());
    l.OnTimer(CReportList::LinkTipDelay, l.viewport()->mapToGlobal(onLink));
    EXPECT_TRUE(l.LinkTip().isVisible());
    EXPECT_EQ(l.LinkTip().text(), "x"); // no title: the target
    EXPECT_TRUE(l.TimerOf(CReportList::LinkTipWatch).isActive());
    Mouse(QEvent::MouseMove, runs[2].rect.center()); // off the link
    EXPECT_FALSE(l.LinkTip().isVisible());
    EXPECT_EQ(l.viewport()->cursor().shape(), Qt::ArrowCursor);

    // Back on the link; the pointer leaves the cell before the watch looks.
    Mouse(QEvent::MouseMove, onLink);
    l.OnTimer(CReportList::LinkTipDelay, l.viewport()->mapToGlobal(onLink));
    EXPECT_TRUE(l.LinkTip().isVisible());
    l.OnTimer(CReportList::LinkTipWatch, l.viewport()->mapToGlobal(Cell(1, 0).center()));
    EXPECT_FALSE(l.LinkTip().isVisible());
    // The delay ends with the pointer off the link: no tip.
    Mouse(QEvent::MouseMove, onLink + QPoint(0, 1));
    l.OnTimer(CReportList::LinkTipDelay, l.viewport()->mapToGlobal(Cell(1, 1).center()));
    EXPECT_FALSE(l.LinkTip().isVisible());

    // A press and release on the link is its click and leaves the selection alone.
    QSignalSpy links(&l, &IReportList::linkClicked);
    QSignalSpy selected(&l, &IReportList::itemSelected);
    Click(onLink);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links[0][0].toInt(), 0);
    EXPECT_EQ(links[0][1].toInt(), 0);
    EXPECT_EQ(links[0][3].toString(), "x");
    EXPECT_EQ(selected.count(), 0);
    Click(runs[2].rect.center()); // beside the link: an ordinary click
    EXPECT_EQ(links.count(), 1);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(ReportList, ACellTooltipShowsWithItsCaptionAndGoesWhenThePointerLeavesTheCell)
{
    CReportList& l = Make(kPlainId, {{"a", "b"}, {"c", "d"}});
    list->SetCellTooltip(0, 1, QStringLiteral("the text"), QStringLiteral("Caption"));
    list->SetCellTooltip(1, 1, QString(), QString()); // nothing to show: no tooltip
    EXPECT_TRUE(l.TooltipLookup(0, 1));
    EXPECT_FALSE(l.TooltipLookup(1, 1));
    const ListColorSet set = l.GetColorSet();
    EXPECT_EQ(Pixel(0, 1), ToQColor(set.tipCellBk));

    Mouse(QEvent::MouseMove, Cell(0, 1).center());
    EXPECT_TRUE(l.CellTip().isVisible());
    EXPECT_TRUE(l.CellTip().text().contains("<b>Caption</b>"));
    EXPECT_TRUE(l.CellTip().text().contains("the text"));
    l.OnTimer(CReportList::CellTipWatch, l.viewport()->mapToGlobal(Cell(0, 1).center() + QPoint(2, 0)));
    EXPECT_TRUE(l.CellTip().isVisible());
    l.OnTimer(CReportList::CellTipWatch, l.viewport()->mapToGlobal(Cell(1, 1).center()));
    EXPECT_FALSE(l.CellTip().isVisible());
    EXPECT_FALSE(l.TimerOf(CReportList::CellTipWatch).isActive());

    list->SetCellTooltip(0, 1, QString(), QStringLiteral("Caption")); // an empty text takes it away
    EXPECT_FALSE(l.TooltipLookup(0, 1));
}

TEST_F(ReportList, HeaderClicksSortAscendingThenDescendingAndANewColumnStartsAscending)
{
    CReportList& l = Make(kPlainId, {{"b", "10", "x"}, {"a", "9", "y"}, {"c", "0x20", "z"}});
    QSignalSpy clicks(&l, &IReportList::columnClicked);
    ClickHeader(0); // not sortable yet: the owner hears of the click
    EXPECT_EQ(Column(0), (std::vector<QString>{"b", "a", "c"}));
    EXPECT_EQ(clicks.count(), 1);

    list->SetSortable(true);
    l.SelectRow(0, true); // "b"
    ClickHeader(0);
    EXPECT_EQ(Column(0), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_TRUE(l.IsSortAscending());
    EXPECT_EQ(l.GetSelectedRows(), (std::vector<int>{1})); // the selection follows its row
    ClickHeader(0);
    EXPECT_EQ(Column(0), (std::vector<QString>{"c", "b", "a"}));
    EXPECT_FALSE(l.IsSortAscending());
    ClickHeader(1); // text order
    EXPECT_EQ(Column(1), (std::vector<QString>{"0x20", "10", "9"}));
    EXPECT_TRUE(l.IsSortAscending());
    EXPECT_EQ(l.GetSortColumn(), 1);
    l.SetColumnSortMode(1, true, SortMode::Numeric);
    ClickHeader(1);
    ClickHeader(1);
    EXPECT_EQ(Column(1), (std::vector<QString>{"9", "10", "0x20"}));
    EXPECT_EQ(clicks.count(), 1); // a list that sorts itself reports nothing

    l.SetColumnSortMode(2, false, SortMode::Text);
    EXPECT_FALSE(l.IsColumnSortable(2));
    ClickHeader(2);
    EXPECT_EQ(l.GetSortColumn(), -1);
    EXPECT_EQ(Column(1), (std::vector<QString>{"9", "10", "0x20"}));
    l.ResetSort();
    EXPECT_EQ(l.GetSortColumn(), -1);

    // The caller's comparison decides alone.
    list->SetSortable(true, [](int a, int b, IReportList& list) {
        return list.GetItemText(a, 2).compare(list.GetItemText(b, 2)) * -1;
    });
    ClickHeader(0);
    EXPECT_EQ(Column(2), (std::vector<QString>{"z", "y", "x"}));
}

TEST_F(ReportList, AVirtualListLeavesTheSortingToItsOwner)
{
    CReportList& l = Make(kVirtualId, {{"b"}, {"a"}});
    list->SetSortable(true);
    QSignalSpy clicks(&l, &IReportList::columnClicked);
    ClickHeader(0);
    ClickHeader(0);
    ClickHeader(2);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[2][0].toInt(), 2);
    EXPECT_EQ(l.GetSortColumn(), 2);
    EXPECT_TRUE(l.IsSortAscending());
    EXPECT_EQ(Column(0), (std::vector<QString>{"b", "a"}));
}

TEST_F(ReportList, HiddenColumnsKeepTheirPlaceAndWidthAndNewColumnsGoBeforeHiddenOnesAtTheEnd)
{
    CReportList& l = Make(kPlainId, {{"a", "b", "c"}});
    l.HideColumn(1, true);
    EXPECT_TRUE(Hdr().IsColumnHidden(1));
    EXPECT_EQ(Hdr().sectionSize(1), 0);
    EXPECT_EQ(Hdr().GetHiddenCount(), 1);
    EXPECT_EQ(Hdr().LastShownColumn(), 2);
    l.HideColumn(1, false);
    EXPECT_FALSE(Hdr().IsColumnHidden(1));
    EXPECT_EQ(Hdr().sectionSize(1), 90);
    EXPECT_EQ(Hdr().visualIndex(1), 1);
    l.HideColumn(7, true); // no such column

    // Two columns hidden at the end: a column added at the end goes before them.
    list->InsertColumn(3, QStringLiteral("C3"));
    l.HideColumn(2, true);
    l.HideColumn(3, true);
    EXPECT_EQ(list->InsertColumn(4, QStringLiteral("new")), 2);
    EXPECT_EQ(l.model()->headerData(2, Qt::Horizontal).toString(), "new");
    EXPECT_TRUE(Hdr().IsColumnHidden(3));
    EXPECT_TRUE(Hdr().IsColumnHidden(4));
}

TEST_F(ReportList, ColumnRecordsFollowTheirColumn)
{
    CReportList& l = Make(kPlainId, {{"a", "b", "c"}});
    l.SetColumnSortMode(2, true, SortMode::Numeric);
    l.SetColumnEditable(2, true);
    l.SetHdrColumnColor(2, RGB(1, 2, 3), RGB(4, 5, 6));
    list->InsertColumn(0, QStringLiteral("first"));
    EXPECT_EQ(l.GetColumnSortMode(3), SortMode::Numeric);
    EXPECT_TRUE(Hdr().IsColumnEditable(3));
    EXPECT_FALSE(Hdr().IsColumnEditable(2));
    EXPECT_EQ(Hdr().GetColumnColor(Hdr().IndexToId(3))->clrBk, RGB(1, 2, 3));
    EXPECT_EQ(Hdr().IdToIndex(Hdr().IndexToId(3)), 3);
    l.RemoveColumn(3);
    EXPECT_EQ(l.GetColumnSortMode(3), SortMode::Text);
    EXPECT_EQ(Hdr().IndexToId(3), 0u);
    EXPECT_EQ(Hdr().IdToIndex(12345), -1);
}

TEST_F(ReportList, DoubleClickOpensTheEditBoxOfEditableColumnsOnlyAndOnlyEnterCommits)
{
    CReportList& l = Make(kPlainId, {{"a", "b"}, {"c", "d"}});
    DoubleClick(Cell(0, 0).center()); // not editable: nothing asked, nothing opened
    EXPECT_TRUE(owner.begun.empty());
    EXPECT_EQ(l.EditBox(), nullptr);

    l.SetColumnEditable(1, true);
    DoubleClick(Cell(0, 1).center());
    EXPECT_EQ(owner.begun, (std::vector<std::pair<int, int>>{{0, 1}}));
    QLineEdit* edit = l.EditBox();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(edit->objectName(), "id_1");
    edit->setText(QStringLiteral("typed"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(l.GetItemText(0, 1), "typed");
    EXPECT_EQ(l.EditBox(), nullptr);

    // Escape and the loss of focus close the box without a word.
    DoubleClick(Cell(1, 1).center());
    l.EditBox()->setText(QStringLiteral("lost"));
    QTest::keyClick(l.EditBox(), Qt::Key_Escape);
    EXPECT_EQ(l.GetItemText(1, 1), "d");
    DoubleClick(Cell(1, 1).center());
    l.EditBox()->setText(QStringLiteral("lost"));
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(l.EditBox(), &out);
    EXPECT_EQ(l.EditBox(), nullptr);
    EXPECT_EQ(l.GetItemText(1, 1), "d");
    // A move of the current cell commits nothing either.
    DoubleClick(Cell(1, 1).center());
    l.EditBox()->setText(QStringLiteral("lost"));
    l.setCurrentIndex(l.model()->index(0, 0));
    EXPECT_EQ(l.GetItemText(1, 1), "d");

    // The owner may refuse.
    owner.allowEdit = false;
    DoubleClick(Cell(0, 1).center());
    EXPECT_EQ(l.EditBox(), nullptr);
}

TEST_F(ReportList, AVirtualListHandsTheEditedTextToItsOwner)
{
    CReportList& l = Make(kVirtualId, {{"a", "b"}});
    l.SetColumnEditable(1, true);
    QSignalSpy done(&l, &IReportList::editDone);
    DoubleClick(Cell(0, 1).center());
    ASSERT_NE(l.EditBox(), nullptr);
    l.EditBox()->setText(QStringLiteral("new"));
    QTest::keyClick(l.EditBox(), Qt::Key_Enter);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done[0][2].toString(), "new");
    EXPECT_EQ(l.GetItemText(0, 1), "b"); // the owner keeps its data
    DoubleClick(Cell(0, 1).center());
    l.RemoveAllItems(); // the edit box goes with the rows
    EXPECT_EQ(l.EditBox(), nullptr);
    EXPECT_EQ(done.count(), 1);
}

TEST_F(ReportList, CtrlWheelStepsTheFontWithinFourAndSixtyFourPoints)
{
    CReportList& l = Make(kPlainId, {{"a", "b"}});
    EXPECT_EQ(l.ListFont().pointSize(), 10);
    const int rowHeight = l.rowHeight(0);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(l.ListFont().pointSize(), 11);
    EXPECT_GT(l.rowHeight(0), rowHeight);
    Wheel(-120, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone: no step
    EXPECT_EQ(l.ListFont().pointSize(), 11);

    QFont big = l.ListFont();
    big.setPointSize(64);
    l.SetListFont(&big);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(l.ListFont().pointSize(), 64);
    QFont small = l.ListFont();
    small.setPointSize(4);
    l.SetListFont(&small);
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(l.ListFont().pointSize(), 4);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(l.ListFont().pointSize(), 5);
    EXPECT_TRUE(l.ListFont().pointSize() == 5 && l.font().pointSize() == 5);

    // An open edit box stays on its cell as the rows grow, in the new font.
    l.SetColumnEditable(1, true);
    DoubleClick(Cell(0, 1).center());
    ASSERT_NE(l.EditBox(), nullptr);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(l.EditBox()->geometry(), Cell(0, 1));
    EXPECT_EQ(l.EditBox()->font(), l.ListFont());
    EXPECT_EQ(l.ListFont().pointSize(), 6);
}

// The message font; a fixed-pitch one, in which "_" is as wide as " "; one with leading, whose rows
// are the taller by it and hold the text in their middle. Each with grid lines 1 and 2 pixels wide.
enum class TextFont { Message, FixedPitch, WithLeading };
class ReportListText : public ReportList, public ::testing::WithParamInterface<std::tuple<TextFont, int>> {};

TEST_P(ReportListText, CellsShowTheirTextWholeBetweenTheGridLinesAtEveryFontSize)
{
    const auto [kind, gridWidth] = GetParam();
    const QFont font = kind == TextFont::Message  ? QApplication::font()
        : kind == TextFont::FixedPitch            ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                                  : QFont(QStringLiteral("DejaVu Math TeX Gyre"));
    SCOPED_TRACE(font.family().toStdString());
    list = MakeReportList();
    LISTCREATE lc;
    lc.parent = dialog.clientArea();
    lc.rect = QRect(0, 0, 640, 400);
    lc.gridWidth = static_cast<std::uint32_t>(gridWidth);
    lc.colors.gridColor = RGB(0, 200, 0); // no shade of the text's colours
    QFont listFont = font;
    listFont.setPointSize(10);
    lc.listFont = &listFont;
    ASSERT_TRUE(list->Create(lc));
    list->InsertColumn(0, QStringLiteral("Type"), LVCFMT_LEFT, 420);
    list->InsertColumn(1, QStringLiteral("Link"), LVCFMT_LEFT, 200);
    list->InsertItem(0, QStringLiteral("time32_t"));
    list->SetItemText(0, 1, QStringLiteral("<link=\"x\">gy_</link>"));
    list->InsertItem(1, QStringLiteral("time32 t"));
    list->SetItemText(1, 1, QStringLiteral("gy_"));
    CReportList& l = Impl();
    const QColor grid = ToQColor(lc.colors.gridColor);
    const QColor text = ToQColor(lc.colors.textColor);
    const QColor bk = ToQColor(lc.colors.evenRowBk);
    ASSERT_EQ(bk, ToQColor(lc.colors.oddRowBk));

    // The text's ink, its rows whole and in their places within the line, and the line between the
    // grid lines, in the middle of the rows the row has to spare. The spare rows are the result.
    const auto expectLineBetweenGridLines = [&](const QImage& cellShot, const char* shown, const QFont& font,
                                                QColor pen) {
        SCOPED_TRACE(shown);
        const Ink ink = InkOf(cellShot, bk, grid);
        const Ink free = InkOf(QString::fromLatin1(shown), font, pen, bk);
        EXPECT_EQ(ink.rows, free.rows);
        const int spareAbove = ink.above - free.above;
        const int spareBelow = ink.below - free.below;
        EXPECT_GE(spareAbove, 0);
        EXPECT_GE(spareBelow, 0);
        EXPECT_LE(std::abs(spareAbove - spareBelow), 1) << spareAbove << " rows above, " << spareBelow << " below";
        return spareAbove + spareBelow;
    };
    int spareRows = 0; // the most a row had

    // Ten points, the size a list starts with, then every size Ctrl+wheel steps through.
    QFont smallest = listFont;
    smallest.setPointSize(4);
    for (int step = 0; step <= 61; ++step) {
        if (step == 1)
            l.SetListFont(&smallest);
        else if (step > 1)
            Wheel(120, Qt::ControlModifier);
        const int points = step == 0 ? 10 : step + 3;
        SCOPED_TRACE(points);
        ASSERT_EQ(l.ListFont().pointSize(), points);
        const QFontMetrics fm(l.ListFont());
        EXPECT_GE(l.rowHeight(0), fm.height() + fm.leading() + 1);
        QFont link = l.ListFont();
        link.setUnderline(true);
        // The two rows only: cells keep their places in it.
        const QImage shot = l.viewport()->grab(QRect(QPoint(0, 0), Cell(1, 1).bottomRight())).toImage();
        const QImage cell = shot.copy(Cell(0, 0));
        spareRows = std::max({spareRows, expectLineBetweenGridLines(cell, "time32_t", l.ListFont(), text),
                              expectLineBetweenGridLines(shot.copy(Cell(1, 1)), "gy_", l.ListFont(), text),
                              expectLineBetweenGridLines(shot.copy(Cell(0, 1)), "gy_", link,
                                                         ToQColor(lc.colors.linkColor))});
        EXPECT_NE(cell, shot.copy(Cell(1, 0))) << "time32_t looks like time32 t";
    }
    if (kind == TextFont::WithLeading) {
        EXPECT_GE(spareRows, 2) << "the font with leading gives its rows no rows to spare";
    }
}

std::string FontAndGridName(const ::testing::TestParamInfo<std::tuple<TextFont, int>>& info)
{
    constexpr const char* kNames[] = {"message_font", "fixed_pitch_font", "font_with_leading"};
    return std::string(kNames[static_cast<int>(std::get<0>(info.param))]) + "_grid_"
        + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(FontsAndGrids, ReportListText,
                         ::testing::Combine(::testing::Values(TextFont::Message, TextFont::FixedPitch,
                                                              TextFont::WithLeading),
                                            ::testing::Values(1, 2)),
                         FontAndGridName);

TEST_F(ReportList, RowsMakeRoomForAnyGridWidth)
{
    for (const std::uint32_t width : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(width);
        list = MakeReportList();
        LISTCREATE lc;
        lc.parent = dialog.clientArea();
        lc.rect = QRect(0, 0, 300, 150);
        lc.gridWidth = width;
        ASSERT_TRUE(list->Create(lc));
        list->InsertColumn(0, QStringLiteral("C0"));
        list->InsertItem(0, QStringLiteral("g"));
        const QFontMetrics fm(Impl().ListFont());
        EXPECT_GT(list->rowHeight(0), fm.height() + 2);
        list->viewport()->grab(); // paints the row
    }
}

TEST_F(ReportList, AHighLatencyListScrollsOnlyWhenTheThumbIsReleased)
{
    list = MakeReportList();
    LISTCREATE lc;
    lc.parent = dialog.clientArea();
    lc.rect = QRect(0, 0, 300, 150);
    lc.style = LVS_OWNERDATA;
    lc.highLatency = true;
    ASSERT_TRUE(list->Create(lc));
    list->SetOwner(&owner);
    list->InsertColumn(0, QStringLiteral("Row"));
    owner.rows.assign(500, QStringList{QStringLiteral("r")});
    list->SetItemCount(500);
    list->doItemsLayout(); // what the event loop does next: the scroll range fits the rows
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);

    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    EXPECT_EQ(list->rowAt(0), 0); // the thumb moved, the rows did not
    EXPECT_TRUE(Impl().RowTip().isVisible());
    EXPECT_EQ(Impl().RowTip().text(), "Row: 100");
    bar->setSliderDown(false);
    EXPECT_EQ(list->rowAt(0), 100);
    EXPECT_FALSE(Impl().RowTip().isVisible());
}

TEST_F(ReportList, ARowOfAVirtualListCanBeScrolledToAsSoonAsItsCountIsSet)
{
    CReportList& l = Make(kVirtualId);
    owner.rows.assign(500, QStringList{QStringLiteral("r")});
    l.SetItemCount(500);
    l.EnsureVisible(400);
    EXPECT_TRUE(l.viewport()->rect().contains(Cell(400, 0).center()));
}

TEST_F(ReportList, TheHeaderKeepsItsHeightUnlessAFontNeedsMore)
{
    list = MakeReportList();
    LISTCREATE lc;
    lc.parent = dialog.clientArea();
    lc.rect = QRect(0, 0, 300, 150);
    lc.headerHeight = 19;
    QFont tiny = QApplication::font();
    tiny.setPixelSize(6);
    lc.headerFont = &tiny;
    ASSERT_TRUE(list->Create(lc));
    EXPECT_EQ(Hdr().Height(), 19);
    EXPECT_EQ(Hdr().height(), 19);
    QFont tall = tiny;
    tall.setPixelSize(40);
    list->SetHdrFont(&tall);
    const QFontMetrics fm(tall);
    EXPECT_EQ(Hdr().Height(), fm.height() + fm.leading() + 4);
    EXPECT_EQ(Hdr().height(), Hdr().Height());
    list->SetHdrFont(&tiny);
    EXPECT_EQ(Hdr().Height(), fm.height() + fm.leading() + 4);
}

TEST_F(ReportList, TheHeaderDrawsItsCaptionsLinesArrowAndColours)
{
    CReportList& l = Make(kPlainId, {{"a", "b", "c"}});
    list->InsertColumn(3, QStringLiteral("two\nlines"));
    l.SetHdrColumnColor(0, RGB(10, 200, 30), RGB(0, 0, 0));
    const auto shot = [&] { return Hdr().viewport()->grab().toImage(); };
    const QImage plain = shot();
    const QPoint inColumn0(Hdr().sectionViewportPosition(0) + 10, 2);
    EXPECT_EQ(plain.pixelColor(inColumn0), QColor(10, 200, 30));
    EXPECT_EQ(plain.pixelColor(Hdr().sectionViewportPosition(1), 5), QColor(220, 220, 220)); // separator
    EXPECT_EQ(plain.pixelColor(plain.width() - 2, 5), ToQColor(l.GetColorSet().emptyBk));

    // Without the sortable flag no arrow, whatever the sort column.
    list->SetSortable(true);
    list->SetSortable(false);
    ClickHeader(1);
    list->SetSortable(false);
    EXPECT_EQ(shot(), plain);
    list->SetSortable(true);
    ClickHeader(1);
    EXPECT_NE(shot(), plain);
}

TEST_F(ReportList, ARightButtonOverTheHeaderAndAClickableIconReportTheirColumn)
{
    CReportList& l = Make(kPlainId, {{"a", "b", "c"}});
    list->SetSortable(true);
    QPixmap image(8, 8);
    image.fill(Qt::red);
    l.SetHdrImageList({image});
    l.SetHdrColumnIcon(1, HdrIcon{QPoint(2, 2), 0, true});
    QSignalSpy icons(&l, &IReportList::hdrIconClicked);
    QSignalSpy down(&l, &IReportList::hdrRButtonDown);
    QSignalSpy up(&l, &IReportList::hdrRButtonUp);

    const QPoint onIcon = Hdr().IconRect(1).center();
    ASSERT_FALSE(Hdr().IconRect(1).isEmpty());
    HeaderMouse(QEvent::MouseButtonPress, onIcon);
    HeaderMouse(QEvent::MouseButtonRelease, onIcon);
    ASSERT_EQ(icons.count(), 1);
    EXPECT_EQ(icons[0][0].toInt(), 1);
    EXPECT_EQ(l.GetSortColumn(), -1); // the icon's press sorts nothing
    HeaderMouse(QEvent::MouseButtonPress, onIcon);
    HeaderMouse(QEvent::MouseButtonRelease, onIcon + QPoint(30, 0)); // released off the icon
    EXPECT_EQ(icons.count(), 1);

    const QPoint onColumn2(Hdr().sectionViewportPosition(2) + 5, 5);
    HeaderMouse(QEvent::MouseButtonPress, onColumn2, Qt::RightButton);
    HeaderMouse(QEvent::MouseButtonRelease, QPoint(Hdr().width() - 2, 5), Qt::RightButton);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 2);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up[0][0].toInt(), -1);
    EXPECT_EQ(l.GetSortColumn(), -1);
}

TEST_F(ReportList, ClicksReportTheirCellAndSelectionsTheirRows)
{
    CReportList& l = Make(kPlainId, {{"a"}, {"b"}, {"c"}});
    QSignalSpy clicks(&l, &IReportList::itemClicked);
    QSignalSpy selected(&l, &IReportList::itemSelected);
    QSignalSpy right(&l, &IReportList::itemRightClicked);
    Click(Cell(1, 2).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[0][1].toInt(), 2);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 1);
    const QPoint below(5, Cell(2, 0).bottom() + 20);
    Click(below);
    EXPECT_EQ(clicks[1][0].toInt(), -1);
    Mouse(QEvent::MouseButtonPress, Cell(2, 0).center(), Qt::RightButton);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right[0][0].toInt(), 2);
    l.SelectRow(0, true); // a call selects as the user does
    EXPECT_EQ(selected.back()[0].toInt(), 0);
}

TEST_F(ReportList, ARangeIsReportedOnceByTheRowChosenLast)
{
    CReportList& l = Make(kVirtualId, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}});
    QSignalSpy selected(&l, &IReportList::itemSelected);
    const auto reported = [&] {
        std::vector<int> rows;
        for (const QList<QVariant>& args : selected)
            rows.push_back(args[0].toInt());
        selected.clear();
        return rows;
    };
    Click(Cell(1, 0).center());
    listdriver::Click(*list, Cell(4, 0).center(), Qt::ShiftModifier); // down from 1 to 4
    EXPECT_EQ(reported(), (std::vector<int>{1, 4}));
    EXPECT_EQ(l.GetSelectedRows(), (std::vector<int>{1, 2, 3, 4}));
    Click(Cell(5, 0).center());
    listdriver::Click(*list, Cell(2, 0).center(), Qt::ShiftModifier); // up from 5 to 2
    EXPECT_EQ(reported(), (std::vector<int>{5, 2})) << "the row clicked, not the last of the range";
    EXPECT_EQ(l.GetSelectedRows(), (std::vector<int>{2, 3, 4, 5}));
    QTest::keyClick(&l, Qt::Key_A, Qt::ControlModifier); // the current row 2 was selected before
    EXPECT_EQ(reported(), (std::vector<int>{1})) << "rows 0 and 1 are new; the last of them";
    listdriver::Click(*list, Cell(3, 0).center(), Qt::ControlModifier); // takes a row away: nothing new
    EXPECT_EQ(reported(), (std::vector<int>{}));
    EXPECT_EQ(l.GetSelectedRows(), (std::vector<int>{0, 1, 2, 4, 5}));
}

} // namespace
