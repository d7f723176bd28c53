// The modify dialog's operations and fill pages, driven by control id with a real view.
#include "hexview/HexViewFixture.h"

#include "hexview/CHexDlgCallback.h"
#include "hexview/dialogs/CHexDlgModify.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/TabControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;
using HEXVIEW::INTERNAL::CHexDlgFillData;
using HEXVIEW::INTERNAL::CHexDlgModify;
using HEXVIEW::INTERNAL::CHexDlgOpers;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Selects the combo item with the text as the user would.
void Choose(tarvix::DialogBase& page, int id, const QString& text)
{
    tarvix::ComboBox* box = page.combo(id);
    const int index = box->findStringExact(-1, text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->userSelect(index);
}

class Modify : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.assign(8, 0);
        view->AttachData(Attach(buf));
        ASSERT_EQ(view->GetWindowByKind(HexWindowKind::Modify), nullptr);
        view->RunCommand(CMD_MODIFY_OPERS_DLG);
        dlg = qobject_cast<CHexDlgModify*>(view->GetWindowByKind(HexWindowKind::Modify));
        ASSERT_NE(dlg, nullptr);
        dlg->OnActivate(true);
        opers = &dlg->Opers();
        fill = &dlg->Fill();
    }

    // Chooses an operation and applies it with the operand.
    void Apply(const QString& op, const QString& operand, const QString& size = "BYTE", bool bigEndian = false)
    {
        Choose(*opers, CHexDlgOpers::OperationId, op);
        Choose(*opers, CHexDlgOpers::SizeId, size);
        opers->checkDlgButton(CHexDlgOpers::BigEndianId, bigEndian ? 1 : 0);
        opers->setItemText(CHexDlgOpers::OperandId, operand);
        opers->button(tarvix::IDOK)->click();
    }
    void Fill(const QString& type, const QString& text)
    {
        Choose(*fill, CHexDlgFillData::FillTypeId, type);
        fill->setItemText(CHexDlgFillData::FillDataId, text);
        fill->button(tarvix::IDOK)->click();
    }
    void Select(VecRegion regions)
    {
        view->SetSelection(regions, true, false);
        dlg->OnActivate(true);
    }

    NotifyHost host;
    IHexViewPtr view;
    Bytes buf;
    CHexDlgModify* dlg{};
    CHexDlgOpers* opers{};
    CHexDlgFillData* fill{};
    tarvix::MessageBoxResponder boxes;
};

TEST_F(Modify, ShowOpensTheTabOfItsCommand)
{
    EXPECT_EQ(dlg->windowTitle(), "Modify Data");
    EXPECT_EQ(dlg->tab(CHexDlgModify::TabId)->getCurSel(), 0);
    EXPECT_TRUE(opers->isVisibleTo(dlg));
    EXPECT_FALSE(fill->isVisibleTo(dlg));
    view->RunCommand(CMD_MODIFY_FILLDATA_DLG);
    EXPECT_EQ(dlg->tab(CHexDlgModify::TabId)->getCurSel(), 1);
    EXPECT_FALSE(opers->isVisibleTo(dlg));
    EXPECT_TRUE(fill->isVisibleTo(dlg));
    // The user's tab change.
    dlg->tab(CHexDlgModify::TabId)->tabBar()->setCurrentIndex(0);
    EXPECT_TRUE(opers->isVisibleTo(dlg));
    EXPECT_FALSE(fill->isVisibleTo(dlg));

    // Cancel on a page hides the whole dialog.
    opers->button(tarvix::IDCANCEL)->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(opers->isVisibleTo(dlg));

    // Both commands need writable data.
    view->SetWritable(false);
    EXPECT_FALSE(view->IsCommandAvailable(CMD_MODIFY_OPERS_DLG));
    EXPECT_FALSE(view->IsCommandAvailable(CMD_MODIFY_FILLDATA_DLG));
}

