#include "HtSupport.h"

#include "support/FakeFolder.h"

#include <string>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

Bytes bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

class HtLoad : public ::testing::Test {
protected:
    int load(BaseChip& chip, const OtpImage& image, const std::string& name = "image.otp")
    {
        return chip.LoadImageFile(folder.write(name, image.bytes()));
    }

    FakeChipHost host;
    FakeFolder folder;
};

// The vendor sample: 16 program bytes, 16 option bytes, no data area.
TEST_F(HtLoad, SampleImageLoadsAndRefreshes)
{
    auto chip = buildHt(ChipClassId::HTChip, host);
    EXPECT_EQ(chip->LoadImageFile(std::filesystem::path(TARVIX_FIXTURES) / "ht1.otp"), 1);

    EXPECT_EQ(bytesOf(programOf(*chip)), (Bytes{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}));
    EXPECT_EQ(optionOf(*chip)[2], 0x20) << "option word 1, low byte";
    EXPECT_EQ(optionOf(*chip)[4], 0x30) << "option word 2, low byte";
    EXPECT_EQ(optionOf(*chip)[16], 0x00);
    EXPECT_EQ(host.checksumFields(), (std::array<std::string, 5>{"0x0024", "0x0240", "", "0x0264", "0xEB97"}));
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
    EXPECT_TRUE(host.boxes.empty());
}

