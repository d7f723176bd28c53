#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Date and time texts in the view's date style (0 month-day-year, 1 day-month-year,
// 2 year-month-day, with a separator character), over the two time records that data and
// templates hold. All times are UTC; nothing here looks at a time zone.
namespace HEXVIEW::INTERNAL {

// 100-nanosecond intervals since 1601-01-01 00:00 UTC, in two 32-bit halves as data stores them.
struct FILETIME {
    std::uint32_t dwLowDateTime{};
    std::uint32_t dwHighDateTime{};
    [[nodiscard]] std::uint64_t Value() const { return (std::uint64_t{dwHighDateTime} << 32) | dwLowDateTime; }
    [[nodiscard]] static FILETIME FromValue(std::uint64_t v)
    {
        return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    }
    bool operator==(const FILETIME&) const = default;
};

// A calendar time broken into fields; wDayOfWeek counts from Sunday = 0.
struct SYSTEMTIME {
    std::uint16_t wYear{};
    std::uint16_t wMonth{};
    std::uint16_t wDayOfWeek{};
    std::uint16_t wDay{};
    std::uint16_t wHour{};
    std::uint16_t wMinute{};
    std::uint16_t wSecond{};
    std::uint16_t wMilliseconds{};
    bool operator==(const SYSTEMTIME&) const = default;
};

// The calendar fields of a FILETIME; nothing for values of 2^63 and above.
[[nodiscard]] std::optional<SYSTEMTIME> FileTimeToSystemTime(const FILETIME& ft);
// The FILETIME of calendar fields; nothing unless the year is 1601..30827, the month and the day
// exist (leap years counted), and the time is at most 23:59:59.999. The day of week is not read.
[[nodiscard]] std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& st);

// The fields a time text can show: day 1..31, month 1..12, year up to 9999, time up to
// 23:59:59.999 (the day of week is not looked at).
[[nodiscard]] bool SystemTimeFieldsInRange(const SYSTEMTIME& st);

// "MM/DD/YYYY HH:MM:SS.mmm" in the style's order with the separator; "N/A" for a style above 2
// or fields out of range (SystemTimeFieldsInRange).
[[nodiscard]] std::u16string FormatSystemTime(const SYSTEMTIME& st, std::uint32_t dateStyle, char16_t separator);
// As above for a FILETIME; "N/A" when it has no calendar fields.
[[nodiscard]] std::u16string FormatFileTime(const FILETIME& ft, std::uint32_t dateStyle, char16_t separator);

// Reads a date, and optionally a time after the first blank, in the style's order. Any character
// other than a digit or a blank separates fields, so "12/31/2023" and "12-31-2023 23:59:59.999"
// both read. The date needs three fields, a time four. Fields are not range-checked.
[[nodiscard]] std::optional<SYSTEMTIME> ParseSystemTime(std::u16string_view text, std::uint32_t dateStyle);
// As above, then checked by the FILETIME conversion.
[[nodiscard]] std::optional<FILETIME> ParseFileTime(std::u16string_view text, std::uint32_t dateStyle);

// The layout the style reads and writes, such as "MM/DD/YYYY HH:MM:SS.mmm"; empty for a style
// above 2.
[[nodiscard]] std::u16string DateFormatPattern(std::uint32_t dateStyle, char16_t separator);

// The FILETIME of 1970-01-01 00:00 UTC.
inline constexpr std::uint64_t kUnixEpochFileTime = 116'444'736'000'000'000ULL;
// The largest time32_t a time text may give: one below the largest 32-bit value.
inline constexpr std::int64_t kLastTime32 = 2'147'483'646;

// Seconds since 1970 as a time text; "N/A" before 1970 and where the FILETIME would pass 2^63.
[[nodiscard]] std::u16string FormatUnixSeconds(std::int64_t seconds, std::uint32_t dateStyle, char16_t separator);
// A time text as seconds since 1970; nothing for text that is no valid time or lies before 1970.
[[nodiscard]] std::optional<std::int64_t> ParseUnixSeconds(std::u16string_view text, std::uint32_t dateStyle);
// Milliseconds since 1970 (negative: before it) as a time text; "N/A" before 1601 and where the
// FILETIME would pass 2^63.
[[nodiscard]] std::u16string FormatJavaTime(std::int64_t ms, std::uint32_t dateStyle, char16_t separator);

// An OLE date: days since 1899-12-30, the fraction the time of day (for days before then the
// fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00). Years 100..9999, in
// whole seconds.
[[nodiscard]] std::optional<SYSTEMTIME> OleDateToSystemTime(double date);
// The OLE date of calendar fields (milliseconds dropped); nothing unless they are a valid time
// of the years 100..9999.
[[nodiscard]] std::optional<double> SystemTimeToOleDate(const SYSTEMTIME& st);

// A FAT date and time (date: years since 1980 << 9 | month << 5 | day; time: hour << 11 |
// minute << 5 | seconds / 2); nothing for fields that are no valid time.
[[nodiscard]] std::optional<FILETIME> DosDateTimeToFileTime(std::uint16_t date, std::uint16_t time);
struct DosDateTime {
    std::uint16_t date{};
    std::uint16_t time{};
};
// The FAT date and time of a FILETIME, seconds rounded down to even; nothing outside 1980..2107.
[[nodiscard]] std::optional<DosDateTime> FileTimeToDosDateTime(const FILETIME& ft);

} // namespace HEXVIEW::INTERNAL
