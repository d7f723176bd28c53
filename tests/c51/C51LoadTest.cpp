#include "C51Support.h"

#include "chips/RecordResult.h"
#include "support/FakeFolder.h"

#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

class C51Load : public ::testing::Test {
protected:
    std::unique_ptr<BaseChip> chip(ChipClassId id, int rom = 64, int option = 32, int eeprom = 0)
    {
        return buildC51(id, host, rom, option, eeprom);
    }

    std::filesystem::path file(const std::string& name, std::string_view bytes) { return folder.write(name, bytes); }

    static std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> area) { return {area.begin(), area.end()}; }

    FakeChipHost host;
    FakeFolder folder;
};

TEST_F(C51Load, HexWithCrLfAndCapitalExtensionLoads)
{
    auto zk101 = chip(ChipClassId::Chip_ZK101);
    const auto path = file("image.HEX", ":0400000002003012B8\r\n:020010005AA5EF\r\n:00000001FF\r\n");

    EXPECT_EQ(zk101->LoadImageFile(path), 1);

    const auto p = programOf(*zk101);
    EXPECT_EQ(p[0], 0x02);
    EXPECT_EQ(p[3], 0x12);
    EXPECT_EQ(p[0x10], 0x5A);
    EXPECT_EQ(p[0x11], 0xA5);
    EXPECT_EQ(p[4], 0xFF) << "blanked before reading";
    EXPECT_EQ(host.field(Field::Rom), "0x3B09");
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
    EXPECT_TRUE(host.boxes.empty());
}

// Refusals: the texts the user sees, the result and what is left in the buffers.
TEST_F(C51Load, HexRecordBeyondTheProgramIsRefused)
{
    auto zk101 = chip(ChipClassId::Chip_ZK101);
    const auto path = file("big.hex", ":0100000011EE\n:01004000AA15\n:00000001FF\n");

    EXPECT_EQ(zk101->LoadImageFile(path), -1);

    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, kHexRangeText);
    EXPECT_EQ(host.boxes[0].caption, "错误！");
    EXPECT_EQ(host.rawLog, (std::vector<std::string>{"打开Hex文件失败：",
                                                     "打开Hex文件错误或Hex文件的长度超出了所选芯片的flash范围！"}));
    EXPECT_EQ(programOf(*zk101)[0], 0x11) << "records read so far stay";
    EXPECT_EQ(host.field(Field::Rom), "") << "cleared and not refreshed";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 0);
}

TEST_F(C51Load, HexWithoutEndRecordIsRefusedAfterItsLastLine)
{
    auto zk101 = chip(ChipClassId::Chip_ZK101);
    EXPECT_EQ(zk101->LoadImageFile(file("cut.hex", ":0100000011EE\n")), -1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, kInvalidHexText);
    EXPECT_EQ(host.rawLog.size(), 2u);
}

// Each file starts from base 0: an extended base set by a refused file does not move the next.
TEST_F(C51Load, ExtendedBaseDoesNotCarryIntoTheNextFile)
{
    auto zk101 = chip(ChipClassId::Chip_ZK101);
    EXPECT_EQ(zk101->LoadImageFile(file("seg.hex", ":020000021000EC\n")), -1);
    EXPECT_EQ(zk101->LoadImageFile(file("plain.hex", ":0100000011EE\n:00000001FF\n")), 1);
    EXPECT_EQ(programOf(*zk101)[0], 0x11);
}

// A program area above the 256 KiB window takes full addresses: the top of the image lands at
// the top, and a record beyond the area is refused, never wrapped onto the start.
TEST_F(C51Load, HexAboveTheAddressWindowLoadsInPlace)
{
    constexpr int kRom = 0x50000;
    auto zk101 = chip(ChipClassId::Chip_ZK101, kRom, 0, 0);
    const std::string top = ":020000040004F6\n:02FFFE00A55AAA\n";
    EXPECT_EQ(zk101->LoadImageFile(file("top.hex", ":0100000011EE\n" + top + ":00000001FF\n")), 1);
    const auto p = programOf(*zk101);
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[0x4FFFE], 0xA5);
    EXPECT_EQ(p[0x4FFFF], 0x5A);
    EXPECT_EQ(p[0xFFFE], 0xFF);
    EXPECT_TRUE(host.boxes.empty());

    EXPECT_EQ(zk101->LoadImageFile(file("beyond.hex", top + ":020000040005F5\n:0100000011EE\n:00000001FF\n")), -1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, kHexRangeText);
    EXPECT_EQ(programOf(*zk101)[0], 0xFF);
}

