#include "MainDialogRig.h"

#include "app/DataAreaFile.h"
#include "chips/TextLineReader.h"
#include "support/FileBytes.h"
#include "support/ReadWatch.h"
#include "platform/ReadOnlyFile.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace tarvix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Text(const std::filesystem::path& path)
{
    const auto bytes = readAllBytes(path).value_or(Bytes{});
    return {bytes.begin(), bytes.end()};
}

Bytes Filled(std::size_t size, std::initializer_list<std::uint8_t> head)
{
    Bytes bytes(size, 0xFF);
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
}

struct Recorded {
    FakeChipHost host; // records the boxes
    Bytes data = Bytes(8, 0x55);

    bool Read(const FakeFolder& folder, const char* name, std::string_view content)
    {
        return ReadDataAreaFile(folder.write(name, content), data, host);
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes)
            texts.push_back(box.text);
        return texts;
    }
};

TEST(DataAreaFile, ReadsEachFormat)
{
    struct Case {
        const char* what;
        const char* name;
        std::string content;
        bool loaded;
        Bytes data;
        std::vector<std::string> boxes;
    };
    const Bytes Unchanged(8, 0x55); // what Recorded holds before the read
    const std::string eightBytes = "\x01\x02\x03\x04\x05\x06\x07\x08";
    const Case cases[] = {
        {"bin exactly the size", "d.bin", eightBytes, true, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {"shorter bin", "d.BIN", "\x01\x02", true, Filled(8, {1, 2}), {}},
        {"longer bin", "d.bin", eightBytes + "\x09", false, Unchanged, {"bin文件大小超出范围！"}},
        {"dump across lines", "d.txt", "0000: 01 02 03\r\n0010: 11 22\r\n", true, Filled(8, {1, 2, 3, 0x11, 0x22}), {}},
        {"dump without line end", "d.txt", "x: a0 0B", true, Filled(8, {0xA0, 0x0B}), {}},
        {"label without colon", "d.txt", "0000: 01\r\n0010 02\r\n", false, Unchanged, {"文件内容格式错误！"}},
        {"blank line", "d.txt", "0000: 01\r\n\r\n0010: 02\r\n", false, Unchanged, {"文件内容格式错误！"}},
        {"token without digits", "d.txt", "0000: 01 zz\r\n", false, Unchanged, {"文件内容格式错误！"}},
        {"token above a byte", "d.txt", "0000: 100\r\n", false, Unchanged, {"文件内容格式错误！"}},
        {"dump too long", "d.txt", "0: 1 2 3 4 5 6 7 8 9\r\n", false, Unchanged, {"文件大小超出范围！"}},
        {"intel hex", "d.hex", ":020002001122C9\r\n:00000001FF", true, Filled(8, {0xFF, 0xFF, 0x11, 0x22}), {}},
        {"hex without end record", "d.hex", ":020002001122C9\r\n", false, Unchanged, {"无效的HEX文件！"}},
        {"hex with a bad record", "d.hex", ":020002001122C9\r\n:0200\r\n:00000001FF", false, Unchanged,
         {"无效的HEX文件！"}},
        {"hex past the area", "d.hex", ":020007001122C4\r\n:00000001FF", false, Unchanged,
         {"Hex文件的长度超出了所选芯片的flash范围！"}},
    };
    for (const auto& [what, name, content, loaded, data, boxes] : cases) {
        SCOPED_TRACE(what);
        FakeFolder folder;
        Recorded r;
        EXPECT_EQ(r.Read(folder, name, content), loaded);
        EXPECT_EQ(r.data, data);
        EXPECT_EQ(r.Boxes(), boxes);
        for (const auto& box : r.host.boxes)
            EXPECT_EQ(box.caption, "错误！");
    }
}

// An 8 GiB file (sparse: it costs no disk), or one that grows past the area after its size was
// taken, is refused as too long, and the area keeps its bytes. No more than one byte past the
// area is read.
TEST(DataAreaFile, AHugeOrGrowingBinIsRefusedAsTooLong)
{
    for (const bool growing : {false, true}) {
        SCOPED_TRACE(growing ? "grows while read" : "8 GiB");
        FakeFolder folder;
        Recorded r;
        const auto path = folder.write("d.bin", "\x01\x02");
        if (!growing)
            std::filesystem::resize_file(path, EightGiB);
        const ReadWatch watch(growing ? ReadWatch::Growth::WhenOpened : ReadWatch::Growth::None);
        EXPECT_FALSE(ReadDataAreaFile(path, r.data, r.host));
        EXPECT_EQ(r.data, Bytes(8, 0x55));
        EXPECT_EQ(r.Boxes(), std::vector<std::string>{"bin文件大小超出范围！"});
        EXPECT_EQ(watch.bytesRead(), growing ? 9u : 0u);
    }
}

// A ".hex" or ".txt" file without line breaks costs the text reader's buffer and no more,
// however large or however fast it grows: its first line, too long for any record or dump line,
// is refused as a line of that format is, with the boxes of a small file of zero bytes, and the
// area keeps its bytes. So is a line that starts as a sound one.
TEST(DataAreaFile, ARecordOrDumpFileWithoutLineBreaksIsRefusedAtTheTextBuffer)
{
    const std::string padding(TextLineReader::kBufferSize, ' ');
    const struct {
        const char* name;
        std::string sound;
        const char* box;
    } cases[] = {
        {"d.hex", ":00000001FF", "无效的HEX文件！"},
        {"d.txt", "0000: 01", "文件内容格式错误！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFolder folder;
        Recorded sound;
        EXPECT_TRUE(sound.Read(folder, c.name, c.sound + std::string(1000, ' ')));
        Recorded padded;
        EXPECT_FALSE(padded.Read(folder, c.name, c.sound + padding));
        EXPECT_EQ(padded.Boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(padded.data, Bytes(8, 0x55));
        Recorded zeros;
        const auto small = folder.write(c.name, "");
        std::filesystem::resize_file(small, 4096);
        EXPECT_FALSE(ReadDataAreaFile(small, zeros.data, zeros.host));
        EXPECT_EQ(zeros.Boxes(), padded.Boxes());
        EXPECT_EQ(zeros.data, padded.data);

        ReadWithoutLineBreaks([&](std::uintmax_t size) {
            const auto path = folder.write(c.name, "");
            std::filesystem::resize_file(path, size);
            Recorded r;
            EXPECT_FALSE(ReadDataAreaFile(path, r.data, r.host));
            EXPECT_EQ(r.Boxes(), zeros.Boxes());
            EXPECT_EQ(r.data, zeros.data);
        });
    }
}

TEST(DataAreaFile, UnknownOrUnreadableFilesChangeNothing)
{
    FakeFolder folder;
    Recorded r;
    EXPECT_FALSE(r.Read(folder, "d.dat", "0000: 01\r\n"));
    EXPECT_FALSE(ReadDataAreaFile(folder.path() / "missing.bin", r.data, r.host));
    EXPECT_EQ(r.data, Bytes(8, 0x55));
    EXPECT_EQ(r.Boxes(), (std::vector<std::string>{"文件内容格式错误！", "打开文件错误！"}));
}

TEST(DataAreaFile, WritesEachFormatAndReadsItBack)
{
    FakeFolder folder;
    Bytes data(20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(0xA0 + i);
    for (const char* name : {"out.bin", "out.txt", "out.hex"}) {
        SCOPED_TRACE(name);
        const auto path = folder.path() / name;
        ASSERT_TRUE(WriteDataAreaFile(path, data));
        Recorded r;
        r.data.assign(20, 0);
        EXPECT_TRUE(ReadDataAreaFile(path, r.data, r.host));
        EXPECT_EQ(r.data, data);
        EXPECT_TRUE(r.host.boxes.empty());
    }
    EXPECT_EQ(Text(folder.path() / "out.txt"),
              "0000: A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF \r\n0010: B0 B1 B2 B3 \r\n");
    EXPECT_EQ(Text(folder.path() / "out.hex"), ":10000000A0A1A2A3A4A5A6A7A8A9AAABACADAEAF78\r\n"
                                               ":04001000B0B1B2B326\r\n:00000001FF");
    EXPECT_EQ(readAllBytes(folder.path() / "out.bin"), data);

    ASSERT_TRUE(WriteDataAreaFile(folder.path() / "empty.txt", {}));
    EXPECT_EQ(Text(folder.path() / "empty.txt"), "");
}

// The writer starts a new 64 KiB segment with an extended-address record; above 256 KiB the
// reader must place those bytes where they were, not wrap them onto the start.
TEST(DataAreaFile, HexAboveTheAddressWindowReadsBackInPlace)
{
    FakeFolder folder;
    Bytes data(0x50010);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 16));
    const auto path = folder.path() / "big.hex";
    ASSERT_TRUE(WriteDataAreaFile(path, data));

    Recorded r;
    r.data.assign(data.size(), 0);
    EXPECT_TRUE(ReadDataAreaFile(path, r.data, r.host));
    EXPECT_TRUE(r.data == data);
    EXPECT_TRUE(r.host.boxes.empty());

    // A smaller area above the window refuses the records beyond it, and keeps its bytes.
    Recorded smaller;
    smaller.data.assign(0x48000, 0x5A);
    EXPECT_FALSE(ReadDataAreaFile(path, smaller.data, smaller.host));
    EXPECT_EQ(smaller.Boxes(), (std::vector<std::string>{"Hex文件的长度超出了所选芯片的flash范围！"}));
    EXPECT_TRUE(smaller.data == Bytes(0x48000, 0x5A));
}

TEST(DataAreaFile, AFailedOrUnknownWriteLeavesFilesAlone)
{
    FakeFolder folder;
    const auto kept = folder.write("kept.dat", "old");
    const Bytes data(4, 1);
    EXPECT_FALSE(WriteDataAreaFile(kept, data));
    EXPECT_EQ(Text(kept), "old");
    EXPECT_FALSE(WriteDataAreaFile(folder.path() / "no" / "such" / "dir.bin", data));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

// The commands on the main dialog.

void StartWithImage(MainDialogRig& rig, const char* model)
{
    rig.bus.Add(sim::SimKind::V20);
    rig.StartUp();
    rig.Choose(model);
    rig.files.answer(QString::fromStdString(rig.folder.write("app.bin", std::string(64, '\0')).string()));
    rig.boxes.answer(IDCANCEL);
    rig.boxes.answer(IDCANCEL);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.boxes.clear();
}

TEST(DataAreaCommands, OpenRefusesWithoutModelImageOrDataArea)
{
    struct Case {
        const char* what;
        const char* model; // null: none chosen
        bool image;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"no model", nullptr, false, "请选择MCU类型！", "提示"},
        {"no image", "ABC1", false, "请先打开程序区，再打开数据区！", "提示"},
        {"no data area", "ABC", true, "当前MCU类型无数据区，请重新选择MCU类型！", "错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainDialogRig rig;
        if (c.image) {
            StartWithImage(rig, c.model);
        } else {
            rig.StartUp();
            if (c.model)
                rig.Choose(c.model);
        }
        const std::size_t dialogs = rig.files.calls().size();
        rig.dialog->dispatchCommand(Cmd::OpenEepromFile);
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(rig.boxes.calls()[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(rig.files.calls().size(), dialogs);
    }
}

TEST(DataAreaCommands, OpenShowsTheFileInTheDataPage)
{
    MainDialogRig rig;
    StartWithImage(rig, "ABC1");
    rig.files.answer(QString::fromStdString(rig.folder.write("data.txt", "0000: 01 02\r\n").string()));
    rig.dialog->dispatchCommand(Cmd::OpenEepromFile);
    EXPECT_EQ(rig.files.calls().back().filter, "bin文件(*.bin)|*.bin|文本文件(*.txt)|*.txt||");
    HEXVIEW::IHexView& view = rig.View(ChipArea::Data);
    EXPECT_EQ(view.GetDataSize(), 64u);
    EXPECT_EQ(view.GetCapacity(), 16u);
    EXPECT_EQ(view.GetGroupSize(), 1);
    EXPECT_EQ(rig.Chip().GetEepromBuffer()[1], 2);
    EXPECT_EQ(rig.Chip().GetEepromBuffer()[2], 0xFF);
    EXPECT_EQ(rig.dialog->edit(MainId::DataChecksum)->text(), "0x3DC5"); // 62 x 0xFF + 1 + 2

    // A refused file changes nothing: not the data area, its checksum, nor the page's caret.
    view.SetCaretOffset(5, true, false);
    rig.files.answer(QString::fromStdString(rig.folder.write("bad.txt", "0000: 09 08\r\nno colon\r\n").string()));
    rig.dialog->dispatchCommand(Cmd::OpenEepromFile);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"文件内容格式错误！"});
    EXPECT_EQ(view.GetDataSpan({1, 1, 0})[0], 2);
    EXPECT_EQ(rig.dialog->edit(MainId::DataChecksum)->text(), "0x3DC5");
    EXPECT_EQ(view.GetCaretOffset(), 5u);
}

TEST(DataAreaCommands, SaveWritesLogsOrSaysItFailed)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.dialog->dispatchCommand(Cmd::SaveEepromFile);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"请选择MCU类型！"});
    EXPECT_TRUE(rig.files.calls().empty());
    rig.boxes.clear();

    rig.Choose("ABC1");
    const auto target = rig.folder.path() / "saved.bin";
    rig.files.answer(QString::fromStdString(target.string()));
    rig.dialog->dispatchCommand(Cmd::SaveEepromFile);
    ASSERT_EQ(rig.files.calls().size(), 1u);
    EXPECT_TRUE(rig.files.calls()[0].save);
    EXPECT_EQ(rig.files.calls()[0].defaultExt, "txt");
    EXPECT_EQ(rig.Log().last(), "09:26:53 保存文件成功！");
    EXPECT_EQ(std::filesystem::file_size(target), 64u);

    const qsizetype lines = rig.Log().size();
    for (const char* name : {"missing/dir/saved.txt", "saved.dat"}) {
        rig.files.answer(QString::fromStdString((rig.folder.path() / name).string()));
        rig.dialog->dispatchCommand(Cmd::SaveEepromFile);
    }
    EXPECT_EQ(rig.BoxTexts(), (std::vector<std::string>{"保存文件失败！", "保存文件失败！"}));
    for (const MessageBoxCall& call : rig.boxes.calls())
        EXPECT_EQ(call.caption, "错误！");
    EXPECT_EQ(rig.Log().size(), lines);
    EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "saved.dat"));
}

} // namespace
} // namespace tarvix::test
