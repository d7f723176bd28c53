#include "hexview/core/HexTemplateValues.h"

#include "hexview/core/HexNumberText.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/core/HexTime.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>

namespace HEXVIEW::INTERNAL {
namespace {

using enum TemplateFieldType;

constexpr std::uint64_t kUnixEpochTicks = 116'444'736'000'000'000ULL; // 1970-01-01 as a FILETIME
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kLastTime32 = 2'147'483'646;

std::u16string Widen(const char* text)
{
    return std::u16string(text, text + std::strlen(text));
}

std::u16string Hex(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return Widen(text);
}

template <class T>
std::u16string Decimal(T value)
{
    return Widen(std::to_string(value).c_str());
}

std::u16string Scientific(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", decimals, value);
    return Widen(text);
}

// Reverses the byte order of a value in place, member by member where the type has members;
// the same step turns data order into host order and back.
void SwapMembers(TemplateFieldType type, std::span<std::uint8_t> bytes)
{
    const auto reverse = [&](std::size_t from, std::size_t count) {
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
    };
    if (type == SystemTime) {
        for (std::size_t i = 0; i < 16; i += 2)
            reverse(i, 2);
    } else if (type == Guid) {
        reverse(0, 4); // Data1, Data2 and Data3; the eight bytes of Data4 stay
        reverse(4, 2);
        reverse(6, 2);
    } else {
        reverse(0, bytes.size());
    }
}

template <class T>
T Get(const std::vector<std::uint8_t>& host, std::size_t at = 0)
{
    T value;
    std::memcpy(&value, host.data() + at, sizeof(T));
    return value;
}

template <class T>
std::vector<std::uint8_t> BytesOf(const T& value)
{
    std::vector<std::uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

std::u16string UnixTimeText(std::int64_t seconds, const TemplateValueStyle& style)
{
    constexpr auto kLast = static_cast<std::int64_t>((std::numeric_limits<std::int64_t>::max() - kUnixEpochTicks)
                                                     / kTicksPerSecond);
    if (seconds < 0 || seconds > kLast)
        return u"N/A";
    const std::uint64_t ticks = static_cast<std::uint64_t>(seconds) * kTicksPerSecond + kUnixEpochTicks;
    return FormatFileTime(FILETIME::FromValue(ticks), style.dateStyle, style.separator);
}

// A date text as seconds since 1970; nothing before 1970 or for no valid time.
std::optional<std::int64_t> UnixSecondsOf(std::u16string_view text, const TemplateValueStyle& style)
{
    const auto st = ParseSystemTime(text, style.dateStyle);
    if (!st || st->wYear < 1970)
        return std::nullopt;
    const auto ft = SystemTimeToFileTime(*st);
    if (!ft)
        return std::nullopt;
    return static_cast<std::int64_t>((ft->Value() - kUnixEpochTicks) / kTicksPerSecond);
}

// The fields a SYSTEMTIME text may hold, as the time texts show them.
bool ShowableTime(const SYSTEMTIME& st)
{
    return st.wDay >= 1 && st.wDay <= 31 && st.wMonth >= 1 && st.wMonth <= 12 && st.wYear <= 9999 && st.wHour <= 23
        && st.wMinute <= 59 && st.wSecond <= 59 && st.wMilliseconds < 1000;
}

std::u16string GuidText(const std::vector<std::uint8_t>& g)
{
    char text[40];
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                  unsigned{Get<std::uint32_t>(g)}, unsigned{Get<std::uint16_t>(g, 4)}, unsigned{Get<std::uint16_t>(g, 6)},
                  g[8], g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
    return Widen(text);
}

// The braced form, "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", as 16 bytes in host order.
std::optional<std::vector<std::uint8_t>> GuidOf(std::u16string_view text)
{
    constexpr std::size_t kGroups[] = {8, 4, 4, 4, 12};
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    std::array<std::uint8_t, 16> raw{}; // the digits as bytes, in text order
    std::size_t pos = 1;
    std::size_t nibble = 0;
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        if (g > 0 && text[pos++] != u'-')
            return std::nullopt;
        for (std::size_t i = 0; i < kGroups[g]; ++i, ++pos, ++nibble) {
            const std::uint8_t d = DigitValue(text[pos]);
            if (d >= 16)
                return std::nullopt;
            raw[nibble / 2] = static_cast<std::uint8_t>(raw[nibble / 2] << 4 | d);
        }
    }
    std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::reverse(bytes.begin(), bytes.begin() + 4); // Data1, Data2 and Data3 are numbers
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return bytes;
}

// Text of a value in host order.
std::u16string ValueText(const TemplateField& f, const std::vector<std::uint8_t>& v, const TemplateValueStyle& s)
{
    const bool hex = s.hexNumbers;
    switch (f.type) {
    case CustomSize: {
        std::uint64_t value = 0; // host order: the low bytes come first
        std::memcpy(&value, v.data(), v.size());
        return FormatDlgNumber(value, hex);
    }
    case Bool: return hex ? Hex(v[0], 2) : (v[0] != 0 ? u"true" : u"false");
    case Char: return hex ? Hex(v[0], 2) : Decimal(int{Get<std::int8_t>(v)});
    case UChar: return hex ? Hex(v[0], 2) : Decimal(unsigned{v[0]});
    case Short: return hex ? Hex(Get<std::uint16_t>(v), 4) : Decimal(int{Get<std::int16_t>(v)});
    case UShort: return hex ? Hex(Get<std::uint16_t>(v), 4) : Decimal(unsigned{Get<std::uint16_t>(v)});
    case Int: return hex ? Hex(Get<std::uint32_t>(v), 8) : Decimal(Get<std::int32_t>(v));
    case UInt: return hex ? Hex(Get<std::uint32_t>(v), 8) : Decimal(Get<std::uint32_t>(v));
    case LLong: return hex ? Hex(Get<std::uint64_t>(v), 16) : Decimal(Get<std::int64_t>(v));
    case ULLong: return hex ? Hex(Get<std::uint64_t>(v), 16) : Decimal(Get<std::uint64_t>(v));
    case Float: return hex ? Hex(Get<std::uint32_t>(v), 8) : Scientific(Get<float>(v), 9);
    case Double: return hex ? Hex(Get<std::uint64_t>(v), 16) : Scientific(Get<double>(v), 18);
    case Time32: return hex ? Hex(Get<std::uint32_t>(v), 8) : UnixTimeText(Get<std::int32_t>(v), s);
    case Time64: return hex ? Hex(Get<std::uint64_t>(v), 16) : UnixTimeText(Get<std::int64_t>(v), s);
    case FileTime:
        return hex ? Hex(Get<std::uint64_t>(v), 16)
                   : FormatFileTime(FILETIME::FromValue(Get<std::uint64_t>(v)), s.dateStyle, s.separator);
    case SystemTime: return FormatSystemTime(Get<SYSTEMTIME>(v), s.dateStyle, s.separator);
    case Guid: return GuidText(v);
    case CustomType: break;
    }
    return {};
}

template <ParsedInteger T>
std::optional<std::vector<std::uint8_t>> Number(std::u16string_view text)
{
    const auto value = ParseNumber<T>(text);
    return value ? std::optional(BytesOf(*value)) : std::nullopt;
}

// A value in host order from a text; nothing when the type takes no such text.
std::optional<std::vector<std::uint8_t>> ValueOf(const TemplateField& f, std::u16string_view text,
                                                 const TemplateValueStyle& s)
{
    const bool hex = s.hexNumbers;
    switch (f.type) {
    case Bool:
        if (hex)
            return Number<std::uint8_t>(text);
        if (text == u"true" || text == u"false")
            return std::vector<std::uint8_t>{text == u"true" ? std::uint8_t{1} : std::uint8_t{0}};
        return std::nullopt;
    case Char: return hex ? Number<std::uint8_t>(text) : Number<std::int8_t>(text);
    case UChar: return Number<std::uint8_t>(text);
    case Short: return hex ? Number<std::uint16_t>(text) : Number<std::int16_t>(text);
    case UShort: return Number<std::uint16_t>(text);
    case Int: return hex ? Number<std::uint32_t>(text) : Number<std::int32_t>(text);
    case UInt: return Number<std::uint32_t>(text);
    case LLong: return hex ? Number<std::uint64_t>(text) : Number<std::int64_t>(text);
    case ULLong: return Number<std::uint64_t>(text);
    case Float: {
        if (hex)
            return Number<std::uint32_t>(text);
        const auto value = ParseNumber<float>(text, FloatFormat::General);
        return value ? std::optional(BytesOf(*value)) : std::nullopt;
    }
    case Double: {
        if (hex)
            return Number<std::uint64_t>(text);
        const auto value = ParseNumber<double>(text, FloatFormat::General);
        return value ? std::optional(BytesOf(*value)) : std::nullopt;
    }
    case Time32: {
        if (hex)
            return Number<std::uint32_t>(text);
        const auto seconds = UnixSecondsOf(text, s);
        if (!seconds || *seconds > kLastTime32)
            return std::nullopt;
        return BytesOf(static_cast<std::int32_t>(*seconds));
    }
    case Time64: {
        if (hex)
            return Number<std::uint64_t>(text);
        const auto seconds = UnixSecondsOf(text, s);
        return seconds ? std::optional(BytesOf(*seconds)) : std::nullopt;
    }
    case FileTime: {
        if (hex)
            return Number<std::uint64_t>(text);
        const auto ft = ParseFileTime(text, s.dateStyle);
        return ft ? std::optional(BytesOf(ft->Value())) : std::nullopt;
    }
    case SystemTime: {
        // A time the texts could not show back (month 13) is refused rather than written.
        auto st = ParseSystemTime(text, s.dateStyle);
        if (!st || !ShowableTime(*st))
            return std::nullopt;
        // The text names no weekday: the record gets the date's own.
        if (const auto ft = SystemTimeToFileTime(*st))
            st->wDayOfWeek = FileTimeToSystemTime(*ft)->wDayOfWeek;
        return BytesOf(*st);
    }
    case Guid: return GuidOf(text);
    case CustomSize:
    case CustomType: break;
    }
    return std::nullopt;
}

} // namespace

bool ShownBigEndian(const TemplateField& f, const TemplateValueStyle& style)
{
    return f.bigEndian != style.swapEndian;
}

int TemplateValueSize(const TemplateField& f)
{
    if (!f.IsLeaf())
        return 0;
    if (f.type == CustomSize)
        return (f.size == 1 || f.size == 2 || f.size == 4 || f.size == 8) ? f.size : 0;
    return TemplateTypeSize(f.type);
}

std::u16string FormatTemplateValue(const TemplateField& f, SpanCByte bytes, const TemplateValueStyle& style)
{
    const int size = TemplateValueSize(f);
    if (size == 0 || bytes.size() < static_cast<std::size_t>(size))
        return {};
    std::vector<std::uint8_t> host(bytes.begin(), bytes.begin() + size);
    if (ShownBigEndian(f, style))
        SwapMembers(f.type, host);
    return ValueText(f, host, style);
}

TemplateValueEdit ParseTemplateValue(const TemplateField& f, std::u16string_view text, const TemplateValueStyle& style)
{
    const int size = TemplateValueSize(f);
    std::optional<std::vector<std::uint8_t>> value;
    if (f.type == CustomSize) {
        // Either mode reads an unsigned number of the field's width; other text is let pass quietly.
        switch (size) {
        case 1: value = Number<std::uint8_t>(text); break;
        case 2: value = Number<std::uint16_t>(text); break;
        case 4: value = Number<std::uint32_t>(text); break;
        case 8: value = Number<std::uint64_t>(text); break;
        default: break;
        }
        if (!value)
            return {TemplateEdit::Ignored, {}};
    } else if (size != 0) {
        value = ValueOf(f, text, style);
    }
    if (!value)
        return {TemplateEdit::Refused, {}};
    if (ShownBigEndian(f, style))
        SwapMembers(f.type, *value);
    return {TemplateEdit::Write, std::move(*value)};
}

} // namespace HEXVIEW::INTERNAL
