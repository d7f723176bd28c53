// Links inside report-list cell texts, and the text and numeric sort comparisons.
#include "hexview/core/ReportListText.h"

#include <gtest/gtest.h>

#include <QString>

using namespace HEXVIEW::REPORTLIST;

namespace {

TextPiece Plain(std::u16string text)
{
    return {std::move(text), {}, {}, false, false};
}

TextPiece Link(std::u16string text, std::u16string target, std::u16string title = {}, bool hasTitle = false)
{
    return {std::move(text), std::move(target), std::move(title), true, hasTitle};
}

TEST(ReportListLinks, TextIsCutIntoPlainAndLinkPieces)
{
    struct Case {
        std::u16string text;
        std::vector<TextPiece> pieces;
    };
    const Case cases[] = {
        {u"a<link=\"x\">b</link>c", {Plain(u"a"), Link(u"b", u"x"), Plain(u"c")}},
        {u"", {}},
        {u"plain", {Plain(u"plain")}},
        {u"<link=\"https://a.b/c\" title=\"Open page\">code pages</link>",
         {Link(u"code pages", u"https://a.b/c", u"Open page", true)}},
        {u"<link=\"1\">one</link><link=\"2\">two</link> end",
         {Link(u"one", u"1"), Link(u"two", u"2"), Plain(u" end")}},
        // A title after the tag belongs to no link.
        {u"<link=\"x\">y</link> title=\"z\"", {Link(u"y", u"x"), Plain(u" title=\"z\"")}},
        // Incomplete links are plain text, markers included.
        {u"a<link=\"x\">b", {Plain(u"a<link=\"x\">b")}},
        {u"a<link=\"x>b</link>", {Plain(u"a<link=\"x>b</link>")}},
        {u"a<link=x>b</link>", {Plain(u"a<link=x>b</link>")}},
        {u"<link=\"1\">one</link>-<link=\"2\">two", {Link(u"one", u"1"), Plain(u"-<link=\"2\">two")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLinks(c.text), c.pieces) << QString::fromStdU16String(c.text).toStdString();
}

TEST(ReportListSort, NumbersAreReadWithSignAndHexAndUnreadableTextIsZero)
{
    struct Case {
        std::u16string text;
        std::int64_t value;
    };
    const Case cases[] = {
        {u"42", 42},          {u"-42", -42},           {u"+7", 7},         {u"0x1F", 31},
        {u"0X1f", 31},        {u"-0x10", -16},         {u"  12", 12},      {u"12ab", 12},
        {u"abc", 0},          {u"", 0},                {u"0x", 0},         {u"-", 0},
        {u"0xFFFFFFFFFFFFFFFF", -1}, {u"9223372036854775807", INT64_MAX}, {u"0x8000000000000000", INT64_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadSortNumber(c.text), c.value) << QString::fromStdU16String(c.text).toStdString();
}

TEST(ReportListSort, TextComparesByCodeUnitAndNumbersByValue)
{
    EXPECT_EQ(CompareCells(u"B", u"a", SortMode::Text), -1);
    EXPECT_EQ(CompareCells(u"a", u"a", SortMode::Text), 0);
    EXPECT_EQ(CompareCells(u"ab", u"a", SortMode::Text), 1);
    EXPECT_EQ(CompareCells(u"\u00E9", u"z", SortMode::Text), 1);
    EXPECT_EQ(CompareCells(u"10", u"9", SortMode::Text), -1);
    EXPECT_EQ(CompareCells(u"10", u"9", SortMode::Numeric), 1);
    EXPECT_EQ(CompareCells(u"0x10", u"16", SortMode::Numeric), 0);
    EXPECT_EQ(CompareCells(u"-1", u"x", SortMode::Numeric), -1);
}

} // namespace
