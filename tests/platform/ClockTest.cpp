#include "platform/Clock.h"
#include "platform/Deadline.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tarvix