TEST_F(Modify, OperationsPageButtonAndOperandFollowTheOperation)
{
    EXPECT_EQ(opers->itemText(tarvix::IDOK), "Assign");
    ASSERT_EQ(opers->combo(CHexDlgOpers::OperationId)->getCount(), 16);
    EXPECT_EQ(opers->combo(CHexDlgOpers::OperationId)->getLBText(7), "OR");
    EXPECT_EQ(opers->combo(CHexDlgOpers::SizeId)->getLBText(3), "QWORD");
    Choose(*opers, CHexDlgOpers::OperationId, "Swap Bytes");
    EXPECT_EQ(opers->itemText(tarvix::IDOK), "Swap Bytes");
    EXPECT_FALSE(opers->isItemEnabled(CHexDlgOpers::OperandId));
    Choose(*opers, CHexDlgOpers::OperationId, "Divide");
    EXPECT_TRUE(opers->isItemEnabled(CHexDlgOpers::OperandId));

    // No selection: "All" and no "Selection"; with one, "Selection".
    EXPECT_EQ(opers->isDlgButtonChecked(CHexDlgOpers::AllId), 1);
    EXPECT_FALSE(opers->isItemEnabled(CHexDlgOpers::SelectionId));
    Select({{2, 2, 0}});
    EXPECT_EQ(opers->isDlgButtonChecked(CHexDlgOpers::SelectionId), 1);
    EXPECT_EQ(fill->isDlgButtonChecked(CHexDlgFillData::SelectionId), 1);
    EXPECT_TRUE(fill->isItemEnabled(CHexDlgFillData::SelectionId));
}

