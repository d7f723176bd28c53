// The project file codec without windows: the exact bytes written, the header read back, the
// rows a file names, and how far the areas are copied from damaged or crafted files.
#include "app/ProjectFile.h"
#include "chips/ChainedXor.h"
#include "chips/Crc.h"
#include "ProjectTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace tarvix::test {
namespace {

std::vector<std::uint8_t> encode(const ProjectContent& content)
{
    auto file = EncodeProject(content);
    EXPECT_TRUE(file.has_value());
    return file.value_or(std::vector<std::uint8_t>{});
}

std::uint16_t bitwiseCrc(std::span<const std::uint8_t> bytes)
{
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes)
        crc = Crc16Step(byte, 0x1021, crc);
    return crc;
}

std::uint32_t field16(const std::vector<std::uint8_t>& file, std::size_t at)
{
    return static_cast<std::uint32_t>(file[at] << 8 | file[at + 1]);
}

TEST(ProjectFileTest, WritesASmallProjectByteByByte)
{
    const std::vector<std::uint8_t> program = {0x01, 0x02, 0x03, 0x04};
    const std::vector<std::uint8_t> option = {0xA0, 0xA1};
    const std::vector<std::uint8_t> data = {0xD0, 0xD1, 0xD2};
    const auto file = encode({51, 1, 3, "ZK101", program, option, data});

    std::vector<std::uint8_t> expected(133, 0);
    const std::string_view id = "Zavmolitrex_200";
    std::copy(id.begin(), id.end(), expected.begin());
    expected[16] = 51;
    expected[17] = 1;
    expected[18] = 3;
    const std::string_view name = "ZK101";
    std::copy(name.begin(), name.end(), expected.begin() + 32);
    expected[67] = 4;    // program bytes, low half
    expected[69] = 2;    // option bytes
    expected[71] = 3;    // data bytes
    expected[83] = 0x7A; // program start
    expected[85] = 0x7E; // option start
    expected[87] = 0x80; // data start
    expected[89] = 0x83; // data end
    std::copy(program.begin(), program.end(), expected.begin() + 122);
    std::copy(option.begin(), option.end(), expected.begin() + 126);
    std::copy(data.begin(), data.end(), expected.begin() + 128);
    const std::uint16_t crc = bitwiseCrc(std::span(expected).first(131));
    expected[131] = static_cast<std::uint8_t>(crc >> 8);
    expected[132] = static_cast<std::uint8_t>(crc);

    EXPECT_EQ(file, expected);
    EXPECT_EQ(bitwiseCrc(file), 0); // intact: the CRC over everything is 0

    const ProjectFile read = ParseProject(file);
    EXPECT_EQ(read.layout, ProjectLayout::New);
    EXPECT_EQ(read.family, 51);
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(read.third, 3);
    EXPECT_EQ(read.model, "ZK101");
    EXPECT_EQ(read.programBytes, 4u);
    EXPECT_EQ(read.optionBytes, 2u);
    EXPECT_EQ(read.dataBytes, 3u);
    EXPECT_TRUE(read.crcIntact);
}

TEST(ProjectFileTest, ModelNamesFillAtMostTheirField)
{
    const struct {
        std::size_t length;
        std::size_t stored;
    } cases[] = {{33, 33}, {34, 34}, {40, 34}};
    for (const auto& c : cases) {
        std::string model(c.length, 'M');
        model.back() = 'Z';
        const std::vector<std::uint8_t> program(0x10005, 0x11); // its high half sits right after the name
        const auto file = encode({51, 1, 0, model, program, {}, {}});
        EXPECT_EQ(file[32 + c.stored - 1], c.stored == c.length ? 'Z' : 'M') << c.length;
        if (c.stored < 34) {
            EXPECT_EQ(file[32 + c.stored], 0) << c.length;
        }
        const ProjectFile read = ParseProject(file);
        EXPECT_EQ(read.model, model.substr(0, c.stored)) << c.length;
        EXPECT_EQ(read.programBytes, 0x10005u) << c.length;
    }
}

