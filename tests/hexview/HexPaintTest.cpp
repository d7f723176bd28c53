#include "HexViewFixture.h"

#include "hexview/HexColor.h"
#include "hexview/dialogs/CHexDlgDataInterp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>

using namespace HEXVIEW;
using namespace hextest;

namespace {

class HexPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.assign(0x100, 0x5A);
        view->AttachData(Attach(buf));
    }

    QRect Digit(std::uint64_t offset, int digit) { return DigitCell(*view, offset, digit); }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
};

const QColor kCaretBk(0, 0, 255);      // 0xFF0000
const QColor kCaretSelBk(0, 0, 200);   // 0xC80000
const QColor kChangeBk(228, 8, 10);    // 0x0A08E4

} // namespace

TEST_F(HexPaint, PaletteValuesAreBgrWords)
{
    const HEXPALETTE pal = view->GetPalette();
    EXPECT_EQ(ToQColor(pal[HexClr::CaretBk]), kCaretBk);
    EXPECT_EQ(ToQColor(pal[HexClr::SelText]), kChangeBk);
    EXPECT_EQ(ToQColor(pal[HexClr::DataInterpBk]), QColor(147, 58, 22));
    EXPECT_EQ(ToColorRef(QColor(147, 58, 22)), 0x163A93u);
}

TEST_F(HexPaint, CaretChangeMarkAndSelectionCells)
{
    HEXPALETTE pal = view->GetPalette();
    const QColor selBk(0x20, 0x40, 0x60);
    pal[HexClr::SelBk] = ToColorRef(selBk);
    view->SetPalette(pal);

    view->SetCaretOffset(0x12, false, true);
    const std::uint8_t typed = 0xA5;
    HEXMODIFYREQ req;
    req.data = std::span(&typed, 1);
    req.regions = {{0x21, 1, 1}}; // the high digit was typed
    ASSERT_TRUE(view->ModifyBytes(req));
    view->SetSelection({{0x40, 4, 0}}, true, false);
    req.regions = {{0x60, 1, 1}};
    view->ModifyBytes(req); // the marks come back with the next write; the selection stays

    const QImage img = Render(*view);
    EXPECT_GT(Share(img, Digit(0x12, 1), kCaretBk), 0.5);
    EXPECT_EQ(Share(img, Digit(0x12, 0), kCaretBk), 0.0);
    EXPECT_GT(Share(img, Digit(0x21, 0), kChangeBk), 0.5);
    EXPECT_EQ(Share(img, Digit(0x21, 1), kChangeBk), 0.0);
    for (std::uint64_t o = 0x40; o < 0x44; ++o)
        EXPECT_GT(Share(img, Digit(o, 1), selBk), 0.5) << o;
    EXPECT_EQ(Share(img, Digit(0x44, 0), selBk), 0.0);
    // The blank between two selected bytes is part of the selection's run.
    const QRect d40 = Digit(0x40, 1);
    EXPECT_GT(Share(img, QRect(d40.right() + 1, d40.top(), d40.width(), d40.height()), selBk), 0.9);
}

TEST_F(HexPaint, TwoWritesShowBothDigitsAndTheCaretOverASelection)
{
    const std::uint8_t typed = 0x11;
    HEXMODIFYREQ req;
    req.data = std::span(&typed, 1);
    req.regions = {{0x30, 1, 1}};
    view->ModifyBytes(req);
    req.regions = {{0x30, 1, 0}};
    view->ModifyBytes(req);
    view->SetCaretOffset(0x50, true, false);
    view->SetSelection({{0x50, 2, 0}}, true, false);

    const QImage img = Render(*view);
    EXPECT_EQ(Share(img, Digit(0x30, 0), kChangeBk), 0.0); // a selection hides the marks
    EXPECT_GT(Share(img, Digit(0x50, 0), kCaretSelBk), 0.5);

    view->ModifyBytes(req); // the next write shows every mark of the list again
    const QImage again = Render(*view);
    EXPECT_GT(Share(again, Digit(0x30, 0), kChangeBk), 0.5);
    EXPECT_GT(Share(again, Digit(0x30, 1), kChangeBk), 0.5);
}

