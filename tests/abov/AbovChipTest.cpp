// The ABOV family: S-record images mapped at 0xE000 and the two option bytes.
#include "chips/RecordResult.h"
#include "chips/families/abov/AbovChip.h"
#include "chips/families/abov/AbovOptions.h"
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

const std::vector<std::string> HexFailedLines = {"打开Hex文件失败：",
                                                 "打开Hex文件错误或Hex文件的长度超出了所选芯片的flash范围！"};

std::unique_ptr<BaseChip> abov(FakeChipHost& host, int option = 2)
{
    return buildChip(host, {.family = 14, .type = 3, .rom = 64, .option = option, .model = "MC81F4204"});
}

using AbovLoad = ChipLoadTest;

TEST_F(AbovLoad, TheSampleLoadsAtTheWindowStart)
{
    auto chip = abov(host);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetRomBase(), 0xE000);
    EXPECT_EQ(chip->GetStepMask(), 0xFA);
    EXPECT_EQ(chip->GetSteps(), 0x32);
    fillArea(optionOf(*chip), 0x77);
    host.mode = 1;

    EXPECT_EQ(chip->LoadImageFile(std::string(TARVIX_FIXTURES) + "/abov_small.s19"), 1);

    std::vector<std::uint8_t> expected(64, 0xFF);
    for (int i = 0; i < 16; ++i)
        expected[i] = static_cast<std::uint8_t>(0x10 + i);
    expected[16] = 0x55;
    expected[17] = 0xAA;
    EXPECT_EQ(bytesOf(programOf(*chip)), expected);
    EXPECT_EQ(bytesOf(optionOf(*chip)), (std::vector<std::uint8_t>{0x00, 0x00}));
    EXPECT_EQ(host.field(Field::Rom), "0x3049");
    EXPECT_EQ(host.field(Field::Crc), "0x74CB");
    EXPECT_EQ(host.field(Field::Option), "0x0000");
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.rawLog.empty());
}

TEST_F(AbovLoad, OnlyS9EndsTheImage)
{
    auto chip = abov(host);
    const auto path = folder.write("other.mot", "S00600004844521B\nS2080000000102030405\nS30900000000AABBCCDD\n"
                                                "S5030001FB\nS70500000000FA\nS804000000FB\n"
                                                "S113E000000102030405060708090A0B0C0D0E0F94\nS9030000FC\n");
    EXPECT_EQ(chip->LoadImageFile(path), 1);
    EXPECT_EQ(programOf(*chip)[15], 0x0F);
    EXPECT_EQ(programOf(*chip)[16], 0xFF);
}

// A refused line: its box, the two log lines, -1; what earlier lines stored stays.
TEST_F(AbovLoad, RefusedLines)
{
    const struct {
        const char* name;
        std::string text;
        std::string_view box;
    } cases[] = {
        {"no S9", "S105E00011E9\n", kInvalidHexText},
        {"lower case", "S105E00011E9\ns9030000FC\n", kInvalidHexText},
        {"below the window", "S105E00011E9\nS1050000AABB95\nS9030000FC\n", kHexRangeText},
        {"past the program", "S105E00011E9\nS105E03FAABB56\nS9030000FC\n", kHexRangeText},
        {"shorter than its count", "S105E00011E9\nS107E000AABB\nS9030000FC\n", kInvalidHexText},
        {"a binary image", std::string("\x02\x00\x30\x12", 4), kInvalidHexText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost fresh;
        auto chip = abov(fresh);
        EXPECT_EQ(chip->LoadImageFile(folder.write("image.bin", c.text)), -1);
        ASSERT_EQ(fresh.boxes.size(), 1u);
        EXPECT_EQ(fresh.boxes[0].text, c.box);
        EXPECT_EQ(fresh.boxes[0].caption, "错误！");
        EXPECT_EQ(fresh.rawLog, HexFailedLines);
        EXPECT_TRUE(fresh.fields.empty());
        EXPECT_EQ(fresh.fakeView(ChipArea::Program).attachCount, 0);
        if (c.text[0] == 'S') {
            EXPECT_EQ(programOf(*chip)[0], 0x11) << "earlier lines stay";
        }
        EXPECT_EQ(programOf(*chip)[63], 0xFF) << "nothing written past the program";
    }
}

// A file many times the reader's buffer: records met late overwrite those met early.
TEST_F(AbovLoad, AFileLargerThanTheReadBufferLoadsToItsEnd)
{
    auto chip = abov(host);
    std::string text;
    while (text.size() < 3 * 64 * 1024)
        text += "S105E00011E9\r\nS105E03E22BA\r\n";
    text += "S105E00077A3\r\nS9030000FC\r\n";
    EXPECT_EQ(chip->LoadImageFile(folder.write("big.s19", text)), 1);
    EXPECT_EQ(programOf(*chip)[0], 0x77);
    EXPECT_EQ(programOf(*chip)[62], 0x22);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(AbovLoad, AFileThatCannotBeReadChangesNothing)
{
    auto chip = abov(host);
    chip->BlankBuffers();
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(64, 0x00));
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.hex"), 0);
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(64, 0x00));
    EXPECT_TRUE(host.fields.empty());
}

