#include "chips/families/c51/C51OptionTables.h"

#include "chips/OptionWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvix::c51 {
namespace {

OptionWords bytes(std::vector<std::uint8_t> values)
{
    return OptionWords(values, 0, static_cast<int>(values.size()), 8);
}

std::vector<std::string> shownTexts(std::span<const OptionField> table, const OptionWords& words)
{
    std::vector<std::string> texts;
    for (const OptionField& field : table)
        texts.emplace_back(optionFieldText(field, words));
    return texts;
}

struct Decode {
    const char* name;
    std::span<const OptionField> table;
    std::vector<std::uint8_t> words;
    std::vector<std::string> texts;
};

const std::string IapNone;

const Decode Decodes[] = {
    {"AiP8F3116 defaults after blanking", AiP8F3116OptionFields, {0xFF, 0xBF, 0xFF, 0xFF},
     {"2.1V", "Enable", "Enable", "128ms", "HRC, software configurable", "HS mode", "200us", "200us", "P00 as RST",
      "Enable", "Disable", "IAP write/erase permitted, MOVC permitted", "IAP write/erase permitted, MOVC permitted",
      "IAP write/erase permitted, MOVC permitted", "IAP write/erase permitted, MOVC permitted"}},
    {"AiP8F3116 values without text", AiP8F3116OptionFields, {0x25, 0xBE, 0x00, 0x55},
     {"3.7V", "Enable", "Disable", "64ms", "", "", "None", "None", "P00 as I/O", "Disable", "Enable", IapNone, IapNone,
      IapNone, IapNone}},
    {"ZK106 bytes 20 and 27", ZK106OptionFields,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0x40},
     {"unProtect", "Pin RESET enable", "always Power Saving mode"}},
    {"ZK112 word 15", ZK112OptionFields, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA},
     {"unProtect", "Pin RESET enable", "LVR 3.7V", "unLock", "8.294MHz"}},
    {"ZK107 map value 0 has no text", ZK107OptionFields, {0x13}, {"Disable", "P43复用为RESET", "", "Disable"}},
    {"ZK122 HXT value 0", ZK122OptionFields, {0x20}, {"Enable", "FLASH前4页不可自编程", "RESET PIN",
                                                      "端口复位来自LVR复位有数字滤波", "禁止设定"}},
    {"ZK109 XTAL value 0 has no text", ZK109OptionFields, {0x11}, {"Disable", "P52 as I/O", ""}},
    {"ZK124 row order", ZK124OptionFields, {0x18}, {"普通IO", "Enable", "4M"}},
    {"ZK108 spelling", ZK108OptionFields, {0x80}, {"Enable", "P52 as RESET, low active", "1~10MHz"}},
    {"TX3729 byte 3", TX3729OptionItems, {0, 0, 0, 0xE3}, {"Protect", "Enable", "3.2V", "Lock", "FRC/2 (8.2944MHz)"}},
};

TEST(C51OptionTables, DecodeShowsTheChoiceTexts)
{
    for (const Decode& d : Decodes) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(shownTexts(d.table, bytes(d.words)), d.texts);
    }
}

TEST(C51OptionTables, EncodeKeepsTheOtherBits)
{
    // "POR delay" (mask 0x30) of 0xA5 reads 2; its value 1 makes the byte 0x95.
    auto words = bytes({0xA5});
    EXPECT_EQ(decodeOptionField(AiP8F3116OptionFields[3], words), 2);
    ASSERT_TRUE(applyOptionChoice(AiP8F3116OptionFields[3], 1, words));
    EXPECT_EQ(words.word(0), 0x95);

    // The only "XTAL mode" choice writes 191 over the whole byte.
    auto xtal = bytes({0xFF, 0x00});
    ASSERT_TRUE(applyOptionChoice(AiP8F3116OptionFields[5], 0, xtal));
    EXPECT_EQ(xtal.word(1), 0xBF);

    // "LVRE" choice 6 in bits 5..3 of word 15.
    std::vector<std::uint8_t> sixteen(16, 0xC7);
    auto zk112 = bytes(sixteen);
    ASSERT_TRUE(applyOptionChoice(ZK112OptionFields[2], 6, zk112));
    EXPECT_EQ(zk112.word(15), 0xF7);
}

TEST(C51OptionTables, RowCountsAndSpellings)
{
    const std::span<const OptionField> tables[] = {
        AiP8F3116OptionFields, AiP8F0011OptionFields, AiP8F5008OptionFields, AiP8F5016OptionFields,
        ZK102OptionFields,     ZK106OptionFields,     ZK107OptionFields,     ZK108OptionFields,
        ZK109OptionFields,     ZK110OptionFields,     ZK111OptionFields,     ZK112OptionFields,
        ZK113OptionFields,     ZK114OptionFields,     ZK118OptionFields,     ZK119OptionFields,
        ZK120OptionFields,     ZK122OptionFields,     ZK123OptionFields,     ZK124OptionFields,
        ZK125OptionFields,     ZK121OptionFields,
    };
    std::size_t rows = 0;
    for (const auto& table : tables)
        rows += table.size();
    EXPECT_EQ(rows, 91u);

    EXPECT_EQ(AiP8F5008OptionFields[4].name, "HXT Freq Range");
    EXPECT_EQ(AiP8F0011OptionFields[4].name, "HXT Freq Range");
    EXPECT_EQ(AiP8F5016OptionFields[4].name, "HXT freq Range");
    EXPECT_EQ(ZK111OptionFields[2].name, "HXT freq Range");
    EXPECT_EQ(ZK120OptionFields[2].name, "HXT freq Range");
}

} // namespace
} // namespace tarvix::c51
