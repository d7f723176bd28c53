#include "hexview/core/HexNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

using namespace HEXVIEW;

namespace {

// Parses as the given integer type and widens the result for comparison; nothing as nullopt.
template <class T>
std::optional<long double> AsInt(std::u16string_view text, int base)
{
    const auto v = ParseNumber<T>(text, base);
    return v ? std::optional<long double>(static_cast<long double>(*v)) : std::nullopt;
}

struct IntCase {
    const char* type;
    std::u16string_view text;
    int base;
    std::optional<long double> expected;
};

std::optional<long double> ParseAs(const std::string& type, std::u16string_view text, int base)
{
    if (type == "i8") return AsInt<std::int8_t>(text, base);
    if (type == "u8") return AsInt<std::uint8_t>(text, base);
    if (type == "i16") return AsInt<std::int16_t>(text, base);
    if (type == "u16") return AsInt<std::uint16_t>(text, base);
    if (type == "i32") return AsInt<std::int32_t>(text, base);
    if (type == "u32") return AsInt<std::uint32_t>(text, base);
    if (type == "i64") return AsInt<std::int64_t>(text, base);
    if (type == "u64") return AsInt<std::uint64_t>(text, base);
    ADD_FAILURE() << type;
    return std::nullopt;
}

constexpr auto kNone = std::nullopt;

} // namespace

TEST(ParseNumber, IntegersOfEveryWidth)
{
    const IntCase cases[] = {
        // Bases and prefixes.
        {"u32", u"0x1F", 0, 31},
        {"u32", u"0X1f", 0, 31},
        {"u32", u"1F", 0, 1}, // the F is trailing text
        {"u32", u"F", 0, kNone},
        {"u32", u"1F", 16, 31},
        {"u32", u"0x1F", 16, 31},
        {"u32", u"0x", 0, 0}, // a lone prefix reads 0
        {"u32", u"0x", 16, 0},
        {"u32", u"0x1F", 10, 0}, // base 10 takes no prefix
        {"u32", u"101", 2, 5},
        {"u32", u"2", 2, kNone},
        {"u32", u"0x101", 2, 0},
        {"u32", u"zz", 36, 1295},
        {"u32", u"12", 1, kNone},
        {"u32", u"12", 37, kNone},
        // Signs, blanks, trailing text.
        {"i32", u"-0x10", 0, -16},
        {"i32", u"-0x", 0, 0},
        {"i32", u"-", 0, kNone},
        {"u32", u"-5", 0, kNone},
        {"i32", u"+5", 0, kNone},
        {"u32", u"", 0, kNone},
        {"u32", u" 5", 0, kNone},
        {"u32", u"5 ", 0, 5},
        {"u32", u"12ab", 10, 12},
        {"i32", u"--5", 0, kNone},
        // Limits of each width.
        {"u8", u"255", 0, 255},
        {"u8", u"256", 0, kNone},
        {"u8", u"0xFF", 0, 255},
        {"u8", u"0x100", 0, kNone},
        {"i8", u"127", 0, 127},
        {"i8", u"128", 0, kNone},
        {"i8", u"-128", 0, -128},
        {"i8", u"-129", 0, kNone},
        {"i8", u"-0x80", 0, -128},
        {"u16", u"65535", 0, 65535},
        {"u16", u"65536", 0, kNone},
        {"i16", u"-32768", 0, -32768},
        {"i16", u"32768", 0, kNone},
        {"i16", u"-32769", 0, kNone},
        {"u32", u"4294967295", 0, 4294967295.0L},
        {"u32", u"4294967296", 0, kNone},
        {"u32", u"11111111111111111111111111111111", 2, 4294967295.0L},
        {"u32", u"100000000000000000000000000000000", 2, kNone},
        {"i32", u"-2147483648", 0, -2147483648.0L},
        {"i32", u"2147483648", 0, kNone},
        {"i32", u"0x7FFFFFFF", 0, 2147483647.0L},
        {"u64", u"18446744073709551615", 0, 18446744073709551615.0L},
        {"u64", u"18446744073709551616", 0, kNone},
        {"u64", u"0xFFFFFFFFFFFFFFFF", 0, 18446744073709551615.0L},
        {"u64", u"0x10000000000000000", 0, kNone},
        {"u64", u"184467440737095516150", 0, kNone}, // overflow, digits read on to the end
        {"i64", u"-9223372036854775808", 0, -9223372036854775808.0L},
        {"i64", u"9223372036854775808", 0, kNone},
        {"i64", u"9223372036854775807", 0, 9223372036854775807.0L},
        // Characters whose low byte is a digit are no digits.
        {"u32", u"1\u0131", 10, 1},
        {"u32", u"\u0131", 10, kNone},
        {"u32", u"\u0141", 36, kNone},
        {"u32", u"\uFF11", 10, kNone},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ParseAs(c.type, c.text, c.base), c.expected)
            << c.type << " \"" << std::string(c.text.begin(), c.text.end()) << "\" base " << c.base;
}

