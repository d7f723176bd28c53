// The CMS family: ".cmx" images, the protection bit and the checksum rules.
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

// A 16-word chip with 8 option words.
std::unique_ptr<BaseChip> cms(FakeChipHost& host, int width = 14, int option = 8)
{
    return buildChip(host, {.family = 15, .type = 1, .width = width, .rom = 16, .option = option, .model = "CMS69F"});
}

// The sample: option bytes 08 01 02 03 AA 05 BB 07 at 0xA0, program bytes 01..20 at 0x100.
std::string cmxSample(std::size_t size = 0x120)
{
    std::string bytes(0x120, '\0');
    const std::uint8_t option[] = {0x08, 0x01, 0x02, 0x03, 0xAA, 0x05, 0xBB, 0x07};
    for (std::size_t i = 0; i < std::size(option); ++i)
        bytes[0xA0 + i] = static_cast<char>(option[i]);
    for (int i = 0; i < 32; ++i)
        bytes[0x100 + static_cast<std::size_t>(i)] = static_cast<char>(i + 1);
    bytes.resize(size, '\x77');
    return bytes;
}

std::vector<std::uint8_t> erased(std::size_t bytes)
{
    std::vector<std::uint8_t> words;
    for (std::size_t i = 0; i < bytes; ++i)
        words.push_back(i % 2 == 0 ? 0xFF : 0x3F);
    return words;
}

using CmsLoad = ChipLoadTest;

TEST_F(CmsLoad, TheSampleLoadsItsProgramAndOptionBytes)
{
    auto chip = cms(host);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetStepMask(), 0x38);
    host.mode = 1;
    EXPECT_EQ(chip->LoadImageFile(folder.write("app.CMX", cmxSample(0x140))), 1);

    std::vector<std::uint8_t> program;
    for (int i = 1; i <= 32; ++i)
        program.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(bytesOf(programOf(*chip)), program);
    // Eight option words, but the format stores as many bytes: the rest stay erased.
    auto option = erased(16);
    std::copy_n(cmxSample().begin() + 0xA0, 8, option.begin());
    EXPECT_EQ(bytesOf(optionOf(*chip)), option);
    EXPECT_EQ(chip->GetSteps(), 0x30) << "byte 0 bit 3 set: not protected";
    EXPECT_EQ(host.field(Field::Rom), "0x0210");
    EXPECT_EQ(host.field(Field::Option), "0x0254");
    EXPECT_EQ(host.field(Field::Crc), "0x0464") << "program and option checksums together";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
}

TEST_F(CmsLoad, AFileShorterThanItsBlocksGivesMinusOne)
{
    for (const std::size_t size : {std::size_t{0x11F}, std::size_t{0xA4}, std::size_t{0}}) {
        SCOPED_TRACE(size);
        FakeChipHost fresh;
        auto chip = cms(fresh);
        fillArea(programOf(*chip), 0x5A);
        EXPECT_EQ(chip->LoadImageFile(folder.write("short.cmx", cmxSample(size))), -1);
        EXPECT_EQ(bytesOf(programOf(*chip)), erased(32)) << "blanked first";
        EXPECT_TRUE(fresh.fields.empty());
    }
}

TEST_F(CmsLoad, AnUnreadableFileChangesNothing)
{
    auto chip = cms(host);
    fillArea(programOf(*chip), 0x5A);
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.cmx"), 0);
    EXPECT_EQ(chip->LoadImageFile(folder.path()), 0) << "a folder";
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(32, 0x5A));
}

TEST(CmsChecksums, TheProtectionBitAndTheStoredChecksum)
{
    FakeChipHost host;
    auto chip = cms(host);
    chip->BlankBuffers();
    EXPECT_EQ(bytesOf(optionOf(*chip)), erased(16));
    fillArea(optionOf(*chip), 0x00);
    EXPECT_EQ(chip->GetOptionChecksum(), 0x23C);
    EXPECT_EQ(chip->GetSteps(), 0xB0) << "bit 3 clear: the lock step";
    optionOf(*chip)[0] = 0x08;
    EXPECT_EQ(chip->GetSteps(), 0x30);

    optionOf(*chip)[0] = 0x00;
    optionOf(*chip)[4] = 0x34;
    optionOf(*chip)[6] = 0x12;
    const std::uint16_t sum = chip->GetRomChecksum();
    host.readBack = true;
    EXPECT_EQ(chip->GetRomChecksum(), 0x1234);
    chip->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0x1234");
    host.readBack = false;
    chip->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0x1234") << "the read-back display follows its argument";
    chip->UpdateChecksums(0);
    EXPECT_EQ(host.field(Field::Rom), ChecksumText(sum));
}

TEST(CmsChecksums, TheCrcFieldShowsTheSumUnreduced)
{
    FakeChipHost host;
    auto chip = cms(host);
    fillArea(programOf(*chip), 0xFF);
    fillArea(optionOf(*chip), 0xFF);
    chip->UpdateChecksums(0);
    // 32 x 0xFF + 0xFF x 8 = 0x1FE0 + 0x7F8.
    EXPECT_EQ(host.field(Field::Crc), "0x27D8");
    // Program checksum 0xFC03 (0x402 bytes: 0x400 x 0xFF + 0x03) and option checksum 0x04F8.
    auto wide = buildChip(host, {.family = 15, .type = 1, .width = 14, .rom = 0x201, .option = 8});
    fillArea(programOf(*wide), 0xFF);
    programOf(*wide)[0] = 0x00;
    programOf(*wide)[1] = 0x03;
    fillArea(optionOf(*wide), 0x00);
    putBytes(optionOf(*wide), 0, {0xFF, 0xFF, 0xBE});
    ASSERT_EQ(wide->GetRomChecksum(), 0xFC03);
    ASSERT_EQ(wide->GetOptionChecksum(), 0x04F8);
    wide->UpdateChecksums(0);
    EXPECT_EQ(host.field(Field::Crc), "0x100FB");
}

// Rules that read option bytes 0..7 of a smaller area count the missing ones as erased.
TEST(CmsChecksums, MissingOptionBytesCountAsErased)
{
    FakeChipHost host;
    auto chip = cms(host, 8, 2);
    fillArea(optionOf(*chip), 0x00);
    EXPECT_EQ(chip->GetOptionChecksum(), (0x00 + 0x00 + 0xFF + (0x3F | 0x3E) + 0xFF + 0x3F + 0xFF + 0x3F) & 0xFFFF);
    auto none = cms(host, 14, 0);
    host.readBack = true;
    EXPECT_EQ(none->GetSteps(), 0x30) << "no option byte 0: not protected";
    EXPECT_EQ(none->GetRomChecksum(), 0);
    // An 8-bit row: the program's words are blanked within its bytes.
    chip->BlankBuffers();
    EXPECT_EQ(bytesOf(programOf(*chip)), erased(16));
}

} // namespace
} // namespace tarvix::test
