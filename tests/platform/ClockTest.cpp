#include "platform/Clock.h"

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

} // namespace
} // namespace tarvix