TEST(ProjectFileTest, SizeAndStartFieldsKeepTheirLowHalvesPast64KiB)
{
    const std::vector<std::uint8_t> program(0x1FFC0, 0);
    const std::vector<std::uint8_t> option(6, 0);
    const std::vector<std::uint8_t> data(0x20, 0);
    const auto file = encode({51, 2, 0, "BIG", program, option, data});
    ASSERT_EQ(file.size(), 0x1FFC0u + 6 + 0x20 + 124);
    EXPECT_EQ(field16(file, 66), 0xFFC0u);
    EXPECT_EQ(field16(file, 72), 0x0001u);
    EXPECT_EQ(field16(file, 84), (122 + 0x1FFC0) & 0xFFFF);
    EXPECT_EQ(field16(file, 86), (122 + 0x1FFC0 + 6) & 0xFFFF);
    EXPECT_EQ(field16(file, 88), (122 + 0x1FFC0 + 6 + 0x20) & 0xFFFF);
    EXPECT_EQ(bitwiseCrc(file), 0);
}

TEST(ProjectFileTest, FamilyEighteenUpToTypeEightStoresItsProgramChained)
{
    const std::vector<std::uint8_t> program = {0x00, 0x12, 0x12, 0xFF, 0x00};
    const struct {
        int family;
        int type;
        bool scrambled;
    } cases[] = {{18, 1, true}, {18, 8, true}, {18, 9, false}, {17, 2, false}};
    for (const auto& c : cases) {
        const auto file = encode({c.family, c.type, 0, "X", program, {}, {}});
        const auto stored = std::span(file).subspan(122, program.size());
        std::vector<std::uint8_t> expected = program;
        if (c.scrambled) {
            expected[0] = program[0] ^ ChainedXorSeed;
            for (std::size_t i = 1; i < program.size(); ++i)
                expected[i] = expected[i - 1] ^ program[i];
        }
        EXPECT_EQ(std::vector(stored.begin(), stored.end()), expected) << c.family << "/" << c.type;
        EXPECT_EQ(bitwiseCrc(file), 0) << "the CRC covers the stored bytes";
    }
}

TEST(ProjectFileTest, AreasTheHeaderCannotDescribeAreNotWritten)
{
    const std::vector<std::uint8_t> big(0x10000, 0);
    EXPECT_FALSE(EncodeProject({51, 1, 0, "X", {}, big, {}}));
    EXPECT_FALSE(EncodeProject({51, 1, 0, "X", {}, {}, big}));
    EXPECT_TRUE(EncodeProject({51, 1, 0, "X", big, std::span(big).first(0xFFFF), std::span(big).first(0xFFFF)}));
}

TEST(ProjectFileTest, OnlyTheTwoIdentifiersOfACompleteHeaderAreRead)
{
    const auto good = encode({51, 1, 0, "ZK101", {}, {}, {}});
    const auto withId = [&](std::string_view id) {
        auto file = good;
        std::fill_n(file.begin(), 16, 0);
        std::copy(id.begin(), id.end(), file.begin());
        return file;
    };
    EXPECT_EQ(ParseProject(withId("Zavmolitrex_100")).layout, ProjectLayout::Old);
    EXPECT_EQ(ParseProject(withId("Zavmolitrex_200")).layout, ProjectLayout::New);
    for (const std::string_view other : {"Zavmolitrex_300", "Zavmolitrex_2000", "zavmolitrex_200", ""})
        EXPECT_EQ(ParseProject(withId(other)).layout, ProjectLayout::Unsupported) << other;

    // A file shorter than header and CRC names nothing, however its first bytes read.
    for (const std::size_t size : {0u, 16u, 121u, 123u})
        EXPECT_EQ(ParseProject(std::vector(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size))).layout,
                  ProjectLayout::Unsupported)
            << size;
    EXPECT_EQ(ParseProject(good).layout, ProjectLayout::New); // 124 bytes: no areas at all

    auto damaged = good;
    damaged[40] ^= 0x01;
    EXPECT_FALSE(ParseProject(damaged).crcIntact);
}

