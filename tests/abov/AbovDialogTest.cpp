// The ABOV option dialog, driven by control id.
#include "chips/families/abov/AbovOptions.h"
#include "chips/optiondlg/AbovDialog.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "support/DialogScript.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix {
namespace {

using Dlg = AbovOptionsDlg;

bool run(AbovOptions& options, std::function<void(DialogBase&)> script)
{
    return test::runScripted(Dlg::TemplateId, std::move(script), [&] { return QtChipDialogs().runAbovOptions(options); });
}

TEST(AbovDialog, OpensFromTheStagedBytesAndStagesEachChange)
{
    AbovOptions options("MC81F4204", 0x5E, 0xA9);
    const bool confirmed = run(options, [](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "选项设定");
        EXPECT_EQ(d.itemText(Dlg::TitleId), "MC81F4204  Option");
        EXPECT_EQ(d.itemText(Dlg::WordsLabelId), "Option Words");
        EXPECT_EQ(d.itemText(Dlg::WordsId), "5E A9 ");
        EXPECT_EQ(d.itemText(Dlg::OscillationId), "Internal 2MHz & R42/R43 Enable");
        EXPECT_EQ(d.itemText(Dlg::ResetId), "1.9V POR Enable & RESET Disable");
        EXPECT_EQ(d.itemText(Dlg::ReleaseTimeId), "64ms(@4MHz)");
        EXPECT_EQ(test::comboEntries(d, Dlg::OscillationId).size(), 7);
        EXPECT_EQ(test::comboEntries(d, Dlg::ResetId).size(), 4);
        EXPECT_EQ(test::comboEntries(d, Dlg::ReleaseTimeId), (QStringList{"64ms(@4MHz)", "8ms(@4MHz)"}));
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::LockId), 1);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::SubActiveId), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::DisableOnpId), 1);
        EXPECT_EQ(d.button(Dlg::OkId)->text(), "确定");
        EXPECT_EQ(d.button(Dlg::CancelId)->text(), "取消");

        d.combo(Dlg::OscillationId)->userSelect(3);
        EXPECT_EQ(d.itemText(Dlg::WordsId), "5E AB ");
        d.button(Dlg::SubActiveId)->click();
        d.combo(Dlg::ReleaseTimeId)->userSelect(1);
        EXPECT_EQ(d.itemText(Dlg::WordsId), "5F EB ");
        d.button(Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.byte0(), 0x5F);
    EXPECT_EQ(options.byte1(), 0xEB);
}

TEST(AbovDialog, OscillationSevenShowsNoEntryAndCancelConfirmsNothing)
{
    AbovOptions options("ABOV", 0x00, 0x07);
    EXPECT_FALSE(run(options, [](DialogBase& d) {
        EXPECT_EQ(d.combo(Dlg::OscillationId)->getCurSel(), -1);
        d.button(Dlg::LockId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "00 27 ");
        d.button(Dlg::CancelId)->click();
    }));
    EXPECT_FALSE(run(options, [](DialogBase& d) { QTest::keyClick(d.button(Dlg::LockId), Qt::Key_Escape); }));
}

} // namespace
} // namespace tarvix
