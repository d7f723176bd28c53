#include "hexview/core/ProgressState.h"

#include <gtest/gtest.h>

using namespace HEXVIEW::INTERNAL;

TEST(ProgressState, BarSteps)
{
    EXPECT_EQ(ProgressStep(0, 999), 1u);   // below 1000: one position per unit
    EXPECT_EQ(ProgressStep(10, 1009), 1u);
    EXPECT_EQ(ProgressStep(0, 1000), 1u);
    EXPECT_EQ(ProgressStep(0, 2999), 2u);
    EXPECT_EQ(ProgressStep(0x100, 0x100 + 0x200000), 0x200000u / 1000);
    EXPECT_EQ(ProgressStep(5, 5), 1u);
    EXPECT_EQ(ProgressStep(9, 5), 1u);    // bounds the wrong way round give no division by zero

    EXPECT_EQ(ProgressBarPos(0, 1), 0);
    EXPECT_EQ(ProgressBarPos(998, 1), 998); // a short job ends below the bar's end
    const std::uint64_t step = ProgressStep(0, 2999);
    EXPECT_EQ(ProgressBarPos(1000 * step, step), 1000); // the end is reached at or before the maximum
    EXPECT_EQ(ProgressBarPos(2999, step), 1000);        // and never passed
    EXPECT_EQ(ProgressBarPos(~std::uint64_t{0}, 1), 1000);
    EXPECT_EQ(ProgressBarPos(5, 0), 5);
}

TEST(ProgressState, SpeedText)
{
    constexpr std::uint64_t kMiB = 1048576;
    EXPECT_EQ(ProgressMBps(0, 1, 10), 0u);
    EXPECT_EQ(ProgressMBps(kMiB, 0, 10), 0u); // no tick yet
    EXPECT_EQ(ProgressMBps(10 * kMiB, 10, 10), 10u);
    EXPECT_EQ(ProgressMBps(kMiB, 10, 10), 0u); // truncated at each division: 104857 a tick
    EXPECT_EQ(ProgressMBps(107374183, 1, 10), 1024u);
    EXPECT_EQ(ProgressMBps(107374183 * 3, 3, 10), 1024u);

    EXPECT_EQ(ProgressSpeedText(0), "< 1 MB/s");
    EXPECT_EQ(ProgressSpeedText(1), "1 MB/s");
    EXPECT_EQ(ProgressSpeedText(1024), "1024 MB/s");
    EXPECT_EQ(ProgressSpeedText(1025), "1.00 GB/s");
    EXPECT_EQ(ProgressSpeedText(1536), "1.50 GB/s");
    EXPECT_EQ(ProgressSpeedText(10 * 1024 + 10), "10.01 GB/s");
}

TEST(ProgressState, SharedFlagAndPosition)
{
    ProgressState state(100, 200);
    EXPECT_EQ(state.Current(), 100u); // starts at the minimum
    EXPECT_FALSE(state.CancelRequested());
    state.SetCurrent(150);
    EXPECT_EQ(state.Current(), 150u);
    state.RequestClose();
    EXPECT_TRUE(state.CancelRequested());
}
