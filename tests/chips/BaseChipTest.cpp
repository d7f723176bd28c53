#include "chips/BaseChip.h"

#include "chips/Crc.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarvix {
namespace {

using Field = IChipHost::Field;
using test::FakeChipHost;

TypeRow makeRow(const std::string& width, const std::string& rom, const std::string& option = "0",
                const std::string& eeprom = "0", const std::string& model = "T1")
{
    TypeRow row;
    row.columns = {model, model, "51", "7", width, rom, option, eeprom, "1", "0", "3"};
    return row;
}

class TestChip : public BaseChip {
public:
    explicit TestChip(const ChipInit& init) : BaseChip(init, 0x100, 0x20) {}
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
};

// A class that reads fixed offsets beyond small areas.
class GuardedChip : public TestChip {
public:
    static constexpr AreaMinimums Minimums{64, 32, 16};
    using TestChip::TestChip;
};

// Shows the last 8 program bytes as its option area, as some families do.
class TailOptionChip : public TestChip {
public:
    using TestChip::TestChip;
    std::span<std::uint8_t> GetOptionBuffer() override { return GetRomBuffer().last(8); }
};

// Tells which CRC the display asked for.
class CrcProbeChip : public TestChip {
public:
    using TestChip::TestChip;
    std::uint32_t GetRomCrc(int withOptions) override { return 0xABCD0000u + static_cast<unsigned>(withOptions); }
};

bool allZero(std::span<const std::uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

void fill(std::span<std::uint8_t> bytes, std::initializer_list<std::uint8_t> values)
{
    std::copy(values.begin(), values.end(), bytes.begin());
}

TEST(BaseChip, CopiesTheRowAndAllocatesZeroFilledAreas)
{
    const struct {
        const char* width;
        const char* rom;
        const char* option;
        const char* eeprom;
        int romBytes, optionBytes;
        std::size_t programAlloc, optionAlloc, dataAlloc;
        bool swapped;
    } cases[] = {
        {"8", "8192", "0", "0", 8192, 0, 8192, 0, 0, false},
        {"8", "1024", "5", "3", 1024, 5, 1024, 8, 4, false},
        {"14", "2048", "8", "64", 4096, 16, 4096, 16, 64, true},
        {"16", "1024", "3", "0", 2048, 6, 2048, 8, 0, true},
        {"9", "10", "1", "1", 20, 2, 20, 4, 4, true},
        {"1", "6", "1", "0", 6, 1, 6, 4, 0, false}, // narrow widths are byte-wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "/" + c.rom + "/" + c.option + "/" + c.eeprom);
        FakeChipHost host;
        const auto chip = BaseChip::create<TestChip>(makeRow(c.width, c.rom, c.option, c.eeprom), host);
        ASSERT_NE(chip, nullptr);
        EXPECT_TRUE(host.log.empty());
        EXPECT_EQ(chip->GetRomByteSize(), c.romBytes);
        EXPECT_EQ(chip->GetOptionByteSize(), c.optionBytes);
        EXPECT_EQ(chip->GetOptionWordCount(), chip->GetOptionSize());
        EXPECT_EQ(chip->GetRomBuffer().size(), c.programAlloc);
        EXPECT_EQ(chip->GetOptionBuffer().size(), c.optionAlloc);
        EXPECT_EQ(chip->GetEepromBuffer().size(), c.dataAlloc);
        EXPECT_EQ(chip->GetSwappedRomBuffer().size(), c.swapped ? c.programAlloc : 0);
        EXPECT_EQ(chip->GetSwappedOptionBuffer().size(), c.swapped ? c.optionAlloc : 0);
        EXPECT_TRUE(allZero(chip->GetRomBuffer()));
        EXPECT_TRUE(allZero(chip->GetOptionBuffer()));
        EXPECT_TRUE(allZero(chip->GetEepromBuffer()));
    }

    FakeChipHost host;
    const auto chip = BaseChip::create<TestChip>(makeRow("14", "2048", "8", "64", "ZK801"), host);
    EXPECT_EQ(chip->GetModelName(), "ZK801");
    EXPECT_EQ(chip->GetClass(), 51);
    EXPECT_EQ(chip->GetSubClass(), 7);
    EXPECT_EQ(chip->GetThirdClass(), 3);
    EXPECT_EQ(chip->GetInsWidth(), 14);
    EXPECT_EQ(chip->GetRomSize(), 2048);
    EXPECT_EQ(chip->GetOptionSize(), 8);
    EXPECT_EQ(chip->GetEepromSize(), 64);
    EXPECT_EQ(chip->GetRomBase(), 0x100);
    EXPECT_EQ(chip->GetOptionAddress(), 0x20);
    EXPECT_FALSE(chip->GetOptionsInRom());
    EXPECT_EQ(chip->GetAuxChecksum(0), 0);
}

TEST(BaseChip, RefusesRowsThatWouldMakeAnUnusableChip)
{
    const struct {
        const char* width;
        const char* rom;
        const char* option;
        const char* eeprom;
    } refused[] = {
        {"0", "1024", "0", "0"},          {"abc", "1024", "0", "0"},        {"17", "1024", "0", "0"},
        {"-8", "1024", "0", "0"},         {"8", "-5", "0", "0"},            {"14", "1024", "-1", "0"},
        {"8", "1024", "0", "-4"},         {"8", "99999999999", "0", "0"},   {"16", "8388609", "0", "0"},
        {"8", "0", "0", "16777217"},
    };
    for (const auto& c : refused) {
        FakeChipHost host;
        EXPECT_EQ(BaseChip::create<TestChip>(makeRow(c.width, c.rom, c.option, c.eeprom, "BAD"), host), nullptr)
            << c.width << "/" << c.rom << "/" << c.option << "/" << c.eeprom;
        ASSERT_EQ(host.log.size(), 1u);
        EXPECT_NE(host.log[0].find("BAD"), std::string::npos) << host.log[0];
    }

    FakeChipHost host;
    const auto largest = BaseChip::create<TestChip>(makeRow("8", "0", "0", "16777216"), host);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->GetEepromSize(), MaxAreaBytes);
}

TEST(BaseChip, ClassMinimumsAreAllocatedWhileReportedSizesStay)
{
    FakeChipHost host;
    const auto small = BaseChip::create<GuardedChip>(makeRow("8", "16", "0", "0", "SMALL"), host);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetRomByteSize(), 16);
    EXPECT_EQ(small->GetOptionByteSize(), 0);
    EXPECT_EQ(small->GetEepromSize(), 0);
    EXPECT_EQ(small->GetRomBuffer().size(), 64u);
    EXPECT_EQ(small->GetOptionBuffer().size(), 32u);
    EXPECT_EQ(small->GetEepromBuffer().size(), 16u);
    EXPECT_TRUE(allZero(small->GetRomBuffer()));
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_NE(host.log[0].find("SMALL"), std::string::npos);

