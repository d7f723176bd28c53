#include "TenxSupport.h"

#include "chips/RecordResult.h"
#include "support/FakeFolder.h"

#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using Bytes = std::vector<std::uint8_t>;

constexpr TenxRow Rom1024{.rom = 1024, .option = 8, .eeprom = 0, .width = 14, .type = 1};

const std::vector<std::string> HexFailedLog = {"打开Hex文件失败：",
                                               "打开Hex文件错误或Hex文件的长度超出了所选芯片的容量！"};

class TenxLoad : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name, std::string_view bytes) { return folder.write(name, bytes); }
    std::filesystem::path binary(const std::string& name, const Bytes& bytes)
    {
        return file(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    static Bytes bytesOf(std::span<const std::uint8_t> area) { return {area.begin(), area.end()}; }

    FakeChipHost host;
    FakeFolder folder;
};

TEST_F(TenxLoad, HexFillsProgramAndOptionWordsAndRefreshes)
{
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, Rom1024);
    fillArea(programOf(*zk801), 0x55);
    const auto path = file("T1.HEX", ":1000100000112233445566778899AABBCCDDEEFFE8\r\n"
                                     ":10040000FF3FFF1F0000000000000000123456787C\r\n:00000001FF\r\n");

    EXPECT_EQ(zk801->LoadImageFile(path), 1);

    const auto p = programOf(*zk801);
    EXPECT_EQ(p[0x20], 0x00);
    EXPECT_EQ(p[0x2F], 0xFF);
    EXPECT_EQ(p[0], 0x00) << "blanked before reading";
    EXPECT_EQ(bytesOf(optionOf(*zk801)), (Bytes{0xFF, 0x3F, 0xFF, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(host.field(Field::Rom), "0x07F8") << "0x11 x (0 + 1 + .. + 15)";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.rawLog.empty());
}

// Refusals: the box, the two log lines, -1, and neither a refresh nor an attach.
TEST_F(TenxLoad, RefusedHexRecords)
{
    struct Case {
        const char* name;
        const char* text;
        std::string_view box;
    };
    const Case cases[] = {
        {"beyond the capacity", ":0100000011EE\n:02044000AABB55\n:00000001FF\n", kHexCapacityText},
        {"no end record", ":0100000011EE\n", kInvalidHexText},
        {"short record", ":0100000011EE\n:10000000AABB\n:00000001FF\n", kInvalidHexText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost h;
        auto zk801 = buildTenx(ChipClassId::Chip_ZK801, h, Rom1024);
        h.fields[Field::Rom] = "0x1234";
        EXPECT_EQ(zk801->LoadImageFile(file("bad.hex", c.text)), -1);
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(h.boxes[0].text, c.box);
        EXPECT_EQ(h.boxes[0].caption, "错误！");
        EXPECT_EQ(h.rawLog, HexFailedLog);
        EXPECT_EQ(programOf(*zk801)[0], 0x11) << "records read so far stay";
        EXPECT_EQ(h.field(Field::Rom), "") << "cleared and not refreshed";
        EXPECT_EQ(h.fakeView(ChipArea::Program).attachCount, 0);
    }
}

// Each file starts from base 0: a base set by a refused file does not move the next.
TEST_F(TenxLoad, ExtendedBaseDoesNotCarryIntoTheNextFile)
{
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, Rom1024);
    EXPECT_EQ(zk801->LoadImageFile(file("seg.hex", ":020000021000EC\n")), -1);
    EXPECT_EQ(zk801->LoadImageFile(file("plain.hex", ":0100000011EE\n:00000001FF\n")), 1);
    EXPECT_EQ(programOf(*zk801)[0], 0x11);
}

TEST_F(TenxLoad, BinaryImages)
{
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, {.rom = 16, .option = 8});
    fillArea(optionOf(*zk801), 0x55);

    EXPECT_EQ(zk801->LoadImageFile(binary("short.Bin", {0x01, 0x02, 0x03})), 1);
    EXPECT_EQ(bytesOf(programOf(*zk801).first(4)), (Bytes{0x01, 0x02, 0x03, 0x00}));
    EXPECT_EQ(optionOf(*zk801)[0], 0x00) << "blanked with the program";
    EXPECT_EQ(host.field(Field::Rom), "0x0006");

    EXPECT_EQ(zk801->LoadImageFile(binary("exact.bin", Bytes(32, 0x01))), 1);
    EXPECT_EQ(host.field(Field::Rom), "0x0020");
    EXPECT_TRUE(host.boxes.empty());

    host.fakeView(ChipArea::Program).attachCount = 0;
    EXPECT_EQ(zk801->LoadImageFile(binary("long.bin", Bytes(33, 0x01))), -1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "bin文件大小超出范围！");
    EXPECT_EQ(host.boxes[0].caption, "错误！");
    EXPECT_EQ(bytesOf(programOf(*zk801)), Bytes(32, 0x00)) << "left blank";
    EXPECT_EQ(host.field(Field::Rom), "");
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 0);
}

