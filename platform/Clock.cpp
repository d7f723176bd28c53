#include "platform/Clock.h"

#include <ctime>
#include <mutex>

namespace tarvix {

namespace {
std::mutex fixedLock;
std::optional<LocalTime> fixedTime;
} // namespace

LocalTime Clock::now()
{
    {
        std::lock_guard lock(fixedLock);
        if (fixedTime)
            return *fixedTime;
    }
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t Clock::seconds()
{
    std::optional<LocalTime> fixed;
    {
        std::lock_guard lock(fixedLock);
        fixed = fixedTime;
    }
    if (!fixed)
        return static_cast<std::int64_t>(std::time(nullptr));
    std::tm parts{};
    parts.tm_year = fixed->year - 1900;
    parts.tm_mon = fixed->month - 1;
    parts.tm_mday = fixed->day;
    parts.tm_hour = fixed->hour;
    parts.tm_min = fixed->minute;
    parts.tm_sec = fixed->second;
    parts.tm_isdst = -1; // the fixed time is local time
    return static_cast<std::int64_t>(std::mktime(&parts));
}

void Clock::setFixed(std::optional<LocalTime> time)
{
    std::lock_guard lock(fixedLock);
    fixedTime = time;
}

std::string formatTime(const LocalTime& time, const char* format)
{
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

} // namespace tarvix
