// The chooser of edit mode and information page: opened by the hot key, by a hex view's
// Ctrl+Q, never while a job runs; what its OK does to the main dialog.
#include "MainDialogRig.h"

#include "app/ChooseConfig.h"
#include "platform/ui/TabControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTabBar>
#include <QTest>

namespace tarvix::test {
namespace {

using sim::SimKind;
using Dlg = ChooseConfig;

// "ABC1" (information page on) with an image in all three pages.
void LoadAbc1(MainDialogRig& rig)
{
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    rig.files.answer(QString::fromStdString(rig.folder.write("app.bin", std::string(256, '\x5A')).string()));
    rig.boxes.answer(IDCANCEL); // no data file
    rig.boxes.answer(IDCANCEL); // no options
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.boxes.clear();
}

// Opens the chooser by the hot key; the user sets the two boxes and presses `button`.
void Choose(MainDialogRig& rig, bool edit, bool info, int button = IDOK)
{
    rig.modals.on(Dlg::TemplateId, [=](DialogBase& d) {
        if ((d.isDlgButtonChecked(Dlg::EditCheck) == 1) != edit)
            d.button(Dlg::EditCheck)->click();
        if ((d.isDlgButtonChecked(Dlg::InfoCheck) == 1) != info)
            d.button(Dlg::InfoCheck)->click();
        d.button(button)->click();
    });
    ASSERT_TRUE(rig.hotKeys.press(CpellucorDlg::HotKeyId));
    EXPECT_EQ(rig.modals.pending(), 0);
    EXPECT_TRUE(rig.modals.unexpected().empty());
}

std::vector<bool> Writable(const MainDialogRig& rig)
{
    return {rig.View(ChipArea::Program).IsWritable(), rig.View(ChipArea::Option).IsWritable(),
            rig.View(ChipArea::Data).IsWritable()};
}

TEST(ConfigChooser, HotKeyAnd0x464OpenItWithTheCurrentSettings)
{
    MainDialogRig rig;
    LoadAbc1(rig);
    ASSERT_EQ(rig.hotKeys.registrations.size(), 1u);
    EXPECT_EQ(rig.hotKeys.registrations[0].keys, QKeySequence(Qt::CTRL | Qt::Key_Q));
    int openings = 0;
    const auto shows = [&](DialogBase& d) {
        ++openings;
        EXPECT_EQ(d.windowTitle(), "Dialog");
        EXPECT_EQ(d.itemText(Dlg::EditCheck), " 编辑");
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::EditCheck), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::InfoCheck), 1);
        // Cancel keeps what was set.
        d.button(Dlg::EditCheck)->click();
        d.button(IDCANCEL)->click();
    };
    rig.modals.on(Dlg::TemplateId, shows);
    EXPECT_TRUE(rig.hotKeys.press(CpellucorDlg::HotKeyId));
    rig.modals.on(Dlg::TemplateId, shows);
    EXPECT_EQ(rig.dialog->sendMessage(WM_SHOW_CONFIG_CHOOSER), 1);
    EXPECT_EQ(rig.dialog->sendMessage(WM_HOTKEY, CpellucorDlg::HotKeyId + 1), 1) << "another hot key opens nothing";
    EXPECT_EQ(openings, 2);
    EXPECT_TRUE(rig.modals.unexpected().empty());
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    EXPECT_EQ(Writable(rig), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(rig.boxes.calls().empty());
}

TEST(ConfigChooser, OkSwitchesEditModeAndTheOptionPageAtOnce)
{
    MainDialogRig rig;
    LoadAbc1(rig);
    rig.dialog->tab(MainId::AreaTab)->tabBar()->setCurrentIndex(1);
    ASSERT_FALSE(rig.dialog->Page(ChipArea::Option).isHidden());

    Choose(rig, true, false);
    EXPECT_EQ(rig.dialog->EditMode(), 1);
    EXPECT_EQ(Writable(rig), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "已开启烧录文件编辑功能！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, "提示！");
    EXPECT_TRUE(rig.dialog->Page(ChipArea::Option).isHidden());
    rig.dialog->onInitMenuPopup(EditPopupIndex);
    EXPECT_TRUE(rig.dialog->isMenuItemChecked(Cmd::AllowEdit));

    // Nothing changed: OK still confirms edit mode.
    rig.boxes.clear();
    Choose(rig, true, false);
    EXPECT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(Writable(rig), (std::vector<bool>{true, true, true}));

    rig.boxes.clear();
    Choose(rig, false, true);
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    EXPECT_EQ(Writable(rig), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(rig.dialog->Page(ChipArea::Option).isHidden());
    // The menu command takes up from the chooser's state.
    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
    EXPECT_EQ(rig.dialog->EditMode(), 1);
}

TEST(ConfigChooser, NothingOpensWhileAJobRuns)
{
    MainDialogRig rig;
    LoadAbc1(rig);
    rig.dialog->BeginJob();
    EXPECT_TRUE(rig.hotKeys.press(CpellucorDlg::HotKeyId));
    rig.dialog->sendMessage(WM_SHOW_CONFIG_CHOOSER);
    rig.dialog->EndJob();
    EXPECT_TRUE(rig.modals.unexpected().empty());
    EXPECT_EQ(rig.dialog->EditMode(), 0);

    Choose(rig, true, true); // and it opens again once the job has ended
    EXPECT_EQ(rig.dialog->EditMode(), 1);
}

TEST(ConfigChooser, CtrlQInAViewOpensItOnlyWhenTheHotKeyIsNotRegistered)
{
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        MainDialogRig rig;
        rig.hotKeys.result = registered;
        rig.StartUp();
        int openings = 0;
        if (!registered)
            rig.modals.on(Dlg::TemplateId, [&](DialogBase& d) {
                ++openings;
                d.button(IDCANCEL)->click();
            });
        QWidget* view = rig.View(ChipArea::Program).GetWindowByKind(HEXVIEW::HexWindowKind::View);
        QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(openings, registered ? 0 : 1);
        EXPECT_TRUE(rig.modals.unexpected().empty());
    }
}

} // namespace
} // namespace tarvix::test
