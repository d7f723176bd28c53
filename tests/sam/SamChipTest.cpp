// The SAM family: Intel HEX images whatever their extension, and the models' checksum bytes.
#include "chips/RecordResult.h"
#include "support/ChipAreas.h"
#include "support/ChipRows.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

constexpr std::string_view Sample = ":0400000002003012B8\r\n:020010005AA5EF\r\n:00000001FF\r\n";

std::unique_ptr<BaseChip> sam(FakeChipHost& host, int type, int rom = 64)
{
    return buildChip(host, {.family = 13, .type = type, .rom = rom, .model = "SAM"});
}

using SamLoad = ChipLoadTest;

TEST_F(SamLoad, AHexImageRefreshesEveryField)
{
    auto chip = sam(host, 4);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetStepMask(), 0xF8);
    EXPECT_EQ(chip->GetSteps(), 0x30);
    EXPECT_EQ(chip->LoadImageFile(folder.write("first.hex", ":0100000011EE\n:00000001FF\n")), 1);
    const auto firstCrc = host.field(Field::Crc);

    EXPECT_EQ(chip->LoadImageFile(folder.write("app.bin", Sample)), 1);
    const auto program = programOf(*chip);
    EXPECT_EQ(program[0], 0x02);
    EXPECT_EQ(program[0x11], 0xA5);
    EXPECT_EQ(program[4], 0xFF);
    EXPECT_EQ(host.field(Field::Rom), "0x3B09");
    EXPECT_EQ(host.field(Field::Crc), "0x7E3C");
    EXPECT_NE(host.field(Field::Crc), firstCrc) << "no field is left from the image before";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 2);
}

TEST_F(SamLoad, RefusedRecordsAndUnreadableFiles)
{
    const struct {
        const char* name;
        std::string text;
        std::string_view box;
    } cases[] = {
        {"past the program", ":0100000011EE\n:01004000AA15\n:00000001FF\n", kHexRangeText},
        {"no end record", ":0100000011EE\n", kInvalidHexText},
        {"not a HEX file", std::string("\x02\x00\x30", 3), kInvalidHexText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost fresh;
        auto chip = sam(fresh, 1);
        EXPECT_EQ(chip->LoadImageFile(folder.write("bad.hex", c.text)), -1);
        ASSERT_EQ(fresh.boxes.size(), 1u);
        EXPECT_EQ(fresh.boxes[0].text, c.box);
        EXPECT_EQ(fresh.rawLog, (std::vector<std::string>{"打开Hex文件失败：",
                                                          "打开Hex文件错误或Hex文件的长度超出了所选芯片的flash范围！"}));
        EXPECT_TRUE(fresh.fields.empty());
    }
    auto chip = sam(host, 1);
    fillArea(programOf(*chip), 0x5A);
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.hex"), 0);
    EXPECT_EQ(programOf(*chip)[0], 0x5A);
}

// A file many times the reader's buffer: a refused record far past its start is still seen.
TEST_F(SamLoad, AFileLargerThanTheReadBufferIsReadToItsEnd)
{
    std::string text;
    while (text.size() < 3 * 64 * 1024)
        text += ":0100000011EE\r\n";
    auto chip = sam(host, 1);
    EXPECT_EQ(chip->LoadImageFile(folder.write("big.hex", text + ":0100010022DC\r\n:00000001FF\r\n")), 1);
    EXPECT_EQ(programOf(*chip)[1], 0x22);
    FakeChipHost fresh;
    auto refusing = sam(fresh, 1);
    EXPECT_EQ(refusing->LoadImageFile(folder.write("past.hex", text + ":01004000AA15\r\n:00000001FF\r\n")), -1);
    ASSERT_EQ(fresh.boxes.size(), 1u);
    EXPECT_EQ(fresh.boxes[0].text, kHexRangeText);
}

TEST(SamChecksums, ModelsCountBytes61And63Differently)
{
    const struct {
        int type;
        unsigned zeroed; // sum of a zeroed 64-byte program
    } cases[] = {{4, 0x00}, {1, 0x80}, {2, 0xF8}, {3, 0xF8 + 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        FakeChipHost host;
        auto chip = sam(host, c.type);
        EXPECT_EQ(chip->GetRomChecksum(), c.zeroed);
        chip->BlankBuffers();
        EXPECT_EQ(chip->GetRomChecksum(), 64 * 0xFF);
    }
    FakeChipHost host;
    auto small = sam(host, 3, 62);
    EXPECT_EQ(small->GetRomChecksum(), 0xFF) << "byte 63 lies past a 62-byte program";
}

} // namespace
} // namespace tarvix::test