// Every length is checked against the file and the areas before anything is copied.
TEST_F(HtLoad, ImagesThatDoNotFitAreRefusedWithBlankAreas)
{
    struct Case {
        const char* name;
        OtpImage image;
        std::size_t cut = 0; // bytes taken off the end of the file
    };
    const Bytes program = counting(16, 1);
    const Bytes option = counting(16, 0x40);
    const Case cases[] = {
        {"marker at byte 100", {100, program, std::nullopt, 0x10, option, {}}},
        {"program count one above the area", {0, counting(17, 1), std::nullopt, 0x10, option, {}}},
        {"program block cut short", {0, program, 20, 0x10, option, {}}},
        {"option header cut short", {0, program, std::nullopt, 0x10, {}, {}}, 1},
        {"option block cut short", {0, program, std::nullopt, 0x10, counting(8, 0x40), {}}},
        {"option count above the area", {0, program, std::nullopt, 0x50, counting(80, 0x40), {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost h;
        auto chip = buildHt(ChipClassId::HTChip, h);
        fillArea(programOf(*chip), 0x55);
        h.fields[Field::Rom] = "0x1234";
        std::string file = c.image.bytes();
        file.resize(file.size() - c.cut);
        EXPECT_EQ(chip->LoadImageFile(folder.write("bad.otp", file)), -1);
        EXPECT_EQ(bytesOf(programOf(*chip)), Bytes(16, 0x00)) << "blanked, nothing copied";
        EXPECT_EQ(bytesOf(optionOf(*chip)), Bytes(64, 0x00));
        EXPECT_EQ(h.field(Field::Rom), "") << "the last image's checksums go";
        EXPECT_EQ(h.fakeView(ChipArea::Program).attachCount, 0);
    }
}

TEST_F(HtLoad, MarkerSearchAndOptionCounts)
{
    auto chip = buildHt(ChipClassId::HTChip, host);
    EXPECT_EQ(load(*chip, {99, counting(16, 1), std::nullopt, 0x10, counting(16, 0x40), {}}), 1);
    EXPECT_EQ(programOf(*chip)[0], 1);

    EXPECT_EQ(load(*chip, {0, counting(16, 1), std::nullopt, 0x3F, counting(48, 0x40), {0xEE}}), 1);
    EXPECT_EQ(optionOf(*chip)[47], 0x6F) << "0x3F counts 48 bytes";
    EXPECT_EQ(optionOf(*chip)[48], 0x00);

    EXPECT_EQ(load(*chip, {0, counting(16, 1), std::nullopt, 0x0F, counting(16, 0x40), {}}), 1);
    EXPECT_EQ(optionOf(*chip)[0], 0x00) << "0x0F counts none";

    for (const std::string& bytes : {std::string(), std::string("\x65", 1), std::string(120, '\x11')}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(chip->LoadImageFile(folder.write("none.otp", bytes)), -1) << "no marker";
    }
}

// Chips with a data area read its block; a block that is missing, unmarked or too long gives
// -2 with the program and options loaded and the data left blank.
TEST_F(HtLoad, DataBlocks)
{
    struct Case {
        const char* name;
        int eeprom;
        Bytes after;
        int result;
        std::uint8_t firstData;
    };
    const Bytes data = counting(16, 0xA0);
    const Case cases[] = {
        {"marked block", 64, dataBlock(0x65, 0x10, data), 1, 0xA0},
        {"unmarked block", 64, dataBlock(0x66, 0x10, data), -2, 0xFF},
        {"no block", 64, {}, -2, 0xFF},
        {"header cut short", 64, {0x00, 0x65, 0x10}, -2, 0xFF},
        {"block cut short", 64, dataBlock(0x65, 0x20, data), -2, 0xFF},
        {"block longer than the area", 16, dataBlock(0x65, 0x20, counting(32, 0xA0)), -2, 0xFF},
        {"no data area: the rest is ignored", 0, {0x12, 0x34}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost h;
        auto chip = buildHt(ChipClassId::HTChip, h, {.eeprom = c.eeprom});
        EXPECT_EQ(chip->LoadImageFile(folder.write("d.otp", OtpImage{0, counting(16, 1), std::nullopt, 0x10,
                                                                     counting(16, 0x40), c.after}
                                                                 .bytes())),
                  c.result);
        EXPECT_EQ(programOf(*chip)[0], 1);
        EXPECT_EQ(optionOf(*chip)[0], 0x40);
        if (c.eeprom > 0) {
            EXPECT_EQ(dataOf(*chip)[0], c.firstData);
        }
        EXPECT_EQ(h.field(Field::Rom), "0x0088") << "refreshed";
        EXPECT_EQ(h.fakeView(ChipArea::Program).attachCount, 1);
    }
}

TEST_F(HtLoad, AnUnreadableFileChangesNothing)
{
    auto chip = buildHt(ChipClassId::HTChip, host);
    fillArea(programOf(*chip), 0x55);
    host.fields[Field::Rom] = "0x1234";
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.otp"), 0);
    EXPECT_EQ(chip->LoadImageFile(folder.path()), 0) << "a folder";
    EXPECT_EQ(programOf(*chip)[0], 0x55);
    EXPECT_EQ(host.field(Field::Rom), "0x1234");
}

// ZK404: program words 0xFE0..0xFFF must be empty, also for a load without its data block.
TEST_F(HtLoad, ZK404RefusesAnImageInItsLastWords)
{
    Bytes full(0x2000, 0x00);
    full[0x1FFF] = 0x01;
    auto zk404 = buildHt(ChipClassId::Chip_ZK404, host, {.rom = 4096});
    const OtpImage image{0, full, std::nullopt, 0x00, {}, {}};
    EXPECT_EQ(image.bytes().size(), 8207u);
    EXPECT_EQ(load(*zk404, image), 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "0xFE0~0xFFF地址必须为空！");
    EXPECT_EQ(host.boxes[0].caption, "错误！");
    EXPECT_EQ(programOf(*zk404)[0x1FFF], 0x01) << "the image stays in the buffers and the pages";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);

    FakeChipHost h;
    auto withData = buildHt(ChipClassId::Chip_ZK404, h, {.rom = 4096, .eeprom = 16});
    EXPECT_EQ(withData->LoadImageFile(folder.write("nodata.otp", image.bytes())), 0) << "a -2 load is tested too";
    EXPECT_EQ(h.boxes.size(), 1u);

    FakeChipHost r;
    auto refused = buildHt(ChipClassId::Chip_ZK404, r, {.rom = 4096});
    EXPECT_EQ(refused->LoadImageFile(folder.write("big.otp", OtpImage{0, Bytes(0x2002, 1), std::nullopt, 0, {}, {}}
                                                               .bytes())),
              -1);
    EXPECT_TRUE(r.boxes.empty());

    FakeChipHost e;
    auto empty = buildHt(ChipClassId::Chip_ZK404, e, {.rom = 4096});
    Bytes clear(0x1FC0, 0x11);
    EXPECT_EQ(empty->LoadImageFile(folder.write("ok.otp", OtpImage{0, clear, std::nullopt, 0, {}, {}}.bytes())), 1);
}

// ZK406 always switches its strong SCOM drive on and says so, also after a refused image.
TEST_F(HtLoad, ZK406SetsItsScomDrive)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        FakeChipHost h;
        auto zk406 = buildHt(ChipClassId::Chip_ZK406, h);
        const OtpImage image{refused ? 100u : 0u, counting(16, 1), std::nullopt, 0x10, Bytes(16, 0x00), {}};
        EXPECT_EQ(zk406->LoadImageFile(folder.write("scom.otp", image.bytes())), refused ? -1 : 1);
        EXPECT_EQ(optionOf(*zk406)[0], 0x02);
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(h.boxes[0].text, "已默认开启SCOM大驱动能力！");
        EXPECT_EQ(h.boxes[0].caption, "提示！");
        EXPECT_GE(h.fakeView(ChipArea::Option).attachCount, 1);
    }
    FakeChipHost h;
    auto zk406 = buildHt(ChipClassId::Chip_ZK406, h);
    EXPECT_EQ(zk406->LoadImageFile(folder.path() / "missing.otp"), 0);
    EXPECT_TRUE(h.boxes.empty()) << "a file it cannot read changes nothing";
}

TEST_F(HtLoad, ZK407DropsTheFilesOptions)
{
    auto zk407 = buildHt(ChipClassId::Chip_ZK407, host);
    EXPECT_EQ(load(*zk407, {0, counting(16, 1), std::nullopt, 0x20, counting(32, 0x40), {}}), 1);
    EXPECT_EQ(bytesOf(optionOf(*zk407)), Bytes(64, 0x00));
    EXPECT_EQ(host.field(Field::Option), "0x0000");
}

} // namespace
} // namespace tarvix::test
