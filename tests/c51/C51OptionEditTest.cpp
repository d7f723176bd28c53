#include "C51Support.h"

#include "chips/families/c51/C51FixedOptions.h"
#include "support/FakeOptionViews.h"
#include "support/OptionListScript.h"

#include <string>
#include <vector>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

TEST(C51OptionEdit, OptionByteInTheProgramIsEditedAndWrittenBack)
{
    FakeChipHost host;
    auto zk108 = buildC51(ChipClassId::Chip_ZK108, host, 64, 32, 0);
    fillArea(programOf(*zk108), 0xFF);
    OptionListScript script({{1, 1}, {0, 0}}); // "RESET Pin" = "P52 as I/O", "Protect" = "Enable"
    script.install(host);

    zk108->EditOptions();

    EXPECT_EQ(script.opened, Bytes{0xFF});
    EXPECT_EQ(script.wordsText, "00H: FE");
    EXPECT_EQ(programOf(*zk108)[63], 0xFE);
    EXPECT_EQ(host.field(Field::Rom), "0x3FBF") << "checksums refreshed";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
}

TEST(C51OptionEdit, CancelChangesNothing)
{
    FakeChipHost host;
    auto zk108 = buildC51(ChipClassId::Chip_ZK108, host, 64, 32, 0);
    fillArea(programOf(*zk108), 0xFF);
    OptionListScript script({{0, 0}}, false);
    script.install(host);

    zk108->EditOptions();

    EXPECT_EQ(programOf(*zk108)[63], 0xFF);
    EXPECT_TRUE(host.fields.empty());
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 0);
}

TEST(C51OptionEdit, SixteenOptionBytesOfZK112)
{
    FakeChipHost host;
    auto zk112 = buildC51(ChipClassId::Chip_ZK112, host, 0x8000, 0, 0);
    fillArea(programOf(*zk112), 0xFF);
    OptionListScript script({{2, 0}}); // "LVRE" = "LVR 2.5V"
    script.install(host);

    zk112->EditOptions();

    EXPECT_EQ(script.opened.size(), 16u);
    EXPECT_EQ(programOf(*zk112)[0x7FFF], 0xC7);
    EXPECT_EQ(programOf(*zk112)[0x7FFE], 0xFF);
    EXPECT_EQ(script.wordsText, "00H: FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF C7");
}

// Option-area models: the dialog edits every option word (all preset to 0xAA, so a write-back
// beyond the model's bytes would show); what goes back differs per model.
TEST(C51OptionEdit, OptionAreaWriteBackPerModel)
{
    const auto with = [](std::size_t size, std::initializer_list<std::pair<std::size_t, std::uint8_t>> set) {
        Bytes b(size, 0xAA);
        for (const auto& [index, value] : set)
            b[index] = value;
        return b;
    };
    struct Case {
        ChipClassId id;
        int optionSize;
        std::vector<std::pair<int, int>> picks;
        Bytes written;
    };
    const Case cases[] = {
        // Bytes 0..3 only: "XTAL mode" (byte 1) and "RST" = "P00 as I/O" (byte 2).
        {ChipClassId::Chip_AiP8F3116, 8, {{5, 0}, {8, 0}}, {0xAA, 0xBF, 0x8A, 0xAA, 0x00, 0x00, 0x00, 0x00}},
        // The whole area: "Security" = "unProtect" (byte 20), "LDOS" = "always ..." (byte 27).
        {ChipClassId::Chip_ZK106, 32, {{0, 1}, {2, 1}}, with(32, {{20, 0xAB}, {27, 0xEA}})},
        // Byte 0 only: "READ PROTECT" = "Enable".
        {ChipClassId::Chip_ZK114, 16, {{0, 0}}, [] {
             Bytes b(16, 0x00);
             b[0] = 0xA8;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ChipClassName(c.id)));
        FakeChipHost host;
        auto chip = buildC51(c.id, host, 64, c.optionSize, 0);
        OptionListScript script(c.picks, true, 0xAA);
        script.install(host);
        chip->EditOptions();
        EXPECT_EQ(bytesOf(optionOf(*chip)), c.written);
        EXPECT_EQ(script.opened.size(), static_cast<std::size_t>(c.optionSize));
    }
}

