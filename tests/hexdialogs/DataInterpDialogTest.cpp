// The data interpreter with a real view: rows at the caret, edits, options, the highlight and the
// refresh as the caret moves.
#include "hexview/HexViewFixture.h"

#include "hexview/core/HexVirtualKey.h"
#include "hexview/dialogs/CHexDlgDataInterp.h"
#include "platform/ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTreeWidget>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;
using HEXVIEW::INTERNAL::CHexDlgDataInterp;
using HEXVIEW::INTERNAL::DataInterpType;
namespace VK = HEXVIEW::INTERNAL::VK;

namespace {

class DataInterp : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.assign(0x20, 0);
        buf[0] = 0x00; // 00 00 80 3F: the float 1.0
        buf[2] = 0x80;
        buf[3] = 0x3F;
        buf[0x1F] = 0xFF;
        view->AttachData(Attach(buf));
        view->SetDateStyle(0, u'/');
        ASSERT_EQ(view->GetWindowByKind(HexWindowKind::DataInterp), nullptr);
        view->RunCommand(CMD_DATAINTERP_DLG);
        dlg = qobject_cast<CHexDlgDataInterp*>(view->GetWindowByKind(HexWindowKind::DataInterp));
        ASSERT_NE(dlg, nullptr);
        dlg->OnActivate(true);
    }

    QTreeWidgetItem* Row(DataInterpType type) const { return dlg->RowItem(type); }
    QString Value(DataInterpType type) const { return Row(type)->text(1); }
    bool Enabled(DataInterpType type) const { return Row(type)->flags().testFlag(Qt::ItemIsEnabled); }
    bool Editable(DataInterpType type) const { return Row(type)->flags().testFlag(Qt::ItemIsEditable); }
    // The user types the text into the row's value.
    void Type(DataInterpType type, const QString& text) { Row(type)->setText(1, text); }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    CHexDlgDataInterp* dlg{};
    tarvix::MessageBoxResponder boxes;
};

TEST_F(DataInterp, GridHoldsTheGroupsAndRowsInOrder)
{
    QTreeWidget* grid = dlg->Grid();
    EXPECT_EQ(dlg->windowTitle(), "Date/Time format is: MM/DD/YYYY HH:MM:SS.mmm");
    EXPECT_EQ(grid->headerItem()->text(0), "Data type");
    EXPECT_EQ(grid->headerItem()->text(1), "Value");
    EXPECT_EQ(grid->columnWidth(0), 150);
    ASSERT_EQ(grid->topLevelItemCount(), 4);
    const QString groups[] = {"Integral types:", "Floating-point types:", "Time:", "Misc:"};
    const int counts[] = {9, 2, 8, 2};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(grid->topLevelItem(g)->text(0), groups[g]);
        EXPECT_EQ(grid->topLevelItem(g)->childCount(), counts[g]) << g;
    }
    EXPECT_EQ(grid->topLevelItem(0)->child(0)->text(0), "binary:");
    EXPECT_EQ(grid->topLevelItem(2)->child(7)->text(0), "Windows SYSTEMTIME:");
    QTreeWidgetItem* misc = grid->topLevelItem(3);
    EXPECT_EQ(misc->child(0)->text(0), "GUID:");
    EXPECT_EQ(misc->child(1)->text(0), "GUID Time (built in GUID):");
    EXPECT_EQ(misc->child(1)->child(0), Row(DataInterpType::GuidTime));
    // Only value cells of writable data are edited; group headings never.
    EXPECT_TRUE(Editable(DataInterpType::Float));
    EXPECT_FALSE(misc->flags().testFlag(Qt::ItemIsEditable));
}

TEST_F(DataInterp, RowsShowTheCaretsBytesAndOptionsReadThemAgain)
{
    EXPECT_EQ(Value(DataInterpType::Float), "0x3F800000");
    dlg->button(CHexDlgDataInterp::HexNumbersId)->click();
    EXPECT_EQ(Value(DataInterpType::Float), "1.000000000e+00");
    dlg->button(CHexDlgDataInterp::BigEndianId)->click();
    EXPECT_EQ(Value(DataInterpType::Float), "4.600602988e-41");
    EXPECT_EQ(Value(DataInterpType::Time32), "01/01/1970 09:07:11.000"); // 0x803F seconds

    // The caret on the last byte: one-byte rows only.
    view->SetCaretOffset(0x1F, true, true);
    EXPECT_EQ(Value(DataInterpType::Char), "-1");
    EXPECT_EQ(Value(DataInterpType::Short), "0");
    EXPECT_FALSE(Enabled(DataInterpType::Short));
    EXPECT_FALSE(Enabled(DataInterpType::Guid));
    EXPECT_TRUE(Enabled(DataInterpType::Binary));
    // Three bytes left, then seven.
    view->SetCaretOffset(0x1D, true, true);
    EXPECT_TRUE(Enabled(DataInterpType::UShort));
    EXPECT_FALSE(Enabled(DataInterpType::MsDosTime));
    EXPECT_EQ(Value(DataInterpType::Int), "0");
    view->SetCaretOffset(0x19, true, true);
    EXPECT_TRUE(Enabled(DataInterpType::MsDosTime));
    EXPECT_FALSE(Enabled(DataInterpType::Double));
    view->SetCaretOffset(0, true, true);
    EXPECT_TRUE(Enabled(DataInterpType::Guid));
}

