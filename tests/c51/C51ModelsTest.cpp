#include "C51Support.h"

#include <vector>

namespace tarvix::test {
namespace {

constexpr int R = 0x10000;

struct Placement {
    ChipClassId id;
    std::uint16_t mask, steps;
    int fields;
    bool inProgram;
    int address, count;
};

// Steps and option placement of every class, built through the registry as the factory does.
const Placement Placements[] = {
    {ChipClassId::C51Chip, 0xFE, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_ZK101, 0x3E, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_ZK105, 0x3E, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_ZK107, 0x3E, 0x36, 4, true, 0x8F, 1},
    {ChipClassId::Chip_ZK116, 0x3E, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_ZK103, 0x3E, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_ZK104, 0x3E, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_TX3729, 0x3C, 0x34, 0, false, 0, 0},
    {ChipClassId::Chip_AiP8F3116, 0xFE, 0x36, 15, false, 0, 0},
    {ChipClassId::Chip_ZK106, 0xFE, 0x36, 3, false, 0, 0},
    {ChipClassId::Chip_ZK114, 0xFE, 0x36, 1, false, 0, 1},
    {ChipClassId::Chip_ZK102, 0xFE, 0x36, 2, true, 0x7FFF, 1},
    {ChipClassId::Chip_ZK110, 0xFE, 0x36, 2, true, 0x7FFF, 1},
    {ChipClassId::Chip_ZK112, 0xFE, 0x36, 5, true, 0x7FF0, 16},
    {ChipClassId::Chip_ZK108, 0xFE, 0x36, 3, true, R - 1, 1},
    {ChipClassId::Chip_AiP8F5008, 0xFE, 0x36, 5, true, R - 1, 1},
    {ChipClassId::Chip_ZK109, 0xFE, 0x36, 3, true, 0xFFFF, 1},
    {ChipClassId::Chip_ZK119, 0xFE, 0x36, 2, true, R - 1, 1},
    {ChipClassId::Chip_ZK111, 0xFE, 0x36, 3, true, R - 1, 1},
    {ChipClassId::Chip_AiP8F0011, 0xFE, 0x36, 5, true, R - 1, 1},
    {ChipClassId::Chip_AiP8F5016, 0xFE, 0x36, 5, true, R - 1, 1},
    {ChipClassId::Chip_ZK113, 0xFE, 0x36, 2, true, 0x3FFF, 1},
    {ChipClassId::Chip_ZK117, 0xFE, 0x36, 3, true, R - 1, 1},
    {ChipClassId::Chip_ZK115, 0xFE, 0x36, 0, false, 0, 0},
    {ChipClassId::Chip_ZK120, 0xFE, 0x36, 7, true, R - 1, 1},
    {ChipClassId::Chip_ZK118, 0xFE, 0x36, 7, true, 0x1FFF, 1},
    {ChipClassId::Chip_ZK122, 0xFE, 0x36, 5, true, 0xFFFF, 1},
    {ChipClassId::Chip_ZK123, 0xFE, 0x36, 2, true, R - 1, 1},
    {ChipClassId::Chip_ZK124, 0xFE, 0x36, 3, true, 0x3FFF, 1},
    {ChipClassId::Chip_ZK125, 0xFE, 0x36, 5, true, 0x7FFF, 1},
    {ChipClassId::Chip_ZK121, 0xFE, 0x36, 2, true, R - 1, 1},
};

TEST(C51Models, EveryClassIsRegisteredWithItsStepsAndOptionPlacement)
{
    FakeChipHost host;
    for (const Placement& p : Placements) {
        SCOPED_TRACE(std::string(ChipClassName(p.id)));
        auto chip = buildC51(p.id, host, R, 32, 16);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetStepMask(), p.mask);
        EXPECT_EQ(chip->GetSteps() & ~0x80, p.steps) << "the lock step follows the image";
        EXPECT_EQ(chip->GetOptionFieldCount(), p.fields);
        EXPECT_EQ(chip->GetOptionFields() != nullptr, p.fields > 0);
        EXPECT_EQ(chip->GetOptionsInRom(), p.inProgram);
        EXPECT_EQ(chip->GetOptionByteCount(), p.count);
        if (p.inProgram) {
            EXPECT_EQ(chip->GetOptionAddress(), p.address);
        }
        EXPECT_EQ(chip->GetOptionWordCount(), 32);
    }
    EXPECT_EQ(std::size(Placements), 31u);
    ChipRegistry registry;
    RegisterC51Chips(registry);
    EXPECT_EQ(registry.find(ChipClassId::Chip_ZK809), nullptr) << "a TENX class";
}

TEST(C51Models, LastByteOptionAddressFollowsTheProgramSize)
{
    FakeChipHost host;
    auto chip = buildC51(ChipClassId::Chip_ZK121, host, 8192, 16, 256);
    EXPECT_EQ(chip->GetOptionAddress(), 8191);
}

using Bytes = std::vector<std::uint8_t>;

Bytes repeat(std::size_t n, std::uint8_t value)
{
    return Bytes(n, value);
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Bytes A = {0x00, 0x15, 0x2A, 0x3F, 0x07, 0x12, 0x2D, 0x38, 0x38, 0x2D, 0x12, 0x07, 0x3F, 0x2A, 0x15, 0x00};
const Bytes B1 = {0xFF, 0xFF, 0x00, 0x06, 0x07, 0x12, 0x2D, 0x00, 0xFF, 0x7F, 0x12, 0x07, 0xF7, 0xFF, 0xFF, 0x7F};
const Bytes B2 = {0xFF, 0xFF, 0xE0, 0xFB, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xE0, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F};

struct BlankCase {
    ChipClassId id;
    int option;
    std::uint8_t program;
    Bytes optionBytes;
    std::uint8_t data;
};

// Areas hold 0x5A before blanking; 16 program and 8 data bytes.
const BlankCase BlankCases[] = {
    {ChipClassId::C51Chip, 32, 0x5A, repeat(32, 0x5A), 0x5A},
    {ChipClassId::Chip_ZK101, 32, 0xFF, repeat(32, 0x5A), 0x5A},
    {ChipClassId::Chip_ZK115, 32, 0xFF, repeat(32, 0x5A), 0x5A},
    {ChipClassId::Chip_ZK102, 32, 0xFF, repeat(32, 0xFF), 0x5A},
    {ChipClassId::Chip_ZK107, 32, 0xFF, repeat(32, 0xFF), 0x5A},
    {ChipClassId::Chip_ZK119, 32, 0xFF, repeat(32, 0x5A), 0xFF},
    {ChipClassId::Chip_ZK121, 32, 0xFF, repeat(32, 0xFF), 0xFF},
    {ChipClassId::Chip_ZK113, 32, 0xFF, repeat(32, 0x00), 0xFF},
    {ChipClassId::Chip_AiP8F5008, 40, 0xFF, join({A, A, repeat(8, 0)}), 0xFF},
    {ChipClassId::Chip_ZK117, 32, 0xFF, join({A, B1}), 0xFF},
    {ChipClassId::Chip_ZK118, 32, 0xFF, join({A, B2}), 0xFF},
    {ChipClassId::Chip_ZK108, 20, 0xFF, join({A, Bytes(A.begin(), A.begin() + 4)}), 0xFF},
    {ChipClassId::Chip_AiP8F3116, 8, 0xFF, {0xFF, 0xBF, 0xFF, 0xFF, 0xCF, 0xFF, 0xFF, 0xFF}, 0xFF},
    {ChipClassId::Chip_AiP8F3116, 4, 0xFF, {0xFF, 0xBF, 0xFF, 0xFF}, 0xFF},
    {ChipClassId::Chip_TX3729, 4, 0x00, repeat(4, 0x00), 0xFF},
};

TEST(C51Models, BlankingPerModel)
{
    FakeChipHost host;
    for (const BlankCase& c : BlankCases) {
        SCOPED_TRACE(std::string(ChipClassName(c.id)) + " option " + std::to_string(c.option));
        auto chip = buildC51(c.id, host, 16, c.option, 8);
        fillArea(chip->GetRomBuffer(), 0x5A);
        fillArea(chip->GetOptionBuffer(), 0x5A);
        fillArea(chip->GetEepromBuffer(), 0x5A);
        chip->BlankBuffers();
        EXPECT_EQ(Bytes(programOf(*chip).begin(), programOf(*chip).end()), repeat(16, c.program));
        EXPECT_EQ(Bytes(optionOf(*chip).begin(), optionOf(*chip).end()), c.optionBytes);
        EXPECT_EQ(Bytes(dataOf(*chip).begin(), dataOf(*chip).end()), repeat(8, c.data));
    }
    EXPECT_EQ(host.chipDialogs.c51FillRuns, 0);
}

TEST(C51Models, ZK103AndZK104FillTheProgramWithTheChosenValue)
{
    for (const ChipClassId id : {ChipClassId::Chip_ZK103, ChipClassId::Chip_ZK104}) {
        SCOPED_TRACE(std::string(ChipClassName(id)));
        FakeChipHost host;
        auto chip = buildC51(id, host, 16, 32, 8);
        fillArea(chip->GetOptionBuffer(), 0x5A);
        fillArea(chip->GetEepromBuffer(), 0x5A);
        for (const std::uint8_t value : {0xFF, 0x00}) {
            host.chipDialogs.c51FillValue = value;
            chip->BlankBuffers();
            EXPECT_EQ(Bytes(programOf(*chip).begin(), programOf(*chip).end()), repeat(16, value));
        }
        EXPECT_EQ(host.chipDialogs.c51FillRuns, 2);
        EXPECT_EQ(Bytes(optionOf(*chip).begin(), optionOf(*chip).end()), repeat(32, 0x00));
        EXPECT_EQ(Bytes(dataOf(*chip).begin(), dataOf(*chip).end()), repeat(8, 0x5A));
    }
}

enum class AreaOf { Program, Option };

const struct {
    const char* name;
    ChipClassId id;
    AreaOf area;
    int index; // negative: from the end
    std::uint8_t value;
    std::uint16_t steps;
} LockCases[] = {
    {"ZK101 last byte bit 0 clear", ChipClassId::Chip_ZK101, AreaOf::Program, -1, 0xFE, 0xB6},
    {"ZK101 last byte blank", ChipClassId::Chip_ZK101, AreaOf::Program, -1, 0xFF, 0x36},
    {"ZK116 byte 8F bit 0 clear", ChipClassId::Chip_ZK116, AreaOf::Program, 0x8F, 0x00, 0xB6},
    {"ZK107 byte 8F blank", ChipClassId::Chip_ZK107, AreaOf::Program, 0x8F, 0xFF, 0x36},
    {"ZK104 option 31 bit 7 set", ChipClassId::Chip_ZK104, AreaOf::Option, 31, 0x80, 0xB6},
    {"ZK103 option 31 bit 7 clear", ChipClassId::Chip_ZK103, AreaOf::Option, 31, 0x7F, 0x36},
    {"TX3729 option 3 bit 7 set", ChipClassId::Chip_TX3729, AreaOf::Option, 3, 0x80, 0xB4},
    {"ZK108 has no lock step", ChipClassId::Chip_ZK108, AreaOf::Program, -1, 0xFE, 0x36},
};

TEST(C51Models, StepsReportTheLockFromTheProtectionBit)
{
    FakeChipHost host;
    for (const auto& c : LockCases) {
        SCOPED_TRACE(c.name);
        auto chip = buildC51(c.id, host, 0x100, 32, 0);
        fillArea(programOf(*chip), 0xFF);
        auto area = c.area == AreaOf::Program ? programOf(*chip) : optionOf(*chip);
        area[c.index < 0 ? area.size() + static_cast<std::size_t>(c.index) : static_cast<std::size_t>(c.index)] = c.value;
        EXPECT_EQ(chip->GetSteps(), c.steps);
    }
}

TEST(C51Models, UserStepsKeepTheirOwnLockChoiceOnlyWhereNoBitDecides)
{
    FakeChipHost host;
    auto zk101 = buildC51(ChipClassId::Chip_ZK101, host, 0x100, 0, 0);
    fillArea(programOf(*zk101), 0xFF);
    zk101->SetSteps(0x3E | 0x80);
    EXPECT_EQ(zk101->GetSteps(), 0x3E) << "an unprotected image clears the lock step";

    auto zk108 = buildC51(ChipClassId::Chip_ZK108, host, 0x100, 32, 0);
    zk108->SetSteps(0xB6);
    EXPECT_EQ(zk108->GetSteps(), 0xB6);
}

// Rows smaller than the fixed positions: reads count as blank, writes are skipped.
TEST(C51Models, FixedPositionsOutsideSmallAreasAreGuarded)
{
    FakeChipHost host;
    auto tx = buildC51(ChipClassId::Chip_TX3729, host, 16, 0, 0);
    EXPECT_EQ(tx->GetSteps(), 0xB4) << "a missing option byte 3 reads as 0xFF";
    auto zk105 = buildC51(ChipClassId::Chip_ZK105, host, 16, 0, 0);
    EXPECT_EQ(zk105->GetSteps(), 0x36) << "a missing byte 0x8F reads as 0xFF";
    auto zk106 = buildC51(ChipClassId::Chip_ZK106, host, 16, 8, 0);
    EXPECT_EQ(zk106->GetOptionChecksum(), 0x1FE);
}

} // namespace
} // namespace tarvix::test
