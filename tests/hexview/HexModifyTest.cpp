#include "HexDataRig.h"

#include "hexview/core/HexModify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <stdexcept>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using namespace hextest;

namespace {

ModifyOutcome Apply(const HexDataAccess& data, const HEXMODIFYREQ& req, std::uint32_t seed = 1)
{
    ProgressState progress(0, 0);
    const ModifyOutcome outcome = RunModify(data, req, progress, seed);
    EXPECT_TRUE(progress.CancelRequested()) << "every job ends by closing its progress";
    return outcome;
}

HEXMODIFYREQ Operation(DataOperation op, std::uint8_t width, const Bytes& operand, VecRegion regions,
                       bool bigEndian = false)
{
    HEXMODIFYREQ req;
    req.mode = ModifyMode::Operation;
    req.operation = op;
    req.operandSize = width;
    req.data = operand;
    req.regions = std::move(regions);
    req.bigEndian = bigEndian;
    return req;
}

HEXMODIFYREQ Repeat(const Bytes& pattern, VecRegion regions)
{
    HEXMODIFYREQ req;
    req.mode = ModifyMode::RepeatData;
    req.data = pattern;
    req.regions = std::move(regions);
    return req;
}

HEXMODIFYREQ Random(ModifyMode mode, VecRegion regions)
{
    HEXMODIFYREQ req;
    req.mode = mode;
    req.regions = std::move(regions);
    return req;
}

// The width's low bytes of the value, in little- or big-endian order.
Bytes ToBytes(std::uint64_t value, std::uint8_t width, bool bigEndian)
{
    Bytes bytes(width);
    for (std::uint8_t i = 0; i < width; ++i)
        bytes[bigEndian ? width - 1 - i : i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

Bytes Counting(std::size_t n)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

} // namespace

TEST(ModifyOperation, SixteenOperationsAtEveryWidthInBothByteOrders)
{
    struct Width {
        std::uint8_t width;
        std::uint64_t value;
        std::uint64_t operand;
        std::uint64_t expected[16]; // by DataOperation
    };
    const Width widths[] = {
        {1, 0xB5, 3,
         {0x3, 0xB7, 0xB6, 0x1, 0x4A, 0xA8, 0x16, 0xAD, 0xB6, 0xB5, 0xB8, 0xB2, 0x1F, 0x3C, 0x3, 0xB5}},
        {2, 0xB5C3, 5,
         {0x5, 0xB5C7, 0xB5C6, 0x1, 0x4A3C, 0xB860, 0x5AE, 0xB876, 0x1DAE, 0xC3B5, 0xB5C8, 0xB5BE, 0x8CCF, 0x245A,
          0x5, 0xB5C3}},
        {4, 0x89ABCDEF, 7,
         {0x7, 0x89ABCDEF, 0x89ABCDE8, 0x7, 0x76543210, 0xD5E6F780, 0x113579B, 0xD5E6F7C4, 0xDF13579B, 0xEFCDAB89,
          0x89ABCDF6, 0x89ABCDE8, 0xC3B2A189, 0x13AAD446, 0x7, 0x89ABCDEF}},
        {8, 0x0123456789ABCDEF, 12,
         {0xC, 0x123456789ABCDEF, 0x123456789ABCDE3, 0xC, 0xFEDCBA9876543210, 0x3456789ABCDEF000, 0x123456789ABC,
          0x3456789ABCDEF012, 0xDEF0123456789ABC, 0xEFCDAB8967452301, 0x123456789ABCDFB, 0x123456789ABCDE3,
          0xDA740DA740DA734, 0x1845C8A0CE5129, 0xC, 0x123456789ABCDEF}},
    };
    for (const Width& w : widths) {
        for (int op = 0; op < 16; ++op) {
            for (const bool be : {false, true}) {
                // Two elements and, for wider ones, a byte short of a third, which stays.
                Bytes buf = ToBytes(w.value, w.width, be);
                const Bytes one = buf;
                buf.insert(buf.end(), one.begin(), one.end());
                const bool tail = w.width > 1;
                if (tail)
                    buf.push_back(0x5A);
                const auto data = Direct(buf);
                const Bytes operand = ToBytes(w.operand, 8, false);
                const auto req =
                    Operation(static_cast<DataOperation>(op), w.width, operand, {{0, buf.size(), 0}}, be);
                const ModifyOutcome outcome = Apply(data, req);
                Bytes expected = ToBytes(w.expected[op], w.width, be);
                const Bytes first = expected;
                expected.insert(expected.end(), first.begin(), first.end());
                if (tail)
                    expected.push_back(0x5A);
                EXPECT_EQ(buf, expected) << OperationNames[op] << " width " << int(w.width) << (be ? " BE" : " LE");
                EXPECT_TRUE(outcome.complete);
                EXPECT_EQ(outcome.written, 2u * w.width);
            }
        }
    }
}

TEST(ModifyOperation, ShiftAndRotateCounts)
{
    using enum DataOperation;
    struct Case {
        DataOperation op;
        std::uint8_t width;
        std::uint64_t value;
        std::uint64_t operand;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {Shl, 1, 0x81, 9, 0x00},          // counts from the width to 31 give 0
        {Shl, 1, 0x81, 32, 0x81},         // mod 32
        {Shl, 1, 0x81, 33, 0x02},
        {Shr, 1, 0x81, 7, 0x01},
        {Shr, 1, 0x81, 8, 0x00},
        {Shl, 2, 0x8001, 16, 0x0000},
        {Shl, 2, 0x8001, 31, 0x0000},
        {Shl, 2, 0x8001, 33, 0x0002},
        {Shr, 2, 0x8001, 15, 0x0001},
        {Shl, 4, 0x80000001, 33, 0x00000002}, // 33 shifts by 1
        {Shl, 4, 0x80000001, 31, 0x80000000},
        {Shr, 4, 0x80000001, 0xFFFFFFFF, 0x00000001},
        {Shl, 8, 0x8000000000000001, 63, 0x8000000000000000},
        {Shl, 8, 0x8000000000000001, 64, 0},  // 64 and more give 0
        {Shl, 8, 0x8000000000000001, 255, 0},
        {Shl, 8, 0x8000000000000001, 0x101, 0x0000000000000002}, // the low byte counts
        {Shr, 8, 0x8000000000000001, 0x13F, 0x0000000000000001},
        {Shr, 8, 0x8000000000000001, 0x40, 0},
        {Rotl, 1, 0x81, 9, 0x03},             // mod 8
        {Rotr, 1, 0x81, 1, 0xC0},
        {Rotl, 2, 0x8001, 17, 0x0003},
        {Rotl, 4, 0x80000001, 0xFFFFFFFF, 0xC0000000}, // -1 rotates right by 1
        {Rotr, 4, 0x80000001, 0xFFFFFFFF, 0x00000003},
        {Rotl, 4, 0x80000001, 0x80000000, 0x80000001}, // the most negative count is a multiple of 32
        {Rotl, 8, 0x8000000000000001, 65, 0x0000000000000003},
        {Rotl, 8, 0x8000000000000001, 0x1FFFFFFFF, 0xC000000000000000}, // low 32 bits: -1
        {Rotr, 8, 0x8000000000000001, 0xFFFFFFFF, 0x0000000000000003},
    };
    for (const Case& c : cases) {
        Bytes buf = ToBytes(c.value, c.width, false);
        Apply(Direct(buf), Operation(c.op, c.width, ToBytes(c.operand, 8, false), {{0, c.width, 0}}));
        EXPECT_EQ(buf, ToBytes(c.expected, c.width, false))
            << OperationNames[static_cast<int>(c.op)] << " width " << int(c.width) << " by " << c.operand;
    }
}

TEST(ModifyOperation, EdgesOfTheArithmetic)
{
    using enum DataOperation;
    Bytes buf{0x12, 0x34};
    Apply(Direct(buf), Operation(Divide, 1, {0}, {{0, 2, 0}}));
    EXPECT_EQ(buf, (Bytes{0x12, 0x34})); // division by 0 leaves the elements

    buf = {0xFF};
    Apply(Direct(buf), Operation(Add, 1, {1}, {{0, 1, 0}}));
    EXPECT_EQ(buf, Bytes{0x00});

    buf = {0x7F, 0x20};
    Apply(Direct(buf), Operation(Ceiling, 1, {0x40}, {{0, 2, 0}}));
    EXPECT_EQ(buf, (Bytes{0x40, 0x20}));
    buf = {0x20, 0x7F};
    Apply(Direct(buf), Operation(Floor, 1, {0x40}, {{0, 2, 0}}));
    EXPECT_EQ(buf, (Bytes{0x40, 0x7F}));

    buf = {0x12, 0x34, 0x56};
    Apply(Direct(buf), Operation(SwapBytes, 2, {}, {{0, 3, 0}})); // needs no operand
    EXPECT_EQ(buf, (Bytes{0x34, 0x12, 0x56}));

    buf = {0x00, 0x00, 0x00, 0x01};
    Apply(Direct(buf), Operation(Add, 4, {1, 0, 0, 0}, {{0, 4, 0}}, true));
    EXPECT_EQ(buf, (Bytes{0x00, 0x00, 0x00, 0x02}));

    buf = {0xFF, 0xFF};
    Apply(Direct(buf), Operation(Multiply, 2, {0xFF, 0xFF}, {{0, 2, 0}})); // 0xFFFF squared wraps
    EXPECT_EQ(buf, (Bytes{0x01, 0x00}));

    buf = {0x0F};
    Apply(Direct(buf), Operation(Not, 1, {}, {{0, 1, 0}}));
    EXPECT_EQ(buf, Bytes{0xF0});
}

TEST(ModifyPlan, RequestsThatChangeNothingAreRefused)
{
    using enum DataOperation;
    const Bytes two{0xAB, 0xCD};
    const Bytes four(4);
    const Bytes eight(8);
    const Bytes none;
    const Bytes cutToZero{0x00, 0x01}; // 0x100
    constexpr std::uint64_t kSize = 0x40;
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    struct Case {
        const char* what;
        HEXMODIFYREQ req;
    };
    HEXMODIFYREQ badMode = Repeat(two, {{0, 4, 0}});
    badMode.mode = static_cast<ModifyMode>(5);
    HEXMODIFYREQ once;
    once.data = two;
    const Case cases[] = {
        {"no regions", Repeat(two, {})},
        {"unknown mode", badMode},
        {"unknown operation", Operation(static_cast<DataOperation>(16), 1, two, {{0, 4, 0}})},
        {"operand size 0", Operation(Add, 0, two, {{0, 4, 0}})},
        {"operand size 3", Operation(Add, 3, eight, {{0, 6, 0}})},
        {"operand shorter than its size", Operation(Add, 4, two, {{0, 4, 0}})},
        {"divide by zero", Operation(Divide, 2, four, {{0, 4, 0}})},
        {"divide by a byte cut to zero", Operation(Divide, 1, cutToZero, {{0, 4, 0}})},
        {"empty pattern", Repeat(none, {{0, 4, 0}})},
        {"first region shorter than the pattern", Repeat(two, {{0, 1, 0}, {4, 4, 0}})},
        {"block of single bytes, two-byte pattern", Repeat(two, {{0, 1, 0}, {16, 1, 0}, {32, 1, 0}})},
        {"first region shorter than an element", Operation(Add, 4, four, {{0, 3, 0}})},
        {"region past the end", Repeat(two, {{0, 4, 0}, {kSize - 2, 4, 0}})},
        {"region that wraps", Operation(Not, 1, none, {{kMax - 1, 4, 0}})},
        {"zero-size random region", Random(ModifyMode::RandomMt19937, {{0, 0, 0}})},
        {"write once past the end", [&] { auto r = once; r.data = four; r.regions = {{kSize - 2, 4, 0}}; return r; }()},
        {"write once that wraps", [&] { auto r = once; r.regions = {{kMax, 2, 0}}; return r; }()},
        {"write once of nothing", [&] { auto r = once; r.data = {}; r.regions = {{0, 4, 0}}; return r; }()},
        {"write once to an empty region", [&] { auto r = once; r.regions = {{0, 0, 0}}; return r; }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanModify(c.req, kSize), std::nullopt) << c.what;
        Bytes buf(kSize, 0x11);
        const ModifyOutcome outcome = Apply(Direct(buf), c.req);
        EXPECT_EQ(outcome.written, 0u) << c.what;
        EXPECT_EQ(buf, Bytes(kSize, 0x11)) << c.what;
    }

    // What a plan says: the bytes to save for undo and the total.
    const auto touched = [](const ModifyPlan& plan, const HEXMODIFYREQ& req) {
        const auto regions = plan.Touched(req);
        return VecRegion(regions.begin(), regions.end());
    };
    const HEXMODIFYREQ not8 = Operation(Not, 8, none, {{8, 8, 1}, {0, 4, 1}});
    const auto plan = PlanModify(not8, kSize);
    ASSERT_TRUE(plan);
    EXPECT_EQ(touched(*plan, not8), (VecRegion{{8, 8, 0}, {0, 4, 0}}));
    EXPECT_EQ(plan->total, 12u);
    EXPECT_TRUE(plan->usesWorker);
    auto write = once;
    write.regions = {{0, 9, 0}, {kSize - 2, 9, 1}}; // the last region, cut to the data given
    const auto oncePlan = PlanModify(write, kSize);
    ASSERT_TRUE(oncePlan);
    EXPECT_EQ(touched(*oncePlan, write), (VecRegion{{kSize - 2, 2, 0}}));
    EXPECT_FALSE(oncePlan->usesWorker);
}

TEST(ModifyRepeat, WholeCopiesOfThePatternOverEachRegion)
{
    Bytes buf(5, 0);
    auto outcome = Apply(Direct(buf), Repeat({0xAB, 0xCD}, {{0, 5, 0}}));
    EXPECT_EQ(buf, (Bytes{0xAB, 0xCD, 0xAB, 0xCD, 0x00}));
    EXPECT_TRUE(outcome.complete);

    // A pattern that does not divide 256 over one long region.
    buf.assign(302, 0);
    Apply(Direct(buf), Repeat({1, 2, 3}, {{1, 300, 0}}));
    for (std::size_t i = 0; i < 300; ++i)
        ASSERT_EQ(buf[1 + i], i % 3 + 1) << i;
    EXPECT_EQ(buf.back(), 0);

    // A short pattern over one long region whose end is not a whole number of 256-byte blocks.
    buf.assign(1003, 0);
    Apply(Direct(buf), Repeat({9, 8, 7, 6}, {{0, 1003, 0}}));
    for (std::size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(buf[i], 9 - i % 4) << i;
    EXPECT_EQ(Bytes(buf.end() - 3, buf.end()), Bytes(3, 0));

    // Each region starts the pattern anew; a later region shorter than the pattern ends the job.
    buf.assign(16, 0);
    outcome = Apply(Direct(buf), Repeat({1, 2, 3}, {{10, 4, 0}, {0, 3, 0}, {5, 2, 0}, {7, 3, 0}}));
    EXPECT_EQ(buf, (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(outcome.written, 6u);
    EXPECT_FALSE(outcome.complete);
}

TEST(ModifyRepeat, ThroughAProviderInCachePieces)
{
    // A pattern longer than the cache: each piece takes the pattern bytes at its place.
    const Bytes pattern = Counting(0x18000);
    BackedProvider provider(Bytes(0x40000, 0xEE));
    const auto data = Provided(provider, 0x10000);
    const ModifyOutcome outcome = Apply(data, Repeat(pattern, {{0x10, 0x30005, 0}}));
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.written, 0x30000u);
    for (std::size_t i = 0; i < 0x30000; ++i)
        ASSERT_EQ(provider.backing[0x10 + i], pattern[i % pattern.size()]) << i;
    EXPECT_EQ(Bytes(provider.backing.begin() + 0x30010, provider.backing.begin() + 0x30015), Bytes(5, 0xEE));
    EXPECT_EQ(provider.backing[0xF], 0xEE);
    for (const HEXREGION& piece : provider.asked)
        EXPECT_LE(piece.size, 0x10000u);
    EXPECT_EQ(provider.committed.size(), 3u);

    // Elements of an operation never straddle two pieces.
    provider.asked.clear();
    provider.committed.clear();
    Apply(data, Operation(DataOperation::Not, 8, {}, {{1, 0x25003, 0}}));
    EXPECT_EQ(provider.committed,
              (VecRegion{{1, 0x10000, 0}, {0x10001, 0x10000, 0}, {0x20001, 0x5000, 0}}));
}

TEST(ModifyRandom, FixedSeedGivesTheDocumentedLayout)
{
    constexpr std::uint32_t kSeed = 20240611;
    std::mt19937 engine(kSeed);
    std::uniform_int_distribution<std::uint64_t> dist;

    // One region of at least 8 bytes: 64-bit values little-endian, then one low byte each.
    Bytes buf(3 + 8 * 5 + 3, 0);
    Apply(Direct(buf), Random(ModifyMode::RandomMt19937, {{3, 8 * 5 + 3, 0}}), kSeed);
    Bytes expected(3, 0);
    for (int i = 0; i < 5; ++i) {
        const Bytes v = ToBytes(dist(engine), 8, false);
        expected.insert(expected.end(), v.begin(), v.end());
    }
    for (int i = 0; i < 3; ++i)
        expected.push_back(static_cast<std::uint8_t>(dist(engine)));
    EXPECT_EQ(buf, expected);

    // Several regions, or RandomFast below the cache size: one value's low byte per byte.
    for (const auto mode : {ModifyMode::RandomMt19937, ModifyMode::RandomFast}) {
        engine.seed(kSeed);
        dist.reset();
        buf.assign(12, 0);
        Apply(Direct(buf), Random(mode, {{8, 4, 0}, {0, 4, 0}}), kSeed);
        expected.assign(12, 0);
        for (const std::size_t at : {8, 9, 10, 11, 0, 1, 2, 3})
            expected[at] = static_cast<std::uint8_t>(dist(engine));
        EXPECT_EQ(buf, expected) << int(mode);
    }

    // Another seed, other bytes.
    Bytes other(buf.size(), 0);
    Apply(Direct(other), Random(ModifyMode::RandomMt19937, {{8, 4, 0}, {0, 4, 0}}), kSeed + 1);
    EXPECT_NE(other, buf);
}

TEST(ModifyRandom, FastModeRepeatsOneRandomMegabyte)
{
    constexpr std::size_t kBlock = kRandomBlockSize;
    constexpr std::size_t kSize = 2 * kBlock + 0x12345;
    // Through a provider with a small cache, so the block spans many pieces.
    BackedProvider provider(Bytes(kSize + 2, 0));
    Apply(Provided(provider, 0x10000), Random(ModifyMode::RandomFast, {{1, kSize, 0}}));
    const auto* region = provider.backing.data() + 1;
    EXPECT_EQ(std::memcmp(region, region + kBlock, kBlock), 0);
    EXPECT_EQ(std::memcmp(region, region + 2 * kBlock, kSize - 2 * kBlock), 0); // the tail: the first bytes
    EXPECT_EQ(provider.backing.front(), 0);
    EXPECT_EQ(provider.backing.back(), 0);
    // Random bytes: every value shows up in the block, and the block is not periodic itself.
    std::array<int, 256> seen{};
    for (std::size_t i = 0; i < kBlock; ++i)
        ++seen[region[i]];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    EXPECT_NE(std::memcmp(region, region + 8, 64), 0);
}

TEST(ModifyWriteOnce, TheDataOnceAtTheLastRegion)
{
    Bytes buf(8, 0);
    HEXMODIFYREQ req;
    const Bytes data{1, 2, 3};
    req.data = data;
    req.regions = {{0, 8, 0}, {5, 2, 1}}; // only the last counts, cut to its size
    const ModifyOutcome outcome = Apply(Direct(buf), req);
    EXPECT_EQ(buf, (Bytes{0, 0, 0, 0, 0, 1, 2, 0}));
    EXPECT_EQ(outcome.written, 2u);
    EXPECT_TRUE(outcome.complete);
}

TEST(ModifyWriteOnce, AtEveryRegionInOneRequest)
{
    Bytes buf(8, 0);
    HEXMODIFYREQ req;
    const Bytes data{1, 2, 3};
    req.data = data;
    req.everyRegion = true;
    req.regions = {{0, 2, 0}, {4, 3, 0}, {7, 1, 0}};
    const auto plan = PlanModify(req, buf.size());
    ASSERT_TRUE(plan);
    const std::span<const HEXREGION> touched = plan->Touched(req);
    EXPECT_EQ(VecRegion(touched.begin(), touched.end()), (VecRegion{{0, 2, 0}, {4, 3, 0}, {7, 1, 0}}))
        << "undo saves every region";
    const ModifyOutcome outcome = Apply(Direct(buf), req);
    EXPECT_EQ(buf, (Bytes{1, 2, 0, 0, 1, 2, 3, 1}));
    EXPECT_EQ(outcome.written, 6u);
    EXPECT_TRUE(outcome.complete);
    req.regions.push_back({7, 2, 0}); // one region passing the data end refuses the whole request
    EXPECT_FALSE(PlanModify(req, buf.size()));
}

TEST(ModifyProgress, CumulativeBytesAndCancelAfterABlock)
{
    // Progress counts bytes done whatever the regions' order.
    Bytes buf(0x30000, 0);
    ProgressState progress(0, 0x30000);
    RunModify(Direct(buf), Repeat({7}, {{0x20000, 0x10000, 0}, {0, 0x20000, 0}}), progress, 1);
    EXPECT_EQ(progress.Current(), 0x30000u);

    // Cancelled before it starts: the first block is written, then the job stops.
    buf.assign(0x30000, 0);
    ProgressState cancelled(0, 0x30000);
    cancelled.RequestClose();
    const ModifyOutcome outcome = RunModify(Direct(buf), Repeat({7}, {{0, 0x30000, 0}}), cancelled, 1);
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(outcome.written, 0x10000u);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 7), 0x10000);
    EXPECT_EQ(cancelled.Current(), 0x10000u);

    // Cancelled while the third piece is read: three pieces are written and handed back.
    BackedProvider provider(Bytes(0x50000, 0));
    ProgressState midway(0, 0x50000);
    provider.onGet = [&](const HEXREGION&) {
        if (provider.asked.size() == 3)
            midway.RequestClose();
    };
    const ModifyOutcome stopped =
        RunModify(Provided(provider, 0x10000), Operation(DataOperation::Not, 1, {}, {{0, 0x50000, 0}}), midway, 1);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(stopped.written, 0x30000u);
    EXPECT_EQ(provider.committed, (VecRegion{{0, 0x10000, 0}, {0x10000, 0x10000, 0}, {0x20000, 0x10000, 0}}));
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0xFF), 0x30000);
}

TEST(ModifyProgress, AProviderThatFailsEndsTheJobAndClosesTheProgress)
{
    BackedProvider provider(Bytes(0x30000, 0));
    provider.onGet = [&](const HEXREGION&) {
        if (provider.asked.size() == 2)
            throw std::runtime_error("device gone");
    };
    ProgressState progress(0, 0x30000);
    const ModifyOutcome outcome =
        RunModify(Provided(provider, 0x10000), Repeat({1}, {{0, 0x30000, 0}}), progress, 1);
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(outcome.written, 0x10000u);
    EXPECT_TRUE(progress.CancelRequested());

    // A provider that serves nothing: nothing is written and the job stops.
    BackedProvider empty(Bytes{});
    HexDataAccess data;
    HEXATTACH hab = empty.Attach(0x10000);
    Bytes sizeOnly(0x100);
    hab.data = sizeOnly; // the data claims bytes the provider does not serve
    data.Attach(hab);
    const ModifyOutcome none = Apply(data, Repeat({1}, {{0, 0x100, 0}}));
    EXPECT_EQ(none.written, 0u);
    EXPECT_FALSE(none.complete);
}
