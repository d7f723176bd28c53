// The go-to dialog and the view's repeat commands, driven by control id with a real view.
#include "hexview/HexViewFixture.h"

#include "hexview/dialogs/CHexDlgGoTo.h"
#include "platform/ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;
using HEXVIEW::INTERNAL::CHexDlgGoTo;

namespace {

class GoTo : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.assign(0x1000, 0);
        view->AttachData(Attach(buf));
        view->SetCaretOffset(0x10, true, false);
        ASSERT_EQ(view->GetWindowByKind(HexWindowKind::GoTo), nullptr); // no window before its first use
        view->RunCommand(CMD_NAV_GOTO_DLG);
        dlg = qobject_cast<CHexDlgGoTo*>(view->GetWindowByKind(HexWindowKind::GoTo));
        ASSERT_NE(dlg, nullptr);
        dlg->OnActivate(true);
    }

    QString Text(int id) const { return dlg->itemText(id); }
    void Kind(int id) { dlg->button(id)->click(); }
    // Enters the number and presses "Go".
    void Go(const QString& number)
    {
        dlg->setItemText(CHexDlgGoTo::EditId, number);
        dlg->button(tarvix::IDOK)->click();
    }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    CHexDlgGoTo* dlg{};
    tarvix::MessageBoxResponder boxes;
};

TEST_F(GoTo, RangesOfEachKindFollowTheCaret)
{
    EXPECT_EQ(dlg->parentWidget(), view->GetWindowByKind(HexWindowKind::View));
    EXPECT_EQ(Text(CHexDlgGoTo::OffsetsTotalId), "0x1000");
    EXPECT_EQ(Text(CHexDlgGoTo::OffsetRangeId), "0-FFF");
    EXPECT_EQ(Text(CHexDlgGoTo::PagesTotalId), "Not available");
    EXPECT_EQ(Text(CHexDlgGoTo::PageRangeId), "Not available");
    EXPECT_FALSE(dlg->isItemEnabled(CHexDlgGoTo::PageId));
    Kind(CHexDlgGoTo::ForwardId);
    EXPECT_EQ(Text(CHexDlgGoTo::OffsetRangeId), "1-FEF");
    Kind(CHexDlgGoTo::BackwardId);
    EXPECT_EQ(Text(CHexDlgGoTo::OffsetRangeId), "1-10");
    Kind(CHexDlgGoTo::FromEndId);
    EXPECT_EQ(Text(CHexDlgGoTo::OffsetRangeId), "1-FFF");

    // Pages set later make "Page" available at the next activation.
    view->SetPageSize(0x100, {});
    dlg->OnActivate(true);
    EXPECT_TRUE(dlg->isItemEnabled(CHexDlgGoTo::PageId));
    EXPECT_EQ(Text(CHexDlgGoTo::PagesTotalId), "0x10");
    EXPECT_EQ(Text(CHexDlgGoTo::PageRangeId), "1-F");
}

TEST_F(GoTo, GoJumpsAndStaysOpenOrRefusesWithAMessage)
{
    Go("0");
    EXPECT_EQ(view->GetCaretOffset(), 0u);
    EXPECT_TRUE(dlg->isVisible());

    Kind(CHexDlgGoTo::ForwardId);
    Go("0"); // a relative jump of nothing
    Go("F"); // no number
    Go("0x1000");
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, "Incorrect input range");
    EXPECT_EQ(boxes.calls()[1].text, "Invalid number format");
    EXPECT_EQ(boxes.calls()[2].text, "Incorrect input range");
    for (const auto& call : boxes.calls()) {
        EXPECT_EQ(call.caption, "Error");
        EXPECT_EQ(call.icon, tarvix::MsgIcon::Error);
    }
    EXPECT_EQ(view->GetCaretOffset(), 0u);
    Go(""); // nothing at all
    EXPECT_EQ(boxes.calls().size(), 3u);

    Go("0xFFF");
    EXPECT_EQ(view->GetCaretOffset(), 0xFFFu);
    EXPECT_EQ(Text(CHexDlgGoTo::OffsetRangeId), "0-0"); // the caret on the last byte
    EXPECT_TRUE(view->GetOffsetVisibility(0xFFF).IsInView());

    // Esc hides the dialog; its window stays the view's.
    dlg->dispatchCommand(tarvix::IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::GoTo), dlg);
}