TEST_F(Modify, OperationsAskBeforeTheWholeDataAndRefuseBadOperands)
{
    boxes.answer(tarvix::IDNO);
    Apply("Add", "1");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "You are about to modify the entire data region.\r\nAre you sure?");
    EXPECT_EQ(boxes.calls()[0].caption, "Modify All data?");
    EXPECT_EQ(boxes.calls()[0].buttons, tarvix::MsgButtons::YesNo);
    EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Warning);
    EXPECT_EQ(buf, Bytes(8, 0));

    boxes.answer(tarvix::IDYES);
    Apply("Add", "1");
    EXPECT_EQ(buf, Bytes(8, 1));
    EXPECT_TRUE(boxes.unexpected().empty());

    boxes.clear();
    Apply("Divide", "0x0");
    Apply("Add", "");
    Apply("Add", "F");
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, "Wrong number format! Can not divide by zero!");
    EXPECT_EQ(boxes.calls()[1].text, "Missing Operand!");
    EXPECT_EQ(boxes.calls()[2].text, "Wrong number format!");
    for (const auto& call : boxes.calls()) {
        EXPECT_EQ(call.caption, "Operand Error!");
        EXPECT_EQ(call.icon, tarvix::MsgIcon::Error);
    }
    EXPECT_EQ(buf, Bytes(8, 1));

    // NOT needs no operand.
    boxes.clear();
    Select({{0, 2, 0}});
    Apply("NOT", "");
    EXPECT_EQ(buf, (Bytes{0xFE, 0xFE, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(Modify, BigEndianSwapsTheOperandOrTheElements)
{
    Select({{0, 4, 0}});
    Apply("Assign", "0x1234", "WORD", true);
    EXPECT_EQ(buf, (Bytes{0x12, 0x34, 0x12, 0x34, 0, 0, 0, 0}));
    Apply("Assign", "0x1234", "WORD", false);
    EXPECT_EQ(buf, (Bytes{0x34, 0x12, 0x34, 0x12, 0, 0, 0, 0}));
    Apply("Add", "1", "WORD", true); // each element read big-endian
    EXPECT_EQ(buf, (Bytes{0x34, 0x13, 0x34, 0x13, 0, 0, 0, 0}));
    Apply("Add", "1", "BYTE", true); // a byte has no order
    EXPECT_EQ(buf, (Bytes{0x35, 0x14, 0x35, 0x14, 0, 0, 0, 0}));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(Modify, ARegionShorterThanTheElementIsRefusedBeforeAnythingChanges)
{
    // A block of rows whose second row is short of a DWORD.
    Select({{0, 4, 0}, {4, 2, 0}});
    Apply("Assign", "0x11223344", "DWORD");
    ASSERT_EQ(boxes.calls().size(), 1u);
    // It names the element, not fill data the user never gave.
    EXPECT_EQ(boxes.calls()[0].text, "Data size DWORD (4 bytes) is bigger than the region selected for modification, "
                                     "please select a larger region.");
    EXPECT_EQ(boxes.calls()[0].caption, "Data region size error.");
    EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);
    EXPECT_EQ(buf, Bytes(8, 0));

    boxes.clear();
    Select({{0, 1, 0}});
    Apply("NOT", "", "WORD");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Data size WORD (2 bytes) is bigger than the region selected for modification, "
                                     "please select a larger region.");
    EXPECT_EQ(buf, Bytes(8, 0));
}

TEST_F(Modify, FillPatternsRandomDataAndHistory)
{
    view->RunCommand(CMD_MODIFY_FILLDATA_DLG);
    EXPECT_EQ(fill->combo(CHexDlgFillData::FillTypeId)->getCount(), 5);
    Select({{0, 4, 0}});
    Fill("ASCII Text", "é");
    EXPECT_EQ(buf, (Bytes{0xC3, 0xA9, 0xC3, 0xA9, 0, 0, 0, 0}));
    Fill("UTF-16 Text", "AB");
    EXPECT_EQ(buf, (Bytes{0x41, 0x00, 0x42, 0x00, 0, 0, 0, 0}));
    Fill("Hex Values", "deadbeef");
    EXPECT_EQ(buf, (Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 0}));
    EXPECT_TRUE(boxes.calls().empty());

    tarvix::ComboBox* history = fill->combo(CHexDlgFillData::FillDataId);
    EXPECT_EQ(history->getLBText(0), "deadbeef");
    EXPECT_EQ(history->getCount(), 3);
    Fill("Hex Values", "DEADBEEF"); // known but for its letters' case
    EXPECT_EQ(history->getCount(), 3);

    // Random data needs no text.
    Choose(*fill, CHexDlgFillData::FillTypeId, "Random Data (MT19937)");
    EXPECT_FALSE(fill->isItemEnabled(CHexDlgFillData::FillDataId));
    buf.assign(8, 0);
    Select({{0, 8, 0}});
    fill->button(tarvix::IDOK)->click();
    EXPECT_NE(buf, Bytes(8, 0));
    Choose(*fill, CHexDlgFillData::FillTypeId, "Hex Values");
    EXPECT_TRUE(fill->isItemEnabled(CHexDlgFillData::FillDataId));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(Modify, FillRefusalsChangeNothing)
{
    view->RunCommand(CMD_MODIFY_FILLDATA_DLG);
    Fill("Hex Values", "");
    Fill("Hex Values", "AB CD"); // after the question for the whole data
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, "Missing Fill data!");
    EXPECT_EQ(boxes.calls()[0].caption, "Data error!");
    EXPECT_EQ(boxes.calls()[1].caption, "Modify all data?");
    EXPECT_EQ(boxes.calls()[2].text, "Wrong Hex format!");
    EXPECT_EQ(boxes.calls()[2].caption, "Format Error");

    // Four bytes over three, and over a later region of two.
    boxes.clear();
    Select({{0, 3, 0}});
    Fill("Hex Values", "11223344");
    Select({{0, 4, 0}, {4, 2, 0}});
    Fill("Hex Values", "11223344");
    ASSERT_EQ(boxes.calls().size(), 2u);
    for (const auto& call : boxes.calls()) {
        EXPECT_EQ(call.text,
                  "Fill data size is bigger than the region selected for modification, please select a larger region.");
        EXPECT_EQ(call.caption, "Data region size error.");
    }
    EXPECT_EQ(buf, Bytes(8, 0));
    EXPECT_EQ(fill->combo(CHexDlgFillData::FillDataId)->getLBText(0), "11223344"); // the text is kept
}

TEST_F(Modify, EnterOnAPageAppliesItAndEscHidesTheDialog)
{
    Select({{0, 2, 0}});
    Choose(*opers, CHexDlgOpers::OperationId, "XOR");
    opers->setItemText(CHexDlgOpers::OperandId, "0x0F");
    QTest::keyClick(opers->edit(CHexDlgOpers::OperandId), Qt::Key_Return);
    EXPECT_EQ(buf, (Bytes{0x0F, 0x0F, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(opers->edit(CHexDlgOpers::OperandId), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(Modify, AViewDestroyedDuringALargeFillTakesTheDialogAlong)
{
    buf.assign(0x200001, 0); // above a mebibyte: the job runs behind the progress dialog
    view->AttachData(Attach(buf));
    view->RunCommand(CMD_MODIFY_FILLDATA_DLG);
    dlg->OnActivate(true);
    QPointer<CHexDlgModify> watched(dlg);
    IHexView* raw = view.get();
    tarvix::ModalHooks hooks;
    hooks.on(HEXVIEW::INTERNAL::CHexDlgCallback::TemplateId, [&](tarvix::DialogBase& progress) {
        view.release()->DestroyCtrl(); // the owner lets go while the fill runs
        while (!progress.isEnded())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    boxes.answer(tarvix::IDYES);
    Fill("Hex Values", "AA");
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_TRUE(watched.isNull()); // gone with the view's window, and nothing touched it after
    EXPECT_EQ(raw->GetWindowByKind(HexWindowKind::View), nullptr);
    QCoreApplication::sendPostedEvents(); // the view is deleted now
}

} // namespace