    // Sums still cover the reported areas only.
    small->GetRomBuffer()[40] = 0x55;
    small->GetOptionBuffer()[0] = 0x55;
    EXPECT_EQ(small->GetRomChecksum(), 0);
    EXPECT_EQ(small->GetOptionChecksum(), 0);

    FakeChipHost quiet;
    EXPECT_NE(BaseChip::create<GuardedChip>(makeRow("8", "64", "32", "16"), quiet), nullptr);
    EXPECT_TRUE(quiet.log.empty());
}

TEST(BaseChip, SumsWrapAndWordSumsCoverWholeWordsOfTheArea)
{
    FakeChipHost host;
    auto chip = BaseChip::create<TestChip>(makeRow("8", "258", "3", "5"), host);
    auto rom = chip->GetRomBuffer();
    std::fill(rom.begin(), rom.begin() + 257, 0xFF);
    EXPECT_EQ(chip->GetRomChecksum(), 0xFFFF);
    rom[257] = 0xFF;
    EXPECT_EQ(chip->GetRomChecksum(), 0x00FE);
    EXPECT_EQ(chip->GetRomByteSum(), 0x00FE);
    EXPECT_EQ(chip->GetRomWordSum(), static_cast<std::uint16_t>(129 * 0xFFFF));

    fill(chip->GetOptionBuffer(), {0x01, 0x02, 0x03});
    chip->GetOptionBuffer()[3] = 0x40; // spare byte: in no sum
    EXPECT_EQ(chip->GetOptionChecksum(), 6);
    EXPECT_EQ(chip->GetOptionByteSum(), 6);
    EXPECT_EQ(chip->GetOptionWordSum(), 0x0201); // one whole word of three bytes

    fill(chip->GetEepromBuffer(), {0x10, 0x20, 0x30, 0x40, 0x50});
    EXPECT_EQ(chip->GetEepromChecksum(), 0xF0);
    EXPECT_EQ(chip->GetEepromByteSum(), 0xF0);

    auto empty = BaseChip::create<TestChip>(makeRow("8", "4"), host);
    EXPECT_EQ(empty->GetOptionChecksum(), 0);
    EXPECT_EQ(empty->GetOptionWordSum(), 0);
    EXPECT_EQ(empty->GetEepromChecksum(), 0);
}

