#include "TenxSupport.h"

#include "chips/OptionWords.h"
#include "support/FakeOptionViews.h"
#include "support/OptionListScript.h"

#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Field = IChipHost::Field;

Bytes bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

std::span<const OptionField> fieldsOf(const BaseChip& chip)
{
    return {chip.GetOptionFields(), static_cast<std::size_t>(chip.GetOptionFieldCount())};
}

// The texts the option-list dialog shows for the chip's option words as they stand.
std::vector<std::string> shownTexts(BaseChip& chip)
{
    const bool inRom = chip.GetOptionsInRom();
    const OptionWords words(inRom ? programOf(chip) : optionOf(chip),
                            inRom ? static_cast<std::size_t>(2 * chip.GetOptionAddress()) : 0,
                            inRom ? chip.GetOptionByteCount() : chip.GetOptionWordCount(), chip.GetInsWidth());
    std::vector<std::string> texts;
    for (const OptionField& field : fieldsOf(chip))
        texts.emplace_back(optionFieldText(field, words));
    return texts;
}

void setOptionWord1(BaseChip& chip, std::uint16_t word)
{
    optionOf(chip)[2] = static_cast<std::uint8_t>(word);
    optionOf(chip)[3] = static_cast<std::uint8_t>(word >> 8);
}

void setLastProgramWord(BaseChip& chip, std::uint16_t word)
{
    const auto p = programOf(chip);
    p[p.size() - 2] = static_cast<std::uint8_t>(word);
    p[p.size() - 1] = static_cast<std::uint8_t>(word >> 8);
}

TEST(TenxModels, StepsTablesAndWhereTheOptionWordsLive)
{
    struct Case {
        ChipClassId id;
        int fields;
        bool inRom;
    };
    const Case cases[] = {
        {ChipClassId::TENXChip, 0, false},   {ChipClassId::Chip_ZK801, 3, false}, {ChipClassId::Chip_ZK801L, 3, false},
        {ChipClassId::Chip_ZK802, 4, false}, {ChipClassId::Chip_ZK802L, 4, false}, {ChipClassId::Chip_ZK803, 4, false},
        {ChipClassId::Chip_ZK803L, 4, false}, {ChipClassId::Chip_ZK804, 5, false}, {ChipClassId::Chip_ZK805, 5, false},
        {ChipClassId::Chip_ZK806, 5, false}, {ChipClassId::Chip_ZK807, 4, true},  {ChipClassId::Chip_ZK808, 7, false},
        {ChipClassId::Chip_ZK809, 2, true},  {ChipClassId::Chip_ZK810, 6, false}, {ChipClassId::Chip_ZK811, 7, false},
    };
    FakeChipHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ChipClassName(c.id)));
        auto chip = buildTenx(c.id, host, {.rom = 2048, .option = 8});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetStepMask(), 0xFE);
        EXPECT_EQ(chip->GetSteps(), 0x36);
        EXPECT_EQ(chip->GetOptionFieldCount(), c.fields);
        EXPECT_EQ(chip->GetOptionsInRom(), c.inRom);
        EXPECT_EQ(chip->GetOptionAddress(), c.inRom ? 2047 : 0);
        EXPECT_EQ(chip->GetOptionByteCount(), c.inRom ? 1 : 0);
        EXPECT_EQ(chip->GetOptionWordCount(), 8);
    }
}

// What the option-list dialog shows for given option words.
TEST(TenxModels, OptionTextsDecodeTheWords)
{
    struct Case {
        const char* name;
        ChipClassId id;
        bool inRom;
        std::uint16_t word;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"ZK802 LVRE bit set: no choice", ChipClassId::Chip_ZK802, false, 0x0800,
         {"Disable", "Disable, PA7 as input", "", "Disable"}},
        {"ZK802L LVRE bit clear: no choice", ChipClassId::Chip_ZK802L, false, 0x0000,
         {"Disable", "Disable, PA7 as input", "", "Disable"}},
        {"ZK802L LVRE bit set", ChipClassId::Chip_ZK802L, false, 0x3A00,
         {"Enable", "Pin Reset Enable", "LVR 1.1V and Disable in IDLE/STOP mode",
          "Enable in FAST/SLOW mode and Disable in IDLE/STOP mode"}},
        {"ZK804 WDTE 2: no choice", ChipClassId::Chip_ZK804, false, 0x2F80,
         {"Enable", "Enable", "", "LV Reset 2.25V", "Disable, PA7 as input"}},
        {"ZK810 WDTE 1: no choice, LVR 3.45V", ChipClassId::Chip_ZK810, false, 0x1A00,
         {"Disable", "", "LVR 3.45V", "Pin Reset Disable", "FIRC:16 MHz", "POR enable at 100% duty cycle"}},
        {"ZK811", ChipClassId::Chip_ZK811, false, 0xB0B8,
         {"Enable", "WDT Always Enable", "LVR 1.60V", "Pin Reset Enable", "FIRC:8 MHz", "POR enable at 1/16 duty cycle",
          "ATD OFF"}},
        {"ZK809 last byte 0x80", ChipClassId::Chip_ZK809, true, 0x80FF, {"Enable", "Pin Reset Disable"}},
        {"ZK807 all set", ChipClassId::Chip_ZK807, true, 0x3FFF, {"Disable", "Disable", "Disable", "Disable"}},
        {"ZK807 all clear", ChipClassId::Chip_ZK807, true, 0x0000,
         {"Enable", "Enable", "Enable in FAST/SLOW mode, Disable in IDLE/STOP mode", "Enable"}},
    };
    FakeChipHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chip = buildTenx(c.id, host, {.rom = 64, .option = 8});
        if (c.inRom)
            setLastProgramWord(*chip, c.word);
        else
            setOptionWord1(*chip, c.word);
        EXPECT_EQ(shownTexts(*chip), c.texts);
    }
}

