#include "C51Support.h"

#include "support/CaseNames.h"

#include <optional>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

// Program 02 00 30 12 then blank; option byte 0 = 0x5A.
void tailImage(BaseChip& chip)
{
    auto p = programOf(chip);
    fillArea(p, 0xFF);
    p[0] = 0x02;
    p[1] = 0x00;
    p[2] = 0x30;
    p[3] = 0x12;
    fillArea(optionOf(chip), 0x00);
    optionOf(chip)[0] = 0x5A;
}

void blankWithReservedZero(BaseChip& chip)
{
    fillArea(programOf(chip), 0xFF);
    programOf(chip).last(8)[0] = 0x00;
}

// Check code 0x1234 and checksum 0x5678 in the tail; the last byte's bit 0 clear: protected.
void protectedTail(BaseChip& chip)
{
    tailImage(chip);
    auto tail = programOf(chip).last(8);
    tail[2] = 0x12;
    tail[3] = 0x34;
    tail[4] = 0x56;
    tail[5] = 0x78;
    tail[7] = 0xFE;
}

template <std::uint8_t High, std::uint8_t Low>
void storedChecksum(BaseChip& chip)
{
    tailImage(chip);
    programOf(chip).last(4)[0] = High;
    programOf(chip).last(4)[1] = Low;
}

void reservedByteUsed(BaseChip& chip)
{
    tailImage(chip);
    optionOf(chip)[0] = 0x00;
    programOf(chip).last(8)[0] = 0x11;
}

// Program 00..3E, last byte blank (unprotected); option byte 5 = 0x40; data 01..08.
void smallImage(BaseChip& chip)
{
    auto p = programOf(chip);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(i);
    p.back() = 0xFF;
    optionOf(chip)[5] = 0x40;
    auto d = dataOf(chip);
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = static_cast<std::uint8_t>(i + 1);
}

// ZK109 read back protected: stored checksum 0xABCD and check code 0x1234 in option bytes 28..31.
void zk109Protected(BaseChip& chip)
{
    smallImage(chip);
    programOf(chip).back() = 0xFE;
    auto o = optionOf(chip);
    o[28] = 0xAB;
    o[29] = 0xCD;
    o[30] = 0x12;
    o[31] = 0x34;
}

// Program 40..7F; option byte 0 = 0x0E (bit 1 set: unprotected), byte 3 = 0x20; data 01..08.
void zk114Image(BaseChip& chip)
{
    auto p = programOf(chip);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(0x40 + i);
    auto o = optionOf(chip);
    o[0] = 0x0E;
    o[3] = 0x20;
    auto d = dataOf(chip);
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = static_cast<std::uint8_t>(i + 1);
}

void zk114Protected(BaseChip& chip)
{
    zk114Image(chip);
    auto o = optionOf(chip);
    o[0] = 0x0C;
    o[12] = 0x11;
    o[13] = 0x22;
    o[14] = 0x33;
    o[15] = 0x44;
}

// Stored checksum 0xBEEF in bytes 28, 29; byte 31 bit 7 set: protected.
void zk104Protected(BaseChip& chip)
{
    auto o = optionOf(chip);
    o[28] = 0xBE;
    o[29] = 0xEF;
    o[30] = 0x05;
    o[31] = 0x80;
}

// Byte 20 bit 0 clear (protected), byte 27 = 0x80, stored checksum 0x1234 in bytes 30, 31.
void zk106Protected(BaseChip& chip)
{
    auto o = optionOf(chip);
    o[27] = 0x80;
    o[30] = 0x12;
    o[31] = 0x34;
}

void zk106Open(BaseChip& chip)
{
    zk106Protected(chip);
    optionOf(chip)[20] = 0x01;
}

void fourBytes(BaseChip& chip)
{
    auto p = programOf(chip);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(i + 1);
}

void untouched(BaseChip&) {}

struct Case {
    const char* name;
    ChipClassId id;
    int rom, option, eeprom;
    void (*image)(BaseChip&);
    bool oldAlgorithm, readBack, project;
    int mode;
    // Field texts; "-" for a field the update does not write.
    const char *romText, *optionText, *dataText, *totalText, *crcText;
    std::optional<bool> reserved;
};

constexpr auto N = std::nullopt;

