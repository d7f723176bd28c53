#include "hexview/core/HexTemplateValues.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using enum TemplateFieldType;
using Bytes = std::vector<std::uint8_t>;

namespace {

TemplateField Leaf(TemplateFieldType type, bool bigEndian = false, std::int32_t size = 0)
{
    TemplateField f;
    f.type = type;
    f.size = size != 0 ? size : TemplateTypeSize(type);
    f.bigEndian = bigEndian;
    return f;
}

std::string Text(const std::u16string& s)
{
    return QString::fromStdU16String(s).toStdString();
}

TemplateValueStyle Style(bool hex, bool swap = false)
{
    return {hex, swap, 0, u'/'};
}

// A SYSTEMTIME of 2024-02-29 13:45:30.123 in host order.
Bytes SystemTimeBytes()
{
    return {0xE8, 0x07, 0x02, 0x00, 0x04, 0x00, 0x1D, 0x00, 0x0D, 0x00, 0x2D, 0x00, 0x1E, 0x00, 0x7B, 0x00};
}

TEST(TemplateValues, CellTextsByTypeModeAndByteOrder)
{
    struct Case {
        TemplateField field;
        Bytes bytes;
        const char* dec;
        const char* hex;
    };
    const Bytes guid{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Case cases[] = {
        {Leaf(Short), {0xFE, 0xFF}, "-2", "0xFFFE"},
        {Leaf(Short, true), {0xFE, 0xFF}, "-257", "0xFEFF"},
        {Leaf(UShort), {0x34, 0x12}, "4660", "0x1234"},
        {Leaf(Bool), {0x02}, "true", "0x02"},
        {Leaf(Bool), {0x00}, "false", "0x00"},
        {Leaf(Char), {0xFF}, "-1", "0xFF"},
        {Leaf(UChar), {0x7F}, "127", "0x7F"},
        {Leaf(Int), {0xFF, 0xFF, 0xFF, 0xFF}, "-1", "0xFFFFFFFF"},
        {Leaf(UInt, true), {0, 0, 0, 1}, "1", "0x00000001"},
        {Leaf(LLong), Bytes(8, 0xFF), "-1", "0xFFFFFFFFFFFFFFFF"},
        {Leaf(ULLong), {1, 0, 0, 0, 0, 0, 0, 0}, "1", "0x0000000000000001"},
        {Leaf(Float), {0x00, 0x00, 0x80, 0x3F}, "1.000000000e+00", "0x3F800000"},
        {Leaf(Float, true), {0x3F, 0x80, 0x00, 0x00}, "1.000000000e+00", "0x3F800000"},
        {Leaf(Double), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, "1.000000000000000000e+00", "0x3FF0000000000000"},
        {Leaf(Time32), {0xFF, 0xFF, 0xFF, 0xFF}, "N/A", "0xFFFFFFFF"},
        {Leaf(Time32), {0, 0, 0, 0}, "01/01/1970 00:00:00.000", "0x00000000"},
        {Leaf(Time32, true), {0x7F, 0xFF, 0xFF, 0xFE}, "01/19/2038 03:14:06.000", "0x7FFFFFFE"},
        {Leaf(Time64), {0x80, 0x51, 0x01, 0, 0, 0, 0, 0}, "01/02/1970 00:00:00.000", "0x0000000000015180"},
        {Leaf(Time64), {0, 0, 0, 0, 0, 0, 0, 0x7F}, "N/A", "0x7F00000000000000"},
        {Leaf(FileTime), Bytes(8, 0), "01/01/1601 00:00:00.000", "0x0000000000000000"},
        {Leaf(SystemTime), SystemTimeBytes(), "02/29/2024 13:45:30.123", "02/29/2024 13:45:30.123"},
        {Leaf(Guid), guid, "{03020100-0504-0706-0809-0a0b0c0d0e0f}", "{03020100-0504-0706-0809-0a0b0c0d0e0f}"},
        {Leaf(Guid, true), guid, "{00010203-0405-0607-0809-0a0b0c0d0e0f}", "{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
        {Leaf(CustomSize, false, 2), {0x34, 0x12}, "4660", "0x1234"},
        {Leaf(CustomSize, true, 4), {0, 0, 0x12, 0x34}, "4660", "0x1234"},
        {Leaf(CustomSize, false, 1), {0x0A}, "10", "0xA"},
        {Leaf(CustomSize, false, 3), {1, 2, 3}, "", ""},
        {Leaf(CustomType), {}, "", ""},
        {Leaf(Int), {1, 2, 3}, "", ""}, // too few bytes
    };
    for (const Case& c : cases) {
        const std::string what = Text(std::u16string(TemplateTypeName(c.field.type))) + (c.field.bigEndian ? " BE" : "");
        EXPECT_EQ(Text(FormatTemplateValue(c.field, c.bytes, Style(false))), c.dec) << what;
        EXPECT_EQ(Text(FormatTemplateValue(c.field, c.bytes, Style(true))), c.hex) << what;
    }
    // "Swap endianness" reads a little-endian field as big-endian.
    EXPECT_EQ(Text(FormatTemplateValue(Leaf(Short), Bytes{0xFE, 0xFF}, Style(false, true))), "-257");
    EXPECT_EQ(Text(FormatTemplateValue(Leaf(Short, true), Bytes{0xFE, 0xFF}, Style(false, true))), "-2");
    // Another date style and separator.
    EXPECT_EQ(Text(FormatTemplateValue(Leaf(SystemTime), SystemTimeBytes(), {false, false, 2, u'-'})),
              "2024-02-29 13:45:30.123");

    // A field with children has no value of its own.
    TemplateField parent = Leaf(Int);
    parent.children.push_back(std::make_unique<TemplateField>(Leaf(Int)));
    EXPECT_EQ(TemplateValueSize(parent), 0);
    EXPECT_TRUE(FormatTemplateValue(parent, Bytes(4, 0), Style(true)).empty());
}

TEST(TemplateValues, TypedTextsBecomeTheBytesToWrite)
{
    struct Case {
        TemplateField field;
        bool hex;
        const char16_t* text;
        TemplateEdit result;
        Bytes bytes;
    };
    using enum TemplateEdit;
    const Case cases[] = {
        // Hex mode changes what is parsed, not the base.
        {Leaf(Short), true, u"0x10", Write, {0x10, 0}},
        {Leaf(Short), false, u"0x10", Write, {0x10, 0}},
        {Leaf(Short), true, u"10", Write, {0x0A, 0}},
        {Leaf(Short), true, u"-1", Refused, {}},
        {Leaf(Short), false, u"-1", Write, {0xFF, 0xFF}},
        {Leaf(Short), false, u"32768", Refused, {}},
        {Leaf(Short), false, u"12ab", Write, {12, 0}},
        {Leaf(Short), false, u"ab", Refused, {}},
        {Leaf(Short, true), false, u"0x1234", Write, {0x12, 0x34}},
        {Leaf(UShort), false, u"65535", Write, {0xFF, 0xFF}},
        {Leaf(Char), false, u"-128", Write, {0x80}},
        {Leaf(Char), false, u"-129", Refused, {}},
        {Leaf(Char), true, u"255", Write, {0xFF}},
        {Leaf(UChar), false, u"256", Refused, {}},
        {Leaf(Bool), false, u"true", Write, {1}},
        {Leaf(Bool), false, u"false", Write, {0}},
        {Leaf(Bool), false, u"True", Refused, {}},
        {Leaf(Bool), false, u"1", Refused, {}},
        {Leaf(Bool), true, u"2", Write, {2}},
        {Leaf(Int), false, u"-2", Write, {0xFE, 0xFF, 0xFF, 0xFF}},
        {Leaf(Int), true, u"0xFFFFFFFE", Write, {0xFE, 0xFF, 0xFF, 0xFF}},
        {Leaf(UInt, true), false, u"1", Write, {0, 0, 0, 1}},
        {Leaf(LLong), false, u"-9223372036854775808", Write, {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {Leaf(LLong), false, u"9223372036854775808", Refused, {}},
        {Leaf(ULLong), false, u"18446744073709551615", Write, Bytes(8, 0xFF)},
        {Leaf(Float), true, u"0x3F800000", Write, {0, 0, 0x80, 0x3F}},
        {Leaf(Float), true, u"1.5", Write, {1, 0, 0, 0}}, // the bit pattern 1
        {Leaf(Float), false, u"1.5", Write, {0, 0, 0xC0, 0x3F}},
        {Leaf(Float, true), false, u"1.5", Write, {0x3F, 0xC0, 0, 0}},
        {Leaf(Float), false, u"x", Refused, {}},
        {Leaf(Double), false, u"-2", Write, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
        {Leaf(Double), true, u"0x3FF0000000000000", Write, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        // time32_t ends one second before the largest 32-bit value.
        {Leaf(Time32), false, u"01/19/2038 03:14:07.000", Refused, {}},
        {Leaf(Time32), false, u"01/19/2038 03:14:06.000", Write, {0xFE, 0xFF, 0xFF, 0x7F}},
        {Leaf(Time32), false, u"12/31/1969 23:59:59", Refused, {}},
        {Leaf(Time32), false, u"02/30/2020", Refused, {}},
        {Leaf(Time32), true, u"0xFFFFFFFF", Write, Bytes(4, 0xFF)},
        {Leaf(Time64), false, u"01/02/1970", Write, {0x80, 0x51, 0x01, 0, 0, 0, 0, 0}},
        {Leaf(Time64), false, u"01/01/1969", Refused, {}},
        {Leaf(Time64), false, u"01/19/2038 03:14:08.000", Write, {0, 0, 0, 0x80, 0, 0, 0, 0}},
        {Leaf(FileTime), false, u"01/01/1601", Write, Bytes(8, 0)},
        {Leaf(FileTime), false, u"01/01/1969", Write, {0x00, 0xC0, 0x77, 0x5C, 0x0D, 0x93, 0x9C, 0x01}},
        {Leaf(FileTime), true, u"0x10", Write, {0x10, 0, 0, 0, 0, 0, 0, 0}},
        {Leaf(SystemTime), false, u"02/29/2024 13:45:30.123", Write, SystemTimeBytes()},
        {Leaf(SystemTime), true, u"02/29/2024 13:45:30.123", Write, SystemTimeBytes()},
        {Leaf(SystemTime), false, u"13/01/2024", Refused, {}}, // month 13 could never be shown back
        {Leaf(SystemTime), false, u"01/32/2024", Refused, {}},
        {Leaf(SystemTime), false, u"01/01/2024 24:00:00", Refused, {}},
        {Leaf(Guid), false, u"{00010203-0405-0607-0809-0A0B0C0D0E0F}", Write,
         {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
        {Leaf(Guid, true), true, u"{00010203-0405-0607-0809-0a0b0c0d0e0f}", Write,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {Leaf(Guid), false, u"00010203-0405-0607-0809-0a0b0c0d0e0f", Refused, {}},
        {Leaf(Guid), false, u"{00010203-0405-0607-0809-0a0b0c0d0e0g}", Refused, {}},
        {Leaf(Guid), false, u"{000102030-405-0607-0809-0a0b0c0d0e0f}", Refused, {}},
        // Custom sizes read an unsigned number in either mode and let other text pass quietly.
        {Leaf(CustomSize, false, 2), false, u"0x1234", Write, {0x34, 0x12}},
        {Leaf(CustomSize, true, 2), false, u"0x1234", Write, {0x12, 0x34}},
        {Leaf(CustomSize, false, 8), true, u"1", Write, {1, 0, 0, 0, 0, 0, 0, 0}},
        {Leaf(CustomSize, false, 2), false, u"abc", Ignored, {}},
        {Leaf(CustomSize, false, 1), false, u"256", Ignored, {}},
        {Leaf(CustomSize, false, 1), false, u"-1", Ignored, {}},
        {Leaf(CustomType), false, u"1", Refused, {}},
    };
    for (const Case& c : cases) {
        const std::string what = Text(std::u16string(TemplateTypeName(c.field.type))) + " " + Text(c.text)
            + (c.hex ? " (hex)" : "");
        const TemplateValueEdit edit = ParseTemplateValue(c.field, c.text, Style(c.hex));
        EXPECT_EQ(edit.result, c.result) << what;
        EXPECT_EQ(edit.bytes, c.bytes) << what;
    }
    // "Swap endianness" writes a little-endian field big-endian.
    EXPECT_EQ(ParseTemplateValue(Leaf(Short), u"0x1234", Style(false, true)).bytes, (Bytes{0x12, 0x34}));
    // Dates in another style.
    EXPECT_EQ(ParseTemplateValue(Leaf(Time64), u"1970-01-02", {false, false, 2, u'-'}).bytes,
              (Bytes{0x80, 0x51, 0x01, 0, 0, 0, 0, 0}));
}

// Whatever a cell shows in hex mode reads back as the same bytes, in either byte order.
TEST(TemplateValues, HexTextsReadBackAsTheSameBytes)
{
    const Bytes sample{0x81, 0x02, 0xF3, 0x44, 0x05, 0x96, 0x07, 0xA8, 0x09, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70};
    for (int t = static_cast<int>(Bool); t <= static_cast<int>(Guid); ++t) {
        for (const bool big : {false, true}) {
            const TemplateField f = Leaf(static_cast<TemplateFieldType>(t), big);
            Bytes bytes(sample.begin(), sample.begin() + f.size);
            if (f.type == SystemTime) {
                bytes = SystemTimeBytes(); // only a showable time has a text
                for (std::size_t i = 0; big && i < bytes.size(); i += 2)
                    std::swap(bytes[i], bytes[i + 1]);
            }
            const std::u16string text = FormatTemplateValue(f, bytes, Style(true));
            const TemplateValueEdit edit = ParseTemplateValue(f, text, Style(true));
            EXPECT_EQ(edit.result, TemplateEdit::Write) << t << " " << Text(text);
            EXPECT_EQ(edit.bytes, bytes) << t << " " << Text(text);
        }
    }
    for (const int size : {1, 2, 4, 8}) {
        const TemplateField f = Leaf(CustomSize, true, size);
        const Bytes bytes(sample.begin(), sample.begin() + size);
        EXPECT_EQ(ParseTemplateValue(f, FormatTemplateValue(f, bytes, Style(false)), Style(false)).bytes, bytes);
    }
    // A big-endian FILETIME typed as a date shows the same date again.
    const TemplateField ft = Leaf(FileTime, true);
    const TemplateValueEdit edit = ParseTemplateValue(ft, u"07/04/2021 10:20:30.456", Style(false));
    ASSERT_EQ(edit.result, TemplateEdit::Write);
    EXPECT_EQ(Text(FormatTemplateValue(ft, edit.bytes, Style(false))), "07/04/2021 10:20:30.456");
    EXPECT_EQ(Text(FormatTemplateValue(Leaf(FileTime), edit.bytes, Style(false, true))), "07/04/2021 10:20:30.456");
}

} // namespace
