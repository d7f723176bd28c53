#include "MainDialogRig.h"

#include "chips/families/Families.h"
#include "platform/Paths.h"
#include "platform/ui/Worker.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <chrono>
#include <filesystem>
#include <future>

namespace tarvix::test {
namespace {

// The bundled runtime folder with every chip class that is linked in: a C51 image opens as a
// user would open it.
void StartOverBundledData(MainDialogRig& rig, ChipRegistry& chips)
{
    std::filesystem::copy(TARVIX_DATA, rig.folder.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    RegisterAllChips(chips);
    rig.bus.Add(sim::SimKind::V30);
    rig.dialog = std::make_unique<CpellucorDlg>(
        MainDialogServices{rig.bus, rig.bus.Watcher(), chips, rig.chipDialogs, kRigTimeouts});
    rig.dialog->createModeless();
}

TEST(SampleData, AC51ImageOpensIntoThePages)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    EXPECT_EQ(rig.ComboItems().size(), 90);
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

// An HT image opens without the option question, its checksums shown and packed into the
// option page.
TEST(SampleData, AnHtImageOpensIntoThePages)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    rig.Choose("ZK403");
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    rig.files.answer(QString::fromStdString((std::filesystem::path(TARVIX_FIXTURES) / "ht1.otp").string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), "0x0024");
    // Byte 41 of the option area, tag 8, shown high byte first in its word.
    EXPECT_EQ(rig.View(ChipArea::Option).GetDataSpan({40, 2, 0})[0], 0x08);
}

// A ZK809 image that uses the reserved words before its option word opens, and the download
// then refuses it with the reserved range of the 4096-word row.
TEST(SampleData, AZK809ImageInItsReservedWordsIsNotDownloaded)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    rig.Choose("ZK809");
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    const auto image = rig.folder.write("tail.hex", ":020FF8000000F7\r\n:00000001FF\r\n");
    rig.files.answer(QString::fromStdString(image.string()));
    rig.boxes.answer(IDCANCEL); // no option editing
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_TRUE(rig.dialog->State().ImageLoaded);

    rig.boxes.clear();
    rig.dialog->dispatchCommand(Cmd::Download);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"0FF8H-0FFEH地址为保留区域，请勿占用"});
}

// A worker may hold the programmer while its chip computes a checksum, and the window may be
// waiting for that programmer: the chip's questions to the window must not wait for it.
TEST(SampleData, AJobsChecksumsNeverWaitForTheWindow)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    rig.Choose("ZK103");
    BaseChip* chip = rig.dialog->CurrentChip();
    ASSERT_NE(chip, nullptr);
    const std::uint16_t onWindow = chip->GetRomChecksum();

    std::promise<std::uint16_t> sum;
    std::future<std::uint16_t> answer = sum.get_future();
    Worker worker;
    worker.start([&] { sum.set_value(chip->GetRomChecksum()); });
    // No events are processed here, as while the window waits for the programmer.
    const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    waitForThread(worker);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.get(), onWindow);
}

} // namespace
} // namespace tarvix::test
