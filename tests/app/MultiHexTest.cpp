// The multi-HEX merge: files laid side by side, refused overlaps and bad files, removal, and
// what a merge does to the main dialog.
#include "MainDialogRig.h"

#include "app/OpenMutiHexDlg.h"
#include "chips/ImageFileFilter.h"
#include "chips/TextLineReader.h"
#include "platform/ui/ReportList.h"
#include "support/ReadWatch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>

namespace tarvix::test {
namespace {

using sim::SimKind;
using Dlg = OpenMutiHexDlg;

QString Fixture(const char* name)
{
    return QString::fromUtf8(TARVIX_FIXTURES) + QLatin1Char('/') + QString::fromUtf8(name);
}

// The 8 KiB model with a programmer connected, so its pages show the program.
void ChooseBig(MainDialogRig& rig)
{
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose("BIG8K");
}

void AddFile(MainDialogRig& rig, DialogBase& d, const QString& path)
{
    rig.files.answer(path);
    d.button(Dlg::AddButton)->click();
}

QStringList Row(DialogBase& d, int row)
{
    QStringList cells;
    for (int column = 0; column < 5; ++column)
        cells << d.report(Dlg::FileList)->itemText(row, column);
    return cells;
}

// Runs the merge dialog with `script` and returns once it has ended.
void RunMerge(MainDialogRig& rig, ModalHooks::Script script)
{
    rig.modals.on(Dlg::TemplateId, std::move(script));
    rig.dialog->dispatchCommand(Cmd::OpenMultiHex);
    EXPECT_EQ(rig.modals.pending(), 0);
    EXPECT_TRUE(rig.modals.unexpected().empty());
}

TEST(MultiHex, NeedsAModel)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.dialog->dispatchCommand(Cmd::OpenMultiHex);
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "请选择MCU类型！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, "提示");
    EXPECT_TRUE(rig.modals.unexpected().empty());
}

TEST(MultiHex, FilesSideBySideMergeIntoTheProgram)
{
    MainDialogRig rig;
    ChooseBig(rig);
    const QString blankCrc = rig.dialog->edit(MainId::CrcEdit)->text();
    ASSERT_FALSE(blankCrc.isEmpty());
    RunMerge(rig, [&](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "添加多个Hex文件");
        EXPECT_FALSE(d.isItemEnabled(Dlg::ChecksumEdit));
        // Nothing listed yet: 0x2000 erased bytes.
        d.button(Dlg::MergeButton)->click();
        EXPECT_EQ(d.itemText(Dlg::ChecksumEdit), "0xE000");

        AddFile(rig, d, Fixture("merge_low.hex"));
        // Its first record says address 0000, but its data starts at 1000H behind a base record;
        // the ranges touch without overlapping.
        AddFile(rig, d, Fixture("merge_high.hex"));
        ASSERT_EQ(d.report(Dlg::FileList)->itemCount(), 2);
        EXPECT_EQ(Row(d, 0), (QStringList{"merge_low.hex", "0000H", "1000H", "0.10 KB", "0xD010"}));
        EXPECT_EQ(Row(d, 1), (QStringList{"merge_high.hex", "1000H", "2000H", "0.12 KB", "0xC350"}));

        d.button(Dlg::MergeButton)->click();
        EXPECT_EQ(d.itemText(Dlg::ChecksumEdit), "0xB360");
        EXPECT_TRUE(rig.dialog->State().ImageLoaded);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open after a merge";
        d.close();
    });
    ASSERT_EQ(rig.files.calls().size(), 2u);
    EXPECT_EQ(rig.files.calls()[0].filter.toStdString(), GetImageFileFilter(13));
    EXPECT_TRUE(rig.boxes.calls().empty());

    const auto rom = rig.Chip().GetRomBuffer();
    EXPECT_EQ(rom[0x0000], 0x00);
    EXPECT_EQ(rom[0x000F], 0x0F);
    EXPECT_EQ(rom[0x0010], 0xFF);
    EXPECT_EQ(rom[0x0FFF], 0xFF);
    EXPECT_EQ(rom[0x1000], 0x11);
    EXPECT_EQ(rom[0x1FFF], 0x22);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0x1000, 1, 0})[0], 0x11);
    EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), "0xB360");
    EXPECT_NE(rig.dialog->edit(MainId::CrcEdit)->text(), blankCrc) << "the CRC follows the merged image";
}

