#include "MainDialogRig.h"

#include "chips/families/Families.h"
#include "platform/Paths.h"
#include "platform/ui/Worker.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>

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

// The C51 reader blanks the areas before it finds a file too long: the image loaded before is
// what stays, checksums included.
TEST(SampleData, AC51ImageSurvivesARefusedFile)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    rig.Choose("ZK101");
    const auto image = rig.folder.write("app.hex", ":0400000002003012B8\r\n:020010005AA5EF\r\n:00000001FF\r\n");
    rig.files.answer(QString::fromStdString(image.string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_TRUE(rig.dialog->State().ImageLoaded);
    const auto program = rig.Chip().GetRomBuffer();
    const std::vector<std::uint8_t> loaded(program.begin(), program.end());
    const QString checksum = rig.dialog->edit(MainId::RomChecksum)->text();

    const auto tooLong = rig.folder.write("big.bin", std::string(program.size() + 1, '\x11'));
    rig.files.answer(QString::fromStdString(tooLong.string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_EQ(rig.boxes.calls().size(), 2u);
    EXPECT_EQ(rig.boxes.calls()[1].text, "文件长度与芯片型号不符！");
    EXPECT_TRUE(std::ranges::equal(rig.Chip().GetRomBuffer(), loaded));
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0x10, 2, 0})[1], 0xA5);
    EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), checksum);
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.dialog->State().OpenedFilePath, "app.hex");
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

// An FL listing opens into the pages as 13-bit words; a listing the reader refuses is reported
// and the chip keeps its image.
TEST(SampleData, AnFLListingOpensAndARefusedOneIsReported)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    rig.Choose("ZK301");
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    rig.files.answer(QString::fromStdString(std::string(TARVIX_FIXTURES) + "/fl_listing.lst"));
    rig.boxes.answer(IDCANCEL); // no option editing
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_EQ(rig.BoxTexts(), std::vector<std::string>{"是否对选项进行设定？"});
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    const auto word1 = rig.View(ChipArea::Program).GetDataSpan({2, 2, 0});
    EXPECT_EQ(word1[0], 0x19) << "the page shows the word high byte first";
    EXPECT_EQ(word1[1], 0x55);
    EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), "0x03AB");

    rig.boxes.clear();
    const auto broken = rig.folder.write("broken.lst", "LOC  LINE  VALUE     SOURCE\r\n0000    1  10        ORG 10h\r\n");
    rig.files.answer(QString::fromStdString(broken.string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "解析LST文件错误！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, "错误！");
    EXPECT_EQ(rig.Chip().GetRomBuffer()[2], 0x55) << "the chip keeps its image";
}

// SN options live in the program tail, which the program and the option page both show: an
// edit on either page reaches the chip and is not put back by the other page.
TEST(SampleData, AnSNTailEditedOnBothPagesKeepsBothEdits)
{
    MainDialogRig rig;
    ChipRegistry chips;
    StartOverBundledData(rig, chips);
    rig.Choose("SN2722");
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    const auto image = rig.folder.write("app.sn8", std::string(256 + 2048, '\0'));
    rig.files.answer(QString::fromStdString(image.string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_TRUE(rig.boxes.calls().empty()) << "no option question for the SN family";
    EXPECT_EQ(rig.dialog->itemText(MainId::OptionLabel), "保密区");
    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);

    TypeByte(rig, ChipArea::Program, 2047, 0x12); // shows program byte 2046, option byte 6
    EXPECT_EQ(rig.View(ChipArea::Option).GetDataSpan({7, 1, 0})[0], 0x12);
    TypeByte(rig, ChipArea::Option, 0, 0x34); // shows option byte 1, program byte 2041
    const auto program = rig.Chip().GetRomBuffer();
    EXPECT_EQ(program[2046], 0x12);
    EXPECT_EQ(program[2041], 0x34);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({2040, 1, 0})[0], 0x34);
}

// A 13- or 14-bit chip limits the first digit of a word; a byte-wide chip chosen after it takes
// every digit again.
TEST(SampleData, AByteWideChipTakesEveryDigitAfterAWideOne)
{
    struct Wide {
        const char* model;
        bool advice; // the capacitor advice box comes first
        std::string file;
        std::string bytes;
    };
    const Wide earlier[] = {
        {"E53", true, "app.ftc", std::string(11 + 2048, '\x11')},            // FL, 13-bit
        {"ZK801", false, "app.hex", ":020000000130CD\r\n:00000001FF\r\n"}, // TENX, 14-bit
    };
    for (const Wide& wide : earlier) {
        SCOPED_TRACE(wide.model);
        MainDialogRig rig;
        ChipRegistry chips;
        StartOverBundledData(rig, chips);
        if (wide.advice)
            rig.boxes.answer(IDOK);
        rig.Choose(wide.model);
        rig.files.answer(QString::fromStdString(rig.folder.write(wide.file, wide.bytes).string()));
        rig.boxes.answer(IDCANCEL); // no option editing
        rig.dialog->dispatchCommand(Cmd::OpenFile);
        ASSERT_TRUE(rig.dialog->State().ImageLoaded);

        rig.Choose("ZK101");
        const auto image = rig.folder.write("app.hex", ":0400000002003012B8\r\n:00000001FF\r\n");
        rig.files.answer(QString::fromStdString(image.string()));
        rig.dialog->dispatchCommand(Cmd::OpenFile);
        rig.boxes.answer(IDOK);
        rig.dialog->dispatchCommand(Cmd::AllowEdit);
        ASSERT_EQ(rig.dialog->EditMode(), 1);

        QWidget* view = rig.View(ChipArea::Program).GetWindowByKind(HEXVIEW::HexWindowKind::View);
        QTest::keyClicks(view, "a5c3");
        EXPECT_EQ(rig.Chip().GetRomBuffer()[0], 0xA5);
        EXPECT_EQ(rig.Chip().GetRomBuffer()[1], 0xC3);
        EXPECT_EQ(rig.View(ChipArea::Program).GetCaretOffset(), 2u);
        EXPECT_TRUE(rig.boxes.unexpected().empty());
    }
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
    // No events are processed here, as while the window waits for the programmer: a sum that
    // waited for the window would never come, and the test would end at its time limit.
    answer.wait();
    waitForThread(worker);
    EXPECT_EQ(answer.get(), onWindow);
}

} // namespace
} // namespace tarvix::test