TEST(AbovOptionWords, ControlsOfTheTwoBytes)
{
    AbovOptions options("MC81F4204", 0x5E, 0xA9);
    EXPECT_EQ(options.title(), "MC81F4204  Option");
    const AbovControls c = options.controls();
    EXPECT_EQ(c.oscillation, 1);
    EXPECT_EQ(c.reset, 1);
    EXPECT_EQ(c.releaseTime, 0);
    EXPECT_TRUE(c.lock);
    EXPECT_FALSE(c.subActive);
    EXPECT_TRUE(c.disableOnp);
    EXPECT_EQ(options.wordsText(), "5E A9 ");

    options.stage({.oscillation = 6, .reset = 2, .releaseTime = 1, .lock = false, .subActive = true});
    EXPECT_EQ(options.byte0(), 0x5F) << "bits 7..1 of byte 0 stay";
    EXPECT_EQ(options.byte1(), 0x56);
}

TEST(AbovOptionWords, OscillationSevenHasNoEntryAndSurvivesAnEdit)
{
    AbovOptions options("ABOV", 0x00, 0x07);
    AbovControls c = options.controls();
    EXPECT_EQ(c.oscillation, -1);
    c.lock = true;
    options.stage(c);
    EXPECT_EQ(options.byte1(), 0x27);
}

class AbovEdit : public ::testing::Test {
protected:
    FakeChipHost host;
};

TEST_F(AbovEdit, OkWritesBytesZeroAndOneOnly)
{
    auto chip = abov(host, 4);
    fillArea(optionOf(*chip), 0x33);
    host.chipDialogs.abov = [](AbovOptions& options) {
        AbovControls c = options.controls();
        c.disableOnp = true;
        c.releaseTime = 0;
        options.stage(c);
        return true;
    };
    chip->EditOptions();
    EXPECT_EQ(host.chipDialogs.abovRuns, 1);
    EXPECT_EQ(bytesOf(optionOf(*chip)), (std::vector<std::uint8_t>{0x32, 0xB3, 0x33, 0x33}));
    EXPECT_EQ(host.field(Field::Option), "0x014B");
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
}

TEST_F(AbovEdit, CancelOrAnAreaUnderTwoBytesWritesNothing)
{
    host.chipDialogs.abov = [](AbovOptions& options) {
        options.stage({});
        return false;
    };
    auto two = abov(host, 2);
    fillArea(optionOf(*two), 0x33);
    two->EditOptions();
    EXPECT_EQ(bytesOf(optionOf(*two)), (std::vector<std::uint8_t>{0x33, 0x33}));

    host.chipDialogs.abov = [](AbovOptions&) { return true; };
    for (const int size : {0, 1}) {
        auto small = abov(host, size);
        small->EditOptions();
        EXPECT_EQ(bytesOf(optionOf(*small)), std::vector<std::uint8_t>(static_cast<std::size_t>(size), 0x00));
    }
    EXPECT_EQ(host.chipDialogs.abovRuns, 1);
    EXPECT_TRUE(host.fields.empty());
}

} // namespace
} // namespace tarvix::test
