#include "chips/families/eeprom24/24C02Chip.h"

#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarvix {
namespace {

using test::FakeChipHost;
using test::FakeFolder;
using Field = IChipHost::Field;

class Eeprom24ChipTest : public ::testing::Test {
protected:
    Eeprom24ChipTest()
    {
        row.columns = {"24C16", "24C16", "100", "1", "8", "2048", "0", "0", "1", "0", "0"};
        chip = BaseChip::create<_24C02Chip>(row, host);
    }

    // A program image whose byte i is i modulo 251.
    static std::string image(std::size_t length)
    {
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(i % 251);
        return bytes;
    }

    void fillProgram(std::uint8_t value)
    {
        std::fill(chip->GetRomBuffer().begin(), chip->GetRomBuffer().end(), value);
    }

    bool programIs(std::uint8_t value) const
    {
        const auto program = chip->GetRomBuffer();
        return std::all_of(program.begin(), program.end(), [value](std::uint8_t b) { return b == value; });
    }

    TypeRow row;
    FakeChipHost host;
    FakeFolder folder;
    std::unique_ptr<BaseChip> chip;
};

TEST_F(Eeprom24ChipTest, ProgramsAndVerifiesOnlyAndHasNoOptions)
{
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetStepMask(), 0x30);
    EXPECT_EQ(chip->GetSteps(), 0x30);
    EXPECT_EQ(chip->GetRomBase(), 0);
    EXPECT_EQ(chip->GetRomByteSize(), 2048);
    chip->EditOptions();
    EXPECT_EQ(host.chipDialogs.optionListRuns + host.chipDialogs.optionBitRuns, 0);
}

TEST_F(Eeprom24ChipTest, BlanksTheProgramToZero)
{
    fillProgram(0xA5);
    chip->BlankBuffers();
    EXPECT_TRUE(programIs(0x00));
}

TEST_F(Eeprom24ChipTest, LoadsAFileOfExactlyTheProgramSize)
{
    host.fields[Field::Rom] = "0x1234";
    host.mergedChecksumText = "0x1234";
    const auto file = folder.write("eeprom.bin", image(2048));
    EXPECT_EQ(chip->LoadImageFile(file), 1);
    const auto program = chip->GetRomBuffer();
    EXPECT_EQ(std::string(program.begin(), program.end()), image(2048));
    // The pages show it; the checksums are emptied and not recomputed.
    EXPECT_EQ(host.fakeView(ChipArea::Program).shown(), std::vector<std::uint8_t>(program.begin(), program.end()));
    for (const auto field : {Field::Rom, Field::Option, Field::Total, Field::Crc, Field::Data})
        EXPECT_EQ(host.field(field), "");
    EXPECT_EQ(host.mergedChecksumText, "");
}

TEST_F(Eeprom24ChipTest, RefusesOtherLengthsAndUnreadableFilesWithoutTouchingTheProgram)
{
    const struct {
        std::filesystem::path path;
        int result;
    } cases[] = {
        {folder.write("short.bin", image(2047)), -1},
        {folder.write("long.bin", image(2049)), -1},
        {folder.write("empty.bin", ""), -1},
        {folder.path() / "missing.bin", 0},
        {folder.path(), 0}, // a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        fillProgram(0xEE);
        host.fakeView(ChipArea::Program).attachCount = 0;
        EXPECT_EQ(chip->LoadImageFile(c.path), c.result);
        EXPECT_TRUE(programIs(0xEE));
        EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 0);
    }
}

} // namespace
} // namespace tarvix
