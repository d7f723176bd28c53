#include "MainDialogRig.h"

#include "chips/families/Families.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>

namespace tarvix::test {
namespace {

// The bundled runtime folder with every chip class that is linked in: a C51 image opens as a
// user would open it.
TEST(SampleData, AC51ImageOpensIntoThePages)
{
    MainDialogRig rig;
    std::filesystem::copy(TARVIX_DATA, rig.folder.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ChipRegistry chips;
    RegisterAllChips(chips);
    rig.bus.Add(sim::SimKind::V30);
    rig.dialog = std::make_unique<CpellucorDlg>(
        MainDialogServices{rig.bus, rig.bus.Watcher(), chips, rig.chipDialogs, kRigTimeouts});
    rig.dialog->createModeless();
    EXPECT_EQ(rig.ComboItems().size(), 89);
    EXPECT_TRUE(rig.boxes.calls().empty());

    rig.Choose("ZK101");
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSize(), 8192u);
    const auto image = rig.folder.write("app.hex", ":0400000002003012B8\r\n:020010005AA5EF\r\n:00000001FF\r\n");
    rig.files.answer(QString::fromStdString(image.string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0x10, 2, 0})[1], 0xA5);
    EXPECT_FALSE(rig.dialog->edit(MainId::RomChecksum)->text().isEmpty());
}

} // namespace
} // namespace tarvix::test
