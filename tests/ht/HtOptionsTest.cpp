#include "HtSupport.h"

#include "support/FakeOptionViews.h"
#include "support/OptionListScript.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

TEST(HtModels, StepsSeriesAndItems)
{
    struct Case {
        ChipClassId id;
        std::uint16_t mask, steps;
        const char* series;
        std::size_t items;
        const char* lastItem;
    };
    const Case cases[] = {
        {ChipClassId::HTChip, 0xBA, 0x32, "", 0, ""},
        {ChipClassId::Chip_ZK401, 0xBA, 0x32, "", 8, "WDT"},
        {ChipClassId::Chip_ZK402, 0xBA, 0x32, "ZK402-Series", 34, "I2C time out selection"},
        {ChipClassId::Chip_ZK403, 0xBA, 0x32, "", 8, "WDT"},
        {ChipClassId::Chip_ZK404, 0xBE, 0x36, "ZK402-Series", 34, "I2C time out selection"},
        {ChipClassId::Chip_ZK405, 0xFC, 0x34, "", 3, "Fsub clock source"},
        {ChipClassId::Chip_ZK406, 0xFE, 0x36, "", 9, "High-current SCOM"},
        {ChipClassId::Chip_ZK407, 0xBE, 0x36, "ZK402-Series", 0, ""},
        {ChipClassId::Chip_ZK408, 0xBE, 0x36, "ZK402-Series", 35, "OPA Gain Selection"},
    };
    FakeChipHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ChipClassName(c.id)));
        auto chip = buildHt(c.id, host, {.rom = 4096, .eeprom = 64});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetStepMask(), c.mask);
        EXPECT_EQ(chip->GetSteps(), c.steps);
        EXPECT_EQ(chip->GetSeriesName(), c.series);
        EXPECT_EQ(chip->GetOptionWordCount(), 32);
        FakeOptionBitView view;
        chip->InitOptionDialog(view);
        EXPECT_EQ(view.items.size(), c.items);
        if (c.items > 0) {
            EXPECT_EQ(view.items.back(), c.lastItem);
        }
        EXPECT_EQ(chip->GetOptionFieldCount(), c.id == ChipClassId::Chip_ZK407 ? 12 : 0);
    }
}

// The option-bit dialog as CConfigDlg drives it, without a window: it lists the items, opens
// with no item selected, then the steps pick items, values and bits; OK or Cancel ends it.
class HtItems : public ::testing::Test {
protected:
    void build(ChipClassId id, std::initializer_list<std::pair<int, std::uint8_t>> bytes, const HtRow& row = {})
    {
        chip = buildHt(id, host, row);
        for (const auto& [index, value] : bytes)
            optionOf(*chip)[static_cast<std::size_t>(index)] = value;
    }
    void edit(const std::function<void()>& steps, bool confirm = true)
    {
        host.chipDialogs.optionBits = [&](BaseChip& c) {
            view = FakeOptionBitView{};
            c.InitOptionDialog(view);
            c.OnOptionChanged(view, 1);
            steps();
            return confirm;
        };
        chip->EditOptions();
    }
    void pick(int item)
    {
        view.selectItem(item);
        chip->OnOptionChanged(view, 1);
    }
    void choose(std::optional<int> value)
    {
        view.value = value;
        chip->OnOptionChanged(view, 0);
    }
    void click(int bit)
    {
        view.bits[bit] = !view.bits[bit];
        chip->OnOptionChanged(view, 0);
    }

    FakeChipHost host;
    FakeOptionBitView view;
    std::unique_ptr<BaseChip> chip;
};

// Item 2 of ZK402 shows bits 4..0 (PB5..PB1) in the boxes under the numbers 5..1 and keeps
// bits 7..5 of byte 6.
TEST_F(HtItems, FiveBitItemKeepsTheHighBits)
{
    build(ChipClassId::Chip_ZK402, {{6, 0xE5}});
    edit([&] {
        pick(2);
        EXPECT_EQ(view.caption, "Pull-high PB1-5");
        EXPECT_EQ(view.shownBits, 0x3E);
        EXPECT_EQ((std::vector<bool>{view.bits[5], view.bits[4], view.bits[3], view.bits[2], view.bits[1]}),
                  (std::vector<bool>{false, false, true, false, true}));
        click(5); // PB5, bit 4
        click(1); // PB1, bit 0
        EXPECT_EQ(view.wordsText.substr(0, 34), "00H: 0000 0000 0000 00F4 0000 0000");
    });
    EXPECT_EQ(optionOf(*chip)[6], 0xF4);
    EXPECT_FALSE(host.field(Field::Rom).value_or("").empty()) << "refreshed after OK";
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
}

TEST_F(HtItems, ValueItemsTouchOnlyTheLowByte)
{
    build(ChipClassId::Chip_ZK402, {{7, 0x5A}});
    edit([&] {
        pick(3);
        EXPECT_EQ(view.values, (std::vector<std::string>{"RESB", "IO"}));
        EXPECT_EQ(view.value, 0);
        choose(1);
    });
    EXPECT_EQ(optionOf(*chip)[6], 0x40);
    EXPECT_EQ(optionOf(*chip)[7], 0x5A);
}