TEST_F(GoTo, RepeatCommandsFollowTheLastRelativeJump)
{
    EXPECT_FALSE(view->IsCommandAvailable(CMD_NAV_REPFWD));
    Kind(CHexDlgGoTo::ForwardId);
    Go("0x20");
    EXPECT_EQ(view->GetCaretOffset(), 0x30u);
    EXPECT_TRUE(view->IsCommandAvailable(CMD_NAV_REPFWD));
    EXPECT_TRUE(view->IsCommandAvailable(CMD_NAV_REPBKW));
    view->RunCommand(CMD_NAV_REPFWD);
    EXPECT_EQ(view->GetCaretOffset(), 0x50u);
    view->RunCommand(CMD_NAV_REPBKW);
    view->RunCommand(CMD_NAV_REPBKW);
    EXPECT_EQ(view->GetCaretOffset(), 0x10u);
    view->RunCommand(CMD_NAV_REPBKW); // would go below 0
    EXPECT_EQ(view->GetCaretOffset(), 0x10u);

    // A backward jump repeats the other way round.
    Kind(CHexDlgGoTo::BackwardId);
    Go("8");
    EXPECT_EQ(view->GetCaretOffset(), 0x8u);
    view->RunCommand(CMD_NAV_REPFWD);
    EXPECT_EQ(view->GetCaretOffset(), 0x0u);
    view->RunCommand(CMD_NAV_REPBKW);
    EXPECT_EQ(view->GetCaretOffset(), 0x8u);

    // Repeats that would reach the end do nothing.
    view->SetCaretOffset(0xFF0, true, false);
    Kind(CHexDlgGoTo::ForwardId);
    Go("0x8");
    view->RunCommand(CMD_NAV_REPFWD);
    EXPECT_EQ(view->GetCaretOffset(), 0xFF8u);

    // After an absolute jump there is nothing to repeat; nor without data.
    Kind(CHexDlgGoTo::AbsoluteId);
    Go("1");
    EXPECT_FALSE(view->IsCommandAvailable(CMD_NAV_REPFWD));
    EXPECT_FALSE(view->IsCommandAvailable(CMD_NAV_REPBKW));
    Kind(CHexDlgGoTo::ForwardId);
    Go("1");
    view->DetachData();
    EXPECT_FALSE(view->IsCommandAvailable(CMD_NAV_REPFWD));
}

TEST_F(GoTo, PageJumpsStopAtTheDataEndAndRepeatByTheirBytes)
{
    buf.assign(0x1800, 0);
    view->AttachData(Attach(buf));
    view->SetPageSize(0x1000, {});
    view->SetCaretOffset(0xFFF, true, false);
    dlg->OnActivate(true);
    dlg->button(CHexDlgGoTo::PageId)->click();
    Kind(CHexDlgGoTo::ForwardId);
    EXPECT_EQ(Text(CHexDlgGoTo::PageRangeId), "0-0"); // one page on would pass the short last page
    Go("1");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Incorrect input range");
    EXPECT_EQ(view->GetCaretOffset(), 0xFFFu);
    EXPECT_FALSE(view->IsCommandAvailable(CMD_NAV_REPFWD));

    view->SetCaretOffset(0, true, false);
    Go("1");
    EXPECT_EQ(view->GetCaretOffset(), 0x1000u);
    view->RunCommand(CMD_NAV_REPBKW); // back by the page's bytes, not by one byte
    EXPECT_EQ(view->GetCaretOffset(), 0u);
}

TEST_F(GoTo, SeeThroughWhileInactive)
{
    dlg->OnActivate(false);
    EXPECT_NEAR(dlg->windowOpacity(), 200.0 / 255.0, 0.01);
    dlg->OnActivate(true);
    EXPECT_DOUBLE_EQ(dlg->windowOpacity(), 1.0);
}

} // namespace
