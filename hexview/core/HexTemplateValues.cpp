#include "hexview/core/HexTemplateValues.h"

#include "hexview/core/HexGuid.h"
#include "hexview/core/HexNumberText.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/core/HexTime.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace HEXVIEW::INTERNAL {
namespace {

using enum TemplateFieldType;

std::u16string Hex(std::uint64_t value, int digits)
{
    return Printf("0x%0*llX", digits, static_cast<unsigned long long>(value));
}

std::u16string Decimal(std::int64_t value)
{
    return Printf("%lld", static_cast<long long>(value));
}

std::u16string Decimal(std::uint64_t value)
{
    return Printf("%llu", static_cast<unsigned long long>(value));
}

std::u16string Scientific(double value, int decimals)
{
    return Printf("%.*e", decimals, value);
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
    case Char: return hex ? Hex(v[0], 2) : Decimal(std::int64_t{Get<std::int8_t>(v)});
    case UChar: return hex ? Hex(v[0], 2) : Decimal(std::uint64_t{v[0]});
    case Short: return hex ? Hex(Get<std::uint16_t>(v), 4) : Decimal(std::int64_t{Get<std::int16_t>(v)});
    case UShort: return hex ? Hex(Get<std::uint16_t>(v), 4) : Decimal(std::uint64_t{Get<std::uint16_t>(v)});
    case Int: return hex ? Hex(Get<std::uint32_t>(v), 8) : Decimal(std::int64_t{Get<std::int32_t>(v)});
    case UInt: return hex ? Hex(Get<std::uint32_t>(v), 8) : Decimal(std::uint64_t{Get<std::uint32_t>(v)});
    case LLong: return hex ? Hex(Get<std::uint64_t>(v), 16) : Decimal(Get<std::int64_t>(v));
    case ULLong: return hex ? Hex(Get<std::uint64_t>(v), 16) : Decimal(Get<std::uint64_t>(v));
    case Float: return hex ? Hex(Get<std::uint32_t>(v), 8) : Scientific(Get<float>(v), 9);
    case Double: return hex ? Hex(Get<std::uint64_t>(v), 16) : Scientific(Get<double>(v), 18);
    case Time32:
        return hex ? Hex(Get<std::uint32_t>(v), 8) : FormatUnixSeconds(Get<std::int32_t>(v), s.dateStyle, s.separator);
    case Time64:
        return hex ? Hex(Get<std::uint64_t>(v), 16) : FormatUnixSeconds(Get<std::int64_t>(v), s.dateStyle, s.separator);
    case FileTime:
        return hex ? Hex(Get<std::uint64_t>(v), 16)
                   : FormatFileTime(FILETIME::FromValue(Get<std::uint64_t>(v)), s.dateStyle, s.separator);
    case SystemTime: return FormatSystemTime(Get<SYSTEMTIME>(v), s.dateStyle, s.separator);
    case Guid: return FormatGuid(GuidFromBytes(v, false));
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
        const auto seconds = ParseUnixSeconds(text, s.dateStyle);
        if (!seconds || *seconds > kLastTime32)
            return std::nullopt;
        return BytesOf(static_cast<std::int32_t>(*seconds));
    }
    case Time64: {
        if (hex)
            return Number<std::uint64_t>(text);
        const auto seconds = ParseUnixSeconds(text, s.dateStyle);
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
        if (!st || !SystemTimeFieldsInRange(*st))
            return std::nullopt;
        // The text names no weekday: the record gets the date's own.
        if (const auto ft = SystemTimeToFileTime(*st))
            st->wDayOfWeek = FileTimeToSystemTime(*ft)->wDayOfWeek;
        return BytesOf(*st);
    }
    case Guid: {
        const auto guid = ParseGuid(text);
        if (!guid)
            return std::nullopt;
        const auto bytes = GuidToBytes(*guid, false);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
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
