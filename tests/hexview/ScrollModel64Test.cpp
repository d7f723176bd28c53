#include "hexview/core/ScrollModel64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace HEXVIEW::INTERNAL::SCROLLBAR64;

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// A vertical bar 17 px thick beside a client area `extent` px high; the strip is as long as the extent.
ScrollModel64 Bar(std::uint64_t total, int extent, std::uint64_t line = 16, std::uint64_t page = 100)
{
    ScrollModel64 m;
    m.SetSizes(line, page, total);
    m.SetExtent(static_cast<std::uint64_t>(extent));
    m.SetStrip(extent, 17);
    return m;
}

} // namespace

TEST(ScrollModel64, PositionStaysInsideTheRange)
{
    auto m = Bar(1000, 200);
    EXPECT_EQ(m.MaxPos(), 800u);
    EXPECT_TRUE(m.SetPos(5000));
    EXPECT_EQ(m.Position(), 800u);
    EXPECT_FALSE(m.SetPos(800)); // the same value: nothing to report
    EXPECT_FALSE(m.SetPos(900)); // clamped to the same value
    EXPECT_TRUE(m.PageUp());
    EXPECT_EQ(m.Position(), 700u);

    auto fits = Bar(150, 200);
    EXPECT_FALSE(fits.Needed());
    EXPECT_FALSE(fits.SetPos(10));
    EXPECT_EQ(fits.Position(), 0u);
}

TEST(ScrollModel64, StepsSaturate)
{
    auto m = Bar(kMax, 200, 1000, kMax);
    EXPECT_TRUE(m.SetPos(kMax - 300));
    EXPECT_TRUE(m.LineDown()); // stops at the largest position
    EXPECT_EQ(m.Position(), kMax - 200);
    EXPECT_FALSE(m.LineDown());
    EXPECT_FALSE(m.PageDown());
    EXPECT_TRUE(m.PageUp());
    EXPECT_EQ(m.Position(), 0u);
    EXPECT_FALSE(m.LineUp());
}

TEST(ScrollModel64, ThumbGeometry)
{
    // Track 200 - 34 = 166; thumb 166 * 200 / 1000 = 33.2 -> 33.
    auto m = Bar(1000, 200);
    EXPECT_EQ(m.TrackLength(), 166);
    EXPECT_EQ(m.ThumbSize(), 33);
    EXPECT_DOUBLE_EQ(m.ScrollFactor(), 800.0 / 133.0);
    EXPECT_EQ(m.ThumbOffset(), 0);
    m.SetPos(800);
    EXPECT_EQ(m.ThumbOffset(), 133);
    EXPECT_EQ(m.ThumbEnd(), m.TrackEnd());
    m.SetPos(5); // below one track pixel
    EXPECT_EQ(m.ThumbOffset(), 0);

    // Content of 4 GiB at 16 bytes a line: positions far past 32 bits.
    auto big = Bar(0x100000000ULL, 400);
    EXPECT_EQ(big.ThumbSize(), 15);
    big.SetPos(big.MaxPos());
    EXPECT_EQ(big.ThumbOffset(), big.TrackLength() - 15);
}

TEST(ScrollModel64, ShortTracksNeverDivideByZero)
{
    for (const int track : {0, 10, 15}) {
        auto m = Bar(100000, track + 34);
        m.SetPos(50000);
        EXPECT_EQ(m.ThumbSize(), 15) << track;
        EXPECT_EQ(m.ScrollFactor(), 0.0) << track;
        EXPECT_EQ(m.ThumbOffset(), 0) << track;
        m.BeginDrag(20);
        EXPECT_TRUE(m.DragTo(-5)); // above the track: the top
        EXPECT_EQ(m.Position(), 0u);
        EXPECT_TRUE(m.DragTo(track + 40)); // below it: the largest position
        EXPECT_EQ(m.Position(), m.MaxPos());
    }
}

TEST(ScrollModel64, PartsAndDragging)
{
    auto m = Bar(1000, 200);
    m.SetPos(402); // thumb offset nearest(402 / factor) = 67
    const int thumb = m.ThumbStart();
    EXPECT_EQ(thumb, 17 + 67);
    EXPECT_EQ(m.PartAt(3), ScrollPart::FirstArrow);
    EXPECT_EQ(m.PartAt(190), ScrollPart::LastArrow);
    EXPECT_EQ(m.PartAt(20), ScrollPart::TrackBefore);
    EXPECT_EQ(m.PartAt(thumb), ScrollPart::Thumb);
    EXPECT_EQ(m.PartAt(m.ThumbEnd()), ScrollPart::TrackAfter);
    EXPECT_EQ(m.PartAt(-1), ScrollPart::None);

    m.BeginDrag(thumb + 5);
    EXPECT_FALSE(m.DragTo(thumb + 5));
    EXPECT_TRUE(m.DragTo(thumb + 15)); // ten track pixels down
    EXPECT_EQ(m.Position(), NearestU64(77 * m.ScrollFactor()));
    EXPECT_TRUE(m.DragTo(1000));
    EXPECT_EQ(m.Position(), 800u);
    EXPECT_TRUE(m.DragTo(0));
    EXPECT_EQ(m.Position(), 0u);
}

TEST(ScrollModel64, NearestRoundsHalvesUpAndSaturates)
{
    EXPECT_EQ(NearestU64(2.5), 3u);
    EXPECT_EQ(NearestU64(2.49), 2u);
    EXPECT_EQ(NearestU64(-1.0), 0u);
    EXPECT_EQ(NearestU64(std::nan("")), 0u);
    EXPECT_EQ(NearestU64(1e30), kMax);
}
