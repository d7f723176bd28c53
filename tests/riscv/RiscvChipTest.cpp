// The RISC-V family: HEX images relative to the flash window at 0x20008000, and raw images.
#include "chips/RecordResult.h"
#include "chips/families/riscv/RiscvChip.h"
#include "chips/families/riscv/RiscvHexReader.h"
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
                                                 "打开Hex文件错误或Hex文件的长度超出了所选芯片的容量！"};

constexpr std::string_view Upper2000 = ":020000042000DA\n";

std::unique_ptr<BaseChip> riscv(FakeChipHost& host, int type = 3, int option = 0)
{
    return buildChip(host, {.family = 32, .type = type, .rom = 64, .option = option, .model = "RV64"});
}

using RiscvLoad = ChipLoadTest;

TEST_F(RiscvLoad, TheSampleLoadsFromTheWindowStart)
{
    auto chip = riscv(host);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetStepMask(), 0xFE);
    EXPECT_EQ(chip->GetSteps(), 0x36);
    host.fields[Field::Total] = "old";

    EXPECT_EQ(chip->LoadImageFile(folder.write("app.HEX", std::string(Upper2000) + ":048000000102030472\n:00000001FF\n")), 1);

    std::vector<std::uint8_t> expected(64, 0xFF);
    expected[0] = 1, expected[1] = 2, expected[2] = 3, expected[3] = 4;
    EXPECT_EQ(bytesOf(programOf(*chip)), expected);
    EXPECT_EQ(host.field(Field::Rom), "0x3BCE");
    EXPECT_EQ(host.field(Field::Crc), "0xF0E7");
    EXPECT_EQ(host.field(Field::Total), "") << "the display was cleared first";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(RiscvLoad, RecordsUpToTheEndOfTheWindowAndTypeTwenty)
{
    auto chip = riscv(host);
    // Records without bytes, below the window and past it, write nothing and are no fault.
    EXPECT_EQ(chip->LoadImageFile(folder.write("end.hex", ":0000000000\n" + std::string(Upper2000)
                                                              + ":02803E00AABB\n:01800020CC\n:00FFFF0002\n:00000001FF\n")),
              1);
    EXPECT_EQ(programOf(*chip)[62], 0xAA);
    EXPECT_EQ(programOf(*chip)[63], 0xBB);
    EXPECT_EQ(programOf(*chip)[0], 0xCC);
}

// Each refusal: its box (none for another upper address), the two log lines, -1.
TEST_F(RiscvLoad, RefusedRecords)
{
    const struct {
        const char* name;
        std::string text;
        std::string_view box; // empty: no box
    } cases[] = {
        {"another upper address", ":020000040800F2\n:00000001FF\n", {}},
        {"below the window", std::string(Upper2000) + ":017FFF00AAD7\n:00000001FF\n", kHexUnsupportedText},
        {"no upper address", ":0100000011EE\n:00000001FF\n", kHexUnsupportedText},
        {"one byte past the window", std::string(Upper2000) + ":02803F00AABB\n:00000001FF\n", kHexRangeText},
        {"a segment base below the window", ":02000002F000\n:02FFFF00AABB\n:00000001FF\n", kHexUnsupportedText},
        {"shorter than its count", std::string(Upper2000) + ":048000000102\n:00000001FF\n", kInvalidHexText},
        {"no end record", std::string(Upper2000) + ":0180000011\n", kInvalidHexText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost fresh;
        auto chip = riscv(fresh);
        EXPECT_EQ(chip->LoadImageFile(folder.write("bad.hex", c.text)), -1);
        if (c.box.empty()) {
            EXPECT_TRUE(fresh.boxes.empty());
        } else {
            ASSERT_EQ(fresh.boxes.size(), 1u);
            EXPECT_EQ(fresh.boxes[0].text, c.box);
            EXPECT_EQ(fresh.boxes[0].caption, "错误！");
        }
        EXPECT_EQ(fresh.rawLog, HexFailedLines);
        EXPECT_EQ(fresh.fakeView(ChipArea::Program).attachCount, 0);
    }
}

// The base belongs to each file: a refused upper address does not move the next file.
TEST_F(RiscvLoad, EveryFileStartsFromBaseZero)
{
    RiscvHexReader reader({}, 0);
    EXPECT_EQ(reader.parseLine(":02000004FFFFFC"), RecordResult::RefusedSilently);

    auto chip = riscv(host);
    EXPECT_EQ(chip->LoadImageFile(folder.write("a.hex", ":02000004FFFFFC\n")), -1);
    EXPECT_EQ(chip->LoadImageFile(folder.write("b.hex", ":0100000011EE\n:00000001FF\n")), -1);
    EXPECT_EQ(host.boxes.back().text, kHexUnsupportedText);
}

TEST_F(RiscvLoad, BinImagesUpToTheProgramSize)
{
    auto chip = riscv(host);
    EXPECT_EQ(chip->LoadImageFile(folder.write("exact.bin", std::string(64, '\x11'))), 1);
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(64, 0x11));
    EXPECT_EQ(chip->LoadImageFile(folder.write("long.BIN", std::string(65, '\x22'))), -1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "bin文件大小超出范围！");
    EXPECT_EQ(host.boxes[0].caption, "错误！");
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(64, 0xFF));
}

// Refused before anything changes, so a blank image is never taken for a loaded one.
TEST_F(RiscvLoad, AnotherExtensionOrAnUnreadableFileChangesNothing)
{
    auto chip = riscv(host);
    fillArea(programOf(*chip), 0x5A);
    EXPECT_EQ(chip->LoadImageFile(folder.write("image.txt", ":00000001FF\n")), 0);
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.hex"), 0);
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(64, 0x5A));
    EXPECT_TRUE(host.fields.empty());
}

TEST(RiscvChip, ZK501BlanksItsOptionsAsWell)
{
    FakeChipHost host;
    auto generic = riscv(host, 3, 4);
    auto zk501 = riscv(host, 2, 4);
    generic->BlankBuffers();
    zk501->BlankBuffers();
    EXPECT_EQ(bytesOf(optionOf(*generic)), std::vector<std::uint8_t>(4, 0x00));
    EXPECT_EQ(bytesOf(optionOf(*zk501)), std::vector<std::uint8_t>(4, 0xFF));
    EXPECT_EQ(bytesOf(programOf(*zk501)), std::vector<std::uint8_t>(64, 0xFF));
    zk501->EditOptions();
    EXPECT_EQ(host.chipDialogs.optionListRuns + host.chipDialogs.optionBitRuns, 0);
}

} // namespace
} // namespace tarvix::test
