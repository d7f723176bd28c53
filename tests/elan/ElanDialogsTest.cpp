// The three ELAN option dialogs, driven by control id.
#include "chips/families/elan/ElanOptionWords.h"
#include "chips/optiondlg/ElanDialogs.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "support/DialogScript.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix {
namespace {

using elan::Dialog;

bool run(ElanOptionWords& words, int templateId, std::function<void(DialogBase&)> script)
{
    return test::runScripted(templateId, std::move(script), [&] {
        QtChipDialogs dialogs;
        return words.dialog() == Dialog::Elan468   ? dialogs.runElan468(words)
               : words.dialog() == Dialog::Elan520 ? dialogs.runElan520(words)
                                                   : dialogs.runElan372(words);
    });
}

TEST(Elan372Dialog, OpensOnTheBlankBlockAndStagesEachChange)
{
    ElanOptionWords words(Dialog::Elan372, "EM78P372", 6, {0x1FFF, 0x1FFF, 0x16FF, 0x1FFF, 0x1FFF});
    const bool confirmed = run(words, Elan372Dlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "选项设定");
        EXPECT_EQ(d.itemText(ElanOptionsDlg::TitleId), "EM78P372  Option");
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsLabelId), "Option Words");
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "1FFF 1FFF 16FF 1FFF 1FFF ");
        EXPECT_EQ(d.itemText(1084), "OFF");
        EXPECT_EQ(d.itemText(1250), "20 Pin");
        EXPECT_EQ(d.itemText(1240), "XT(6MHz~1MHz)(Default)");
        EXPECT_EQ(d.itemText(1252), "7");
        EXPECT_EQ(test::comboEntries(d, 1236), (QStringList{"3.1V/3.4V", "2.87V/3.15V", "2V/2.2V", "NA/Default"}));
        EXPECT_EQ(test::comboEntries(d, 1242), (QStringList{"1MHz", "8MHz", "16MHz", "4MHz"}));
        for (const Elan372List& list : Elan372Lists)
            EXPECT_GE(d.combo(list.id)->getCurSel(), 0) << list.id;
        EXPECT_EQ(d.button(Elan372Dlg::OkId)->text(), "确定");
        EXPECT_EQ(d.button(ElanOptionsDlg::CancelId)->text(), "取消");

        d.combo(1084)->userSelect(0); // ON
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "1FF8 1FFF 16FF 1FFF 1FFF ");
        d.combo(1240)->userSelect(4); // LXT1
        d.combo(1248)->userSelect(0); // SFS 128KHz
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "1FF8 1FE9 14FF 1FFF 1FFF ");
        d.button(Elan372Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(words.word(0), 0x1FF8);
    EXPECT_EQ(words.word(1), 0x1FE9);
    EXPECT_EQ(words.word(2), 0x14FF);
}

TEST(Elan372Dialog, TypeFourListsItsResetLevelsAndCancelConfirmsNothing)
{
    ElanOptionWords words(Dialog::Elan372, "ZK202", 4, {0x1FFF, 0x1FFF, 0x16FF, 0x1FFF, 0x1FFF});
    EXPECT_FALSE(run(words, Elan372Dlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(test::comboEntries(d, 1236), (QStringList{"4.0V/4.2V", "3.5V/3.7V", "2.7V/2.9V", "NA/Default"}));
        EXPECT_EQ(d.itemText(1236), "NA/Default");
        d.button(ElanOptionsDlg::CancelId)->click();
    }));
    EXPECT_FALSE(run(words, Elan372Dlg::TemplateId,
                     [](DialogBase& d) { QTest::keyClick(d.combo(1084), Qt::Key_Escape); }));
}

