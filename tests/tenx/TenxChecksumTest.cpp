#include "TenxSupport.h"

#include "support/CaseNames.h"

#include <optional>
#include <string>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using Label = IChipHost::Label;

// ---- fixture images

// Program 01, 02, ..; option 10, 11, .. (byte 3 bit 5 clear: unprotected); data 01, 02, ..
void zk801Image(BaseChip& chip)
{
    fillCounting(programOf(chip), 1);
    fillCounting(optionOf(chip), 0x10);
    fillCounting(dataOf(chip), 1);
}

// Stored checksum 0x1C1D and check code 0x1E1F in option bytes 12..15.
void zk801Protected(BaseChip& chip)
{
    zk801Image(chip);
    optionOf(chip)[3] |= 0x20;
}

// Program 00, 01, .. FF, 00, ..; option 20, 21, ..; byte 3 bit 7 set: unprotected.
void zk804Open(BaseChip& chip)
{
    fillCounting(programOf(chip), 0);
    fillCounting(optionOf(chip), 0x20);
    optionOf(chip)[3] |= 0x80;
}

// Stored checksum 0x2A2B and check code 0x2C2D in option bytes 10..13.
void zk804Protected(BaseChip& chip)
{
    zk804Open(chip);
    optionOf(chip)[3] &= 0x7F;
}

// Program 00, 03, 06, ..; option 00, 01, .. (byte 3 bit 7 clear: unprotected).
void zk808Image(BaseChip& chip)
{
    fillCounting(programOf(chip), 0, 3);
    fillCounting(optionOf(chip), 0);
}

void zk808Blank(BaseChip& chip)
{
    zk808Image(chip);
    fillArea(optionOf(chip), 0xFF);
}

// Stored checksum 0x2C2D and check code 0x2E2F in option bytes 44..47.
void zk808Protected(BaseChip& chip)
{
    zk808Image(chip);
    optionOf(chip)[3] |= 0x80;
}

// Program 01 02 03 04, blank, option word 0x4012 (unprotected); option 30, 31, ..
void zk809Image(BaseChip& chip)
{
    fillArea(programOf(chip), 0xFF);
    putBytes(programOf(chip), 0, {1, 2, 3, 4});
    putBytes(programOf(chip).last(2), 0, {0x12, 0x40});
    fillCounting(optionOf(chip), 0x30);
}

void zk809ReservedUsed(BaseChip& chip)
{
    zk809Image(chip);
    programOf(chip).last(16)[0] = 0x00;
}

// PROTECT set; stored checksum 0xABCD and check code 0x1234 at n - 16 .. n - 13.
void zk809Protected(BaseChip& chip)
{
    zk809Image(chip);
    putBytes(programOf(chip).last(16), 0, {0xAB, 0xCD, 0x12, 0x34});
    programOf(chip).back() = 0xC0;
}

// Program 00, 01, .. with the option word 0xFFFF (unprotected); option 40, 41, ..
void zk807Image(BaseChip& chip)
{
    fillCounting(programOf(chip), 0);
    putBytes(programOf(chip).last(2), 0, {0xFF, 0xFF});
    fillCounting(optionOf(chip), 0x40);
}

// READ PROTECT clear; stored checksum 0x5678 at n - 8 and check code 0x9ABC at n - 10.
void zk807Protected(BaseChip& chip)
{
    zk807Image(chip);
    putBytes(programOf(chip).last(10), 0, {0x9A, 0xBC, 0x56, 0x78});
    programOf(chip).back() = 0x1F;
}

struct Case {
    const char* name;
    ChipClassId id;
    TenxRow row;
    void (*image)(BaseChip&);
    bool oldAlgorithm, readBack;
    // Field texts; "-" for a field the update does not write.
    const char *romText, *optionText, *dataText, *totalText, *crcText;
    bool protectedLabel;
    std::optional<bool> reserved;
};

constexpr auto N = std::nullopt;
constexpr TenxRow Small801{.rom = 16, .option = 8, .eeprom = 8};
constexpr TenxRow Wide804{.rom = 2048, .option = 16, .width = 16};
constexpr TenxRow Small808{.rom = 16, .option = 24, .width = 16};
constexpr TenxRow Small809{.rom = 32, .option = 8, .width = 16};
constexpr TenxRow Tail807{.rom = 1100, .option = 8};