TEST(TenxOptionEdit, SingleChoiceFieldsWriteTheirValue)
{
    struct Case {
        ChipClassId id;
        std::uint16_t before, after;
    };
    for (const Case c : {Case{ChipClassId::Chip_ZK802, 0x0800, 0x0000}, Case{ChipClassId::Chip_ZK802L, 0x0000, 0x0800},
                         Case{ChipClassId::Chip_ZK803L, 0x0000, 0x0800}}) {
        SCOPED_TRACE(std::string(ChipClassName(c.id)));
        FakeChipHost host;
        auto chip = buildTenx(c.id, host, {.rom = 64, .option = 8});
        setOptionWord1(*chip, c.before);
        OptionListScript script({{2, 0}});
        script.install(host);
        chip->EditOptions();
        EXPECT_EQ(optionOf(*chip)[2] | optionOf(*chip)[3] << 8, c.after);
    }
}

// Option-area models: the whole area is edited and written back, then checksums and views.
TEST(TenxOptionEdit, OptionAreaWordsAreEditedAndWrittenBack)
{
    FakeChipHost host;
    auto zk810 = buildTenx(ChipClassId::Chip_ZK810, host, {.rom = 64, .option = 9, .width = 16});
    setOptionWord1(*zk810, 0xFFFF);
    OptionListScript script({{2, 5}, {0, 0}}); // "LVRE" = "LVR 3.45V", "PROTECT" = "Disable"
    script.install(host);

    zk810->EditOptions();

    EXPECT_EQ(script.opened.size(), 18u);
    Bytes expected(18, 0x00);
    expected[2] = 0xFF;
    expected[3] = 0x7A;
    EXPECT_EQ(bytesOf(optionOf(*zk810)), expected);
    EXPECT_EQ(script.wordsText, "00H: 0000 7AFF 0000 0000 0000 0000 0000 0000 \r\n08H: 0000 ");
    EXPECT_EQ(host.field(Field::Option), "0x0E77") << "refreshed: 255 x 16 - 0xFF - 0x7A";
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
}

// ZK809 and ZK807: the one word is the last program word.
TEST(TenxOptionEdit, LastProgramWordIsEditedInPlace)
{
    FakeChipHost host;
    auto zk809 = buildTenx(ChipClassId::Chip_ZK809, host, {.rom = 64, .option = 8, .width = 16});
    fillArea(programOf(*zk809), 0xFF);
    programOf(*zk809).back() = 0x80;
    fillArea(optionOf(*zk809), 0x12);
    OptionListScript script({{1, 1}}); // "XRSTE" = "Pin Reset Enable"
    script.install(host);

    zk809->EditOptions();

    EXPECT_EQ(script.opened, (Bytes{0xFF, 0x80}));
    EXPECT_EQ(script.wordsText, "00H: C0FF ");
    EXPECT_EQ(programOf(*zk809).back(), 0xC0);
    EXPECT_EQ(programOf(*zk809)[126], 0xFF);
    EXPECT_EQ(bytesOf(optionOf(*zk809)), Bytes(16, 0x12)) << "the option area is not the option word";
    EXPECT_EQ(host.fakeView(ChipArea::Program).data[126], 0xC0) << "attached after the edit";
    EXPECT_FALSE(host.field(Field::Rom).value_or("").empty());
}

TEST(TenxOptionEdit, CancelAndOtherKindsChangeNothing)
{
    FakeChipHost host;
    auto zk801 = buildTenx(ChipClassId::Chip_ZK801, host, {.rom = 64, .option = 8});
    OptionListScript script({{0, 1}}, false);
    script.install(host);
    zk801->EditOptions();
    EXPECT_EQ(bytesOf(optionOf(*zk801)), Bytes(16, 0x00));
    EXPECT_TRUE(host.fields.empty());
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 0);

    OptionWords words(optionOf(*zk801), 0, 8, 14);
    FakeOptionListView view(words);
    view.row = 0;
    view.choice = 1;
    zk801->OnOptionChanged(view, 1);
    EXPECT_EQ(view.workingWords().word(1), 0x0000);
    EXPECT_TRUE(view.wordsText.empty());
}

} // namespace
} // namespace tarvix::test