// Texts checked against an independent computation of the sums and of the word CRC.
const Case Cases[] = {
    // Rule T, tail rule with A = 0x1FFC.
    {"T new", ChipClassId::Chip_ZK108, 8192, 32, 0, tailImage, false, false, false, 2,
     "0xDC48", "0x005A", "", "0xDC48", "0x1E2C", false},
    {"T old: no CRC", ChipClassId::Chip_ZK108, 8192, 32, 0, tailImage, true, false, false, 2,
     "0xDC48", "0x005A", "", "0xDC48", "", false},
    {"T new: reserved byte counts blank", ChipClassId::Chip_ZK108, 8192, 32, 0, blankWithReservedZero, false, false,
     false, 2, "0xE000", "0x0000", "", "0xE000", "0x6BD2", true},
    {"T old: reserved byte counts", ChipClassId::Chip_ZK108, 8192, 32, 0, blankWithReservedZero, true, false, false,
     2, "0xDF01", "0x0000", "", "0xDF01", "", true},
    {"T protected read-back new", ChipClassId::Chip_ZK108, 8192, 32, 0, protectedTail, false, true, false, 2,
     "", "", "", "0x5678", "0x1234", N},
    {"T protected read-back old", ChipClassId::Chip_ZK108, 8192, 32, 0, protectedTail, true, true, false, 2,
     "", "", "", "0x5678", "", N},
    {"T unprotected read-back computes", ChipClassId::Chip_AiP8F5008, 8192, 32, 0, tailImage, false, true, false, 2,
     "0xDC48", "0x005A", "", "0xDC48", "0x1E2C", false},
    {"T project: stored equals total", ChipClassId::Chip_ZK108, 8192, 32, 0, storedChecksum<0xDC, 0x48>, false,
     false, true, 2, "0xDC48", "0x005A", "", "0xDC48", "0x1E2C", false},
    {"T project: stored differs", ChipClassId::Chip_ZK108, 8192, 32, 0, storedChecksum<0xDC, 0x49>, false, false,
     true, 2, "0xDC48", "0x005A", "", "0xDC48", "0x1E2C", true},
    {"T project: nothing stored", ChipClassId::Chip_ZK108, 8192, 32, 0, tailImage, false, false, true, 2,
     "0xDC48", "0x005A", "", "0xDC48", "0x1E2C", false},
    {"T program shorter than the reserved area", ChipClassId::Chip_ZK108, 4, 0, 0, fourBytes, false, false, false,
     0, "0x000A", "", "", "0x000A", "0xE74F", false},
    {"T old address beyond a short program", ChipClassId::Chip_ZK108, 4, 0, 0, fourBytes, true, false, false, 0,
     "0x000A", "", "", "0x000A", "", false},
    // Rule F: the CRC under both algorithms.
    {"F old", ChipClassId::Chip_ZK119, 32768, 32, 0, reservedByteUsed, true, false, false, 2,
     "0x7B5A", "0x0000", "", "0x7B5A", "0x92CE", true},
    {"F new", ChipClassId::Chip_ZK119, 32768, 32, 0, reservedByteUsed, false, false, false, 2,
     "0x7C48", "0x0000", "", "0x7C48", "0x92CE", true},
    {"F protected read-back old", ChipClassId::Chip_ZK119, 32768, 32, 0, protectedTail, true, true, false, 2,
     "", "", "", "0x5678", "0x1234", N},
    {"fixed tail ignores the old algorithm", ChipClassId::Chip_ZK123, 16384, 16, 0, reservedByteUsed, true, false,
     false, 2, "0xBC48", "0x0000", "", "0xBC48", "0x5154", true},
    // Rule Z (ZK109): no option checksum; the common display under the old algorithm.
    {"Z new", ChipClassId::Chip_ZK109, 64, 32, 8, smallImage, false, false, false, 2,
     "0x08A0", "", "0x0024", "0x08C4", "0x46EF", N},
    {"Z old", ChipClassId::Chip_ZK109, 64, 32, 8, smallImage, true, false, false, 2,
     "0x08A0", "0x0040", "0x0024", "", "", N},
    {"Z protected read-back", ChipClassId::Chip_ZK109, 64, 32, 8, zk109Protected, true, true, false, 2,
     "", "", "", "0xABCD", "0x1234", N},
    // Rule Y (ZK114): option byte 0 alone, added to the total.
    {"Y new", ChipClassId::Chip_ZK114, 64, 16, 8, zk114Image, false, false, false, 2,
     "0x17E0", "0x000E", "0x0024", "0x1812", "0xECA9", N},
    {"Y old", ChipClassId::Chip_ZK114, 64, 16, 8, zk114Image, true, false, false, 2,
     "0x17E0", "0x002E", "0x0024", "", "", N},
    {"Y protected read-back", ChipClassId::Chip_ZK114, 64, 16, 8, zk114Protected, false, true, false, 2,
     "", "", "", "0x1122", "0x3344", N},
    // The common display with the family's own checksums.
    {"ZK104 protected read-back", ChipClassId::Chip_ZK104, 64, 32, 0, zk104Protected, false, true, false, 1,
     "0xBEEF", "0x0085", "-", "-", "0x4E51", N},
    {"ZK103 without option area", ChipClassId::Chip_ZK103, 64, 0, 0, untouched, false, false, false, 0,
     "0x0000", "0x01FE", "-", "-", "0x4E51", N},
    {"ZK106 protected read-back", ChipClassId::Chip_ZK106, 64, 32, 0, zk106Protected, false, true, false, 1,
     "0x1234", "0x0080", "-", "-", "0x4E51", N},
    {"ZK106 unprotected read-back", ChipClassId::Chip_ZK106, 64, 32, 0, zk106Open, false, true, false, 1,
     "0x0000", "0x0081", "-", "-", "0x4E51", N},
    {"family class", ChipClassId::C51Chip, 64, 0, 0, fourBytes, true, false, false, 0,
     "0x0820", "-", "-", "-", "0x7B42", N},
};

