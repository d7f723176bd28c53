// The ZK103/ZK104 option dialogs and the fill-value dialog, driven by control id.
#include "chips/families/c51/C51FixedOptions.h"
#include "chips/optiondlg/C51Dialogs.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "support/DialogScript.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix {
namespace {

using Dlg = C51FixedOptionsDlg;

bool runFixed(C51FixedOptions& options, int templateId, std::function<void(DialogBase&)> script)
{
    return test::runScripted(templateId, std::move(script), [&] { return QtChipDialogs().runC51FixedOptions(options); });
}

TEST(C51FixedOptionsDialog, ZK103OpensFromTheStagedBytes)
{
    C51FixedOptions options(C51FixedOptions::Model::ZK103, "ZK103", 0x06, 0x81);
    const bool confirmed = runFixed(options, Dlg::ZK103TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "选项设定");
        EXPECT_EQ(d.itemText(Dlg::TitleId), "ZK103  Option");
        EXPECT_EQ(d.itemText(1076), "Option Words");
        EXPECT_EQ(d.itemText(Dlg::WordsId), "06 81 ");
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::CodeProtectionId), 1);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::ResetId), 1);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::HardLockId), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::IspProtectionId), 1);
        EXPECT_EQ(d.checkedRadioIndex(1216), 2);
        EXPECT_EQ(test::radioTexts(d, 1216), (QStringList{"4 K", "2 K", "1 K", "1 K"}));
        EXPECT_EQ(d.item(Dlg::StrongDriveId), nullptr);
        EXPECT_EQ(d.button(Dlg::ZK103OkId)->text(), "确定");
        EXPECT_EQ(d.button(Dlg::ZK103CancelId)->text(), "取消");

        d.button(Dlg::HardLockId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "06 C1 ");
        d.button(Dlg::ZK103CancelId)->click();
    });
    EXPECT_FALSE(confirmed);
}

TEST(C51FixedOptionsDialog, EveryClickRestagesAndOkConfirms)
{
    C51FixedOptions options(C51FixedOptions::Model::ZK103, "ZK103", 0xF6, 0x81);
    const bool confirmed = runFixed(options, Dlg::ZK103TemplateId, [](DialogBase& d) {
        d.button(Dlg::HardLockId)->click();
        d.button(1216)->click();
        d.button(Dlg::IspProtectionId)->click();
        d.button(Dlg::ResetId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "F0 C0 ");
        d.button(Dlg::ZK103OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.byte30(), 0xF0);
    EXPECT_EQ(options.byte31(), 0xC0);
}

TEST(C51FixedOptionsDialog, ZK104HasTheStrongDriveBoxAndItsOwnAreas)
{
    C51FixedOptions options(C51FixedOptions::Model::ZK104, "ZK104", 0x00, 0x00);
    const bool confirmed = runFixed(options, Dlg::ZK104TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.itemText(Dlg::TitleId), "ZK104  Option");
        EXPECT_EQ(test::radioTexts(d, 1253), (QStringList{"3.5 K", "1.5 K", "512 bytes", "7.5 K"}));
        EXPECT_EQ(d.itemText(Dlg::StrongDriveId), "Enable Strong Drive Port");
        EXPECT_EQ(d.checkedRadioIndex(1253), 0);
        d.button(Dlg::StrongDriveId)->click();
        d.button(1256)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "03 02 ");
        d.button(Dlg::ZK104OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.byte30(), 0x03);
    EXPECT_EQ(options.byte31(), 0x02);
}

TEST(C51FixedOptionsDialog, EscAndTheCancelButtonOfZK104Cancel)
{
    C51FixedOptions options(C51FixedOptions::Model::ZK104, "ZK104", 0x00, 0x00);
    EXPECT_FALSE(runFixed(options, Dlg::ZK104TemplateId, [](DialogBase& d) { d.button(Dlg::ZK104CancelId)->click(); }));
    EXPECT_FALSE(runFixed(options, Dlg::ZK104TemplateId, [](DialogBase& d) {
        QTest::keyClick(d.button(Dlg::ResetId), Qt::Key_Escape);
    }));
}

std::uint8_t chooseFill(std::function<void(DialogBase&)> script)
{
    return test::runScripted(C51FillDlg::TemplateId, std::move(script), [] { return QtChipDialogs().chooseC51FillValue(); });
}

TEST(C51FillDialog, OpensOnZeroAndItsChoiceCountsHoweverItEnds)
{
    const struct {
        const char* name;
        std::function<void(DialogBase&)> script;
        std::uint8_t value;
    } cases[] = {
        {"cancel at once", [](DialogBase& d) { d.button(IDCANCEL)->click(); }, 0x00},
        {"0xFF then cancel",
         [](DialogBase& d) {
             d.button(C51FillDlg::BlankId)->click();
             d.button(IDCANCEL)->click();
         },
         0xFF},
        {"0xFF then OK",
         [](DialogBase& d) {
             d.button(C51FillDlg::BlankId)->click();
             d.button(IDOK)->click();
         },
         0xFF},
        {"0xFF, 0x00, then OK",
         [](DialogBase& d) {
             d.button(C51FillDlg::BlankId)->click();
             d.button(C51FillDlg::ZeroId)->click();
             d.button(IDOK)->click();
         },
         0x00},
        {"closed with Esc after 0xFF",
         [](DialogBase& d) {
             d.button(C51FillDlg::BlankId)->click();
             QTest::keyClick(d.button(C51FillDlg::BlankId), Qt::Key_Escape);
         },
         0xFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseFill(c.script), c.value) << c.name;

    chooseFill([](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "填充区");
        EXPECT_EQ(d.itemText(1214), "填充区取值：");
        EXPECT_EQ(d.isDlgButtonChecked(C51FillDlg::ZeroId), 1);
        EXPECT_EQ(d.isDlgButtonChecked(C51FillDlg::BlankId), 0);
        EXPECT_EQ(d.button(C51FillDlg::BlankId)->text(), "0xFF");
        d.button(IDOK)->click();
    });
}

} // namespace
} // namespace tarvix