TEST(Elan468Dialog, BoxesAndRadioGroupsEditWordZero)
{
    ElanOptionWords words(Dialog::Elan468, "ZK204", 1, {0x1FFF, 0x1234, 0x0BCD, 0x1FFF, 0x1FFF});
    const bool confirmed = run(words, Elan468Dlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.itemText(ElanOptionsDlg::TitleId), "ZK204  Option");
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "1FFF 1234 0BCD 1FFF 1FFF ");
        EXPECT_EQ(d.isDlgButtonChecked(Elan468Dlg::ProtectId), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Elan468Dlg::EnwdtId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan468Dlg::HighId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan468Dlg::PllId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan468Dlg::SubCrystalId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan468Dlg::MainHlfsId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan468Dlg::TwoCyclesId), 0);
        EXPECT_EQ(test::radioTexts(d, Elan468Dlg::PllId), (QStringList{"PLL type", "Crystal type", "RC type"}));
        EXPECT_EQ(test::radioTexts(d, Elan468Dlg::TwoCyclesId), (QStringList{"2 cycles", "1 cycle "}));

        d.button(Elan468Dlg::ProtectId)->click();
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "1FF8 1234 0BCD 1FFF 1FFF ");
        d.button(1142)->click(); // RC type
        d.button(1146)->click(); // 1 cycle
        d.button(Elan468Dlg::EnwdtId)->click();
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "1D48 1234 0BCD 1FFF 1FFF ");
        d.button(Elan468Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(words.word(0), 0x1D48);
    EXPECT_EQ(words.word(1), 0x1234);
}

TEST(Elan520Dialog, TheBlankZK201BlockAndTheForcedCrystalRange)
{
    ElanOptionWords words(Dialog::Elan520, "ZK201", 2, {0x18FB, 0x1FBD, 0x1FFF, 0x1FFF, 0x1FFF});
    const bool confirmed = run(words, Elan520Dlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "18FB 1FBD 1FFF 1FFF 1FFF ");
        EXPECT_EQ(d.isDlgButtonChecked(Elan520Dlg::ProtectId), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Elan520Dlg::EnwdtId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::HighPowerId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::OscillatorId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::LvrId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::TypeId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::ResetAsIoId), 0);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::FrequencyId), 1);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::MainHlfsId), 0);
        EXPECT_EQ(test::radioTexts(d, Elan520Dlg::TypeId), (QStringList{"LQFP48", "LQFP/QFP44", "SDIP/SOP32"}));
        EXPECT_EQ(test::radioTexts(d, Elan520Dlg::FrequencyId), (QStringList{"12M~20M", "6M~12M", "1M~6M", "100K~1M"}));

        d.button(1157)->click(); // PLL type(main)/Crystal(sub)
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::FrequencyId), 0) << "shown at once";
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "18EB 1FBF 1FFF 1FFF 1FFF ");
        d.button(1174)->click(); // 1M~6M with the PLL type: forced back
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::FrequencyId), 0);
        d.button(1156)->click(); // Crystal(main)/NA(sub) keeps a chosen range
        d.button(1174)->click();
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::FrequencyId), 2);
        d.button(Elan520Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(words.word(0), 0x18FB);
    EXPECT_EQ(words.word(1), 0x1FBB);
}

TEST(Elan520Dialog, UndecodableFieldsShowNoButtonAndKeepTheirBits)
{
    ElanOptionWords words(Dialog::Elan520, "ZK201", 2, {0x0FFB, 0x1FBF, 0x1FFF, 0x1FFF, 0x1FFF});
    const bool confirmed = run(words, Elan520Dlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::LvrId), -1);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::TypeId), -1);
        d.button(Elan520Dlg::ProtectId)->click();
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "0FF8 1FBF 1FFF 1FFF 1FFF ");
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::LvrId), -1);
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::TypeId), -1);
        d.button(1165)->click(); // 3.9V
        EXPECT_EQ(d.itemText(ElanOptionsDlg::WordsId), "0EF8 1FBF 1FFF 1FFF 1FFF ");
        EXPECT_EQ(d.checkedRadioIndex(Elan520Dlg::LvrId), 1);
        d.button(Elan520Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(words.word(0), 0x0EF8);
}

} // namespace
} // namespace tarvix