TEST(ParseNumber, NarrowTextReadsUnsigned32)
{
    EXPECT_EQ(ParseNumber("0x1F", 0), 31u);
    EXPECT_EQ(ParseNumber("4294967295", 0), 4294967295u);
    EXPECT_EQ(ParseNumber("4294967296", 0), std::nullopt);
    EXPECT_EQ(ParseNumber("-1", 0), std::nullopt);
    EXPECT_EQ(ParseNumber("\xC4\xB1", 10), std::nullopt); // bytes above 0x7F are no digits
}

TEST(ParseNumber, DigitTableAndPrefix)
{
    EXPECT_EQ(DigitValue(U'0'), 0);
    EXPECT_EQ(DigitValue(U'9'), 9);
    EXPECT_EQ(DigitValue(U'A'), 10);
    EXPECT_EQ(DigitValue(U'z'), 35);
    EXPECT_EQ(DigitValue(U'/'), 255);
    EXPECT_EQ(DigitValue(U'\u00B9'), 255); // superscript one
    EXPECT_EQ(DigitValue(U'\u0131'), 255);
    EXPECT_EQ(DigitValue(U'\U00010031'), 255);
    EXPECT_TRUE(HasHexPrefix(u"0x"));
    EXPECT_TRUE(HasHexPrefix(u"0X1"));
    EXPECT_FALSE(HasHexPrefix(u"0"));
    EXPECT_FALSE(HasHexPrefix(u"\u0130x")); // low byte '0'
    EXPECT_FALSE(HasHexPrefix(u"0\u0178")); // low byte 'x'
}

namespace {

std::uint32_t Bits(float f)
{
    return std::bit_cast<std::uint32_t>(f);
}
std::uint64_t Bits(double d)
{
    return std::bit_cast<std::uint64_t>(d);
}

struct FloatCase {
    std::u16string_view text;
    FloatFormat format;
    std::optional<std::uint32_t> bits; // of the float result
};

} // namespace

TEST(ParseNumber, FloatsRoundExactlyAndRefuseWhatIsOutOfRange)
{
    using enum FloatFormat;
    const FloatCase cases[] = {
        {u"1.5", General, 0x3FC00000},
        {u"-2", General, 0xC0000000},
        {u"-0", General, 0x80000000},
        {u"0e999999999", General, 0x00000000},   // zero whatever the exponent
        {u"-0.000e-99999", General, 0x80000000},
        {u"1e39", General, kNone},               // beyond the largest finite float
        {u"3.4028235e38", General, 0x7F7FFFFF},
        {u"1e-50", General, kNone},              // rounds to zero
        {u"1e-45", General, 0x00000001},         // the smallest subnormal
        {u"1.17549435e-38", General, 0x00800000},
        {u"1.000000059604644775390625", General, 0x3F800000}, // a tie goes to even
        {u"1.000000178813934326171875", General, 0x3F800002}, // a tie goes to even, upwards
        {u"1.0000000596046447753906250000000000001", General, 0x3F800001},
        {u"1.", General, 0x3F800000},
        {u".5", General, 0x3F000000},
        {u".", General, kNone},
        {u"", General, kNone},
        {u"-", General, kNone},
        {u"+1", General, kNone},
        {u" 1", General, kNone},
        {u"--1", General, kNone},
        {u"1e", General, 0x3F800000},            // no exponent digits: the number ends at the e
        {u"1e+", General, 0x3F800000},
        {u"2e1x", General, 0x41A00000},          // trailing text ignored
        {u"1.5", Scientific, kNone},             // an exponent is required
        {u"1.5e0", Scientific, 0x3FC00000},
        {u"1e", Scientific, kNone},
        {u"1e5", Fixed, 0x3F800000},             // no exponent is read
        {u"0x1p3", Hex, 0x41000000},
        {u"-0X1.8p1", Hex, 0xC0400000},
        {u"1p3", Hex, 0x41000000},
        {u"ff", Hex, 0x437F0000},
        {u"1.000001p0", Hex, 0x3F800000},        // half an ulp: even
        {u"1.0000018p0", Hex, 0x3F800001},
        {u"1p-149", Hex, 0x00000001},
        {u"1p-150", Hex, kNone},
        {u"1p128", Hex, kNone},
        {u"0x", Hex, kNone},
        {u"0x-1", Hex, kNone},
        {u"9p+-4", Hex, 0x41100000},             // a sign run is no exponent: 9
        {u"9p-+4", Hex, 0x41100000},
        {u"9p-4", Hex, 0x3F100000},
        {u"9e+-4", General, 0x41100000},
        {u"1p3", General, 0x3F800000},           // p is no exponent in decimal
        {u"1\u0665", General, 0x3F800000},       // an Arabic-Indic digit ends the number
        {u"1", FloatFormat{0}, kNone},
        {u"1", FloatFormat{5}, kNone},
    };
    for (const FloatCase& c : cases) {
        const auto v = ParseNumber<float>(c.text, c.format);
        const std::string text(c.text.begin(), c.text.end());
        ASSERT_EQ(v.has_value(), c.bits.has_value()) << text << " format " << int(c.format);
        if (v) {
            EXPECT_EQ(Bits(*v), *c.bits) << text << " format " << int(c.format);
        }
    }
}

