#include "platform/Clock.h"
#include "platform/Deadline.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvix {
namespace {

TEST(Clock, FixedTimeAndFormats)
{
    const LocalTime fixed{2024, 3, 9, 7, 5, 4};
    Clock::setFixed(fixed);
    EXPECT_EQ(Clock::now(), fixed);
    EXPECT_EQ(formatTime(Clock::now(), "%H:%M:%S "), "07:05:04 ");
    EXPECT_EQ(formatTime(Clock::now(), "%Y-%m-%d"), "2024-03-09");
    const std::int64_t at = Clock::seconds();
    Clock::setFixed(LocalTime{2024, 3, 9, 7, 6, 1});
    EXPECT_EQ(Clock::seconds() - at, 57);

    Clock::setFixed(std::nullopt);
    EXPECT_GE(Clock::now().year, 2024);
}

// A deadline lies its timeout after now, none before it, and at the clock's end for a timeout
// beyond what the clock can hold, however late now is.
TEST(Deadline, SaturatesAtTheEndOfTheClock)
{
    using namespace std::chrono;
    using Point = steady_clock::time_point;
    const Point end = Point::max();
    const struct {
        Point now;
        milliseconds timeout;
        Point deadline;
    } cases[] = {
        {Point(hours(5)), milliseconds(250), Point(hours(5) + milliseconds(250))},
        {Point(hours(5)), milliseconds(0), Point(hours(5))},
        {Point(hours(5)), milliseconds(-3), Point(hours(5))},
        {Point(hours(5)), milliseconds::min(), Point(hours(5))},
        {Point(hours(5)), milliseconds::max(), end},
        {Point(hours(5)), duration_cast<milliseconds>(end - Point(hours(5))), end},
        {end - milliseconds(2), milliseconds(1), end - milliseconds(1)},
        {end - milliseconds(2), milliseconds(3), end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout.count());
        EXPECT_EQ(DeadlineAfter(c.timeout, c.now), c.deadline);
    }
}

// A wait until the end of the clock is longer than an int holds in milliseconds: it is cut to the
// longest a call takes, never wrapped into a short or a negative one.
TEST(Deadline, WhatIsLeftFitsAnIntAndRoundsUp)
{
    using namespace std::chrono;
    using Point = steady_clock::time_point;
    const Point now(hours(5));
    constexpr int kLongest = std::numeric_limits<int>::max();
    const struct {
        Point deadline;
        milliseconds most;
        int left;
    } cases[] = {
        {Point::max(), milliseconds(kLongest), kLongest},
        {Point::max(), milliseconds::max(), kLongest},
        {now + hours(24 * 30), milliseconds(kLongest), kLongest},
        {now + milliseconds(kLongest), milliseconds(kLongest), kLongest},
        {Point::max(), milliseconds(50), 50},
        {now + microseconds(1500), milliseconds(50), 2},
        {now + nanoseconds(1), milliseconds(50), 1},
        {now + milliseconds(20), milliseconds(50), 20},
        {now, milliseconds(50), 0},
        {now - hours(1), milliseconds(50), 0},
        {Point::min(), milliseconds(50), 0},
        {now + milliseconds(20), milliseconds(-1), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MillisecondsLeft(cases[i].deadline, cases[i].most, now), cases[i].left);
    }
    EXPECT_EQ(MillisecondsLeft(Point::max()), kLongest);
}

} // namespace
} // namespace tarvix