// Another extension, or a file that cannot be read, changes nothing.
TEST_F(TenxLoad, OtherFilesAreRefusedBeforeAnythingChanges)
{
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, Rom1024);
    fillArea(programOf(*zk801), 0x55);
    host.fields[Field::Rom] = "0x1234";
    EXPECT_EQ(zk801->LoadImageFile(file("a.txt", ":00000001FF\n")), 0);
    EXPECT_EQ(zk801->LoadImageFile(folder.path() / "missing.hex"), 0);
    EXPECT_EQ(zk801->LoadImageFile(file("hex", ":00000001FF\n")), 0) << "a name that is all extension";
    EXPECT_EQ(programOf(*zk801)[0], 0x55);
    EXPECT_EQ(host.field(Field::Rom), "0x1234");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(TenxLoad, BlankingPerModel)
{
    struct Case {
        ChipClassId id;
        std::uint8_t program, option, data;
    };
    for (const Case c : {Case{ChipClassId::TENXChip, 0x00, 0x00, 0x00}, Case{ChipClassId::Chip_ZK801, 0x00, 0x00, 0x00},
                         Case{ChipClassId::Chip_ZK811, 0x00, 0x00, 0x00}, Case{ChipClassId::Chip_ZK809, 0xFF, 0xFF, 0x55},
                         Case{ChipClassId::Chip_ZK807, 0xFF, 0x55, 0x55}}) {
        SCOPED_TRACE(std::string(ChipClassName(c.id)));
        auto chip = buildTenx(c.id, host, {.rom = 16, .option = 8, .eeprom = 8});
        fillArea(programOf(*chip), 0x55);
        fillArea(optionOf(*chip), 0x55);
        fillArea(dataOf(*chip), 0x55);
        chip->BlankBuffers();
        EXPECT_EQ(bytesOf(programOf(*chip)), Bytes(32, c.program));
        EXPECT_EQ(bytesOf(optionOf(*chip)), Bytes(16, c.option));
        EXPECT_EQ(bytesOf(dataOf(*chip)), Bytes(8, c.data));
    }
}

// ZK807 of type 11: bits 0 and 3 of program byte 8191 follow the third code after a load.
TEST_F(TenxLoad, ZK807TypeElevenFixesItsLastByte)
{
    struct Case {
        const char* name;
        int rom, type, third;
        std::uint8_t loaded, kept;
    };
    const Case cases[] = {
        {"third code 1 clears", 4096, 11, 1, 0xFF, 0xF6},
        {"other third codes set", 4096, 11, 0, 0x00, 0x09},
        {"third code 2 sets", 4096, 11, 2, 0x40, 0x49},
        {"type 10 keeps", 4096, 10, 1, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost h;
        h.useOldAlgorithm = true;
        auto zk807 = buildTenx(ChipClassId::Chip_ZK807, h, {.rom = c.rom, .option = 8, .type = c.type, .third = c.third});
        Bytes image(8192, 0x00);
        image.back() = c.loaded;
        EXPECT_EQ(zk807->LoadImageFile(binary("image.bin", image)), 1);
        EXPECT_EQ(programOf(*zk807).back(), c.kept);
        // Refreshed after the fix: the old-algorithm sum of a zero image is 4 x 0xFF + 0x1F + the last byte.
        EXPECT_EQ(h.field(Field::Rom), ChecksumText(static_cast<std::uint16_t>(4 * 0xFF + 0x1F + c.kept)));
        EXPECT_EQ(h.fakeView(ChipArea::Program).data[8190], c.kept) << "the page shows the fixed word, high byte first";
    }
}

TEST_F(TenxLoad, ZK807TypeElevenLeavesASmallerProgramAndARefusedLoadAlone)
{
    auto small = buildTenx(ChipClassId::Chip_ZK807, host, {.rom = 2048, .option = 8, .type = 11, .third = 1});
    EXPECT_EQ(small->LoadImageFile(file("empty.hex", ":00000001FF\n")), 1);
    EXPECT_EQ(bytesOf(programOf(*small)), Bytes(4096, 0xFF));

    auto zk807 = buildTenx(ChipClassId::Chip_ZK807, host, {.rom = 4096, .option = 8, .type = 11, .third = 1});
    EXPECT_EQ(zk807->LoadImageFile(file("cut.hex", ":0100000011EE\n")), -1);
    EXPECT_EQ(programOf(*zk807).back(), 0xFF);
}

} // namespace
} // namespace tarvix::test