TEST(ProjectFileTest, FilesNameRowsByModelNameElseByCodes)
{
    TypeDatabase table;
    table.setRows(projectRows());
    const auto rowsFor = [&](std::string_view id, int family, int type, int third, const std::string& model) {
        auto file = encode({family, type, third, model, {}, {}, {}});
        std::copy(id.begin(), id.end(), file.begin());
        return MatchProjectRows(ParseProject(file), table);
    };
    using Rows = std::vector<int>;
    // The exact name wins over codes, even over a row whose name it begins.
    EXPECT_EQ(rowsFor(ProjectHeader, 51, 1, 0, "ZK101"), Rows{Zk101});
    EXPECT_EQ(rowsFor(ProjectHeader, 99, 9, 9, "RL78B"), Rows{Rl78B});
    // An unknown name falls back to all three codes.
    EXPECT_EQ(rowsFor(ProjectHeader, 20, 1, 2, "C51-OLD"), (Rows{C51T2, C51T2b}));
    EXPECT_EQ(rowsFor(ProjectHeader, 20, 1, 3, "C51-OLD"), Rows{});
    EXPECT_EQ(rowsFor(ProjectHeader, 51, 1, 0, ""), (Rows{Zk101A, Zk101}));
    // The old layout looks at family and type only, never at the name.
    EXPECT_EQ(rowsFor(ProjectHeaderOld, 20, 1, 7, "C51-T1"), (Rows{C51T1, C51T2, C51T2b}));
    EXPECT_EQ(rowsFor("Zavmolitrex_300", 20, 1, 1, "C51-T1"), Rows{});
}

class ProjectAreasTest : public ::testing::Test {
protected:
    ProjectAreasTest()
    {
        registerProjectChips(registry);
        table.setRows(projectRows());
    }

    std::unique_ptr<BaseChip> blankChip(int row)
    {
        const TypeRow& type = *table.rowAt(row);
        const ChipMaker make = registry.find(SelectChipClass(
            type.number(TypeColumn::Class), type.number(TypeColumn::SubClass), type.number(TypeColumn::ThirdClass)));
        auto chip = make(type, host);
        chip->BlankBuffers();
        return chip;
    }

    // Saves a chip of `row` filled with a pattern, loads the file into a fresh chip of the
    // same row and compares.
    void expectRoundTrip(int row)
    {
        auto saved = blankChip(row);
        fillPattern(*saved, static_cast<std::uint8_t>(row));
        const auto file = encode(ProjectContentOf(*saved));
        EXPECT_EQ(file.size(), static_cast<std::size_t>(saved->GetRomByteSize() + saved->GetOptionByteSize()
                                                        + saved->GetEepromSize() + 124));
        const ProjectFile read = ParseProject(file);
        EXPECT_TRUE(read.crcIntact);
        auto loaded = blankChip(row);
        LoadProjectAreas(read, *loaded);
        EXPECT_EQ(areasOf(*loaded), areasOf(*saved)) << table.rowAt(row)->text(TypeColumn::Model);
    }

    FakeChipHost host;
    ChipRegistry registry;
    TypeDatabase table;
};

TEST_F(ProjectAreasTest, ProjectsRoundTrip)
{
    expectRoundTrip(Zk101A);  // 8-bit with a data area: 1276 bytes
    expectRoundTrip(Sn2722A); // 16-bit words with options
    expectRoundTrip(Rl78A);   // scrambled program
    expectRoundTrip(Rl78X);
    expectRoundTrip(Big);     // option start past 64 KiB
}

TEST_F(ProjectAreasTest, TheOptionStartCarriesPast64KiB)
{
    auto saved = blankChip(Big);
    fillPattern(*saved, 3);
    auto file = encode(ProjectContentOf(*saved));
    ASSERT_EQ(field16(file, 84), 0x003Au); // 122 + 0xFFC0 = 0x1003A; the field keeps the low half
    ASSERT_EQ(field16(file, 72), 0u);
    auto loaded = blankChip(Big);
    LoadProjectAreas(ParseProject(file), *loaded);
    EXPECT_EQ(areasOf(*loaded).option, areasOf(*saved).option);
    EXPECT_EQ(areasOf(*loaded).data, areasOf(*saved).data);
}