TEST(C51OptionEdit, WordsTextCountsPerPlacement)
{
    FakeChipHost host;
    auto zk114 = buildC51(ChipClassId::Chip_ZK114, host, 64, 4, 0);
    OptionListScript script({{0, 0}});
    script.install(host);
    zk114->EditOptions();
    EXPECT_EQ(script.wordsText, "00H: 00 00 00 00") << "the whole option area";
}

TEST(C51OptionEdit, ChangesOtherThanAValueAreIgnored)
{
    FakeChipHost host;
    auto zk108 = buildC51(ChipClassId::Chip_ZK108, host, 64, 32, 0);
    OptionWords words(Bytes{0xFF}, 0, 1, 8);
    FakeOptionListView view(words);
    view.row = 0;
    view.choice = 0;
    zk108->OnOptionChanged(view, 1);
    EXPECT_EQ(view.workingWords().word(0), 0xFF);
    EXPECT_TRUE(view.wordsText.empty());
}

TEST(C51OptionEdit, OptionAddressBeyondASmallProgramRunsNoDialog)
{
    FakeChipHost host;
    auto zk102 = buildC51(ChipClassId::Chip_ZK102, host, 0x100, 0, 0);
    zk102->EditOptions();
    EXPECT_EQ(host.chipDialogs.optionListRuns, 0);
}

TEST(C51OptionEdit, ModelsWithoutEditorDoNothing)
{
    FakeChipHost host;
    for (const ChipClassId id : {ChipClassId::C51Chip, ChipClassId::Chip_ZK101, ChipClassId::Chip_ZK115}) {
        auto chip = buildC51(id, host, 64, 8, 0);
        chip->EditOptions();
    }
    EXPECT_EQ(host.chipDialogs.optionListRuns + host.chipDialogs.optionBitRuns + host.chipDialogs.c51FixedRuns, 0);
    EXPECT_TRUE(host.fields.empty());
}

// The option-bit dialog of TX3729 as CConfigDlg drives it: items, opening, item selection,
// value selection, then OK or Cancel.
class TX3729Bits : public ::testing::Test {
protected:
    void SetUp() override
    {
        chip = buildC51(ChipClassId::Chip_TX3729, host, 0x2000, 4, 0);
        optionOf(*chip)[0] = 0x11;
        optionOf(*chip)[3] = 0x41; // "Pin Reset Enable", "FRC/2"
    }

    void script(bool confirm)
    {
        host.chipDialogs.optionBits = [this, confirm](BaseChip& c) {
            c.InitOptionDialog(view);
            view.selectItem(std::nullopt);
            c.OnOptionChanged(view, 1);
            view.selectItem(0);
            c.OnOptionChanged(view, 1);
            caption = view.caption;
            values = view.values;
            initialValue = view.value;
            view.value = 1; // "Protect"
            c.OnOptionChanged(view, 0);
            view.selectItem(2);
            c.OnOptionChanged(view, 1);
            view.value = 3; // "2.7V"
            c.OnOptionChanged(view, 0);
            return confirm;
        };
    }

    FakeChipHost host;
    std::unique_ptr<BaseChip> chip;
    FakeOptionBitView view;
    std::string caption;
    std::vector<std::string> values;
    std::optional<int> initialValue;
};

TEST_F(TX3729Bits, ConfirmWritesByteThreeOnly)
{
    script(true);
    chip->EditOptions();

    EXPECT_EQ(view.items, (std::vector<std::string>{"ROM Code Protect", "Pin Reset Enable", "LVR", "MOVC Lock",
                                                    "FRC Prescaler"}));
    EXPECT_EQ(caption, "ROM Code Protect");
    EXPECT_EQ(values, (std::vector<std::string>{"UnProtect", "Protect"}));
    EXPECT_EQ(initialValue, 0);
    EXPECT_EQ(view.wordsText, "00H: 11 00 00 F1 ");
    EXPECT_EQ(bytesOf(optionOf(*chip)), (Bytes{0x11, 0x00, 0x00, 0xF1}));
    EXPECT_EQ(chip->GetSteps(), 0xB4) << "protected now";
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
}

