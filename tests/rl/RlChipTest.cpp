// The RL family reads no image: HEX files must be converted first, and nothing else loads.
#include "support/ChipAreas.h"
#include "support/ChipRows.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvix::test {
namespace {

TEST(RlChip, HexFilesAskForConversionAndNothingElseLoads)
{
    FakeChipHost host;
    FakeFolder folder;
    auto chip = buildChip(host, {.family = 18, .type = 1, .rom = 32, .model = "RL78"});
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetStepMask(), 0xBE);
    EXPECT_EQ(chip->GetSteps(), 0x36);
    fillArea(programOf(*chip), 0x5A);
    host.fields[IChipHost::Field::Rom] = "0x1234";

    EXPECT_EQ(chip->LoadImageFile(folder.path() / "app.HEX"), -3);
    EXPECT_EQ(host.log, std::vector<std::string>{"请先转码！"});
    EXPECT_EQ(std::vector(programOf(*chip).begin(), programOf(*chip).end()), std::vector<std::uint8_t>(32, 0xFF));
    EXPECT_EQ(host.field(IChipHost::Field::Rom), "");
    EXPECT_TRUE(host.boxes.empty()) << "the main dialog shows the box";

    fillArea(programOf(*chip), 0x5A);
    for (const char* name : {"app.bin", "app.txt", "app"})
        EXPECT_EQ(chip->LoadImageFile(folder.write(name, "\x01\x02")), 0) << name;
    EXPECT_EQ(std::vector(programOf(*chip).begin(), programOf(*chip).end()), std::vector<std::uint8_t>(32, 0x5A));
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 0);
}

} // namespace
} // namespace tarvix::test
