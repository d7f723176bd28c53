#include "HtSupport.h"

#include "chips/families/ht/HtChecksums.h"
#include "support/CaseNames.h"
#include "support/FakeFolder.h"

#include <map>
#include <string>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using Fields = std::array<std::string, 5>;

// The option bytes a load leaves set at or above byte 32, or in the odd bytes 41..51.
std::map<int, std::uint8_t> packedBytes(BaseChip& chip)
{
    std::map<int, std::uint8_t> bytes;
    const auto option = chip.GetOptionBuffer();
    for (int i = 32; i < 64; ++i)
        if (option[static_cast<std::size_t>(i)] != 0) bytes[i] = option[static_cast<std::size_t>(i)];
    return bytes;
}

struct Case {
    const char* name;
    ChipClassId id;
    HtRow row;
    OtpImage image;
    Fields fields;
    std::map<int, std::uint8_t> packed;
};

OtpImage zk404Image()
{
    OtpImage image = richImage();
    image.program = counting(0x1002, 0x30, 3);
    image.program[0x1001] = 0xFF; // counted as 0xEA
    return image;
}

OtpImage zk405Image()
{
    OtpImage image = richImage();
    Bytes data = counting(64, 0);
    for (auto& b : data)
        b ^= 0xC0;
    image.after = dataBlock(0x65, 0x40, data);
    return image;
}

// Texts and packed bytes checked against an independent computation of the sums and CRCs.
const Case Cases[] = {
    {"family", ChipClassId::HTChip, {}, richImage(), {"0x0468", "0x0FF0", "", "0x1458", "0xEAC3"}, {}},
    {"ZK401", ChipClassId::Chip_ZK401, {}, richImage(), {"0x0468", "0x0F0F", "", "0x1377", "0x9D25"},
     {{41, 0x08}, {43, 0x13}, {45, 0x1D}, {47, 0x39}, {49, 0x34}, {51, 0x25}}},
    {"ZK402", ChipClassId::Chip_ZK402, {}, richImage(), {"0x0468", "0x0EDC", "", "0x1344", "0x8AC0"}, {}},
    {"ZK403", ChipClassId::Chip_ZK403, {}, richImage(), {"0x0468", "0x0FF0", "", "0x1458", "0x1BA2"},
     {{41, 0x08}, {43, 0x14}, {45, 0x16}, {47, 0x01}, {49, 0x2E}, {51, 0x22}}},
    {"ZK404", ChipClassId::Chip_ZK404, {.rom = 4096}, zk404Image(), {"0xF91A", "0x04F0", "", "0xFE0A", "0x9791"},
     {{32, 0x0A}, {34, 0xFE}, {36, 0x91}, {38, 0x97}}},
    {"ZK405", ChipClassId::Chip_ZK405, {.eeprom = 64, .type = 19}, zk405Image(),
     {"0x0468", "0x0FF0", "0x37E0", "0x4C38", "0x3F83"},
     {{41, 0x0D}, {43, 0x0C}, {45, 0x0E}, {47, 0x03}, {49, 0x3E}, {51, 0x03}}},
    {"ZK406", ChipClassId::Chip_ZK406, {}, richImage(), {"0x0468", "0x0FF0", "", "0x1458", "0x1BA2"},
     {{44, 0x58}, {45, 0x04}, {46, 0xA2}, {47, 0x0B}, {50, 0x11}}},
    {"ZK407", ChipClassId::Chip_ZK407, {}, richImage(), {"0x0468", "0x0000", "", "0x0468", "0xD51D"}, {}},
    {"ZK408", ChipClassId::Chip_ZK408, {}, richImage(), {"0x0468", "0x05B0", "", "0x0A18", "0x6C1B"},
     {{52, 0x18}, {54, 0x0A}, {56, 0x1B}, {58, 0x6C}}},
};

class HtChecksums : public ::testing::TestWithParam<Case> {
protected:
    FakeChipHost host;
    FakeFolder folder;
};