TEST(BaseChip, OptionSumsReadThroughTheOptionBufferOperationExceptTheWordSum)
{
    FakeChipHost host;
    auto chip = BaseChip::create<TailOptionChip>(makeRow("16", "8", "2"), host);
    fill(chip->GetRomBuffer().last(8), {0x11, 0x22, 0x33, 0x44});
    EXPECT_EQ(chip->GetOptionChecksum(), 0x11 + 0x22 + 0x33 + 0x44);
    EXPECT_EQ(chip->GetOptionWordSum(), 0);
}

TEST(BaseChip, CrcsRoundProgramDownAndOptionUp)
{
    FakeChipHost host;
    auto chip = BaseChip::create<TestChip>(makeRow("8", "6", "5"), host);
    fill(chip->GetRomBuffer(), {1, 2, 3, 4, 5, 6});
    const std::uint8_t program[] = {1, 2, 3, 4};
    const auto romCrc = Crc32Words(program, 0xFFFFFFFFu);
    EXPECT_EQ(chip->GetRomCrc(0), romCrc);
    chip->GetRomBuffer()[5] = 0x77; // past the last whole word
    EXPECT_EQ(chip->GetRomCrc(0), romCrc);

    fill(chip->GetOptionBuffer(), {9, 8, 7, 6, 5});
    const std::uint8_t option[] = {9, 8, 7, 6, 5, 0, 0, 0}; // two words, spare bytes zero
    EXPECT_EQ(chip->GetImageCrc(), Crc32Words(option, romCrc));

    auto noOption = BaseChip::create<TestChip>(makeRow("8", "6"), host);
    fill(noOption->GetRomBuffer(), {1, 2, 3, 4});
    EXPECT_EQ(noOption->GetImageCrc(), romCrc);
}

TEST(BaseChip, UpdateChecksumsShowsTheCrcByModeAndReadBack)
{
    const struct {
        bool readBack;
        int mode;
        const char* crc;
    } cases[] = {
        {false, 0, "0x0000"}, {false, 1, "0x0001"}, {false, 2, ""}, {false, 7, ""},
        {true, 1, "0x0000"},  {true, 2, "0x0000"},
    };
    for (const auto& c : cases) {
        FakeChipHost host;
        host.readBack = c.readBack;
        host.mode = c.mode;
        auto chip = BaseChip::create<CrcProbeChip>(makeRow("8", "4", "2", "2"), host);
        host.fields[Field::Crc] = "old";
        chip->UpdateChecksums(0);
        EXPECT_EQ(host.field(Field::Crc), c.crc) << c.readBack << "/" << c.mode;
    }
}

TEST(BaseChip, UpdateChecksumsFillsTheAreaFieldsAndTheMergedText)
{
    FakeChipHost host;
    host.mode = 2;
    auto chip = BaseChip::create<TestChip>(makeRow("8", "4", "2", "2"), host);
    fill(chip->GetRomBuffer(), {0xFF, 0xFF, 0x01, 0x00});
    fill(chip->GetOptionBuffer(), {0x12, 0x34});
    fill(chip->GetEepromBuffer(), {0xAB, 0x01});
    chip->UpdateChecksums(1);

    EXPECT_EQ(host.field(Field::Rom), "0x01FF");
    EXPECT_EQ(host.field(Field::Option), "0x0046");
    EXPECT_EQ(host.field(Field::Data), "0x00AC");
    EXPECT_EQ(host.field(Field::Crc), "");
    EXPECT_EQ(host.field(Field::Total), std::nullopt); // never written by the base
    EXPECT_EQ(host.mergedChecksumText, "0x01FF");

    FakeChipHost bare;
    bare.fields[Field::Option] = "keep";
    bare.fields[Field::Data] = "keep";
    auto programOnly = BaseChip::create<TestChip>(makeRow("8", "4"), bare);
    programOnly->UpdateChecksums(0);
    EXPECT_EQ(bare.field(Field::Option), "keep");
    EXPECT_EQ(bare.field(Field::Data), "keep");
    EXPECT_EQ(bare.field(Field::Rom), "0x0000");
}