class C51Checksums : public ::testing::TestWithParam<Case> {};

TEST_P(C51Checksums, FieldsAndReservedFlag)
{
    const Case& c = GetParam();
    FakeChipHost host;
    auto chip = buildC51(c.id, host, c.rom, c.option, c.eeprom);
    ASSERT_NE(chip, nullptr);
    c.image(*chip);
    host.useOldAlgorithm = c.oldAlgorithm;
    host.readBack = c.readBack;
    host.project = c.project;
    host.mode = c.mode;

    chip->UpdateChecksums(0);

    EXPECT_EQ(host.checksumFields(),
              (std::array<std::string, 5>{c.romText, c.optionText, c.dataText, c.totalText, c.crcText}));
    EXPECT_EQ(host.reservedAreaUsed, c.reserved);
    EXPECT_TRUE(host.labels.empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, C51Checksums, ::testing::ValuesIn(Cases), CaseName());

// The checksum the programmer link asks for follows the radios at the moment it asks, and
// writes the reserved flag as a side effect; no display has to run first.
TEST(C51ChecksumContext, ReadOnEveryCallWithoutADisplayFirst)
{
    FakeChipHost host;
    auto chip = buildC51(ChipClassId::Chip_ZK108, host, 8192, 32, 0);
    blankWithReservedZero(*chip);

    EXPECT_EQ(chip->GetRomChecksum(), 0xE000);
    EXPECT_EQ(host.reservedAreaUsed, true);
    host.useOldAlgorithm = true;
    EXPECT_EQ(chip->GetRomChecksum(), 0xDF01);
    host.project = true;
    host.reservedAreaUsed.reset();
    chip->GetRomChecksum();
    EXPECT_EQ(host.reservedAreaUsed, std::nullopt) << "a loaded project leaves the flag to the display";

    host.readBack = true;
    protectedTail(*chip);
    EXPECT_EQ(chip->GetRomChecksum(), 0x5678);
}

TEST(C51ChecksumContext, ImageCrcSentToTheProgrammerFollowsTheRule)
{
    FakeChipHost host;
    auto tail = buildC51(ChipClassId::Chip_ZK108, host, 8192, 32, 0);
    blankWithReservedZero(*tail);
    EXPECT_EQ(tail->GetImageCrc() & 0xFFFF, 0x6BD2u);

    // A data size that is not a whole number of words: the spare bytes are zero.
    auto z = buildC51(ChipClassId::Chip_ZK109, host, 64, 32, 6);
    smallImage(*z);
    EXPECT_EQ(z->GetImageCrc() & 0xFFFF, 0x9970u);

    auto y = buildC51(ChipClassId::Chip_ZK114, host, 64, 16, 8);
    zk114Image(*y);
    EXPECT_EQ(y->GetImageCrc() & 0xFFFF, 0xECA9u);
}

TEST(C51ChecksumContext, OptionChecksumOfZK114FollowsTheAlgorithm)
{
    FakeChipHost host;
    auto chip = buildC51(ChipClassId::Chip_ZK114, host, 64, 16, 8);
    zk114Image(*chip);
    EXPECT_EQ(chip->GetOptionChecksum(), 0x0E);
    host.useOldAlgorithm = true;
    EXPECT_EQ(chip->GetOptionChecksum(), 0x2E);
}

} // namespace
} // namespace tarvix::test
