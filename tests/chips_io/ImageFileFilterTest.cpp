#include <gtest/gtest.h>

#include <vector>

#include "chips/FillWords.h"
#include "chips/ImageFileFilter.h"

namespace tarvix {
namespace {

TEST(ImageFileFilter, GivesTheFilterOfEachFamilyAndNothingForOthers)
{
    struct Case {
        int family;
        std::string_view filter;
    };
    const Case cases[] = {
        {10, "sn8文件(*.sn8)|*.sn8||"},
        {11, "ftc文件(*.ftc)|*.ftc|lst文件(*.lst)|*.lst|bin文件(*.bin)|*.bin||"},
        {12, "otp/mtp文件(*.otp;*.mtp)|*.otp;*.mtp||"},
        {13, "hex文件(*.hex)|*.hex|bin文件(*.bin)|*.bin||"},
        {14, "hex文件(*.hex)|*.hex|bin文件(*.bin)|*.bin||"},
        {15, "cmx文件(*.cmx)|*.cmx||"},
        {16, "cds文件(*.cds)|*.cds||"},
        {17, "iBin文件(*.iBin)|*iBin||"},
        {18, "hex文件(*.hex)|*.hex|"},
        {19, "hex文件(*.hex)|*.hex|bin文件|*.bin||"},
        {32, "hex文件|*.hex|bin文件|*.bin||"},
        {51, "hex文件|*.hex|bin文件|*.bin||"},
        {100, "bin文件(*.bin)|*.bin|"},
        {20, ""},
        {0, ""},
        {-1, ""},
        {52, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetImageFileFilter(c.family), c.filter) << c.family;
}

TEST(FillWords, WritesLittleEndianWordsWithinTheBuffer)
{
    std::vector<std::uint8_t> bytes(7, 0xEE);
    FillWords(bytes, 0x1FFF, 2);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0x1F, 0xFF, 0x1F, 0xEE, 0xEE, 0xEE}));
    FillWords(std::span(bytes).subspan(4), 0xFA5A, 1);
    EXPECT_EQ(bytes[4], 0x5A);
    EXPECT_EQ(bytes[5], 0xFA);
    // More words than the buffer holds: only whole words inside it are written.
    FillWords(bytes, 0x3FFF, 100);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0x3F, 0xFF, 0x3F, 0xFF, 0x3F, 0xEE}));
    FillWords(bytes, 0x0000, 0);
    FillWords(bytes, 0x0000, -3);
    EXPECT_EQ(bytes[0], 0xFF);
}

} // namespace
} // namespace tarvix