TEST(BaseChip, ClearChecksumDisplayEmptiesEveryField)
{
    FakeChipHost host;
    for (const auto field : {Field::Rom, Field::Option, Field::Data, Field::Total, Field::Crc})
        host.fields[field] = "0x1234";
    host.mergedChecksumText = "0x1234";
    ClearChecksumDisplay(host);
    for (const auto& [field, text] : host.fields)
        EXPECT_EQ(text, "");
    EXPECT_EQ(host.mergedChecksumText, "");
}

TEST(BaseChip, ByteWideChipsAttachTheirBuffersSixteenBytesALine)
{
    FakeChipHost host;
    host.editing = true;
    auto chip = BaseChip::create<TestChip>(makeRow("8", "40", "5", "3"), host);
    chip->AttachHexViews(0);

    auto& program = host.fakeView(ChipArea::Program);
    auto& option = host.fakeView(ChipArea::Option);
    auto& data = host.fakeView(ChipArea::Data);
    EXPECT_EQ(program.calls, (std::vector<std::string>{"capacity 16", "group 1", "width 8", "attach 40"}));
    EXPECT_EQ(option.calls, (std::vector<std::string>{"capacity 16", "group 1", "width 8", "attach 5"}));
    EXPECT_EQ(data.calls, (std::vector<std::string>{"capacity 16", "group 1", "attach 3"}));
    EXPECT_EQ(program.data.data(), chip->GetRomBuffer().data());
    EXPECT_EQ(option.data.data(), chip->GetOptionBuffer().data());
    EXPECT_EQ(data.data.data(), chip->GetEepromBuffer().data());
    EXPECT_TRUE(program.writable && option.writable && data.writable);

    host.editing = false;
    chip->AttachHexViews(0);
    EXPECT_FALSE(program.writable || option.writable || data.writable);

    auto narrow = BaseChip::create<TestChip>(makeRow("4", "8"), host);
    narrow->AttachHexViews(0);
    EXPECT_EQ(program.capacity, 16);
    EXPECT_EQ(program.data.data(), narrow->GetRomBuffer().data());
    EXPECT_TRUE(option.data.empty());
    EXPECT_TRUE(data.data.empty());
}

TEST(BaseChip, WideChipsShowByteSwappedWords)
{
    FakeChipHost host;
    auto chip = BaseChip::create<TestChip>(makeRow("14", "4", "2", "2"), host);
    fill(chip->GetRomBuffer(), {0x3F, 0xFF, 0x12, 0x34, 0x00, 0x01, 0xAA, 0xBB});
    fill(chip->GetOptionBuffer(), {0x01, 0x02, 0x03, 0x04});
    fill(chip->GetEepromBuffer(), {0x05, 0x06});
    chip->AttachHexViews(0);

    auto& program = host.fakeView(ChipArea::Program);
    auto& option = host.fakeView(ChipArea::Option);
    auto& data = host.fakeView(ChipArea::Data);
    EXPECT_EQ(program.calls, (std::vector<std::string>{"capacity 32", "group 2", "width 14", "attach 8"}));
    EXPECT_EQ(option.calls, (std::vector<std::string>{"capacity 32", "group 2", "width 14", "attach 4"}));
    EXPECT_EQ(data.calls, (std::vector<std::string>{"capacity 16", "group 1", "attach 2"}));
    EXPECT_EQ(program.shown(), (std::vector<std::uint8_t>{0xFF, 0x3F, 0x34, 0x12, 0x01, 0x00, 0xBB, 0xAA}));
    EXPECT_EQ(program.data.data(), chip->GetSwappedRomBuffer().data());
    EXPECT_EQ(option.shown(), (std::vector<std::uint8_t>{0x02, 0x01, 0x04, 0x03}));
    EXPECT_EQ(data.shown(), (std::vector<std::uint8_t>{0x05, 0x06}));
    EXPECT_EQ(data.data.data(), chip->GetEepromBuffer().data());
    // The chip's own buffer is never reordered.
    EXPECT_EQ(chip->GetRomBuffer()[0], 0x3F);
}

TEST(BaseChip, OptionPageComesFromTheOptionBufferOperation)
{
    FakeChipHost host;
    auto chip = BaseChip::create<TailOptionChip>(makeRow("16", "8", "4"), host);
    fill(chip->GetRomBuffer().last(8), {0xFF, 0xFF, 0x22, 0x11, 0x5A, 0xFA, 0x44, 0x33});
    chip->AttachHexViews(0);
    EXPECT_EQ(host.fakeView(ChipArea::Option).shown(),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0x11, 0x22, 0xFA, 0x5A, 0x33, 0x44}));
}

} // namespace
} // namespace tarvix