TEST_F(HexPaint, RedrawOffDrawsNothing)
{
    view->EnableRedraw(false);
    const QImage img = Render(*view, Qt::magenta);
    EXPECT_EQ(Share(img, img.rect(), Qt::magenta), 1.0);
    view->EnableRedraw(true);
    EXPECT_EQ(Share(Render(*view, Qt::magenta), img.rect(), Qt::magenta), 0.0);
}

TEST_F(HexPaint, WithoutDataOnlyTheFrameIsDrawn)
{
    view->DetachData();
    const QImage img = Render(*view);
    const QColor bk = ToQColor(view->GetPalette()[HexClr::Background]);
    const auto& lay = Impl(*view).Layout();
    const QRect digits(lay.HexStart(), lay.DataTop() + 1, 300, lay.DataHeight() - 2);
    EXPECT_EQ(Share(img, digits, bk), 1.0);
}

TEST_F(HexPaint, DataInterpreterRowHighlightsItsBytesAtTheCaretWithinTheData)
{
    view->SetCaretOffset(0x1E, true, true); // the row's four bytes run on into the next line
    view->RunCommand(HexCommand::CMD_DATAINTERP_DLG);
    auto* dlg = static_cast<INTERNAL::CHexDlgDataInterp*>(view->GetWindowByKind(HexWindowKind::DataInterp));
    ASSERT_NE(dlg, nullptr);
    dlg->Grid()->setCurrentItem(dlg->RowItem(INTERNAL::DataInterpType::Int));
    const QColor bk = ToQColor(view->GetPalette()[HexClr::DataInterpBk]);

    QImage img = Render(*view);
    for (const std::uint64_t offset : {0x1EULL, 0x1FULL, 0x20ULL, 0x21ULL}) {
        EXPECT_GT(Share(img, Digit(offset, 0), bk), 0.5) << offset; // over the caret digit too
        EXPECT_GT(Share(img, Digit(offset, 1), bk), 0.5) << offset;
    }
    EXPECT_EQ(Share(img, Digit(0x1D, 1), bk), 0.0);
    EXPECT_EQ(Share(img, Digit(0x22, 0), bk), 0.0);

    // Near the end the row's bytes would pass the data: no highlight at all.
    view->SetCaretOffset(0xFD, true, true);
    img = Render(*view);
    for (const std::uint64_t offset : {0xFDULL, 0xFEULL, 0xFFULL})
        EXPECT_EQ(Share(img, Digit(offset, 0), bk), 0.0) << offset;
    view->SetCaretOffset(0xFC, true, true);
    img = Render(*view);
    EXPECT_GT(Share(img, Digit(0xFF, 1), bk), 0.5);

    // An inactive window shows none.
    dlg->OnActivate(false);
    img = Render(*view);
    EXPECT_EQ(Share(img, Digit(0xFC, 1), bk), 0.0);
}

TEST(HexPaintProvider, FourGigabytesReadOnlyTheVisibleLines)
{
    NotifyHost host;
    auto view = MakeView(host);
    CountingProvider provider;
    HEXATTACH hab;
    hab.data = SpanByte(static_cast<std::uint8_t*>(nullptr), 0x100000000ULL);
    hab.dataProvider = &provider;
    view->AttachData(hab);

    const auto& lay = Impl(*view).Layout();
    const std::uint64_t visible = static_cast<std::uint64_t>(lay.DataHeight() / lay.LineHeight()) + 1;
    for (const std::uint64_t target : {0x80000000ULL, 0xFFFFFFFFULL}) {
        view->ScrollToOffset(target, 0);
        provider.asked.clear();
        Render(*view);
        ASSERT_EQ(provider.asked.size(), 1u) << std::hex << target;
        const HEXREGION asked = provider.asked.front();
        EXPECT_LE(asked.size, visible * 16);
        EXPECT_LE(asked.offset, target);
        EXPECT_GT(asked.offset + asked.size, target);
        EXPECT_LE(asked.offset + asked.size, 0x100000000ULL);
    }
}
