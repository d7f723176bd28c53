#include "hexview/core/HexLineText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace HEXVIEW::INTERNAL;

TEST(HexLineText, RulerShapes)
{
    const std::string bytes = BuildRulerText({16, 1}, true);
    EXPECT_EQ(bytes, " 0  1  2  3  4  5  6  7    8  9  A  B  C  D  E  F");
    EXPECT_EQ(bytes.size(), 49u);
    EXPECT_EQ(BuildRulerText({16, 1}, false).substr(26), " 8  9 10 11 12 13 14 15");
    EXPECT_EQ(BuildRulerText({8, 2}, true), " 0 1  2 3  4 5  6 7");

    const std::string words = BuildRulerText({32, 2}, true);
    EXPECT_EQ(words.size(), 80u);
    EXPECT_EQ(words.substr(0, 10), "   0    1 ");
    EXPECT_EQ(words.substr(75), "   F ");
}

TEST(HexLineText, LinesHaveTheRulerShape)
{
    const std::array<std::uint8_t, 3> raw{0x00, 0xAB, 0xFF};
    EXPECT_EQ(FormatHex(raw), "00ABFF");

    std::string digits;
    for (int i = 0; i < 16; ++i)
        digits += "5A";
    const std::string line = LineText({16, 1}, digits);
    EXPECT_EQ(line.size(), 49u);
    EXPECT_EQ(line.substr(0, 27), "5A 5A 5A 5A 5A 5A 5A 5A   5");
    EXPECT_EQ(LineText({16, 2}, digits.substr(0, 10)), "5A5A 5A5A 5A"); // a partial last line
}

TEST(HexLineText, RunsEndAtLineEndsAndNonQualifyingBytes)
{
    std::string hex;
    for (int i = 0; i < 32; ++i)
        hex += FormatHex(std::array<std::uint8_t, 1>{static_cast<std::uint8_t>(i)});
    // Bytes 6..9 (across the middle gap) and 14..17 (across a line end).
    const auto runs = BuildRuns({16, 1}, hex, [](std::uint64_t i) {
        return static_cast<std::uint32_t>((i >= 6 && i <= 9) || (i >= 14 && i <= 17));
    }, false);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "06 07   08 09");
    EXPECT_EQ(runs[0].column, 6u);
    EXPECT_EQ(runs[1].text, "0E 0F");
    EXPECT_EQ(runs[2].text, "10 11");
    EXPECT_EQ(runs[2].line, 1u);
    EXPECT_EQ(runs[2].firstIndex, 16u);
}

TEST(HexLineText, RunEndingAtAKeyChangeCoversTheGap)
{
    const std::string hex = "AABBCCDD";
    const auto keyOf = [](std::uint64_t i) { return i < 2 ? 1u : 2u; };
    const auto covered = BuildRuns({4, 2}, hex, keyOf, true);
    ASSERT_EQ(covered.size(), 2u);
    EXPECT_EQ(covered[0].text, "AABB ");
    EXPECT_EQ(covered[1].text, "CCDD");
    EXPECT_EQ(covered[1].column, 2u);
    EXPECT_EQ(BuildRuns({4, 2}, hex, keyOf, false)[0].text, "AABB");
}