// Texts checked against an independent computation of the sums and of the word CRC.
const Case Cases[] = {
    // ZK801 group: option bytes 12..15 count blank under the new algorithm; data in the CRC.
    {"ZK801 new", ChipClassId::Chip_ZK801, Small801, zk801Image, false, false,
     "0x0210", "0x04FE", "0x0024", "0x0732", "0xB584", false, N},
    {"ZK803L new", ChipClassId::Chip_ZK803L, Small801, zk801Image, false, false,
     "0x0210", "0x04FE", "0x0024", "0x0732", "0xB584", false, N},
    {"ZK801 old: common display, no CRC", ChipClassId::Chip_ZK801, Small801, zk801Image, true, false,
     "0x0210", "0x0178", "0x0024", "", "", false, N},
    {"ZK801 protected read-back new", ChipClassId::Chip_ZK801, Small801, zk801Protected, false, true,
     "", "", "", "0x1C1D", "0x1E1F", false, N},
    {"ZK801 protected read-back old", ChipClassId::Chip_ZK801L, Small801, zk801Protected, true, true,
     "", "", "", "0x1C1D", "0x1E1F", false, N},
    {"ZK801 unprotected read-back computes", ChipClassId::Chip_ZK802, Small801, zk801Image, false, true,
     "0x0210", "0x04FE", "0x0024", "0x0732", "0xB584", false, N},
    {"ZK801 protected but not read back", ChipClassId::Chip_ZK801, Small801, zk801Protected, false, false,
     "0x0210", "0x051E", "0x0024", "0x0752", "0xD512", false, N},
    // ZK804 group: the 16-byte option image; the protected checksum under the old algorithm.
    {"ZK804 new", ChipClassId::Chip_ZK804, Wide804, zk804Open, false, false,
     "0xF800", "0x0656", "", "0xFE56", "0xF54C", false, N},
    {"ZK804 old: protected checksum as total", ChipClassId::Chip_ZK804, Wide804, zk804Open, true, false,
     "0xF800", "0x0A7E", "", "0x6400", "", true, N},
    {"ZK804 protected read-back", ChipClassId::Chip_ZK804, Wide804, zk804Protected, true, true,
     "", "", "", "0x2A2B", "0x2C2D", false, N},
    {"ZK805 old: half the program", ChipClassId::Chip_ZK805, {.rom = 1500, .option = 16, .width = 16}, zk804Open,
     true, false, "0xBC44", "0x0C13", "", "0x579A", "", true, N},
    {"ZK806 old", ChipClassId::Chip_ZK806, Wide804, zk804Open, true, false,
     "0xF800", "0x08E4", "", "0x6400", "", true, N},
    {"ZK804 old: short areas", ChipClassId::Chip_ZK804, {.rom = 16, .option = 8, .width = 16}, zk804Open, true, false,
     "0x01F0", "0x03D0", "", "0x06A0", "", true, N},
    // ZK808 group.
    {"ZK811 new, blank options", ChipClassId::Chip_ZK811, Small808, zk808Blank, false, false,
     "0x05D0", "0x2BD4", "", "0x31A4", "0x0B26", false, N},
    {"ZK811 new", ChipClassId::Chip_ZK811, Small808, zk808Image, false, false,
     "0x05D0", "0x2DCD", "", "0x339D", "0x1CBB", false, N},
    {"ZK811 old: no CRC", ChipClassId::Chip_ZK811, Small808, zk808Image, true, false,
     "0x05D0", "0x0468", "", "", "", false, N},
    {"ZK810 old: keeps the common CRC", ChipClassId::Chip_ZK810, Small808, zk808Image, true, false,
     "0x05D0", "0x0468", "", "", "0x3826", false, N},
    {"ZK808 old: keeps the common CRC", ChipClassId::Chip_ZK808, Small808, zk808Image, true, false,
     "0x05D0", "0x0468", "", "", "0x3826", false, N},
    {"ZK808 protected read-back", ChipClassId::Chip_ZK808, Small808, zk808Protected, false, true,
     "", "", "", "0x2C2D", "0x2E2F", false, N},
    // ZK809: the reserved tail.
    {"ZK809 new", ChipClassId::Chip_ZK809, Small809, zk809Image, false, false,
     "0x3A61", "0x0378", "", "0x3DD9", "0x78F0", false, false},
    {"ZK809 new: reserved byte used", ChipClassId::Chip_ZK809, Small809, zk809ReservedUsed, false, false,
     "0x3A61", "0x0378", "", "0x3DD9", "0x78F0", false, true},
    {"ZK809 old: keeps the common CRC", ChipClassId::Chip_ZK809, Small809, zk809Image, true, false,
     "0x3A22", "0x0378", "", "", "0x48CA", false, false},
    {"ZK809 protected read-back", ChipClassId::Chip_ZK809, Small809, zk809Protected, false, true,
     "", "", "", "0xABCD", "0x1234", false, N},
    // ZK807 (its new-algorithm program checksum is this program's choice and not pinned here).
    {"ZK807 old", ChipClassId::Chip_ZK807, Tail807, zk807Image, true, false,
     "0x2B53", "0x0478", "", "0x9753", "", true, N},
    {"ZK807 protected read-back", ChipClassId::Chip_ZK807, Tail807, zk807Protected, false, true,
     "", "", "", "0x5678", "0x9ABC", false, N},
    // The family class keeps the common display.
    {"family class", ChipClassId::TENXChip, {.rom = 16, .option = 8}, zk801Image, false, false,
     "0x0210", "0x0178", "-", "-", "0x8C04", false, N},
};