TEST_F(C51Load, BinImagesUpToTheProgramSize)
{
    auto zk101 = chip(ChipClassId::Chip_ZK101, 16, 0, 0);

    EXPECT_EQ(zk101->LoadImageFile(file("exact.bin", std::string(16, '\x01'))), 1);
    EXPECT_EQ(bytesOf(programOf(*zk101)), std::vector<std::uint8_t>(16, 0x01));

    EXPECT_EQ(zk101->LoadImageFile(file("empty.Bin", "")), 1);
    EXPECT_EQ(bytesOf(programOf(*zk101)), std::vector<std::uint8_t>(16, 0xFF));

    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(zk101->LoadImageFile(file("long.bin", std::string(17, '\x01'))), -1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "bin文件大小超出范围！");
    EXPECT_EQ(host.boxes[0].caption, "错误！");
    EXPECT_EQ(bytesOf(programOf(*zk101)), std::vector<std::uint8_t>(16, 0xFF));
}

// Another extension, no extension, or a file that cannot be read: refused before anything
// changes, so a blank image is never taken for a loaded one.
TEST_F(C51Load, UnreadableOrUnknownFilesChangeNothing)
{
    auto zk103 = chip(ChipClassId::Chip_ZK103);
    fillArea(programOf(*zk103), 0x5A);
    host.fields[Field::Rom] = "0x1234";
    const std::vector<std::filesystem::path> refused = {
        file("image.txt", ":00000001FF\n"),
        file("noextension", ":00000001FF\n"),
        file("dir.hex/image", ":00000001FF\n"),
        folder.path() / "missing.hex",
    };
    for (const auto& path : refused) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(zk103->LoadImageFile(path), 0);
    }
    EXPECT_EQ(bytesOf(programOf(*zk103)), std::vector<std::uint8_t>(64, 0x5A));
    EXPECT_EQ(host.field(Field::Rom), "0x1234");
    EXPECT_EQ(host.chipDialogs.c51FillRuns, 0);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(C51Load, ZK103AsksForTheFillValueOnEveryLoad)
{
    auto zk103 = chip(ChipClassId::Chip_ZK103);
    host.chipDialogs.c51FillValue = 0xFF;
    EXPECT_EQ(zk103->LoadImageFile(file("a.hex", ":0100000011EE\n:00000001FF\n")), 1);
    host.chipDialogs.c51FillValue = 0x00;
    EXPECT_EQ(zk103->LoadImageFile(file("b.hex", ":0100000011EE\n:00000001FF\n")), 1);
    EXPECT_EQ(host.chipDialogs.c51FillRuns, 2);
    EXPECT_EQ(programOf(*zk103)[1], 0x00);
}

TEST_F(C51Load, TX3729RefusesAnImageInItsReservedRangeButKeepsIt)
{
    auto tx = chip(ChipClassId::Chip_TX3729, 8192, 4, 0);
    std::string image(8192, '\0');
    image[0] = '\x02';
    EXPECT_EQ(tx->LoadImageFile(file("ok.bin", image)), 1);
    EXPECT_TRUE(host.boxes.empty());

    image[0x1FF5] = '\x01';
    EXPECT_EQ(tx->LoadImageFile(file("bad.bin", image)), 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "0x1FF0~0x1FFF地址必须为空！");
    EXPECT_EQ(host.boxes[0].caption, "错误！");
    EXPECT_EQ(programOf(*tx)[0x1FF5], 0x01);
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 2) << "shown although refused";

    // A smaller program has no such range to occupy.
    auto small = chip(ChipClassId::Chip_TX3729, 16, 4, 0);
    EXPECT_EQ(small->LoadImageFile(file("small.bin", std::string(16, '\x07'))), 1);
}

} // namespace
} // namespace tarvix::test
