// The IR family: raw ".iBin" images, the 4910's scrambled images and the read-back sums.
#include "chips/ChainedXor.h"
#include "support/ChipAreas.h"
#include "support/ChipRows.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

std::unique_ptr<BaseChip> ir(FakeChipHost& host, int type, int rom = 1024)
{
    return buildChip(host, {.family = 17, .type = type, .rom = rom, .model = "IR4910"});
}

std::string textOf(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

using IrLoad = ChipLoadTest;

TEST_F(IrLoad, ImagesUpTo1024Bytes)
{
    auto chip = ir(host, 3);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetStepMask(), 0x30);
    EXPECT_EQ(chip->GetSteps(), 0x30);
    EXPECT_EQ(chip->LoadImageFile(folder.write("full.iBin", std::string(1024, '\x01'))), 1);
    EXPECT_EQ(host.field(Field::Rom), "0x0400");
    EXPECT_EQ(host.field(Field::Crc), "0x84D1");
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);

    EXPECT_EQ(chip->LoadImageFile(folder.write("short.IBIN", "\x02\x03")), 1);
    EXPECT_EQ(programOf(*chip)[1], 0x03);
    EXPECT_EQ(programOf(*chip)[2], 0x00) << "blanked first";

    EXPECT_EQ(chip->LoadImageFile(folder.write("long.ibin", std::string(1025, '\x01'))), -1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "bin文件大小超出范围！");
    EXPECT_EQ(host.boxes[0].caption, "错误！");
}

// A program area under 1024 bytes takes no more than it holds.
TEST_F(IrLoad, AnImageLongerThanTheProgramIsRefused)
{
    auto chip = ir(host, 3, 512);
    EXPECT_EQ(chip->LoadImageFile(folder.write("a.ibin", std::string(513, '\x01'))), -1);
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(512, 0x00));
    EXPECT_EQ(chip->LoadImageFile(folder.write("b.ibin", std::string(512, '\x01'))), 1);
}

TEST_F(IrLoad, AnUnreadableFileChangesNothing)
{
    auto chip = ir(host, 1);
    fillArea(programOf(*chip), 0x5A);
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.ibin"), 0);
    EXPECT_EQ(chip->LoadImageFile(folder.path()), 0) << "a folder";
    EXPECT_EQ(bytesOf(programOf(*chip)), std::vector<std::uint8_t>(1024, 0x5A));
    EXPECT_TRUE(host.fields.empty());
}

TEST_F(IrLoad, The4910UnscramblesItsFirst510Bytes)
{
    std::vector<std::uint8_t> plain(600);
    std::iota(plain.begin(), plain.end(), std::uint8_t{7});
    std::vector<std::uint8_t> stored(plain.size());
    chainXor(plain, stored);
    EXPECT_EQ(stored[0], plain[0] ^ 0x5A);

    auto chip = ir(host, 1);
    EXPECT_EQ(chip->LoadImageFile(folder.write("app.ibin", textOf(stored))), 1);
    const auto program = programOf(*chip);
    EXPECT_TRUE(std::equal(program.begin(), program.begin() + 510, plain.begin()));
    EXPECT_TRUE(std::all_of(program.begin() + 510, program.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(host.field(Field::Rom), ChecksumText(static_cast<std::uint16_t>(
                                          std::accumulate(plain.begin(), plain.begin() + 510, 0u))));

    // The blank bytes past a short file take part in the chain.
    EXPECT_EQ(chip->LoadImageFile(folder.write("short.ibin", textOf({stored.begin(), stored.begin() + 100}))), 1);
    EXPECT_TRUE(std::equal(program.begin(), program.begin() + 100, plain.begin()));
    EXPECT_EQ(program[100], stored[99]);
    EXPECT_TRUE(std::all_of(program.begin() + 101, program.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(IrChecksums, ReadBackRulesOfTheModels)
{
    FakeChipHost host;
    auto generic = ir(host, 3);
    auto ir4910 = ir(host, 1);
    auto ir4911 = ir(host, 2);
    for (BaseChip* chip : {generic.get(), ir4910.get(), ir4911.get()})
        fillArea(programOf(*chip), 0x01);
    programOf(*ir4911)[0x303] = 0x0F;
    programOf(*ir4911)[0x304] = 0xF0;
    EXPECT_EQ(generic->GetRomChecksum(), 0x400);
    EXPECT_EQ(ir4910->GetRomChecksum(), 0x400);
    EXPECT_EQ(ir4911->GetRomChecksum(), 0x3FE + 0xFF);

    host.readBack = true;
    EXPECT_EQ(generic->GetRomChecksum(), 0x400);
    EXPECT_EQ(ir4910->GetRomChecksum(), 0x400 - 4) << "bytes 0xF9, 0x1F9, 0x2F9 and 0x3F9 left out";
    EXPECT_EQ(ir4911->GetRomChecksum(), 0x3FE + 0xFF) << "0x0F and 0xF0 count as 0xFF";
    programOf(*ir4911)[0x304] = 0x0F;
    EXPECT_EQ(ir4911->GetRomChecksum(), 0x3FE);

    // A smaller program has none of those bytes.
    auto small4910 = ir(host, 1, 0x100);
    auto small4911 = ir(host, 2, 0x300);
    fillArea(programOf(*small4910), 0x01);
    fillArea(programOf(*small4911), 0x01);
    EXPECT_EQ(small4910->GetRomChecksum(), 0x100 - 1);
    EXPECT_EQ(small4911->GetRomChecksum(), 0x300);
}

} // namespace
} // namespace tarvix::test
