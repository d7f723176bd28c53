#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvix {

// A moment of local time, as the log and the status bar show it.
struct LocalTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalTime&) const = default;
};

namespace Clock {
// The local time now, or the fixed time while one is set.
LocalTime now();
// Whole seconds since 1970-01-01 UTC by the same clock: those of the fixed time while one is set.
std::int64_t seconds();
// Pins the clock (tests); nullopt returns to the system clock.
void setFixed(std::optional<LocalTime> time);
} // namespace Clock

// strftime-style text of a local time ("%H:%M:%S ", "%Y-%m-%d").
std::string formatTime(const LocalTime& time, const char* format);

} // namespace tarvix