TEST(MultiHex, RefusedFilesChangeNothing)
{
    struct Case {
        const char* name;
        QString file;
        const char* text;
        const char* caption;
    };
    MainDialogRig rig;
    ChooseBig(rig);
    const auto write = [&](const char* name, std::string_view text) {
        return QString::fromStdString(rig.folder.write(name, text).string());
    };
    const char* const overlap = "新添加的Hex文件的地址与之前添加的地址有重叠";
    const char* const invalid = "无效的HEX文件！";
    const Case cases[] = {
        {"starts inside a listed range", Fixture("merge_at_0fff.hex"), overlap, "提示"},
        {"holds both listed ranges", write("wide.hex", ":0100000000FF\r\n:011FFF000000\r\n:00000001FF\r\n"),
         overlap, "提示"},
        {"no end record", Fixture("no_end_record.hex"), invalid, "错误！"},
        {"short line", write("short.hex", ":02000000AB\r\n:00000001FF\r\n"), invalid, "错误！"},
        {"not a record", write("text.hex", "hello\r\n"), invalid, "错误！"},
        {"nothing but the end", write("empty.hex", ":00000001FF\r\n"), invalid, "错误！"},
        {"not named .hex", write("image.bin", ":0100000000FF\r\n:00000001FF\r\n"), invalid, "错误！"},
        {"missing", QString::fromStdString((rig.folder.path() / "gone.hex").string()), invalid, "错误！"},
        {"beyond the flash", write("beyond.hex", ":021FFF00AABB00\r\n:00000001FF\r\n"),
         "Hex文件的长度超出了所选芯片的flash范围！", "错误！"},
    };
    RunMerge(rig, [&](DialogBase& d) {
        // Files at 0000H..1000H and 1FF0H..2000H.
        AddFile(rig, d, Fixture("merge_low.hex"));
        AddFile(rig, d, write("top.hex", ":0200000201FFFC\r\n:1000000033333333333333333333333333333333D0\r\n"
                                         ":00000001FF\r\n"));
        ASSERT_EQ(d.report(Dlg::FileList)->itemCount(), 2);
        EXPECT_EQ(Row(d, 1)[1], "1FF0H");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            rig.boxes.clear();
            AddFile(rig, d, c.file);
            ASSERT_EQ(rig.boxes.calls().size(), 1u);
            EXPECT_EQ(rig.boxes.calls()[0].text, c.text);
            EXPECT_EQ(rig.boxes.calls()[0].caption, c.caption);
            EXPECT_EQ(d.report(Dlg::FileList)->itemCount(), 2);
        }
        // A file that starts where the first one ends is accepted.
        rig.boxes.clear();
        AddFile(rig, d, write("middle.hex", ":0110000044AB\r\n:00000001FF\r\n"));
        EXPECT_TRUE(rig.boxes.calls().empty());
        EXPECT_EQ(d.report(Dlg::FileList)->itemCount(), 3);
        d.button(Dlg::MergeButton)->click();
        d.close();
    });
    const auto rom = rig.Chip().GetRomBuffer();
    EXPECT_EQ(rom[0x0000], 0x00);
    EXPECT_EQ(rom[0x0FFF], 0xFF) << "the refused file at 0FFFH left nothing behind";
    EXPECT_EQ(rom[0x1000], 0x44);
    EXPECT_EQ(rom[0x1001], 0xFF);
    EXPECT_EQ(rom[0x1FF0], 0x33);
    EXPECT_EQ(rom[0x1FFF], 0x33);
}

// A file without line breaks costs the text reader's buffer and no more, however large (8 GiB,
// sparse) or however fast it grows: its first line, too long for any record, is refused as a
// file of zero bytes is, and nothing is listed. So is a sound file whose end record is padded
// past the buffer; padded less, it is listed.
TEST(MultiHex, AFileWithoutLineBreaksIsRefusedAtTheTextBuffer)
{
    MainDialogRig rig;
    ChooseBig(rig);
    const auto write = [&](const char* name, std::string_view text) {
        return QString::fromStdString(rig.folder.write(name, text).string());
    };
    const std::string sound = ":0110000044AB\r\n:00000001FF";
    RunMerge(rig, [&](DialogBase& d) {
        const auto boxesOf = [&](const QString& file) {
            rig.boxes.clear();
            AddFile(rig, d, file);
            return rig.BoxTexts();
        };
        const auto zeros = boxesOf(write("zeros.hex", std::string(4096, '\0')));
        EXPECT_EQ(zeros, std::vector<std::string>{"无效的HEX文件！"});
        EXPECT_EQ(boxesOf(write("padded.hex", sound + std::string(TextLineReader::kBufferSize, ' '))), zeros);
        ReadWithoutLineBreaks([&](std::uintmax_t size) {
            const QString file = write("huge.hex", "");
            std::filesystem::resize_file(file.toStdString(), size);
            EXPECT_EQ(boxesOf(file), zeros);
        });
        EXPECT_EQ(d.report(Dlg::FileList)->itemCount(), 0);
        EXPECT_TRUE(boxesOf(write("short.hex", sound + std::string(1000, ' '))).empty());
        EXPECT_EQ(d.report(Dlg::FileList)->itemCount(), 1);
        d.close();
    });
}

