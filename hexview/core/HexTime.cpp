#include "hexview/core/HexTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace HEXVIEW::INTERNAL {
namespace {

using namespace std::chrono;

constexpr std::uint64_t kTicksPerMs = 10'000;
constexpr std::uint64_t kMsPerDay = 86'400'000;
constexpr sys_days kEpoch1601 = sys_days(year(1601) / January / 1);
constexpr sys_days kOleEpoch = sys_days(year(1899) / December / 30);
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kLargestFileTime = std::numeric_limits<std::int64_t>::max();
// OLE dates of 0100-01-01 and 10000-01-01.
constexpr double kOleFirst = -657'434.0;
constexpr double kOleEnd = 2'958'466.0;

// The calendar date of a day count and the time of day in seconds.
SYSTEMTIME CalendarTime(sys_days day, std::int64_t secondOfDay)
{
    const year_month_day ymd(day);
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    st.wMonth = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    st.wDay = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
    st.wDayOfWeek = static_cast<std::uint16_t>(weekday(day).c_encoding());
    st.wSecond = static_cast<std::uint16_t>(secondOfDay % 60);
    st.wMinute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
    st.wHour = static_cast<std::uint16_t>(secondOfDay / 3600);
    return st;
}

// The date of calendar fields when it exists and the time of day is valid.
std::optional<sys_days> ValidDate(const SYSTEMTIME& st)
{
    if (st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999)
        return std::nullopt;
    const year_month_day ymd(year(st.wYear), month(st.wMonth), day(st.wDay));
    if (!ymd.ok())
        return std::nullopt;
    return sys_days(ymd);
}

std::u16string Widen(const char* text)
{
    std::u16string out;
    for (; *text != '\0'; ++text)
        out += static_cast<char16_t>(static_cast<unsigned char>(*text));
    return out;
}

// Up to N digits, after leading whitespace, as a scanf "%Nhu" does without a sign.
struct FieldScanner {
    std::u16string_view text;
    std::size_t pos{};

    bool Number(int maxDigits, std::uint16_t& out)
    {
        while (pos < text.size() && (text[pos] == u' ' || (text[pos] >= u'\t' && text[pos] <= u'\r')))
            ++pos;
        unsigned value = 0;
        int digits = 0;
        while (digits < maxDigits && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            value = value * 10 + static_cast<unsigned>(text[pos] - u'0');
            ++pos;
            ++digits;
        }
        if (digits == 0)
            return false;
        out = static_cast<std::uint16_t>(value);
        return true;
    }
    bool Slash()
    {
        if (pos >= text.size() || text[pos] != u'/')
            return false;
        ++pos;
        return true;
    }
};

// Reads fields of the given widths separated by '/'; returns how many were read.
template <std::size_t N>
int ScanFields(std::u16string_view text, const std::array<int, N>& widths, const std::array<std::uint16_t*, N>& out)
{
    FieldScanner s{text};
    for (std::size_t i = 0; i < N; ++i) {
        if ((i > 0 && !s.Slash()) || !s.Number(widths[i], *out[i]))
            return static_cast<int>(i);
    }
    return static_cast<int>(N);
}

} // namespace

std::optional<SYSTEMTIME> FileTimeToSystemTime(const FILETIME& ft)
{
    const std::uint64_t v = ft.Value();
    if (v >> 63 != 0)
        return std::nullopt;
    const std::uint64_t ms = v / kTicksPerMs;
    const sys_days day = kEpoch1601 + days(static_cast<days::rep>(ms / kMsPerDay));
    const std::uint64_t rest = ms % kMsPerDay;
    SYSTEMTIME st = CalendarTime(day, static_cast<std::int64_t>(rest / 1000));
    st.wMilliseconds = static_cast<std::uint16_t>(rest % 1000);
    return st;
}