TEST_F(TX3729Bits, CancelKeepsTheOptionArea)
{
    script(false);
    chip->EditOptions();
    EXPECT_EQ(bytesOf(optionOf(*chip)), (Bytes{0x11, 0x00, 0x00, 0x41}));
    EXPECT_EQ(chip->GetSteps(), 0x34);
}

TEST(C51FixedOptions, ControlsFromTheStagedBytes)
{
    C51FixedOptions zk103(C51FixedOptions::Model::ZK103, "ZK103", 0x06, 0x81);
    EXPECT_EQ(zk103.title(), "ZK103  Option");
    EXPECT_EQ(zk103.wordsText(), "06 81 ");
    const C51FixedControls c = zk103.controls();
    EXPECT_TRUE(c.ispProtection);
    EXPECT_EQ(c.ispArea, 2);
    EXPECT_TRUE(c.codeProtection);
    EXPECT_TRUE(c.reset);
    EXPECT_FALSE(c.hardLock);
    EXPECT_FALSE(c.strongDrive);

    C51FixedOptions zk104(C51FixedOptions::Model::ZK104, "ZK104", 0x00, 0x02);
    EXPECT_TRUE(zk104.controls().strongDrive);
}

C51FixedControls controls(bool code, bool hard, bool strong, bool reset, bool isp, int area)
{
    C51FixedControls c;
    c.codeProtection = code;
    c.hardLock = hard;
    c.strongDrive = strong;
    c.reset = reset;
    c.ispProtection = isp;
    c.ispArea = area;
    return c;
}

TEST(C51FixedOptions, StagingKeepsTheBitsNoControlNames)
{
    struct Case {
        C51FixedOptions::Model model;
        std::uint8_t byte30, byte31;
        C51FixedControls controls;
        std::uint8_t staged30, staged31;
    };
    using M = C51FixedOptions::Model;
    const Case cases[] = {
        {M::ZK103, 0x06, 0x81, controls(true, true, false, true, true, 2), 0x06, 0xC1},
        {M::ZK103, 0xFB, 0x3E, controls(false, false, false, false, false, 0), 0xF8, 0x3E},
        {M::ZK103, 0x00, 0x00, controls(false, false, true, false, false, 3), 0x03, 0x00},
        {M::ZK104, 0x00, 0x00, controls(false, false, true, false, false, 3), 0x03, 0x02},
        // No radio on: the area bits stay.
        {M::ZK104, 0xF9, 0xFF, controls(true, true, true, true, false, -1), 0xF9, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        C51FixedOptions options(c.model, "M", c.byte30, c.byte31);
        options.stage(c.controls);
        EXPECT_EQ(options.byte30(), c.staged30);
        EXPECT_EQ(options.byte31(), c.staged31);
    }
}

TEST(C51FixedOptions, OkWritesBytes30And31)
{
    for (const bool confirm : {false, true}) {
        FakeChipHost host;
        auto zk103 = buildC51(ChipClassId::Chip_ZK103, host, 64, 32, 0, "ZK103");
        optionOf(*zk103)[30] = 0x06;
        optionOf(*zk103)[31] = 0x81;
        std::string title;
        host.chipDialogs.c51Fixed = [&](C51FixedOptions& options) {
            title = options.title();
            auto c = options.controls();
            c.hardLock = true;
            options.stage(c);
            return confirm;
        };

        zk103->EditOptions();

        EXPECT_EQ(title, "ZK103  Option");
        EXPECT_EQ(optionOf(*zk103)[31], confirm ? 0xC1 : 0x81);
        EXPECT_EQ(host.field(Field::Option), confirm ? std::optional<std::string>("0x00C7") : std::nullopt);
    }
}

} // namespace
} // namespace tarvix::test