TEST_F(DataInterp, EditsWriteTheDataOrSayWhyNot)
{
    Type(DataInterpType::Float, "0x3FC00000"); // the bit pattern of 1.5
    EXPECT_EQ(std::vector<std::uint8_t>(buf.begin(), buf.begin() + 4), (std::vector<std::uint8_t>{0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(Value(DataInterpType::Float), "0x3FC00000");
    EXPECT_TRUE(view->IsCommandAvailable(CMD_MODIFY_UNDO)); // one undo step
    Type(DataInterpType::Float, "1.5"); // the scan stops at the point: the bit pattern 1
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[2], 0);
    EXPECT_TRUE(boxes.calls().empty());

    Type(DataInterpType::Char, "-1"); // unsigned while "Hex numbers" is on
    Type(DataInterpType::Binary, "0000 1111");
    Type(DataInterpType::GuidTime, "01/01/2000"); // no version-1 GUID here
    Type(DataInterpType::SystemTime, "13/01/2000");
    ASSERT_EQ(boxes.calls().size(), 4u);
    for (const auto& call : boxes.calls()) {
        EXPECT_EQ(call.text, "Wrong number format or out of range.");
        EXPECT_EQ(call.caption, "Data error...");
        EXPECT_EQ(call.icon, tarvix::MsgIcon::Error);
    }
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(Value(DataInterpType::Char), "0x01"); // the row shows the data again

    dlg->button(CHexDlgDataInterp::HexNumbersId)->click();
    Type(DataInterpType::Char, "-1");
    EXPECT_EQ(buf[0], 0xFF);
    Type(DataInterpType::Binary, "10100101");
    EXPECT_EQ(buf[0], 0xA5);
    view->SetCaretOffset(0x10, true, true);
    Type(DataInterpType::Time32, "01/19/2038 03:14:06.000");
    EXPECT_EQ(std::vector<std::uint8_t>(buf.begin() + 0x10, buf.begin() + 0x14),
              (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0x7F}));
    Type(DataInterpType::Time32, "01/19/2038 03:14:07.000");
    EXPECT_EQ(boxes.calls().size(), 5u);
}

TEST_F(DataInterp, ReadOnlyDataCannotBeEdited)
{
    view->SetWritable(false);
    dlg->ShowValuesAt(0);
    EXPECT_FALSE(Editable(DataInterpType::Float));
    EXPECT_TRUE(Enabled(DataInterpType::Float));
    Type(DataInterpType::UChar, "7"); // a change that reaches the dialog anyway writes nothing
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(Value(DataInterpType::UChar), "0x00");
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(DataInterp, TheChosenRowIsHighlightedWhileActive)
{
    EXPECT_EQ(dlg->GetHighlightSize(), 0u);
    dlg->Grid()->setCurrentItem(Row(DataInterpType::SystemTime));
    EXPECT_EQ(dlg->GetHighlightSize(), 16u);
    EXPECT_EQ(Impl(*view).DataInterpHighlightSize(), 16u);
    dlg->Grid()->setCurrentItem(Row(DataInterpType::MsDosTime));
    EXPECT_EQ(dlg->GetHighlightSize(), 4u);
    dlg->Grid()->setCurrentItem(dlg->Grid()->topLevelItem(0)); // a heading keeps it
    EXPECT_EQ(dlg->GetHighlightSize(), 4u);

    dlg->OnActivate(false);
    EXPECT_EQ(dlg->GetHighlightSize(), 0u);
    dlg->OnActivate(true); // activation alone does not bring it back
    EXPECT_EQ(dlg->GetHighlightSize(), 0u);
    dlg->Grid()->setCurrentItem(Row(DataInterpType::Double));
    EXPECT_EQ(dlg->GetHighlightSize(), 8u);

    // Enter does not close the window; Esc hides it and the highlight goes.
    dlg->dispatchCommand(tarvix::IDOK);
    EXPECT_TRUE(dlg->isVisible());
    dlg->dispatchCommand(tarvix::IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->GetHighlightSize(), 0u);
}

TEST_F(DataInterp, CaretMovesRefreshItOnceAHeldKeyIsReleased)
{
    buf[1] = 0x42;
    view->SetCaretOffset(1, true, true);
    EXPECT_EQ(Value(DataInterpType::UChar), "0x42");

    // A held arrow key (digit by digit on writable data): the repeats skip the refresh, the
    // release does it once.
    Impl(*view).OnKeyDown(VK::Right, false, false, false);
    Impl(*view).OnKeyDown(VK::Right, false, false, false, true);
    EXPECT_EQ(view->GetCaretOffset(), 2u);
    EXPECT_EQ(Value(DataInterpType::UChar), "0x42");
    Impl(*view).OnKeyUp();
    EXPECT_EQ(Value(DataInterpType::UChar), "0x80");

    // A hidden window is left alone until it is shown again.
    dlg->hide();
    view->SetCaretOffset(0x1F, true, true);
    EXPECT_EQ(Value(DataInterpType::UChar), "0x80");
    view->RunCommand(CMD_DATAINTERP_DLG);
    dlg->OnActivate(true);
    EXPECT_EQ(Value(DataInterpType::UChar), "0xFF");
}

} // namespace