class TenxChecksums : public ::testing::TestWithParam<Case> {};

TEST_P(TenxChecksums, FieldsLabelAndReservedFlag)
{
    const Case& c = GetParam();
    FakeChipHost host;
    auto chip = buildTenx(c.id, host, c.row);
    ASSERT_NE(chip, nullptr);
    c.image(*chip);
    host.useOldAlgorithm = c.oldAlgorithm;
    host.readBack = c.readBack;
    // Which areas the chip has, as the main dialog sets it on model selection.
    host.mode = chip->GetEepromSize() != 0 ? 2 : chip->GetOptionSize() != 0 ? 1 : 0;

    chip->UpdateChecksums(0);

    EXPECT_EQ(host.checksumFields(),
              (std::array<std::string, 5>{c.romText, c.optionText, c.dataText, c.totalText, c.crcText}));
    if (c.protectedLabel)
        EXPECT_EQ(host.labels, (std::map<Label, std::string>{{Label::Total, "保密后（旧）"}}));
    else
        EXPECT_TRUE(host.labels.empty());
    EXPECT_EQ(host.reservedAreaUsed, c.reserved);
}

INSTANTIATE_TEST_SUITE_P(Rules, TenxChecksums, ::testing::ValuesIn(Cases), CaseName());

// What the programmer link asks for follows the radios at the moment it asks; ZK809 writes
// the reserved flag as a side effect, with no display first.
TEST(TenxChecksumContext, ReadOnEveryCallWithoutADisplayFirst)
{
    FakeChipHost host;
    auto zk809 = buildTenx(ChipClassId::Chip_ZK809, host, Small809);
    zk809ReservedUsed(*zk809);
    EXPECT_EQ(zk809->GetRomChecksum(), 0x3A61);
    EXPECT_EQ(host.reservedAreaUsed, true);
    host.useOldAlgorithm = true;
    EXPECT_EQ(zk809->GetRomChecksum(), 0x3923);
    host.readBack = true;
    zk809Protected(*zk809);
    EXPECT_EQ(zk809->GetRomChecksum(), 0xABCD);
    EXPECT_EQ(host.reservedAreaUsed, true) << "stored values lie in the reserved tail";

    auto zk811 = buildTenx(ChipClassId::Chip_ZK811, host, Small808);
    zk808Blank(*zk811);
    host.readBack = false;
    host.useOldAlgorithm = false;
    EXPECT_EQ(zk811->GetOptionChecksum(), 0x2BD4);
    host.useOldAlgorithm = true;
    EXPECT_EQ(zk811->GetOptionChecksum(), 0x2FD0);
}

TEST(TenxChecksumContext, OptionChecksumEdgeCases)
{
    FakeChipHost host;
    auto zk804 = buildTenx(ChipClassId::Chip_ZK804, host, {.rom = 16, .option = 16, .width = 16});
    EXPECT_EQ(zk804->GetOptionChecksum(), 0x040C) << "32 zero bytes: 4 x 0xFF + 0x10";
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, {.rom = 16, .option = 8});
    fillArea(optionOf(*zk801), 0xFF);
    EXPECT_EQ(zk801->GetOptionChecksum(), 0x0FF0) << "16 blank bytes: as the plain sum";
    auto none = buildTenx(ChipClassId::Chip_ZK811, host, {.rom = 16, .option = 0, .width = 16});
    EXPECT_EQ(none->GetOptionChecksum(), 0) << "no option area";
}

// The CRC sent to the programmer: ZK807's masked tail (specified apart from its checksum), and
// ZK804's option image cut to its 16 bytes however large the option area.
TEST(TenxChecksumContext, ImageCrcsOfTheModels)
{
    FakeChipHost host;
    auto zk807 = buildTenx(ChipClassId::Chip_ZK807, host, Tail807);
    zk807Image(*zk807);
    EXPECT_EQ(zk807->GetImageCrc() & 0xFFFF, 0xD582u);

    auto zk804 = buildTenx(ChipClassId::Chip_ZK804, host, {.rom = 16, .option = 40, .width = 16});
    zk804Open(*zk804);
    EXPECT_EQ(zk804->GetImageCrc() & 0xFFFF, 0x15D1u);

    auto family = buildTenx(ChipClassId::TENXChip, host, {.rom = 16, .option = 8});
    zk801Image(*family);
    EXPECT_EQ(family->GetImageCrc() & 0xFFFF, 0x1BF0u) << "program then option area";
}

TEST(TenxChecksumContext, ProtectedChecksumOnlyForItsModels)
{
    FakeChipHost host;
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, Small801);
    zk801Image(*zk801);
    EXPECT_EQ(static_cast<TENXChip&>(*zk801).GetProtectedChecksum(), 0);
    host.useOldAlgorithm = true;
    zk801->ShowRomChecksum(0);
    EXPECT_TRUE(host.labels.empty());
    EXPECT_EQ(host.field(Field::Total), std::nullopt);
}

} // namespace
} // namespace tarvix::test
