// A command that opens a box lets device events through; a programmer that comes and does not
// serve the chosen model drops the model meanwhile. The command must then stop and leave no page
// showing the dropped chip's buffers (the chip is freed once the command lets go of it).
#include "app/MainDialogRig.h"
#include "app/MainDialogTemplate.h"

#include <gtest/gtest.h>

namespace tarvix::test {
namespace {

void StartWithImage(MainDialogRig& rig)
{
    rig.bus.Add(sim::SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    rig.files.answer(QString::fromStdString(rig.folder.write("app.bin", std::string(256, '\x11')).string()));
    rig.boxes.answer(IDCANCEL);
    rig.boxes.answer(IDCANCEL);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.boxes.clear();
}

void ExpectNoModelAndEmptyPages(MainDialogRig& rig)
{
    EXPECT_EQ(rig.dialog->CurrentChip(), nullptr);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_FALSE(rig.View(area).HasData()) << static_cast<int>(area);
}

TEST(ModelDroppedDuringCommand, BehindTheDataFileBox)
{
    MainDialogRig rig;
    StartWithImage(rig);
    rig.files.answer(QString::fromStdString(rig.folder.write("bad.txt", "no colon\r\n").string()));
    rig.boxes.answer(IDOK, [&rig] {
        rig.boxes.answer(IDOK); // the model does not fit the programmer that came
        rig.SwapInGangProgrammer();
    });
    rig.dialog->dispatchCommand(Cmd::OpenEepromFile);
    ExpectNoModelAndEmptyPages(rig);
}

TEST(ModelDroppedDuringCommand, WhileAnOpenedProjectBlanksTheChip)
{
    MainDialogRig rig;
    StartWithImage(rig);
    const auto project = rig.folder.path() / "p.ibj";
    rig.files.answer(QString::fromStdString(project.string()));
    rig.dialog->dispatchCommand(Cmd::SaveProject);
    ASSERT_TRUE(std::filesystem::exists(project));
    rig.boxes.clear();

    ScriptedChip::whileBlanking = [&rig] {
        rig.boxes.answer(IDOK);
        rig.SwapInGangProgrammer();
    };
    rig.files.answer(QString::fromStdString(project.string()));
    rig.dialog->dispatchCommand(Cmd::OpenProject);
    ExpectNoModelAndEmptyPages(rig);
}

TEST(ModelDroppedDuringCommand, WhileAConfigOnlyDownloadBlanksTheChip)
{
    MainDialogRig rig;
    rig.bus.Add(sim::SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    rig.boxes.clear();
    ScriptedChip::whileBlanking = [&rig] {
        rig.boxes.answer(IDOK);
        rig.SwapInGangProgrammer();
    };
    rig.modals.on(214, [](DialogBase& d) { d.endDialog(IDOK); });
    rig.dialog->dispatchCommand(Cmd::Download);
    ExpectNoModelAndEmptyPages(rig);
}

} // namespace
} // namespace tarvix::test