TEST_F(ProjectAreasTest, CopiesStopAtTheEndOfTheFileAndOfTheArea)
{
    // A file cut inside its program: what is there is taken, the rest stays erased and no byte
    // of the CRC is read as program.
    auto saved = blankChip(Zk101A);
    fillPattern(*saved, 5);
    auto file = encode(ProjectContentOf(*saved));
    file.resize(122 + 100 + 2);
    auto loaded = blankChip(Zk101A);
    LoadProjectAreas(ParseProject(file), *loaded);
    const AreaBytes got = areasOf(*loaded);
    EXPECT_TRUE(std::equal(got.program.begin(), got.program.begin() + 100, areasOf(*saved).program.begin()));
    EXPECT_TRUE(std::all_of(got.program.begin() + 100, got.program.end(), [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(std::all_of(got.data.begin(), got.data.end(), [](auto b) { return b == 0xDD; }));

    // Header sizes far beyond the chip's areas: each area is filled, nothing past it is touched.
    const std::vector<std::uint8_t> program(40, 0x11), option(0xFFFF, 0x22), data(300, 0x33);
    auto crafted = blankChip(Zk101);
    const auto spareOption = std::vector(crafted->GetOptionBuffer().begin(), crafted->GetOptionBuffer().end());
    LoadProjectAreas(ParseProject(encode({51, 1, 0, "ZK101", program, option, data})), *crafted);
    EXPECT_EQ(areasOf(*crafted), (AreaBytes{std::vector<std::uint8_t>(16, 0x11), std::vector<std::uint8_t>(4, 0x22),
                                            std::vector<std::uint8_t>(8, 0x33)}));
    EXPECT_EQ(crafted->GetEepromBuffer().size(), 8u);
    EXPECT_EQ(crafted->GetOptionBuffer().size(), spareOption.size());

    // A header whose program size points past the end of the file copies no option or data.
    auto pointsAway = encode({51, 1, 0, "ZK101", std::vector<std::uint8_t>(16, 0x44), std::span(option).first(4),
                              std::span(data).first(8)});
    pointsAway[72] = 0x7F; // program size high half
    auto far = blankChip(Zk101);
    LoadProjectAreas(ParseProject(pointsAway), *far);
    EXPECT_EQ(areasOf(*far), (AreaBytes{std::vector<std::uint8_t>(16, 0x44), std::vector<std::uint8_t>(4, 0xEE),
                                        std::vector<std::uint8_t>(8, 0xDD)}));
}

TEST_F(ProjectAreasTest, TwoModelsTakeTheirOlderShortOptionAreas)
{
    std::vector<std::uint8_t> option(10);
    std::iota(option.begin(), option.end(), std::uint8_t{1});
    const std::vector<std::uint8_t> program(32, 0x00);
    const std::vector<std::uint8_t> data = {0x51, 0x52, 0x53, 0x54, 0x55, 0x56};
    const auto load = [&](int row, int family, int type, std::size_t optionBytes) {
        auto chip = blankChip(row);
        const auto stored = std::span(option).first(optionBytes);
        auto file = encode({family, type, 0, "", program, stored, data});
        LoadProjectAreas(ParseProject(file), *chip);
        return std::vector(chip->GetOptionBuffer().begin(), chip->GetOptionBuffer().end());
    };

    // Family 16 type 5: ten stored bytes go to offset 20; any other size to offset 0.
    auto tail = load(Zk203, 16, 5, 10);
    EXPECT_EQ(std::vector(tail.begin(), tail.begin() + 20), std::vector<std::uint8_t>(20, 0xEE));
    EXPECT_EQ(std::vector(tail.begin() + 20, tail.begin() + 30), option);
    auto head = load(Zk203, 16, 5, 6);
    EXPECT_EQ(std::vector(head.begin(), head.begin() + 6), std::vector(option.begin(), option.begin() + 6));
    EXPECT_EQ(head[6], 0xEE);
    // An area of 22 bytes takes two of the ten; the allocation past it, which the image CRC
    // reads, keeps its bytes.
    auto shortArea = load(Zk203Short, 16, 5, 10);
    auto expected = std::vector<std::uint8_t>(shortArea.size(), 0xEE);
    expected[20] = option[0];
    expected[21] = option[1];
    EXPECT_EQ(shortArea, expected);

    // Family 11 type 5: four stored bytes are taken as they are; any other size takes the
    // chip's eight, whatever follows in the file.
    auto four = load(U83B, 11, 5, 4);
    EXPECT_EQ(std::vector(four.begin(), four.begin() + 8),
              std::vector<std::uint8_t>({1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE}));
    auto two = load(U83B, 11, 5, 2);
    EXPECT_EQ(std::vector(two.begin(), two.begin() + 8),
              std::vector<std::uint8_t>({1, 2, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56}));
}

} // namespace
} // namespace tarvix::test