// A load refreshes the fields and packs the total and the CRC into the option bytes; the CRC
// the programmer is sent is the one shown.
TEST_P(HtChecksums, LoadShowsAndPacks)
{
    const Case& c = GetParam();
    auto chip = buildHt(c.id, host, c.row);
    ASSERT_NE(chip, nullptr);
    const int result = chip->LoadImageFile(folder.write("image.otp", c.image.bytes()));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host.checksumFields(), c.fields);
    EXPECT_EQ(packedBytes(*chip), c.packed);
    EXPECT_EQ(ChecksumText(static_cast<std::uint16_t>(chip->GetRomCrc(0))), c.fields[4]);

    // Read back protected: the packed words are shown, and only they.
    host.readBack = true;
    chip->GetOptionBuffer()[0] |= 0x01;
    chip->UpdateChecksums(1);
    const bool packs = !c.packed.empty();
    EXPECT_EQ(host.checksumFields(),
              (Fields{"", "", "", packs ? c.fields[3] : "0x0000", packs ? c.fields[4] : "0x0000"}));
    EXPECT_EQ(packedBytes(*chip), c.packed) << "a read-back is not packed";
}

// The option page shows the option bytes high byte first, the packed ones included: after a
// load (ZK406 attaches before it packs), and after a change of the program packs new words.
TEST_P(HtChecksums, OptionPageShowsThePackedBytes)
{
    const Case& c = GetParam();
    auto chip = buildHt(c.id, host, c.row);
    ASSERT_NE(chip, nullptr);
    OtpImage image = c.image;
    image.option[0] &= 0xFD; // ZK406 sets its SCOM bit, which changes the packed words
    ASSERT_EQ(chip->LoadImageFile(folder.write("image.otp", image.bytes())), 1);
    FakeAreaView& page = host.fakeView(ChipArea::Option);
    const auto chipBytesSwapped = [&chip] {
        Bytes bytes = bytesOf(chip->GetOptionBuffer().first(static_cast<std::size_t>(chip->GetOptionByteSize())));
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
        return bytes;
    };
    EXPECT_EQ(page.data.data(), chip->GetSwappedOptionBuffer().data());
    EXPECT_EQ(page.shown(), chipBytesSwapped());

    page.refreshCount = 0;
    chip->GetRomBuffer()[0] ^= 0x01;
    chip->UpdateChecksums(0);
    EXPECT_EQ(page.shown(), chipBytesSwapped());
    EXPECT_EQ(page.refreshCount, c.packed.empty() ? 0 : 1) << "the page is repainted when packing changed it";
}

INSTANTIATE_TEST_SUITE_P(Models, HtChecksums, ::testing::ValuesIn(Cases), CaseName());

TEST(HtStoredWords, PackingAndUnpackingGiveTheSameWords)
{
    using namespace ht;
    for (const ModelTraits* traits : {&ZK401Traits, &ZK403Traits, &ZK404Traits, &ZK405Traits, &ZK406Traits,
                                      &ZK408Traits}) {
        for (const StoredWords words : {StoredWords{0x0000, 0x0000}, StoredWords{0xFFFF, 0xFFFF},
                                        StoredWords{0x1234, 0xABCD}, StoredWords{0xC003, 0x3FFC}}) {
            Bytes option(64, 0x00);
            packStoredWords(*traits, option, words);
            const auto back = unpackStoredWords(*traits, {{}, option, option, {}, 0});
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->checksum, words.checksum);
            EXPECT_EQ(back->crc, words.crc);
        }
    }
    Bytes option(64, 0x00);
    packStoredWords(ZK402Traits, option, {0x1234, 0x5678});
    EXPECT_EQ(option, Bytes(64, 0x00));
    EXPECT_EQ(unpackStoredWords(ZK402Traits, {{}, option, option, {}, 0}), std::nullopt);
}

// Protection after a read-back: option byte 0 bit 0, or for type 19 bits 1..0 of byte 16.
TEST(HtReadBack, WhatCountsAsProtected)
{
    struct Case {
        const char* name;
        int type;
        std::uint8_t byte0, byte16;
        bool readBack, shown;
    };
    for (const Case c : {Case{"bit 0", 20, 0x01, 0x00, true, true}, Case{"type 19, byte 16", 19, 0x00, 0x01, true, true},
                         Case{"type 20, byte 16", 20, 0x00, 0x03, true, false},
                         Case{"not read back", 19, 0x01, 0x01, false, false}}) {
        SCOPED_TRACE(c.name);
        FakeChipHost host;
        auto zk405 = buildHt(ChipClassId::Chip_ZK405, host, {.eeprom = 64, .type = c.type});
        zk405->GetOptionBuffer()[0] = c.byte0;
        zk405->GetOptionBuffer()[16] = c.byte16;
        host.readBack = c.readBack;
        zk405->UpdateChecksums(1);
        EXPECT_EQ(host.field(Field::Rom) == "", c.shown);
        EXPECT_EQ(zk405->GetOptionBuffer()[41] != 0, !c.readBack) << "packed only outside a read-back";
    }
}

