// Time, hex-text and code-page utilities.
#include "hexview/core/HexCodePage.h"
#include "hexview/core/HexText.h"
#include "hexview/core/HexTime.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QString>

using namespace HEXVIEW::INTERNAL;

namespace {

SYSTEMTIME Time(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(y);
    st.wMonth = static_cast<std::uint16_t>(mo);
    st.wDay = static_cast<std::uint16_t>(d);
    st.wHour = static_cast<std::uint16_t>(h);
    st.wMinute = static_cast<std::uint16_t>(mi);
    st.wSecond = static_cast<std::uint16_t>(s);
    st.wMilliseconds = static_cast<std::uint16_t>(ms);
    return st;
}

std::string Utf8(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

TEST(HexTime, FormatsInEachStyleAndRefusesFieldsOutOfRange)
{
    const SYSTEMTIME t = Time(2023, 12, 25, 13, 5, 9, 7);
    EXPECT_EQ(FormatSystemTime(t, 0, u'/'), u"12/25/2023 13:05:09.007");
    EXPECT_EQ(FormatSystemTime(t, 1, u'.'), u"25.12.2023 13:05:09.007");
    EXPECT_EQ(FormatSystemTime(t, 2, u'-'), u"2023-12-25 13:05:09.007");
    EXPECT_EQ(FormatSystemTime(Time(5, 1, 2), 2, u'/'), u"5/01/02 00:00:00.000");

    const SYSTEMTIME bad[] = {Time(2023, 1, 0),  Time(2023, 13, 1),         Time(2023, 1, 32),
                              Time(10000, 1, 1), Time(2023, 1, 1, 24),      Time(2023, 1, 1, 0, 60),
                              Time(2023, 1, 1, 0, 0, 60), Time(2023, 1, 1, 0, 0, 0, 1000)};
    for (const SYSTEMTIME& st : bad)
        EXPECT_EQ(FormatSystemTime(st, 0, u'/'), u"N/A") << Utf8(FormatSystemTime(st, 2, u'/'));
    EXPECT_EQ(FormatSystemTime(t, 3, u'/'), u"N/A");
}

TEST(HexTime, FileTimesConvertBothWays)
{
    EXPECT_EQ(FormatFileTime(FILETIME{}, 0, u'/'), u"01/01/1601 00:00:00.000");
    // 2000-02-29 12:34:56.789 UTC.
    constexpr std::uint64_t leapDay = 125'963'012'967'890'000ULL;
    const auto st = FileTimeToSystemTime(FILETIME::FromValue(leapDay));
    ASSERT_TRUE(st);
    EXPECT_EQ(*st, ([] {
        SYSTEMTIME e = Time(2000, 2, 29, 12, 34, 56, 789);
        e.wDayOfWeek = 2; // a Tuesday
        return e;
    })());
    EXPECT_EQ(SystemTimeToFileTime(*st), FILETIME::FromValue(leapDay));

    EXPECT_TRUE(FileTimeToSystemTime(FILETIME::FromValue((1ULL << 63) - 1)));
    EXPECT_FALSE(FileTimeToSystemTime(FILETIME::FromValue(1ULL << 63)));
    EXPECT_EQ(FormatFileTime(FILETIME::FromValue(~0ULL), 0, u'/'), u"N/A");

    for (const SYSTEMTIME& st : {Time(1600, 12, 31), Time(30828, 1, 1), Time(2023, 2, 29), Time(2100, 2, 29),
                                 Time(2023, 4, 31), Time(2023, 1, 1, 24), Time(2023, 1, 1, 0, 0, 0, 1000)})
        EXPECT_FALSE(SystemTimeToFileTime(st)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_TRUE(SystemTimeToFileTime(Time(2024, 2, 29)));
    EXPECT_TRUE(SystemTimeToFileTime(Time(30827, 12, 31, 23, 59, 59, 999)));
}

TEST(HexTime, ParsingTakesAnySeparatorAndNeedsWholeFields)
{
    EXPECT_EQ(ParseSystemTime(u"12/31/2023", 0), Time(2023, 12, 31));
    EXPECT_EQ(ParseSystemTime(u"12-31-2023 23:59:59.999", 0), Time(2023, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(ParseSystemTime(u"31.12.2023", 1), Time(2023, 12, 31));
    EXPECT_EQ(ParseSystemTime(u"2023.12.31", 2), Time(2023, 12, 31));
    EXPECT_EQ(ParseSystemTime(u"13/45/2023", 0), Time(2023, 13, 45)); // fields are not range-checked here
    for (const std::u16string_view bad : {u"", u"12/31", u"12/31/2023 23:59", u"12//31/2023", u"ab/cd/efgh"})
        EXPECT_FALSE(ParseSystemTime(bad, 0)) << Utf8(bad);
    EXPECT_FALSE(ParseSystemTime(u"12/31/2023", 3));

    EXPECT_EQ(ParseFileTime(u"01/01/1601 00:00:00.000", 0), FILETIME{});
    EXPECT_FALSE(ParseFileTime(u"13/45/2023", 0));
    EXPECT_FALSE(ParseFileTime(u"02/29/2023", 0));

    EXPECT_EQ(DateFormatPattern(0, u'/'), u"MM/DD/YYYY HH:MM:SS.mmm");
    EXPECT_EQ(DateFormatPattern(1, u'-'), u"DD-MM-YYYY HH:MM:SS.mmm");
    EXPECT_EQ(DateFormatPattern(2, u'.'), u"YYYY.MM.DD HH:MM:SS.mmm");
    EXPECT_EQ(DateFormatPattern(3, u'/'), u"");
}

TEST(HexText, HexDigitsPairFromTheCurrentPosition)
{
    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(HexTextToBytes(u"4d5A9"), (Bytes{0x4D, 0x5A, 0x09}));
    EXPECT_EQ(HexTextToBytes(u"a"), (Bytes{0x0A}));
    EXPECT_EQ(HexTextToBytes(u""), Bytes{});
    EXPECT_FALSE(HexTextToBytes(u"0g"));
    EXPECT_FALSE(HexTextToBytes(u"4D 5A"));
    EXPECT_FALSE(HexTextToBytes(u"??"));
    EXPECT_EQ(HexTextToBytes(u"??", '?'), (Bytes{0x3F, 0x3F}));
    EXPECT_EQ(HexTextToBytes(u"AB??CD", '?'), (Bytes{0xAB, 0x3F, 0x3F, 0xCD}));
    EXPECT_EQ(HexTextToBytes(u"ABC", '?'), (Bytes{0xAB, 0x0C}));
    EXPECT_EQ(HexTextToBytes(u"A?B", '?'), (Bytes{0x0A, 0x0B}));
}

TEST(HexCodePages, EveryTableNameConvertsBothWays)
{
    const int pages[] = {936,   54936, 20936, 51936, 950,   932,   949,   1361,  65001, 65000, 1200,  1201,
                         12000, 12001, 20127, 1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,
                         28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605, 708,
                         38598, 20866, 21866, 20932, 51932, 51949, 50220, 50221, 50222, 50225, 50227, 10000,
                         10007, 10017, 10029, 10079, 37,    20261, 20269, 20273, 20277, 20278, 20280, 20284,
                         20285, 20290, 20297, 20420, 20423, 20424, 20871, 20880, 20905, 21025, 437,   500,
                         737,   775,   850,   852,   855,   857,   858,   860,   861,   862,   863,   864,
                         865,   866,   869,   870,   874,   875,   1026,  1047,  1140,  1141,  1142,  1143,
                         1144,  1145,  1146,  1147,  1148,  1149};
    for (const int cp : pages) {
        const auto name = CodePageName(cp);
        ASSERT_TRUE(name) << cp;
        EXPECT_EQ(*name, "Codepage " + std::to_string(cp));
        // A character every one of these pages holds survives the round trip.
        EXPECT_EQ(NarrowToWide(WideToNarrow(u"A", cp), cp), u"A") << cp;
    }
    EXPECT_EQ(IconvName(20273), "IBM273");
    EXPECT_EQ(IconvName(437), "CP437");
    EXPECT_EQ(IconvName(0), "GBK");
    EXPECT_EQ(CodePageName(-1), "ASCII2");
    EXPECT_EQ(CodePageName(0), "UTF-16");
    for (const int cp : {720, 52936, 57002, 57011, -2, 99999})
        EXPECT_FALSE(CodePageName(cp)) << cp;
}

TEST(HexCodePages, ConversionsReplaceWhatThePageCannotHold)
{
    // Code page 0 is the system ANSI code page, GBK.
    EXPECT_EQ(NarrowToWide("\xC4\xE3\xBA\xC3", 0), u"你好");
    EXPECT_EQ(WideToNarrow(u"你好", 0), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(NarrowToWide("\xE4\xBD\xA0", 65001), u"你");
    EXPECT_EQ(WideToNarrow(u"\U0001F600", 65001), "\xF0\x9F\x98\x80");

    // Invalid input becomes U+FFFD and the conversion goes on.
    EXPECT_EQ(NarrowToWide("A\xFF" "B", 65001), u"A\uFFFDB");
    EXPECT_EQ(NarrowToWide("A\xE4\xBD", 65001), u"A\uFFFD"); // cut short at the end
    EXPECT_EQ(NarrowToWide(std::string("A\0\x00\xD8" "B\0", 6), 1200), u"A\uFFFDB"); // a lone surrogate
    // Characters the page has no place for become '?'.
    EXPECT_EQ(WideToNarrow(u"A你B", 1252), "A?B");
    EXPECT_EQ(WideToNarrow(u"A\U0001F600B", 1252), "A?B");
    EXPECT_EQ(WideToNarrow(u"A\xD800" u"B", 65001), "A?B");
    EXPECT_EQ(WideToNarrow(u"A\xD800", 65001), "A?");
    // A shifting encoding closes its shift at the end.
    EXPECT_EQ(WideToNarrow(u"日", 50220), "\x1B$BF|\x1B(B");

    EXPECT_EQ(NarrowToWide("", 1252), u"");
    EXPECT_EQ(NarrowToWide("abc", 720), u"");
    EXPECT_EQ(WideToNarrow(u"abc", -1), "");
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s += static_cast<char>(i);
        return s;
    }();
    EXPECT_EQ(NarrowToWide(all, 28591).size(), 256u);
}

TEST(HexCodePages, TheEncodingListNamesEveryPageIconvConverts)
{
    const std::vector<CodePageInfo> rows = EncodingListRows();
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0].codePage, -1);
    EXPECT_EQ(rows[0].name, "<link=\"https://en.wikipedia.org/wiki/ASCII\">ASCII 7-bit</link> (default)");
    EXPECT_EQ(rows[0].maxChars, 1u);
    EXPECT_EQ(rows[1], (CodePageInfo{0, "Windows Internal UTF-16 (wchar_t)", 4}));

    const auto find = [&](int cp) {
        const auto it =
            std::find_if(rows.begin(), rows.end(), [cp](const CodePageInfo& r) { return r.codePage == cp; });
        return it != rows.end() ? std::optional(*it) : std::nullopt;
    };
    const std::pair<int, std::uint32_t> pages[] = {
        {437, 1},  {850, 1},  {852, 1},  {866, 1},   {874, 1},   {932, 2},   {936, 2},   {949, 2},
        {950, 2},  {1200, 4}, {1201, 4}, {1250, 1},  {1258, 1},  {20127, 1}, {20866, 1}, {21866, 1},
        {28591, 1}, {28599, 1}, {28605, 1}, {54936, 4}, {65001, 4}};
    for (const auto& [cp, maxChars] : pages) {
        const auto row = find(cp);
        ASSERT_TRUE(row) << cp;
        EXPECT_EQ(row->maxChars, maxChars) << cp;
        EXPECT_FALSE(row->name.empty()) << cp;
        EXPECT_TRUE(CodePageName(cp)) << cp; // whatever the list shows, the view takes
    }
    EXPECT_EQ(IconvName(950), "BIG5");
    // The installed pages follow the table's order.
    const auto installed = InstalledCodePages();
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end(),
                               [](const CodePageInfo& a, const CodePageInfo& b) { return a.codePage < b.codePage; }));
}

TEST(HexCodePages, SortingKeepsTheAsciiRowFirst)
{
    for (const int column : {0, 1, 2}) {
        for (const bool ascending : {true, false}) {
            std::vector<CodePageInfo> rows = EncodingListRows();
            SortEncodingRows(rows, column, ascending);
            EXPECT_EQ(rows[0].codePage, -1) << column;
            const auto key = [column](const CodePageInfo& r) {
                return column == 0   ? std::to_string(r.codePage + 1000000)
                       : column == 1 ? r.name
                                     : std::to_string(r.maxChars);
            };
            for (std::size_t i = 2; i < rows.size(); ++i)
                EXPECT_TRUE(ascending ? key(rows[i - 1]) <= key(rows[i]) : key(rows[i - 1]) >= key(rows[i])) << column;
        }
    }
    // UTF-16 sorts among the others.
    std::vector<CodePageInfo> rows = EncodingListRows();
    SortEncodingRows(rows, 0, false);
    EXPECT_EQ(rows[1].codePage, 65001);
    EXPECT_EQ(rows.back().codePage, 0);
}

} // namespace
