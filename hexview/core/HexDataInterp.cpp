#include "hexview/core/HexDataInterp.h"

#include "hexview/core/HexGuid.h"
#include "hexview/core/HexNumberText.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/core/HexTime.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace HEXVIEW::INTERNAL {
namespace {

using enum DataInterpType;

// 100-nanosecond intervals from 1582-10-15, where GUID timestamps count from, to 1601-01-01.
constexpr std::uint64_t kGuidEpochToFileTime = 5'748'192'000'000'000ULL;
// A GUID holds 60 bits of its timestamp.
constexpr std::uint64_t kGuidTimestampEnd = std::uint64_t{1} << 60;

using Bytes = std::vector<std::uint8_t>;

// The value in the row's bytes, swapped when the data is big-endian.
template <class T>
T Load(SpanCByte bytes, bool bigEndian)
{
    T value{};
    std::memcpy(&value, bytes.data(), std::min(sizeof(T), bytes.size()));
    return bigEndian ? SwapByteOrder(value) : value;
}

template <class T>
Bytes Store(T value, bool bigEndian)
{
    if (bigEndian)
        value = SwapByteOrder(value);
    Bytes bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

// The integer the text gives: with "Hex numbers" the unsigned type (the bit pattern), else T.
template <class T>
std::optional<Bytes> ParseInteger(std::u16string_view text, const DataInterpOptions& opt)
{
    using U = std::make_unsigned_t<T>;
    if (opt.hexNumbers || std::is_unsigned_v<T>) {
        const auto v = ParseNumber<U>(text, 0);
        return v ? std::optional(Store(*v, opt.bigEndian)) : std::nullopt;
    }
    const auto v = ParseNumber<T>(text, 0);
    return v ? std::optional(Store(*v, opt.bigEndian)) : std::nullopt;
}

template <class F>
std::optional<Bytes> ParseFloating(std::u16string_view text, const DataInterpOptions& opt)
{
    using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
    if (opt.hexNumbers) {
        const auto bits = ParseNumber<Bits>(text, 0);
        return bits ? std::optional(Store(*bits, opt.bigEndian)) : std::nullopt;
    }
    const auto v = ParseNumber<F>(text, FloatFormat::General);
    return v ? std::optional(Store(*v, opt.bigEndian)) : std::nullopt;
}

std::u16string FormatBinary(std::uint8_t byte)
{
    std::u16string text(8, u'0');
    for (int bit = 0; bit < 8; ++bit) {
        if ((byte >> bit) & 1)
            text[static_cast<std::size_t>(7 - bit)] = u'1';
    }
    return text;
}

// MS-UDTTM: minute bits 0-5, hour 6-10, day 11-15, month 16-19, year - 1900 bits 20-28, day of week 29-31.
std::u16string FormatUdttm(std::uint32_t v, const DataInterpOptions& opt)
{
    SYSTEMTIME st;
    st.wMinute = static_cast<std::uint16_t>(v & 0x3F);
    st.wHour = static_cast<std::uint16_t>((v >> 6) & 0x1F);
    st.wDay = static_cast<std::uint16_t>((v >> 11) & 0x1F);
    st.wMonth = static_cast<std::uint16_t>((v >> 16) & 0xF);
    st.wYear = static_cast<std::uint16_t>(((v >> 20) & 0x1FF) + 1900);
    st.wDayOfWeek = static_cast<std::uint16_t>(v >> 29);
    if (st.wDay == 0 || st.wHour >= 24 || st.wMinute >= 60 || st.wMonth < 1 || st.wMonth > 12 || st.wDayOfWeek >= 7)
        return u"N/A";
    return FormatSystemTime(st, opt.dateStyle, opt.separator);
}

std::optional<Bytes> ParseUdttm(std::u16string_view text, const DataInterpOptions& opt)
{
    const auto st = ParseSystemTime(text, opt.dateStyle);
    // The year takes 9 bits from 1900; the fields are checked before they are packed.
    if (!st || !SystemTimeFieldsInRange(*st) || st->wYear < 1900 || st->wYear > 1900 + 0x1FF)
        return std::nullopt;
    const std::uint32_t v = (std::uint32_t{st->wYear - 1900u} << 20) | (std::uint32_t{st->wMonth} << 16)
        | (std::uint32_t{st->wDayOfWeek} << 29) | (std::uint32_t{st->wDay} << 11) | (std::uint32_t{st->wHour} << 6)
        | st->wMinute;
    return Store(v, opt.bigEndian);
}

SYSTEMTIME LoadSystemTime(SpanCByte bytes, bool bigEndian)
{
    std::array<std::uint16_t, 8> f{};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = Load<std::uint16_t>(bytes.subspan(2 * i, 2), bigEndian);
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
}

std::optional<Bytes> ParseSystemTimeRow(std::u16string_view text, const DataInterpOptions& opt)
{
    const auto st = ParseSystemTime(text, opt.dateStyle);
    if (!st || !SystemTimeFieldsInRange(*st))
        return std::nullopt;
    Bytes bytes;
    for (const std::uint16_t field : {st->wYear, st->wMonth, st->wDayOfWeek, st->wDay, st->wHour, st->wMinute,
                                      st->wSecond, st->wMilliseconds}) {
        const Bytes b = Store(field, opt.bigEndian);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

// The FILETIME a version-1 GUID carries; nothing for another version.
std::optional<std::uint64_t> GuidFileTime(const GUID& g)
{
    if (g.Data3 >> 12 != 1)
        return std::nullopt;
    const std::uint64_t timestamp = (std::uint64_t{g.Data3 & 0x0FFFu} << 48) | (std::uint64_t{g.Data2} << 32) | g.Data1;
    return timestamp - kGuidEpochToFileTime; // before 1601 it wraps past 2^63 and shows no time
}

std::optional<Bytes> ParseGuidTime(std::u16string_view text, SpanCByte current, const DataInterpOptions& opt)
{
    GUID g = GuidFromBytes(current, opt.bigEndian);
    if (current.size() < 16 || !GuidFileTime(g))
        return std::nullopt;
    const auto ft = ParseFileTime(text, opt.dateStyle);
    if (!ft)
        return std::nullopt;
    const std::uint64_t timestamp = ft->Value() + kGuidEpochToFileTime;
    if (timestamp >= kGuidTimestampEnd)
        return std::nullopt; // its high bits would be lost
    g.Data1 = static_cast<std::uint32_t>(timestamp);
    g.Data2 = static_cast<std::uint16_t>(timestamp >> 32);
    g.Data3 = static_cast<std::uint16_t>(((timestamp >> 48) & 0x0FFF) | 0x1000);
    const auto bytes = GuidToBytes(g, opt.bigEndian);
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace

const DataInterpRow& DataInterpRowOf(DataInterpType type)
{
    return *std::find_if(kDataInterpRows.begin(), kDataInterpRows.end(),
                         [type](const DataInterpRow& r) { return r.type == type; });
}

std::u16string FormatDataInterp(DataInterpType type, SpanCByte bytes, const DataInterpOptions& opt)
{
    if (bytes.size() < DataInterpRowOf(type).size)
        return u"0";
    const bool hex = opt.hexNumbers;
    const bool be = opt.bigEndian;
    const std::uint32_t style = opt.dateStyle;
    const char16_t sep = opt.separator;
    switch (type) {
    case Binary: return FormatBinary(bytes[0]);
    case Char: return hex ? Printf("0x%02X", bytes[0]) : Printf("%d", static_cast<std::int8_t>(bytes[0]));
    case UChar: return Printf(hex ? "0x%02X" : "%u", bytes[0]);
    case Short: {
        const auto v = Load<std::uint16_t>(bytes, be);
        return hex ? Printf("0x%04X", v) : Printf("%d", static_cast<std::int16_t>(v));
    }
    case UShort: return Printf(hex ? "0x%04X" : "%u", Load<std::uint16_t>(bytes, be));
    case Int: {
        const auto v = Load<std::uint32_t>(bytes, be);
        return hex ? Printf("0x%08X", v) : Printf("%d", static_cast<std::int32_t>(v));
    }
    case UInt: return Printf(hex ? "0x%08X" : "%u", Load<std::uint32_t>(bytes, be));
    case LongLong: {
        const auto v = Load<std::uint64_t>(bytes, be);
        return hex ? Printf("0x%016llX", static_cast<unsigned long long>(v))
                   : Printf("%lld", static_cast<long long>(static_cast<std::int64_t>(v)));
    }
    case ULongLong:
        return Printf(hex ? "0x%016llX" : "%llu", static_cast<unsigned long long>(Load<std::uint64_t>(bytes, be)));
    case Float: {
        const auto bits = Load<std::uint32_t>(bytes, be);
        return hex ? Printf("0x%08X", bits) : Printf("%.9e", static_cast<double>(std::bit_cast<float>(bits)));
    }
    case Double: {
        const auto bits = Load<std::uint64_t>(bytes, be);
        // At least eight digits, as the row has always shown it.
        return hex ? Printf("0x%08llX", static_cast<unsigned long long>(bits))
                   : Printf("%.18e", std::bit_cast<double>(bits));
    }
    case Time32: return FormatUnixSeconds(Load<std::int32_t>(bytes, be), style, sep);
    case Time64: return FormatUnixSeconds(Load<std::int64_t>(bytes, be), style, sep);
    case FileTime: return FormatFileTime(FILETIME::FromValue(Load<std::uint64_t>(bytes, be)), style, sep);
    case OleTime: {
        const auto st = OleDateToSystemTime(Load<double>(bytes, be));
        return st ? FormatSystemTime(*st, style, sep) : u"N/A";
    }
    case JavaTime: return FormatJavaTime(Load<std::int64_t>(bytes, be), style, sep);
    case MsDosTime: {
        const auto v = Load<std::uint32_t>(bytes, be);
        const auto ft = DosDateTimeToFileTime(static_cast<std::uint16_t>(v >> 16), static_cast<std::uint16_t>(v));
        return ft ? FormatFileTime(*ft, style, sep) : u"N/A";
    }
    case MsUdttmTime: return FormatUdttm(Load<std::uint32_t>(bytes, be), opt);
    case SystemTime: return FormatSystemTime(LoadSystemTime(bytes, be), style, sep);
    case GuidTime: {
        const auto ft = GuidFileTime(GuidFromBytes(bytes, be));
        return ft ? FormatFileTime(FILETIME::FromValue(*ft), style, sep) : u"N/A";
    }
    case Guid: return FormatGuid(GuidFromBytes(bytes, be));
    }
    return {};
}

std::optional<Bytes> ParseDataInterp(DataInterpType type, std::u16string_view text, SpanCByte current,
                                     const DataInterpOptions& opt)
{
    const bool be = opt.bigEndian;
    const std::uint32_t style = opt.dateStyle;
    switch (type) {
    case Binary: {
        const auto bit = [](char16_t c) { return c == u'0' || c == u'1'; };
        if (text.size() != 8 || !std::all_of(text.begin(), text.end(), bit))
            return std::nullopt;
        const auto v = ParseNumber<std::uint8_t>(text, 2);
        return v ? std::optional(Bytes{*v}) : std::nullopt;
    }
    case Char: return ParseInteger<std::int8_t>(text, opt);
    case UChar: return ParseInteger<std::uint8_t>(text, opt);
    case Short: return ParseInteger<std::int16_t>(text, opt);
    case UShort: return ParseInteger<std::uint16_t>(text, opt);
    case Int: return ParseInteger<std::int32_t>(text, opt);
    case UInt: return ParseInteger<std::uint32_t>(text, opt);
    case LongLong: return ParseInteger<std::int64_t>(text, opt);
    case ULongLong: return ParseInteger<std::uint64_t>(text, opt);
    case Float: return ParseFloating<float>(text, opt);
    case Double: return ParseFloating<double>(text, opt);
    case Time32: {
        const auto seconds = ParseUnixSeconds(text, style);
        if (!seconds || *seconds > kLastTime32)
            return std::nullopt;
        return Store(static_cast<std::int32_t>(*seconds), be);
    }
    case Time64: {
        const auto seconds = ParseUnixSeconds(text, style);
        return seconds ? std::optional(Store(*seconds, be)) : std::nullopt;
    }
    case FileTime: {
        const auto ft = ParseFileTime(text, style);
        return ft ? std::optional(Store(ft->Value(), be)) : std::nullopt;
    }
    case OleTime: {
        const auto st = ParseSystemTime(text, style);
        const auto date = st ? SystemTimeToOleDate(*st) : std::nullopt;
        return date ? std::optional(Store(*date, be)) : std::nullopt;
    }
    case JavaTime: {
        const auto ft = ParseFileTime(text, style);
        if (!ft)
            return std::nullopt;
        const auto ticks = static_cast<std::int64_t>(ft->Value()) - static_cast<std::int64_t>(kUnixEpochFileTime);
        const std::int64_t ms = ticks / 10'000; // toward zero
        return Store(ms, be);
    }
    case MsDosTime: {
        const auto ft = ParseFileTime(text, style);
        const auto dos = ft ? FileTimeToDosDateTime(*ft) : std::nullopt;
        return dos ? std::optional(Store(std::uint32_t{dos->date} << 16 | dos->time, be)) : std::nullopt;
    }
    case MsUdttmTime: return ParseUdttm(text, opt);
    case SystemTime: return ParseSystemTimeRow(text, opt);
    case GuidTime: return ParseGuidTime(text, current, opt);
    case Guid: {
        const auto g = ParseGuid(text);
        if (!g)
            return std::nullopt;
        const auto bytes = GuidToBytes(*g, be);
        return Bytes(bytes.begin(), bytes.end());
    }
    }
    return std::nullopt;
}

} // namespace HEXVIEW::INTERNAL
