// The encoding dialog with a real view: its rows, the code page it sets and selects, sorting and
// the link of the ASCII row.
#include "ListDriver.h"
#include "hexview/HexViewFixture.h"

#include "hexview/dialogs/CHexDlgEncoding.h"
#include "hexview/reportlist/CReportList.h"
#include "platform/ui/ShellOpen.h"

#include <gtest/gtest.h>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;
using HEXVIEW::INTERNAL::CHexDlgEncoding;
using HEXVIEW::REPORTLIST::IReportList;

namespace {

class Encoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host); // no data: the dialog works without
        ASSERT_EQ(view->GetWindowByKind(HexWindowKind::Encoding), nullptr);
        ASSERT_TRUE(view->IsCommandAvailable(CMD_ENCODING_DLG));
        view->RunCommand(CMD_ENCODING_DLG);
        dlg = qobject_cast<CHexDlgEncoding*>(view->GetWindowByKind(HexWindowKind::Encoding));
        ASSERT_NE(dlg, nullptr);
        list = dlg->List();
        list->resize(600, 400);
    }

    int RowOf(int codePage) const
    {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (dlg->CodePageAt(row) == codePage)
                return row;
        }
        return -1;
    }
    std::vector<int> Selected() const { return list->GetSelectedRows(); }
    QColor Pixel(int row, int column)
    {
        list->EnsureVisible(row);
        const QImage img = list->viewport()->grab().toImage();
        return img.pixelColor(listdriver::Cell(*list, row, column).topLeft() + QPoint(3, 3));
    }

    NotifyHost host;
    IHexViewPtr view;
    CHexDlgEncoding* dlg{};
    IReportList* list{};
};

TEST_F(Encoding, RowsStartWithAsciiAndUtf16AndNameEveryPage)
{
    EXPECT_EQ(dlg->windowTitle(), "Encoding");
    EXPECT_TRUE(dlg->itemText(-1).isEmpty()); // the explanation has no id
    ASSERT_GT(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), "-1");
    EXPECT_EQ(list->GetItemText(0, 1), "<link=\"https://en.wikipedia.org/wiki/ASCII\">ASCII 7-bit</link> (default)");
    EXPECT_EQ(list->GetItemText(0, 2), "1");
    EXPECT_EQ(list->GetItemText(1, 1), "Windows Internal UTF-16 (wchar_t)");
    EXPECT_EQ(list->GetItemText(1, 2), "4");
    const int utf8 = RowOf(65001);
    ASSERT_GE(utf8, 2);
    EXPECT_EQ(list->GetItemText(utf8, 2), "4");
    EXPECT_FALSE(list->GetItemText(RowOf(1252), 1).isEmpty());
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Name");
}

TEST_F(Encoding, TheViewsCodePageIsSelectedAndWidePagesAreRed)
{
    // The ASCII row is the view's code page at first.
    dlg->OnActivate(true);
    EXPECT_EQ(Selected(), std::vector<int>{0});

    view->SetCodePage(65001);
    ASSERT_EQ(view->GetCodePage(), 65001);
    dlg->OnActivate(true);
    const int utf8 = RowOf(65001);
    EXPECT_EQ(Selected(), std::vector<int>{utf8});
    const auto colour = dlg->CellColorQuery(utf8, 2);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->clrBk, RGB(200, 80, 80));
    EXPECT_EQ(colour->clrText, RGB(255, 255, 255));
    EXPECT_FALSE(dlg->CellColorQuery(RowOf(1252), 0));

    // Choosing a row sets the view's code page; the wide row shows red in every column.
    listdriver::Click(*list, listdriver::Cell(*list, RowOf(1252), 0).center());
    EXPECT_EQ(view->GetCodePage(), 1252);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(Pixel(utf8, column), QColor(200, 80, 80)) << column;
    listdriver::Click(*list, listdriver::Cell(*list, 1, 0).center());
    EXPECT_EQ(view->GetCodePage(), 0);

    // Shown again: the row of the view's code page.
    view->SetCodePage(936);
    dlg->dispatchCommand(tarvix::IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    view->RunCommand(CMD_ENCODING_DLG);
    dlg->OnActivate(true);
    EXPECT_EQ(Selected(), std::vector<int>{RowOf(936)});
}

TEST_F(Encoding, SortingKeepsTheAsciiRowFirstAndTheChosenPageSelected)
{
    view->SetCodePage(1252);
    dlg->OnActivate(true);
    for (const int column : {1, 2, 0, 0}) {
        listdriver::ClickHeader(*list, column);
        EXPECT_EQ(dlg->CodePageAt(0), -1) << column;
        EXPECT_EQ(Selected(), std::vector<int>{RowOf(1252)}) << column;
        EXPECT_EQ(view->GetCodePage(), 1252);
    }
    // Two clicks on the code-page column: descending, UTF-16 among the others at the bottom.
    EXPECT_FALSE(list->IsSortAscending());
    EXPECT_EQ(dlg->CodePageAt(1), 65001);
    EXPECT_EQ(dlg->CodePageAt(list->GetItemCount() - 1), 0);
}

TEST_F(Encoding, TheAsciiLinkOpensItsPageAndChoosesNothing)
{
    view->SetCodePage(1252);
    dlg->OnActivate(true);
    tarvix::ShellOpenRecorder shell;
    auto& impl = static_cast<HEXVIEW::REPORTLIST::INTERNAL::CReportList&>(*list);
    list->EnsureVisible(0); // the activation scrolled to the chosen page
    const auto runs = impl.LayOutRuns(0, 1, listdriver::Cell(*list, 0, 1));
    const auto link = std::find_if(runs.begin(), runs.end(), [](const auto& run) { return run.isLink; });
    ASSERT_NE(link, runs.end());
    EXPECT_EQ(link->text, "ASCII 7-bit");
    listdriver::Click(*list, link->rect.center());
    EXPECT_EQ(shell.paths, QStringList{"https://en.wikipedia.org/wiki/ASCII"});
    EXPECT_EQ(view->GetCodePage(), 1252);
    EXPECT_EQ(Selected(), std::vector<int>{RowOf(1252)});
}

} // namespace
