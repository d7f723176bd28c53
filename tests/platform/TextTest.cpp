#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarvix {
namespace {

TEST(Text, LeadingIntReadsSignAndDigitsUpToTheFirstOtherCharacter)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},           {"abc", 0},         {"1abc", 1},   {"  42", 42},
        {"-5", -5},        {"+7", 7},          {"- 5", 0},    {"0x10", 0},
        {"12 34", 12},     {"2147483647", INT_MAX},           {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},              {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, TrimmedAndCaseInsensitiveCompare)
{
    EXPECT_EQ(trimmed(" \t a b \r\n"), "a b");
    EXPECT_EQ(trimmed("   "), "");
    EXPECT_TRUE(equalsIgnoringCase("IsGang4", "ISGANG4"));
    EXPECT_TRUE(equalsIgnoringCase("Ärger.ini", "ärger.INI"));
    EXPECT_FALSE(equalsIgnoringCase("IsInfo", "IsInfo "));
}

} // namespace
} // namespace tarvix
