#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "chips/OptionViews.h"
#include "support/FakeOptionViews.h"

namespace tarvix {
namespace {

// A few rows of the C51 table of the AiP8F3116 (byte-wide option words).
constexpr OptionChoice kBorVoltage[] = {{"4.2V", 0}, {"3.7V", 1}, {"2.5V", 2}, {"2.1V", 3}};
constexpr OptionChoice kPorDelay[] = {{"No delay", 0}, {"16ms", 1}, {"64ms", 2}, {"128ms", 3}};
constexpr OptionChoice kOsc[] = {{"XOSC", 1}, {"HRC", 2}, {"HRC, software configurable", 3}};
constexpr OptionChoice kXtalMode[] = {{"HS mode", 191}};
constexpr OptionField kAiP8F3116Rows[] = {
    {"BOR voltage", 1, 0, 0x03, kBorVoltage},
    {"POR delay", 1, 0, 0x30, kPorDelay},
    {"OSC", 1, 0, 0xC0, kOsc},
    {"XTAL mode", 1, 1, 0xFF, kXtalMode},
};

// A few rows of the FL table of the ZK301 (16-bit option words).
constexpr OptionChoice kProtect[] = {{"Code Protection ON", 0}, {"Code Protection OFF", 1}};
constexpr OptionChoice kFosc[] = {{"455KHz IRC mode", 8}, {"1MHz IRC mode", 9}, {"8MHz IRC mode", 10},
                                  {"4MHz IRC mode", 11},   {"LF mode", 12},       {"XT mode", 13},
                                  {"HF mode", 14},         {"ERC mode", 15}};
constexpr OptionChoice kSpiDelay[] = {{"50ns", 0}, {"50ns", 1}, {"100ns", 2}, {"0ns", 3}};
constexpr OptionChoice kPackage[] = {{"B type(32-pin) is selected", 0}, {"A type(28-pin) is selected", 1}};
constexpr OptionField kZK301Rows[] = {
    {"PROTECT", 1, 1, 0x0001, kProtect},
    {"FOSC", 1, 0, 0x000F, kFosc},
    {"SPI Input Delay", 1, 1, 0x0300, kSpiDelay},
    {"Package Type", 1, 0, 0x1000, kPackage},
};

static_assert(optionFieldsValid(kAiP8F3116Rows));
static_assert(optionFieldsValid(kZK301Rows));
constexpr OptionField kMaskZero[] = {{"broken", 1, 0, 0x0000, kProtect}};
static_assert(!optionFieldsValid(kMaskZero));

OptionWords bytesWords(std::vector<std::uint8_t> bytes)
{
    return OptionWords(bytes, 0, static_cast<int>(bytes.size()), 8);
}

// Blank ZK301 option words: 0x1FFF, then word 1 = 0x0FFF.
OptionWords zk301Blank()
{
    const std::vector<std::uint8_t> bytes = {0xFF, 0x1F, 0xFF, 0x0F, 0xFF, 0x1F};
    return OptionWords(bytes, 0, 3, 14);
}

TEST(OptionWords, DecodesByteFields)
{
    const auto words = bytesWords({0xA5, 0xBF});
    EXPECT_EQ(decodeOptionField(kAiP8F3116Rows[1], words), 2); // 0xA5 & 0x30 = 0x20
    EXPECT_EQ(optionFieldText(kAiP8F3116Rows[0], words), "3.7V");
    EXPECT_EQ(optionFieldText(kAiP8F3116Rows[2], words), "HRC");
    EXPECT_EQ(optionFieldText(kAiP8F3116Rows[3], words), "HS mode");
    // OSC value 0 and XTAL values other than 191 have no text: the cell stays empty.
    const auto other = bytesWords({0x05, 0x00});
    EXPECT_EQ(matchingChoice(kAiP8F3116Rows[2], other), std::nullopt);
    EXPECT_EQ(optionFieldText(kAiP8F3116Rows[2], other), "");
    EXPECT_EQ(optionFieldText(kAiP8F3116Rows[3], other), "");
}

TEST(OptionWords, EncodesByteFieldsKeepingOtherBits)
{
    auto words = bytesWords({0xA5, 0x00});
    EXPECT_TRUE(encodeOptionField(kAiP8F3116Rows[1], 1, words));
    EXPECT_EQ(words.word(0), 0x95);
    EXPECT_TRUE(applyOptionChoice(kAiP8F3116Rows[3], 0, words));
    EXPECT_EQ(words.word(1), 191);
    // A value wider than its mask cannot spill into the neighbouring bits.
    EXPECT_TRUE(encodeOptionField(kAiP8F3116Rows[0], 0x07, words));
    EXPECT_EQ(words.word(0), 0x97);
}

TEST(OptionWords, DecodesAndEncodesSixteenBitWordsLittleEndian)
{
    const std::vector<std::uint8_t> le = {0xF4, 0x3F};
    const OptionField mask3000 = {"field", 1, 0, 0x3000, kSpiDelay};
    EXPECT_EQ(decodeOptionField(mask3000, OptionWords(le, 0, 1, 16)), 3);

    auto words = zk301Blank();
    EXPECT_EQ(optionFieldText(kZK301Rows[0], words), "Code Protection OFF");
    EXPECT_EQ(optionFieldText(kZK301Rows[1], words), "ERC mode");
    EXPECT_EQ(optionFieldText(kZK301Rows[2], words), "0ns");
    EXPECT_TRUE(applyOptionChoice(kZK301Rows[2], 2, words)); // "100ns": 0x0FFF -> 0x0EFF
    EXPECT_TRUE(applyOptionChoice(kZK301Rows[0], 0, words));
    EXPECT_TRUE(applyOptionChoice(kZK301Rows[3], 0, words));
    EXPECT_EQ(words.word(0), 0x0FFF);
    EXPECT_EQ(words.word(1), 0x0EFE);
    EXPECT_EQ(std::vector<std::uint8_t>(words.bytes().begin(), words.bytes().end()),
              (std::vector<std::uint8_t>{0xFF, 0x0F, 0xFE, 0x0E, 0xFF, 0x1F}));
    // FOSC values 0..7 have no choice.
    words.setWord(0, 0x1FF7);
    EXPECT_EQ(optionFieldText(kZK301Rows[1], words), "");
}

TEST(OptionWords, FieldsOutsideTheWordsShowNothingAndIgnoreEdits)
{
    const std::vector<std::uint8_t> one = {0xFF, 0x1F};
    auto words = OptionWords(one, 0, 1, 14); // word 1 does not exist
    EXPECT_EQ(optionFieldText(kZK301Rows[0], words), "");
    EXPECT_FALSE(applyOptionChoice(kZK301Rows[0], 1, words));
    EXPECT_FALSE(words.setWord(-1, 0));
    EXPECT_EQ(std::vector<std::uint8_t>(words.bytes().begin(), words.bytes().end()), one);

    auto bytes = bytesWords({0x00});
    for (int badChoice : {-1, 4, 100}) EXPECT_FALSE(applyOptionChoice(kAiP8F3116Rows[0], badChoice, bytes));
    EXPECT_FALSE(encodeOptionField(kMaskZero[0], 1, bytes));
    EXPECT_EQ(decodeOptionField(kMaskZero[0], bytes), std::nullopt);
    EXPECT_EQ(bytes.word(0), 0x00);
}

TEST(OptionWords, TakeOnlyTheWordsTheSourceHolds)
{
    std::vector<std::uint8_t> rom(0x10);
    std::iota(rom.begin(), rom.end(), std::uint8_t{0});
    struct Case {
        std::size_t offset;
        int count;
        int width;
        int words;
        std::size_t firstByte;
    };
    const Case cases[] = {
        {0x0F, 1, 8, 1, 0x0F},  // option byte at the last program byte
        {0x0F, 16, 8, 1, 0x0F}, // a 16-byte block that would run past a small program
        {0x0E, 5, 16, 1, 0x0E}, // 16-bit words: only whole words inside
        {0x00, 32, 14, 8, 0x00},
        {0x10, 1, 8, 0, 0},     // option address past the program
        {0x40, 1, 8, 0, 0},
        {0x00, -2, 8, 0, 0},
        {0x00, 4, 17, 0, 0},    // wider than 16 bits: no words
    };
    for (const Case& c : cases) {
        const OptionWords words(rom, c.offset, c.count, c.width);
        EXPECT_EQ(words.count(), c.words) << c.offset << '/' << c.count;
        if (c.words > 0) {
            EXPECT_EQ(words.bytes().front(), c.firstByte);
        }
    }
}

TEST(OptionWords, StoreIntoCopiesNoMoreThanBothSidesHold)
{
    const auto words = bytesWords({1, 2, 3, 4});
    std::vector<std::uint8_t> small(2, 0);
    EXPECT_EQ(words.storeInto(small, 4), 2u);
    EXPECT_EQ(small, (std::vector<std::uint8_t>{1, 2}));
    std::vector<std::uint8_t> big(8, 0);
    EXPECT_EQ(words.storeInto(big, 64), 4u);
    EXPECT_EQ(big, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));
}

TEST(OptionWords, DropDownPreselectsTheFirstChoiceStartingWithTheCellText)
{
    EXPECT_EQ(choiceStartingWith(kAiP8F3116Rows[2], "HRC"), 1);
    EXPECT_EQ(choiceStartingWith(kAiP8F3116Rows[2], "HRC, s"), 2);
    EXPECT_EQ(choiceStartingWith(kAiP8F3116Rows[2], ""), 0); // an empty cell
    EXPECT_EQ(choiceStartingWith(kAiP8F3116Rows[2], "LRC"), std::nullopt);
}

TEST(OptionWordsText, ListAndBitDialogFormats)
{
    std::vector<std::uint8_t> twenty(20);
    std::iota(twenty.begin(), twenty.end(), std::uint8_t{0});
    EXPECT_EQ(optionListWordsText(twenty, 20, false),
              "00H: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n10H: 10 11 12 13");
    EXPECT_EQ(optionBitWordsText(twenty, 17, false),
              "00H: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \r\n10H: 10 ");

    const std::vector<std::uint8_t> threeWords = {0xFF, 0x3F, 0xFF, 0x3F, 0xFF, 0x3F};
    EXPECT_EQ(optionListWordsText(threeWords, 3, true), "00H: 3FFF 3FFF 3FFF ");
    EXPECT_EQ(optionBitWordsText(threeWords, 3, true), "00H: 3FFF 3FFF 3FFF ");
    EXPECT_EQ(optionBitWordsText(std::vector<std::uint8_t>{0xA5, 0x3C}, 2, false), "00H: A5 3C ");

    // Nine 16-bit words break after eight; the prefix counts words.
    std::vector<std::uint8_t> nine(18, 0);
    nine[16] = 0x34;
    nine[17] = 0x12;
    EXPECT_EQ(optionListWordsText(nine, 9, true),
              "00H: 0000 0000 0000 0000 0000 0000 0000 0000 \r\n08H: 1234 ");

    // A count beyond the data shows only the words it holds; a count of 0 shows nothing.
    EXPECT_EQ(optionListWordsText(threeWords, 64, true), "00H: 3FFF 3FFF 3FFF ");
    EXPECT_EQ(optionBitWordsText(std::vector<std::uint8_t>{0xA5}, 32, false), "00H: A5 ");
    EXPECT_EQ(optionListWordsText(twenty, 0, false), "");
}

TEST(OptionListView, ChoiceOfTheCurrentRowIsEncodedOnlyWhenBothAreValid)
{
    test::FakeOptionListView view(zk301Blank());
    const auto before = std::vector<std::uint8_t>(view.workingWords().bytes().begin(), view.workingWords().bytes().end());
    struct Case {
        std::optional<int> row;
        std::optional<int> choice;
    };
    const Case ignored[] = {{std::nullopt, 0}, {0, std::nullopt}, {0, -1}, {0, 2}, {-1, 0}, {4, 0}};
    for (const Case& c : ignored) {
        view.row = c.row;
        view.choice = c.choice;
        EXPECT_FALSE(applyListSelection(view, kZK301Rows));
    }
    EXPECT_EQ(std::vector<std::uint8_t>(view.workingWords().bytes().begin(), view.workingWords().bytes().end()), before);

    view.row = 1;
    view.choice = 4; // "LF mode" = 12
    EXPECT_TRUE(applyListSelection(view, kZK301Rows));
    EXPECT_EQ(view.workingWords().word(0), 0x1FFC);
}

} // namespace
} // namespace tarvix