TEST(MultiHex, RemovingAFileLeavesTheOthersInTheMerge)
{
    MainDialogRig rig;
    ChooseBig(rig);
    RunMerge(rig, [&](DialogBase& d) {
        AddFile(rig, d, Fixture("merge_low.hex"));
        AddFile(rig, d, Fixture("merge_high.hex"));
        ReportList* files = d.report(Dlg::FileList);
        files->clearSelection();
        d.button(Dlg::RemoveButton)->click();
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, "未选中要删除的行");
        EXPECT_EQ(rig.boxes.calls()[0].caption, "提示");
        EXPECT_EQ(files->itemCount(), 2);

        files->selectRow(0);
        d.button(Dlg::RemoveButton)->click();
        ASSERT_EQ(files->itemCount(), 1);
        EXPECT_EQ(files->itemText(0, 0), "merge_high.hex");
        d.button(Dlg::MergeButton)->click();
        EXPECT_EQ(d.itemText(Dlg::ChecksumEdit), "0xC350");

        // The removed range is free again.
        AddFile(rig, d, Fixture("merge_low.hex"));
        EXPECT_EQ(files->itemCount(), 2);
        d.close();
    });
    const auto rom = rig.Chip().GetRomBuffer();
    EXPECT_TRUE(std::all_of(rom.begin(), rom.begin() + 0x1000, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(rom[0x1000], 0x11);
    EXPECT_EQ(rom[0x1FFF], 0x22);
}

TEST(MultiHex, OnlyADeliveredMergeChangesTheLoadedImage)
{
    MainDialogRig rig;
    ChooseBig(rig);
    // Closed without a merge: nothing is loaded, listed files or not.
    RunMerge(rig, [&](DialogBase& d) {
        AddFile(rig, d, Fixture("merge_low.hex"));
        d.close();
    });
    EXPECT_FALSE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[0], 0xFF);

    // An opened image stays when the dialog is closed without a merge.
    rig.files.answer(QString::fromStdString(rig.folder.write("app.bin", std::string(0x2000, '\x5A')).string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_TRUE(rig.dialog->State().ImageLoaded);
    const QString loadedCrc = rig.dialog->edit(MainId::CrcEdit)->text();
    RunMerge(rig, [&](DialogBase& d) {
        AddFile(rig, d, Fixture("merge_high.hex"));
        d.close();
    });
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[0x1000], 0x5A);
    EXPECT_EQ(rig.dialog->edit(MainId::CrcEdit)->text(), loadedCrc);

    // A merge replaces it, and the CRC follows.
    RunMerge(rig, [&](DialogBase& d) {
        AddFile(rig, d, Fixture("merge_high.hex"));
        d.button(Dlg::MergeButton)->click();
        d.close();
    });
    EXPECT_EQ(rig.Chip().GetRomBuffer()[0x1000], 0x11);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[0], 0xFF);
    EXPECT_NE(rig.dialog->edit(MainId::CrcEdit)->text(), loadedCrc);
}

TEST(MultiHex, EditModeIsOffBeforeTheDialogRuns)
{
    MainDialogRig rig;
    ChooseBig(rig);
    rig.files.answer(QString::fromStdString(rig.folder.write("app.bin", std::string(0x2000, '\x5A')).string()));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
    ASSERT_EQ(rig.dialog->EditMode(), 1);
    ASSERT_TRUE(rig.View(ChipArea::Program).IsWritable());
    RunMerge(rig, [&](DialogBase& d) {
        EXPECT_EQ(rig.dialog->EditMode(), 0);
        EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
        AddFile(rig, d, Fixture("merge_low.hex"));
        d.button(Dlg::MergeButton)->click();
        EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable()) << "the merge attached the pages read-only";
        d.close();
    });
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
}

TEST(MultiHex, AModelDroppedWhileTheDialogIsOpenTakesNoMerge)
{
    MainDialogRig rig;
    ChooseBig(rig);
    RunMerge(rig, [&](DialogBase& d) {
        AddFile(rig, d, Fixture("merge_low.hex"));
        rig.boxes.answer(IDOK); // "所选MCU与当前已连接烧录器不匹配！"
        rig.SwapInGangProgrammer();
        rig.boxes.clear();
        d.button(Dlg::AddButton)->click();
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, "请选择MCU类型！");
        d.button(Dlg::MergeButton)->click();
        EXPECT_EQ(rig.boxes.calls().size(), 2u);
        d.close();
    });
    EXPECT_EQ(rig.files.calls().size(), 1u);
    EXPECT_FALSE(rig.dialog->State().McuSelected);
    EXPECT_FALSE(rig.dialog->State().ImageLoaded);
    EXPECT_FALSE(rig.View(ChipArea::Program).HasData());
}

} // namespace
} // namespace tarvix::test