std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& st)
{
    const auto date = ValidDate(st);
    if (st.wYear < 1601 || st.wYear > 30827 || !date)
        return std::nullopt;
    const auto dayCount = static_cast<std::uint64_t>((*date - kEpoch1601).count());
    const std::uint64_t ms = dayCount * kMsPerDay
        + ((std::uint64_t{st.wHour} * 60 + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
    return FILETIME::FromValue(ms * kTicksPerMs);
}

bool SystemTimeFieldsInRange(const SYSTEMTIME& st)
{
    return st.wDay >= 1 && st.wDay <= 31 && st.wMonth >= 1 && st.wMonth <= 12 && st.wYear <= 9999 && st.wHour <= 23
        && st.wMinute <= 59 && st.wSecond <= 59 && st.wMilliseconds < 1000;
}

std::u16string FormatSystemTime(const SYSTEMTIME& st, std::uint32_t dateStyle, char16_t separator)
{
    if (dateStyle > 2 || !SystemTimeFieldsInRange(st))
        return u"N/A";
    char day[8];
    char month[8];
    char yearText[8];
    char time[32];
    std::snprintf(day, sizeof day, "%02u", unsigned{st.wDay});
    std::snprintf(month, sizeof month, "%02u", unsigned{st.wMonth});
    std::snprintf(yearText, sizeof yearText, "%u", unsigned{st.wYear});
    std::snprintf(time, sizeof time, " %02u:%02u:%02u.%03u", unsigned{st.wHour}, unsigned{st.wMinute},
                  unsigned{st.wSecond}, unsigned{st.wMilliseconds});
    const char* order[3][3] = {{month, day, yearText}, {day, month, yearText}, {yearText, month, day}};
    const auto& parts = order[dateStyle];
    return Widen(parts[0]) + separator + Widen(parts[1]) + separator + Widen(parts[2]) + Widen(time);
}

std::u16string FormatFileTime(const FILETIME& ft, std::uint32_t dateStyle, char16_t separator)
{
    const auto st = FileTimeToSystemTime(ft);
    return st ? FormatSystemTime(*st, dateStyle, separator) : u"N/A";
}

std::optional<SYSTEMTIME> ParseSystemTime(std::u16string_view text, std::uint32_t dateStyle)
{
    if (text.empty() || dateStyle > 2)
        return std::nullopt;
    std::u16string copy(text);
    for (char16_t& c : copy) {
        if (!(c >= u'0' && c <= u'9') && c != u' ')
            c = u'/';
    }
    SYSTEMTIME st;
    const std::array<int, 3> widths = dateStyle == 2 ? std::array{4, 2, 2} : std::array{2, 2, 4};
    const std::array<std::uint16_t*, 3> fields = dateStyle == 0   ? std::array{&st.wMonth, &st.wDay, &st.wYear}
                                                 : dateStyle == 1 ? std::array{&st.wDay, &st.wMonth, &st.wYear}
                                                                  : std::array{&st.wYear, &st.wMonth, &st.wDay};
    if (ScanFields(copy, widths, fields) != 3)
        return std::nullopt;
    if (const auto blank = copy.find(u' '); blank != std::u16string::npos) {
        const std::u16string_view time = std::u16string_view(copy).substr(blank + 1);
        if (ScanFields(time, std::array{2, 2, 2, 3},
                       std::array{&st.wHour, &st.wMinute, &st.wSecond, &st.wMilliseconds})
            != 4)
            return std::nullopt;
    }
    return st;
}

std::optional<FILETIME> ParseFileTime(std::u16string_view text, std::uint32_t dateStyle)
{
    const auto st = ParseSystemTime(text, dateStyle);
    return st ? SystemTimeToFileTime(*st) : std::nullopt;
}

std::u16string DateFormatPattern(std::uint32_t dateStyle, char16_t separator)
{
    static constexpr std::u16string_view kParts[3][3] = {
        {u"MM", u"DD", u"YYYY"}, {u"DD", u"MM", u"YYYY"}, {u"YYYY", u"MM", u"DD"}};
    if (dateStyle > 2)
        return {};
    const auto& p = kParts[dateStyle];
    return std::u16string(p[0]) + separator + std::u16string(p[1]) + separator + std::u16string(p[2])
        + u" HH:MM:SS.mmm";
}

std::u16string FormatUnixSeconds(std::int64_t seconds, std::uint32_t dateStyle, char16_t separator)
{
    constexpr std::int64_t kLast = (kLargestFileTime - static_cast<std::int64_t>(kUnixEpochFileTime))
        / static_cast<std::int64_t>(kTicksPerSecond);
    if (seconds < 0 || seconds > kLast)
        return u"N/A";
    const std::uint64_t ft = static_cast<std::uint64_t>(seconds) * kTicksPerSecond + kUnixEpochFileTime;
    return FormatFileTime(FILETIME::FromValue(ft), dateStyle, separator);
}

std::optional<std::int64_t> ParseUnixSeconds(std::u16string_view text, std::uint32_t dateStyle)
{
    const auto st = ParseSystemTime(text, dateStyle);
    if (!st || st->wYear < 1970)
        return std::nullopt;
    const auto ft = SystemTimeToFileTime(*st);
    if (!ft)
        return std::nullopt;
    return static_cast<std::int64_t>((ft->Value() - kUnixEpochFileTime) / kTicksPerSecond);
}

std::u16string FormatJavaTime(std::int64_t ms, std::uint32_t dateStyle, char16_t separator)
{
    std::int64_t ticks = 0;
    std::int64_t ft = 0;
    if (__builtin_mul_overflow(ms, static_cast<std::int64_t>(kTicksPerMs), &ticks)
        || __builtin_add_overflow(ticks, static_cast<std::int64_t>(kUnixEpochFileTime), &ft) || ft < 0)
        return u"N/A";
    return FormatFileTime(FILETIME::FromValue(static_cast<std::uint64_t>(ft)), dateStyle, separator);
}

std::optional<SYSTEMTIME> OleDateToSystemTime(double date)
{
    if (!(date >= kOleFirst && date < kOleEnd)) // NaN too
        return std::nullopt;
    const double whole = std::trunc(date);
    auto dayCount = static_cast<std::int64_t>(whole);
    auto second = static_cast<std::int64_t>(std::llround(std::fabs(date - whole) * kSecondsPerDay));
    if (second >= kSecondsPerDay) { // rounded up to the next midnight
        second -= kSecondsPerDay;
        ++dayCount;
    }
    const SYSTEMTIME st = CalendarTime(kOleEpoch + days(dayCount), second);
    if (st.wYear > 9999)
        return std::nullopt;
    return st;
}

std::optional<double> SystemTimeToOleDate(const SYSTEMTIME& st)
{
    const auto date = ValidDate(st);
    if (st.wYear < 100 || st.wYear > 9999 || !date)
        return std::nullopt;
    const auto dayCount = static_cast<double>((*date - kOleEpoch).count());
    const double fraction = static_cast<double>((st.wHour * 60 + st.wMinute) * 60 + st.wSecond) / kSecondsPerDay;
    return dayCount < 0 ? dayCount - fraction : dayCount + fraction;
}

std::optional<FILETIME> DosDateTimeToFileTime(std::uint16_t date, std::uint16_t time)
{
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(1980 + (date >> 9));
    st.wMonth = static_cast<std::uint16_t>((date >> 5) & 0xF);
    st.wDay = static_cast<std::uint16_t>(date & 0x1F);
    st.wHour = static_cast<std::uint16_t>(time >> 11);
    st.wMinute = static_cast<std::uint16_t>((time >> 5) & 0x3F);
    st.wSecond = static_cast<std::uint16_t>((time & 0x1F) * 2);
    return SystemTimeToFileTime(st);
}

std::optional<DosDateTime> FileTimeToDosDateTime(const FILETIME& ft)
{
    const auto st = FileTimeToSystemTime(ft);
    if (!st || st->wYear < 1980 || st->wYear > 2107)
        return std::nullopt;
    return DosDateTime{static_cast<std::uint16_t>(((st->wYear - 1980) << 9) | (st->wMonth << 5) | st->wDay),
                       static_cast<std::uint16_t>((st->wHour << 11) | (st->wMinute << 5) | (st->wSecond / 2))};
}

} // namespace HEXVIEW::INTERNAL
