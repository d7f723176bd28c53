// The data interpreter's rows without a window: texts of fixture bytes in both byte orders,
// edits back into bytes, and what they refuse; and the time and GUID helpers behind them.
#include "hexview/core/HexDataInterp.h"
#include "hexview/core/HexGuid.h"
#include "hexview/core/HexTime.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstring>
#include <limits>

using namespace HEXVIEW::INTERNAL;
using enum DataInterpType;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Utf8(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

template <class T>
Bytes Le(T value)
{
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &value, sizeof(T));
    return b;
}

DataInterpOptions Opt(bool hex, bool bigEndian = false, std::uint32_t style = 0)
{
    return {hex, bigEndian, style, u'/'};
}

std::string Text(DataInterpType type, const Bytes& bytes, const DataInterpOptions& opt)
{
    return Utf8(FormatDataInterp(type, bytes, opt));
}

std::optional<Bytes> Edit(DataInterpType type, std::u16string_view text, const DataInterpOptions& opt,
                          const Bytes& current = Bytes(16))
{
    return ParseDataInterp(type, text, current, opt);
}

const Bytes kGuid{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
// The version-1 GUID {c232ab00-9414-11ec-b3c8-9f6bdeced846}, made 2022-02-22 19:22:22 UTC.
const Bytes kGuidV1{0x00, 0xAB, 0x32, 0xC2, 0x14, 0x94, 0xEC, 0x11,
                    0xB3, 0xC8, 0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46};

TEST(HexDataInterp, RowsAreMadeInTheirOrderWithTheirGroupsAndSizes)
{
    ASSERT_EQ(kDataInterpRows.size(), 21u);
    EXPECT_EQ(kDataInterpRows.front().label, "binary:");
    EXPECT_EQ(kDataInterpRows[9].label, "time32_t:");
    EXPECT_EQ(kDataInterpRows[17].type, Float);
    EXPECT_EQ(kDataInterpRows.back().label, "GUID v1 UTC time:");
    EXPECT_TRUE(kDataInterpRows.back().child);
    EXPECT_EQ(DataInterpRowOf(SystemTime).size, 16);
    EXPECT_EQ(DataInterpRowOf(MsDosTime).size, 4);
    EXPECT_EQ(DataInterpRowOf(OleTime).group, DataInterpGroup::Time);
}

TEST(HexDataInterp, NumberRowsInBothByteOrdersAndBases)
{
    struct Case {
        DataInterpType type;
        Bytes bytes;
        DataInterpOptions opt;
        std::string text;
    };
    const Bytes word{0x34, 0x12};
    const Bytes dword{0x78, 0x56, 0x34, 0x12};
    const Bytes ones(8, 0xFF);
    const Bytes one{0x00, 0x00, 0x80, 0x3F};
    const Case cases[] = {
        {Binary, {0xA5}, Opt(true), "10100101"},
        {Binary, {0xA5}, Opt(false, true), "10100101"},
        {Char, {0xFF}, Opt(true), "0xFF"},
        {Char, {0xFF}, Opt(false), "-1"},
        {UChar, {0xFF}, Opt(false), "255"},
        {Short, word, Opt(true), "0x1234"},
        {Short, word, Opt(true, true), "0x3412"},
        {Short, {0xFE, 0xFF}, Opt(false), "-2"},
        {UShort, {0xFE, 0xFF}, Opt(false), "65534"},
        {UShort, word, Opt(false, true), "13330"},
        {Int, dword, Opt(true), "0x12345678"},
        {Int, dword, Opt(true, true), "0x78563412"},
        {Int, ones, Opt(false), "-1"},
        {UInt, dword, Opt(false), "305419896"},
        {LongLong, ones, Opt(true), "0xFFFFFFFFFFFFFFFF"},
        {LongLong, ones, Opt(false), "-1"},
        {ULongLong, ones, Opt(false), "18446744073709551615"},
        {ULongLong, Le<std::uint64_t>(0x0102030405060708), Opt(true, true), "0x0807060504030201"},
        {Float, one, Opt(false), "1.000000000e+00"},
        {Float, one, Opt(true), "0x3F800000"},
        {Float, one, Opt(true, true), "0x0000803F"},
        {Float, one, Opt(false, true), "4.600602988e-41"},
        {Double, Le(1.0), Opt(false), "1.000000000000000000e+00"},
        {Double, Le(1.0), Opt(true), "0x3FF0000000000000"},
        {Double, Le<std::uint64_t>(1), Opt(true), "0x00000001"}, // at least eight digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.type, c.bytes, c.opt), c.text) << static_cast<int>(c.type) << " " << c.text;
}

TEST(HexDataInterp, TimeRowsShowTheirTimesOrNA)
{
    struct Case {
        DataInterpType type;
        Bytes bytes;
        bool bigEndian;
        std::string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SYSTEMTIME xmas{2023, 12, 1, 25, 13, 5, 9, 7};
    Bytes sysTime;
    Bytes sysTimeBe;
    for (const std::uint16_t f : {xmas.wYear, xmas.wMonth, xmas.wDayOfWeek, xmas.wDay, xmas.wHour, xmas.wMinute,
                                  xmas.wSecond, xmas.wMilliseconds}) {
        sysTime.push_back(static_cast<std::uint8_t>(f));
        sysTime.push_back(static_cast<std::uint8_t>(f >> 8));
        sysTimeBe.push_back(static_cast<std::uint8_t>(f >> 8));
        sysTimeBe.push_back(static_cast<std::uint8_t>(f));
    }
    Bytes badMonth = sysTime;
    badMonth[2] = 13;
    const Case cases[] = {
        {Time32, Le<std::int32_t>(0), false, "01/01/1970 00:00:00.000"},
        {Time32, Bytes{0x7F, 0xFF, 0xFF, 0xFE}, true, "01/19/2038 03:14:06.000"},
        {Time32, Le<std::int32_t>(-1), false, "N/A"},
        {Time64, Le<std::int64_t>(86400), false, "01/02/1970 00:00:00.000"},
        {Time64, Le<std::int64_t>(-1), false, "N/A"},
        {Time64, Le<std::int64_t>(std::numeric_limits<std::int64_t>::max()), false, "N/A"}, // would overflow
        {FileTime, Le<std::uint64_t>(0), false, "01/01/1601 00:00:00.000"},
        {FileTime, Le<std::uint64_t>(~0ULL), false, "N/A"},
        {OleTime, Le(0.0), false, "12/30/1899 00:00:00.000"},
        {OleTime, Le(-1.25), false, "12/29/1899 06:00:00.000"},
        {OleTime, Bytes{0xBF, 0xF4, 0, 0, 0, 0, 0, 0}, true, "12/29/1899 06:00:00.000"},
        {OleTime, Le(2958465.5), false, "12/31/9999 12:00:00.000"},
        {OleTime, Le(-657434.0), false, "01/01/100 00:00:00.000"},
        {OleTime, Le(2958466.0), false, "N/A"},
        {OleTime, Le(-657435.0), false, "N/A"},
        {OleTime, Le(nan), false, "N/A"},
        {JavaTime, Le<std::int64_t>(-1000), false, "12/31/1969 23:59:59.000"},
        {JavaTime, Le<std::int64_t>(std::numeric_limits<std::int64_t>::min()), false, "N/A"},
        {JavaTime, Le<std::int64_t>(std::numeric_limits<std::int64_t>::max()), false, "N/A"},
        {MsDosTime, Bytes{0xA4, 0x68, 0x99, 0x57}, false, "12/25/2023 13:05:08.000"},
        {MsDosTime, Bytes{0x57, 0x99, 0x68, 0xA4}, true, "12/25/2023 13:05:08.000"},
        {MsDosTime, Le<std::uint32_t>(0), false, "N/A"}, // month 0
        {MsUdttmTime, Bytes{0x45, 0xCB, 0xBC, 0x27}, false, "12/25/2023 13:05:00.000"},
        {MsUdttmTime, Bytes{0x27, 0xBC, 0xCB, 0x45}, true, "12/25/2023 13:05:00.000"},
        {MsUdttmTime, Le<std::uint32_t>(0x27BCCB45 & ~(0x1Fu << 11)), false, "N/A"}, // day 0
        {SystemTime, sysTime, false, "12/25/2023 13:05:09.007"},
        {SystemTime, sysTimeBe, true, "12/25/2023 13:05:09.007"},
        {SystemTime, badMonth, false, "N/A"},
        {GuidTime, kGuidV1, false, "02/22/2022 19:22:22.000"},
        {GuidTime, kGuid, false, "N/A"}, // version 6 is no time GUID
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.type, c.bytes, Opt(true, c.bigEndian)), c.text) << static_cast<int>(c.type) << " " << c.text;

    // Time rows keep the view's date style and separator.
    EXPECT_EQ(Utf8(FormatDataInterp(Time32, Le<std::int32_t>(0), {true, false, 2, u'-'})), "1970-01-01 00:00:00.000");
}

TEST(HexDataInterp, GuidRowInBothByteOrders)
{
    EXPECT_EQ(Text(Guid, kGuid, Opt(true)), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(Text(Guid, kGuid, Opt(false, true)), "{33221100-5544-7766-8899-aabbccddeeff}");

    EXPECT_EQ(Edit(Guid, u"{00112233-4455-6677-8899-AABBCCDDEEFF}", Opt(true)), kGuid);
    const Bytes be{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(Edit(Guid, u"{00112233-4455-6677-8899-aabbccddeeff}", Opt(true, true)), be);
    for (const std::u16string_view bad :
         {u"00112233-4455-6677-8899-aabbccddeeff", u"{00112233-4455-6677-8899-aabbccddeeff} ",
          u"{00112233-4455-6677-8899-aabbccddeefg}", u"{00112233+4455-6677-8899-aabbccddeeff}",
          u"{0011223-34455-6677-8899-aabbccddeeff}", u""})
        EXPECT_FALSE(Edit(Guid, bad, Opt(true))) << Utf8(bad);
}

TEST(HexDataInterp, NumberEditsFollowHexNumbersAndByteOrder)
{
    struct Case {
        DataInterpType type;
        std::u16string_view text;
        DataInterpOptions opt;
        std::optional<Bytes> bytes;
    };
    const Case cases[] = {
        {Binary, u"10100101", Opt(true), Bytes{0xA5}},
        {Binary, u"0000 1111", Opt(true), std::nullopt}, // nine characters
        {Binary, u"1010010", Opt(true), std::nullopt},
        {Binary, u"1010010x", Opt(true), std::nullopt},
        {Char, u"-1", Opt(true), std::nullopt}, // unsigned with Hex numbers
        {Char, u"-1", Opt(false), Bytes{0xFF}},
        {Char, u"-129", Opt(false), std::nullopt},
        {Char, u"10", Opt(true), Bytes{10}}, // base 0: ten, not sixteen
        {Char, u"0x7f", Opt(true), Bytes{0x7F}},
        {UChar, u"256", Opt(false), std::nullopt},
        {Short, u"-2", Opt(false), Bytes{0xFE, 0xFF}},
        {Short, u"0x1234", Opt(true, true), Bytes{0x12, 0x34}},
        {UShort, u"12ab", Opt(false), Bytes{12, 0}}, // the scan stops at the first letter
        {Int, u"0x12345678", Opt(true), Bytes{0x78, 0x56, 0x34, 0x12}},
        {Int, u"-1", Opt(false, true), Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
        {UInt, u"F", Opt(true), std::nullopt},
        {LongLong, u"-9223372036854775808", Opt(false), Bytes{0, 0, 0, 0, 0, 0, 0, 0x80}},
        {ULongLong, u"18446744073709551616", Opt(false), std::nullopt},
        {Float, u"1.5", Opt(true), Bytes{1, 0, 0, 0}}, // the bit pattern 1
        {Float, u"0x3FC00000", Opt(true), Le(1.5f)},
        {Float, u"1.5", Opt(false), Le(1.5f)},
        {Float, u"1.5", Opt(false, true), Bytes{0x3F, 0xC0, 0x00, 0x00}},
        {Float, u"1e39", Opt(false), std::nullopt},
        {Double, u"-2.5", Opt(false), Le(-2.5)},
        {Double, u"abc", Opt(false), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edit(c.type, c.text, c.opt), c.bytes) << static_cast<int>(c.type) << " " << Utf8(c.text);
}

TEST(HexDataInterp, TimeEditsWriteValidTimesOnly)
{
    struct Case {
        DataInterpType type;
        std::u16string_view text;
        bool bigEndian;
        std::optional<Bytes> bytes;
    };
    Bytes sysTime;
    for (const std::uint16_t f : {2023, 12, 0, 25, 13, 5, 9, 7}) {
        sysTime.push_back(static_cast<std::uint8_t>(f >> 8));
        sysTime.push_back(static_cast<std::uint8_t>(f));
    }
    const Case cases[] = {
        {Time32, u"01/19/2038 03:14:06.000", false, Le<std::int32_t>(2147483646)},
        {Time32, u"01/19/2038 03:14:07.000", false, std::nullopt}, // the largest time32_t stays refused
        {Time32, u"12/31/1969 23:59:59.000", false, std::nullopt},
        {Time32, u"01/01/1970", true, Bytes{0, 0, 0, 0}},
        {Time32, u"02/30/2000", false, std::nullopt},
        {Time64, u"01/19/2038 03:14:07.000", false, Le<std::int64_t>(2147483647)},
        {Time64, u"12/31/1969 23:59:59.000", false, std::nullopt},
        {FileTime, u"01/01/1601", false, Le<std::uint64_t>(0)},
        {FileTime, u"13/01/2000", false, std::nullopt},
        {OleTime, u"12/29/1899 06:00:00.000", false, Le(-1.25)},
        {OleTime, u"12/30/1899 18:00:00.999", false, Le(0.75)}, // milliseconds dropped
        {OleTime, u"01/01/0099", false, std::nullopt},
        {OleTime, u"12/29/1899 06:00:00.000", true, Bytes{0xBF, 0xF4, 0, 0, 0, 0, 0, 0}},
        {JavaTime, u"12/31/1969 23:59:59.000", false, Le<std::int64_t>(-1000)},
        {JavaTime, u"12/31/1969 23:59:59.999", false, Le<std::int64_t>(-1)},
        {MsDosTime, u"12/25/2023 13:05:09.000", false, Bytes{0xA4, 0x68, 0x99, 0x57}}, // seconds to even
        {MsDosTime, u"12/31/1979 23:59:59.000", false, std::nullopt},
        {MsDosTime, u"01/01/2108", false, std::nullopt},
        {MsUdttmTime, u"12/25/2023 13:05:00.000", false, Bytes{0x45, 0xCB, 0xBC, 0x07}}, // day of week 0
        {MsUdttmTime, u"13/25/2023 13:05:00.000", false, std::nullopt},     // no month 13 is packed
        {MsUdttmTime, u"12/25/2023 24:05:00.000", false, std::nullopt},
        {MsUdttmTime, u"12/25/1899", false, std::nullopt},
        {MsUdttmTime, u"12/25/2412", false, std::nullopt},
        {SystemTime, u"12/25/2023 13:05:09.007", true, sysTime},
        {SystemTime, u"13/25/2023 13:05:09.007", false, std::nullopt},
        {SystemTime, u"12/25/2023 13:60:09.007", false, std::nullopt},
        {SystemTime, u"12/25", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edit(c.type, c.text, Opt(true, c.bigEndian)), c.bytes)
            << static_cast<int>(c.type) << " " << Utf8(c.text);

    // Times are read in the view's date style.
    EXPECT_EQ(ParseDataInterp(Time32, u"1970.01.02", Bytes(4), {true, false, 2, u'.'}), Le<std::int32_t>(86400));
}

TEST(HexDataInterp, GuidTimeEditKeepsTheGuidAndItsVersion)
{
    // 2000-01-01 into the version-1 GUID: the timestamp fields change, Data4 stays.
    const auto written = Edit(GuidTime, u"01/01/2000", Opt(true), kGuidV1);
    ASSERT_TRUE(written);
    const GUID g = GuidFromBytes(*written, false);
    EXPECT_EQ(g.Data1, 0x63B00000u);
    EXPECT_EQ(g.Data2, 0xBFDE);
    EXPECT_EQ(g.Data3, 0x11D3);
    EXPECT_EQ(g.Data4, GuidFromBytes(kGuidV1, false).Data4);
    EXPECT_EQ(Text(GuidTime, *written, Opt(true)), "01/01/2000 00:00:00.000");

    // Big-endian data reads and writes the fields reversed.
    const auto swapped = GuidToBytes(GuidFromBytes(kGuidV1, false), true);
    const Bytes beGuid(swapped.begin(), swapped.end());
    EXPECT_EQ(Text(GuidTime, beGuid, Opt(true, true)), "02/22/2022 19:22:22.000");
    const auto beWritten = Edit(GuidTime, u"01/01/2000", Opt(true, true), beGuid);
    ASSERT_TRUE(beWritten);
    EXPECT_EQ(Text(GuidTime, *beWritten, Opt(true, true)), "01/01/2000 00:00:00.000");

    EXPECT_FALSE(Edit(GuidTime, u"01/01/2000", Opt(true), kGuid)); // no version-1 GUID there
    EXPECT_FALSE(Edit(GuidTime, u"12/31/5236", Opt(true), kGuidV1)); // the timestamp passes 60 bits
    EXPECT_TRUE(Edit(GuidTime, u"12/31/5235", Opt(true), kGuidV1));
    EXPECT_FALSE(Edit(GuidTime, u"not a date", Opt(true), kGuidV1));
}

TEST(HexTime, OleAndDosConversionsBothWays)
{
    const SYSTEMTIME noon{1899, 12, 5, 29, 6, 0, 0, 0};
    const auto st = OleDateToSystemTime(-1.25);
    ASSERT_TRUE(st);
    EXPECT_EQ(*st, noon);
    EXPECT_EQ(SystemTimeToOleDate(noon), -1.25);
    // Rounding to whole seconds may reach the next midnight.
    EXPECT_EQ(FormatSystemTime(*OleDateToSystemTime(0.9999999), 0, u'/'), u"12/31/1899 00:00:00.000");
    EXPECT_FALSE(SystemTimeToOleDate(SYSTEMTIME{2023, 2, 0, 29, 0, 0, 0, 0}));

    const auto ft = DosDateTimeToFileTime(0x5799, 0x68A4);
    ASSERT_TRUE(ft);
    const auto dos = FileTimeToDosDateTime(*ft);
    ASSERT_TRUE(dos);
    EXPECT_EQ(dos->date, 0x5799);
    EXPECT_EQ(dos->time, 0x68A4);
    EXPECT_FALSE(DosDateTimeToFileTime(0x5799, 0x68BE)); // 60 seconds
    EXPECT_FALSE(DosDateTimeToFileTime(0x565E, 0)); // 2023-02-30
}

} // namespace
