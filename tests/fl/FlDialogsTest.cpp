// The E53 (182) and U83 (183) option dialogs, driven by control id.
#include "chips/families/fl/FlOptionWords.h"
#include "chips/optiondlg/FlDialogs.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix {
namespace {

using Dlg = Cfl_configDlg;
using Dlg1123 = Cfl1123_configDlg;

bool run(FlOptionWords& options, std::function<void(DialogBase&)> script)
{
    ModalHooks hooks;
    const bool config = options.dialog() == FlOptionWords::Dialog::Config;
    hooks.on(config ? Dlg::TemplateId : Dlg1123::TemplateId, std::move(script));
    QtChipDialogs dialogs;
    const bool confirmed = config ? dialogs.runFlConfig(options) : dialogs.runFl1123Config(options);
    EXPECT_TRUE(hooks.unexpected().empty());
    return confirmed;
}

QString selectedText(DialogBase& d, int id)
{
    return d.combo(id)->getLBText(d.combo(id)->getCurSel());
}

QString checkedRadioText(DialogBase& d, int firstId)
{
    const int index = d.checkedRadioIndex(firstId);
    return index < 0 ? QString() : d.radioGroup(firstId)[static_cast<std::size_t>(index)]->text();
}

TEST(FlConfigDialog, OpensOnBlankWords)
{
    FlOptionWords options(FlOptionWords::Dialog::Config, "E53", 0x1FFF, 0x1FFF, {0x1FFF, 0x1FFF, 0x1FFF});
    const bool confirmed = run(options, [](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "选项设定");
        EXPECT_EQ(d.itemText(Dlg::TitleId), "E53  Option");
        EXPECT_EQ(d.itemText(Dlg::WordsId), "1FFF 1FFF 1FFF 1FFF 1FFF ");
        EXPECT_EQ(selectedText(d, Dlg::OscillatorId), "ERC Mode");
        EXPECT_EQ(selectedText(d, Dlg::LowVoltageId), "Disable");
        EXPECT_EQ(selectedText(d, Dlg::IrcId), "4MHz");
        EXPECT_EQ(selectedText(d, Dlg::PowerUpId), "PWRT=WDT=18ms");
        EXPECT_EQ(selectedText(d, Dlg::PeriodId), "4 Oscillator Perriods");
        EXPECT_EQ(selectedText(d, Dlg::Word1Bit11Id), "1");
        EXPECT_EQ(checkedRadioText(d, Dlg::OscoPinId), "OSCO Pin");
        EXPECT_EQ(checkedRadioText(d, Dlg::Iob3PinId), "IOB3 Pin");
        EXPECT_EQ(checkedRadioText(d, Dlg::PowerModeId), "Non-Power Save");
        EXPECT_EQ(checkedRadioText(d, Dlg::ReadPortId), "From Registers");
        EXPECT_EQ(checkedRadioText(d, Dlg::OpenDrainId), "Disable");
        EXPECT_EQ(d.itemText(Dlg::SecurityId), "Security Enable 加密使能");
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::SecurityId), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::WatchdogId), 1);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::SchmittId), 1);
        EXPECT_EQ(d.combo(Dlg::OscillatorId)->getCount(), 6);
        EXPECT_EQ(d.combo(Dlg::LowVoltageId)->getLBText(1), "Enable LVDT=2.0v,Control by SLEEP");
        EXPECT_EQ(d.itemText(1081), "Oscillator Selection\r\n          振荡模式选择");
        d.button(Dlg::CancelId)->click();
    });
    EXPECT_FALSE(confirmed);
}

TEST(FlConfigDialog, EveryChangeRestagesAndOkConfirms)
{
    FlOptionWords options(FlOptionWords::Dialog::Config, "E53", 0x1FFF, 0x1FFF, {0x0123});
    const bool confirmed = run(options, [](DialogBase& d) {
        d.button(Dlg::SecurityId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "1FFF 1FFD 0123 ");
        d.combo(Dlg::OscillatorId)->userSelect(5); // "ERIC Mode"
        EXPECT_EQ(d.itemText(Dlg::WordsId), "1FFA 1FFD 0123 ");
        d.button(1091)->click(); // "RSTB Pin"
        d.button(1233)->click(); // already "Disable"
        d.combo(Dlg::PeriodId)->userSelect(2);
        EXPECT_EQ(d.itemText(Dlg::WordsId), "0FFA 1FF1 0123 ");
        d.button(Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.word0(), 0x0FFA);
    EXPECT_EQ(options.word1(), 0x1FF1);
}

TEST(FlConfigDialog, AnOscillatorWithoutEntryKeepsItsBits)
{
    FlOptionWords options(FlOptionWords::Dialog::Config, "E53", 0x1FF1, 0x1FFF);
    const bool confirmed = run(options, [](DialogBase& d) {
        EXPECT_EQ(d.combo(Dlg::OscillatorId)->getCurSel(), -1);
        EXPECT_EQ(selectedText(d, Dlg::LowVoltageId), "Enable LVDT=2.0v,Control by SLEEP");
        d.button(Dlg::WatchdogId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "1FF1 1FFE ");
        d.button(Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.word0(), 0x1FF1);
}

TEST(FlConfigDialog, EscCancels)
{
    FlOptionWords options(FlOptionWords::Dialog::Config, "E53", 0x1FFF, 0x1FFF);
    EXPECT_FALSE(run(options, [](DialogBase& d) { QTest::keyClick(d.button(Dlg::SecurityId), Qt::Key_Escape); }));
}

TEST(Fl1123ConfigDialog, OpensEditsAndConfirms)
{
    FlOptionWords options(FlOptionWords::Dialog::Config1123, "U83", 0x3FFF, 0x3FF3);
    const bool confirmed = run(options, [](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "选项设定");
        EXPECT_EQ(d.itemText(Dlg1123::TitleId), "U83 Option");
        EXPECT_EQ(d.edit(Dlg1123::WordsId)->text(), "3FFF 3FF3 ");
        EXPECT_EQ(d.itemText(Dlg1123::ProtectedId), "Protected");
        EXPECT_EQ(d.isDlgButtonChecked(Dlg1123::ProtectedId), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg1123::WatchdogId), 1);
        EXPECT_EQ(selectedText(d, Dlg1123::PowerOnResetId), "17.518ms");
        EXPECT_EQ(selectedText(d, Dlg1123::CpuClockId), "24MHz,Full Speed");
        EXPECT_EQ(selectedText(d, Dlg1123::WatchdogTimeId), "18ms");
        EXPECT_EQ(selectedText(d, Dlg1123::XoutId), "12MHz");
        EXPECT_EQ(selectedText(d, Dlg1123::VbusId), "5V");

        d.button(Dlg1123::ProtectedId)->click();
        EXPECT_EQ(d.edit(Dlg1123::WordsId)->text(), "3FFE 3FF3 ");
        d.combo(Dlg1123::CpuClockId)->userSelect(2);
        d.combo(Dlg1123::XoutId)->userSelect(2);
        EXPECT_EQ(d.edit(Dlg1123::WordsId)->text(), "3FF6 3FFF ");
        d.button(IDOK)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.word0(), 0x3FF6);
    EXPECT_EQ(options.word1(), 0x3FFF);

    FlOptionWords cancelled(FlOptionWords::Dialog::Config1123, "U83", 0x3FFF, 0x3FFF);
    EXPECT_FALSE(run(cancelled, [](DialogBase& d) { d.button(IDCANCEL)->click(); }));
}

} // namespace
} // namespace tarvix