TEST_F(HtItems, CancelKeepsTheArea)
{
    build(ChipClassId::Chip_ZK402, {});
    edit(
        [&] {
            pick(3);
            choose(1);
        },
        false);
    EXPECT_EQ(optionOf(*chip)[6], 0x00);
    EXPECT_TRUE(host.fields.empty());
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 0);
}

// "HIRC frequency" and "WDT clock source" of ZK403 skip field value 1.
TEST_F(HtItems, MappedItems)
{
    struct Case {
        int item;
        std::uint8_t before;
        std::optional<int> shown;
        int chosen;
        std::uint8_t after;
    };
    for (const Case c : {Case{1, 0x02, 0, 0, 0x00}, Case{1, 0x06, 2, 1, 0x04}, Case{1, 0x00, 0, 2, 0x06},
                         Case{5, 0x10, 0, 1, 0x20}, Case{5, 0x30, 2, 0, 0x00}}) {
        SCOPED_TRACE(c.item * 0x100 + c.before);
        const int byte = c.item == 1 ? 2 : 4;
        build(ChipClassId::Chip_ZK403, {{byte, c.before}});
        edit([&] {
            pick(c.item);
            EXPECT_EQ(view.value, c.shown);
            choose(c.chosen);
        });
        EXPECT_EQ(optionOf(*chip)[static_cast<std::size_t>(byte)], c.after);
    }
}

TEST_F(HtItems, ValuesWithoutTextAndChangesWithoutSelection)
{
    build(ChipClassId::Chip_ZK403, {{4, 0x03}});
    edit([&] {
        pick(3); // "LVR voltage", field value 3
        EXPECT_EQ(view.values.size(), 3u);
        EXPECT_EQ(view.value, std::nullopt);
        choose(std::nullopt);
        EXPECT_EQ(view.wordsText.substr(0, 19), "00H: 0000 0000 0003");
    });
    EXPECT_EQ(optionOf(*chip)[4], 0x03) << "nothing changed";
}

TEST_F(HtItems, ExtraItemsOfZK408AndZK406)
{
    build(ChipClassId::Chip_ZK408, {{28, 0x1F}});
    edit([&] {
        pick(34);
        EXPECT_EQ(view.values.size(), 8u);
        choose(4); // "45"
    });
    EXPECT_EQ(optionOf(*chip)[28], 0x9F) << "bits 7..5 hold 4, bits 4..0 kept";

    build(ChipClassId::Chip_ZK406, {});
    edit([&] {
        pick(8);
        EXPECT_EQ(view.caption, "High-current SCOM");
        choose(1);
    });
    EXPECT_EQ(optionOf(*chip)[0], 0x02);
}

// The stage holds only the option area: an item whose word lies beyond it changes nothing.
TEST_F(HtItems, ItemsBeyondASmallOptionAreaDoNothing)
{
    build(ChipClassId::Chip_ZK402, {}, {.option = 4});
    edit([&] {
        pick(31); // word 10
        EXPECT_EQ(view.shownBits, 0xFF);
        click(0);
        EXPECT_EQ(view.wordsText, "00H: 0000 0000 0000 0000 ");
    });
    EXPECT_EQ(chip->GetOptionBuffer()[20], 0x00);
}

TEST(HtOptionEdit, ZK401HasNoDialog)
{
    FakeChipHost host;
    auto zk401 = buildHt(ChipClassId::Chip_ZK401, host);
    zk401->EditOptions();
    EXPECT_EQ(host.chipDialogs.optionBitRuns + host.chipDialogs.optionListRuns, 0);
    EXPECT_TRUE(host.fields.empty());
}

// ZK407 edits its table in the option-list dialog and clears the odd bytes 1..31 on OK.
TEST(HtOptionEdit, ZK407OptionList)
{
    FakeChipHost host;
    auto zk407 = buildHt(ChipClassId::Chip_ZK407, host);
    fillArea(optionOf(*zk407), 0xFF);
    OptionListScript script({{0, 2}, {7, 0}}); // "OSC Mode" = "XTAL", "WDT" = "Enable"
    script.install(host);

    zk407->EditOptions();

    EXPECT_EQ(script.opened.size(), 64u);
    const auto o = optionOf(*zk407);
    EXPECT_EQ(o[8], 0xFE) << "word 4: OSC Mode 2";
    EXPECT_EQ(o[12], 0xFE) << "word 6: WDT enabled";
    for (int i = 1; i < 32; i += 2)
        EXPECT_EQ(o[static_cast<std::size_t>(i)], 0x00) << i;
    EXPECT_EQ(o[33], 0xFF) << "odd bytes above 31 stay";
    EXPECT_EQ(script.wordsText.substr(0, 30), "00H: FFFF FFFF FFFF FFFF FFFE ");
    EXPECT_EQ(std::count(script.wordsText.begin(), script.wordsText.end(), 'H'), 4) << "32 words";
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
}

} // namespace
} // namespace tarvix::test