TEST(ParseNumber, DoublesAtTheirLimits)
{
    EXPECT_EQ(Bits(*ParseNumber<double>(u"4.9406564584124654e-324")), 0x0000000000000001u);
    EXPECT_EQ(ParseNumber<double>(u"2.4703282292062327e-324"), std::nullopt); // below half the smallest
    EXPECT_EQ(Bits(*ParseNumber<double>(u"1.7976931348623157e308")), 0x7FEFFFFFFFFFFFFFu);
    EXPECT_EQ(ParseNumber<double>(u"1.7976931348623159e308"), std::nullopt);
    EXPECT_EQ(Bits(*ParseNumber<double>(u"0x1.fffffffffffffp1023", FloatFormat::Hex)), 0x7FEFFFFFFFFFFFFFu);
    EXPECT_EQ(Bits(*ParseNumber<double>(u"1e39")), Bits(1e39));
    EXPECT_EQ(Bits(*ParseNumber<double>(u"0.1")), 0x3FB999999999999Au);
}

TEST(ParseNumber, InfinityAndNaNForms)
{
    for (const auto text : {u"inf", u"INF", u"Infinity", u"iNfInItY", u"infinite"})
        EXPECT_EQ(ParseNumber<float>(text), std::numeric_limits<float>::infinity()) << std::string(text, text + 3);
    EXPECT_EQ(ParseNumber<double>(u"-inf"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseNumber<float>(u"in"), std::nullopt);
    EXPECT_EQ(ParseNumber<float>(u"i"), std::nullopt);
    EXPECT_EQ(ParseNumber<float>(u"na"), std::nullopt);

    struct NaNCase {
        std::u16string_view text;
        std::uint32_t floatBits;
        std::uint64_t doubleBits;
    };
    const NaNCase cases[] = {
        {u"nan", 0x7FC00000, 0x7FF8000000000000},
        {u"NaN", 0x7FC00000, 0x7FF8000000000000},
        {u"-nan", 0xFFC00000, 0xFFF8000000000000},
        {u"nan(ind)", 0xFFC00000, 0xFFF8000000000000},
        {u"nan(IND)", 0xFFC00000, 0xFFF8000000000000},
        {u"-nan(ind)", 0xFFC00000, 0xFFF8000000000000},
        {u"nan(snan)", 0x7F800001, 0x7FF0000000000001},
        {u"-nan(snan)", 0xFF800001, 0xFFF0000000000001},
        {u"nan(any_Run_09)", 0x7FC00000, 0x7FF8000000000000},
        {u"nan(ind", 0x7FC00000, 0x7FF8000000000000},     // not closed: the parenthesis stays unread
        {u"nan(snan", 0x7FC00000, 0x7FF8000000000000},
        {u"nan(in d)", 0x7FC00000, 0x7FF8000000000000},
        {u"nan()", 0x7FC00000, 0x7FF8000000000000},
    };
    for (const NaNCase& c : cases) {
        const std::string text(c.text.begin(), c.text.end());
        const auto f = ParseNumber<float>(c.text);
        const auto d = ParseNumber<double>(c.text);
        ASSERT_TRUE(f && d) << text;
        EXPECT_EQ(Bits(*f), c.floatBits) << text;
        EXPECT_EQ(Bits(*d), c.doubleBits) << text;
    }
}

TEST(SwapByteOrder, IntegersAndFloatBitPatterns)
{
    static_assert(SwapByteOrder(std::uint16_t{0x1234}) == 0x3412);
    static_assert(SwapByteOrder(std::int16_t{0x1234}) == 0x3412);
    static_assert(SwapByteOrder(std::uint32_t{0x12345678}) == 0x78563412);
    static_assert(SwapByteOrder(std::int32_t{-2}) == static_cast<std::int32_t>(0xFEFFFFFF));
    static_assert(SwapByteOrder(std::uint64_t{0x0123456789ABCDEF}) == 0xEFCDAB8967452301);
    static_assert(SwapByteOrder(std::uint8_t{0xAB}) == 0xAB);
    static_assert(SwapByteOrder(std::int8_t{-3}) == -3);
    EXPECT_EQ(Bits(SwapByteOrder(std::bit_cast<float>(0x3F800000u))), 0x0000803Fu);
    EXPECT_EQ(Bits(SwapByteOrder(std::bit_cast<double>(0x3FF0000000000000u))), 0x000000000000F03Fu);

    // Two swaps give back every float pattern, signalling NaNs and payloads included.
    for (std::uint64_t i = 0; i <= 0xFFFFFFFFu; i += 0xFFFF1) {
        for (const std::uint32_t pattern : {static_cast<std::uint32_t>(i), 0x7F800001u, 0xFFC00001u, 0x7FA00000u}) {
            const float f = std::bit_cast<float>(pattern);
            ASSERT_EQ(Bits(SwapByteOrder(SwapByteOrder(f))), pattern);
        }
    }
    for (const std::uint64_t pattern : {0x7FF0000000000001ull, 0xFFF8000000000123ull, 0x0000000000000001ull})
        EXPECT_EQ(Bits(SwapByteOrder(SwapByteOrder(std::bit_cast<double>(pattern)))), pattern);
}