// The words shown for a protected chip belong to the chip: a new chip shows 0x0000 until it
// unpacks its own, whatever another chip unpacked before.
TEST(HtReadBack, StoredWordsAreTheChipsOwn)
{
    FakeChipHost host;
    host.readBack = true;
    auto zk404 = buildHt(ChipClassId::Chip_ZK404, host, {.rom = 4096});
    ht::packStoredWords(ht::ZK404Traits, zk404->GetOptionBuffer(), {0x1234, 0x5678});
    zk404->GetOptionBuffer()[0] = 0x01;
    zk404->UpdateChecksums(1);
    EXPECT_EQ(host.checksumFields(), (Fields{"", "", "", "0x1234", "0x5678"}));

    auto family = buildHt(ChipClassId::HTChip, host);
    family->GetOptionBuffer()[0] = 0x01;
    family->UpdateChecksums(1);
    EXPECT_EQ(host.checksumFields(), (Fields{"", "", "", "0x0000", "0x0000"}));
}

// ZK403 and the models on it report the packed checksum as their program checksum after a
// protected read-back; ZK404 counts program byte 0x1001 masked.
TEST(HtProgramChecksum, ModelRules)
{
    FakeChipHost host;
    auto zk403 = buildHt(ChipClassId::Chip_ZK403, host);
    fillArea(programOf(*zk403), 0x01);
    ht::packStoredWords(ht::ZK403Traits, zk403->GetOptionBuffer(), {0xBEEF, 0x0000});
    EXPECT_EQ(zk403->GetRomChecksum(), 0x0010);
    zk403->GetOptionBuffer()[0] = 0x01;
    EXPECT_EQ(zk403->GetRomChecksum(), 0x0010) << "not read back";
    host.readBack = true;
    EXPECT_EQ(zk403->GetRomChecksum(), 0xBEEF);

    auto zk404 = buildHt(ChipClassId::Chip_ZK404, host, {.rom = 4096});
    programOf(*zk404)[0x1001] = 0xFF;
    EXPECT_EQ(zk404->GetRomChecksum(), 0x00EA);
}

// Rows smaller than the fixed positions the rules use: the areas are allocated large enough,
// the sums stay within the row's areas, and nothing reaches past a buffer.
TEST(HtSmallRows, RulesStayInsideTheBuffers)
{
    FakeChipHost host;
    auto zk405 = buildHt(ChipClassId::Chip_ZK405, host, {.rom = 4, .option = 0, .eeprom = 0});
    EXPECT_FALSE(host.log.empty()) << "the row is smaller than the model needs";
    EXPECT_GE(zk405->GetOptionBuffer().size(), 64u);
    EXPECT_EQ(zk405->GetOptionChecksum(), 0);
    zk405->UpdateChecksums(0);
    EXPECT_EQ(host.field(Field::Option), "0x0000");

    auto zk404 = buildHt(ChipClassId::Chip_ZK404, host, {.rom = 16, .option = 4});
    fillArea(programOf(*zk404), 0x11);
    EXPECT_EQ(zk404->GetRomChecksum(), 0x0220) << "byte 0x1001 lies outside this program";
    zk404->UpdateChecksums(0);
    EXPECT_EQ(zk404->GetOptionBuffer()[34], 0x02) << "packed into the allocation past the small area";
}

// The family's program checksum display, which its own refresh does not use.
TEST(HtProgramChecksum, ShowRomChecksumTotalIsNotReduced)
{
    FakeChipHost host;
    auto chip = buildHt(ChipClassId::HTChip, host, {.rom = 128});
    fillArea(programOf(*chip), 0xFF);
    optionOf(*chip)[0] = 0x00;
    optionOf(*chip)[1] = 0x01;
    chip->ShowRomChecksum(0);
    EXPECT_EQ(host.field(Field::Rom), "0xFF00");
    EXPECT_EQ(host.field(Field::Total), "0xFF01");
    optionOf(*chip)[2] = 0xFF;
    chip->ShowRomChecksum(0);
    EXPECT_EQ(host.field(Field::Total), "0x10000");
    host.fields.clear();
    chip->ShowRomChecksum(1);
    EXPECT_EQ(host.checksumFields(), (Fields{"-", "-", "-", "0xFF00", "-"}));
}

} // namespace
} // namespace tarvix::test
