#include "HexDataRig.h"

#include "hexview/core/HexModify.h"
#include "hexview/core/HexUndo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using namespace hextest;

namespace {

// A modification as the view makes one: snapshot, write, commit.
void Modify(HexUndo& undo, const HexDataAccess& data, const VecRegion& regions, std::uint8_t value)
{
    HexUndo::Snapshot snapshot = HexUndo::Take(data, regions);
    for (const HEXREGION& r : regions)
        data.WriteBytes(r.offset, Bytes(r.size, value));
    undo.Commit(std::move(snapshot));
}

} // namespace

TEST(HexUndo, UndoAndRedoWalkTheSameSnapshots)
{
    Bytes buf(16, 0);
    const auto data = Direct(buf);
    HexUndo undo;
    EXPECT_FALSE(undo.Undo(data));
    EXPECT_FALSE(undo.Redo(data));

    Modify(undo, data, {{2, 2, 0}, {10, 3, 0}}, 0xAA); // several regions: one record
    Modify(undo, data, {{3, 8, 0}}, 0xBB);
    const Bytes second = buf;
    EXPECT_EQ(undo.UndoCount(), 2u);

    ASSERT_TRUE(undo.Undo(data));
    EXPECT_EQ(buf, (Bytes{0, 0, 0xAA, 0xAA, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0, 0, 0}));
    ASSERT_TRUE(undo.Undo(data));
    EXPECT_EQ(buf, Bytes(16, 0));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.RedoCount(), 2u);

    ASSERT_TRUE(undo.Redo(data));
    ASSERT_TRUE(undo.Redo(data));
    EXPECT_EQ(buf, second);
    EXPECT_EQ(undo.UndoCount(), 2u);
    EXPECT_FALSE(undo.CanRedo());

    // A new modification after an undo ends the redo chain.
    ASSERT_TRUE(undo.Undo(data));
    Modify(undo, data, {{0, 1, 0}}, 0xCC);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.UndoCount(), 2u);
}

TEST(HexUndo, RecordLimits)
{
    Bytes buf(0xA00001, 0);
    const auto data = Direct(buf);
    HexUndo undo;
    for (int i = 0; i < 512; ++i)
        Modify(undo, data, {{static_cast<std::uint64_t>(i), 1, 0}}, 1);
    EXPECT_EQ(undo.UndoCount(), 512u);
    Modify(undo, data, {{600, 1, 0}}, 1);
    EXPECT_EQ(undo.UndoCount(), 449u); // the oldest 64 went before the new one came
    for (int i = 0; i < 449; ++i)
        ASSERT_TRUE(undo.Undo(data));
    EXPECT_EQ(std::count(buf.begin(), buf.begin() + 64, 1), 64);   // beyond undo now
    EXPECT_EQ(std::count(buf.begin() + 64, buf.begin() + 700, 1), 0);

    // Exactly 10 MiB is recorded; one byte more is not, and it empties both lists: an older
    // record undone under it would put back bytes into the middle of the unrecorded change.
    HexUndo big;
    Modify(big, data, {{0, 4, 0}}, 2);
    Modify(big, data, {{0, 0xA00000, 0}}, 3);
    EXPECT_EQ(big.UndoCount(), 2u);
    ASSERT_TRUE(big.Undo(data));
    ASSERT_TRUE(big.CanRedo());
    Modify(big, data, {{0, 0x500000, 0}, {0x500000, 0x500001, 0}}, 4);
    EXPECT_FALSE(big.CanUndo());
    EXPECT_FALSE(big.CanRedo());
    EXPECT_FALSE(big.Undo(data));
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 4), 0xA00001);

    Modify(big, data, {{0, 4, 0}}, 5);
    big.Clear();
    EXPECT_FALSE(big.CanUndo());
}

TEST(HexUndo, EntriesGoThroughAProviderInCachePieces)
{
    BackedProvider provider(Bytes(0x30000, 0x11));
    HexDataAccess data;
    data.Attach(provider.Attach(0x10000));
    HexUndo undo;
    Modify(undo, data, {{0x100, 0x18000, 0}}, 0x22);
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0x22), 0x18000);
    provider.asked.clear();
    provider.committed.clear();
    ASSERT_TRUE(undo.Undo(data));
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0x11), 0x30000);
    EXPECT_EQ(provider.committed, (VecRegion{{0x100, 0x10000, 0}, {0x10100, 0x8000, 0}}));
    ASSERT_TRUE(undo.Redo(data));
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0x22), 0x18000);
}

TEST(HexUndo, RegionsReachingPastTheDataKeepWhatIsInside)
{
    Bytes buf(8, 1);
    const auto data = Direct(buf);
    HexUndo undo;
    undo.Commit(HexUndo::Take(data, VecRegion{{6, 4, 0}, {~std::uint64_t{0} - 1, 4, 0}}));
    buf.assign(8, 9);
    ASSERT_TRUE(undo.Undo(data));
    EXPECT_EQ(buf, (Bytes{9, 9, 9, 9, 9, 9, 1, 1}));
}

TEST(HexUndo, WhatASnapshotKeeps)
{
    using Kind = HexUndo::Snapshot::Kind;
    Bytes buf(16, 7);
    const auto data = Direct(buf);
    struct Case {
        VecRegion regions;
        Kind kind;
    };
    const Case cases[] = {
        {{{0, HexUndo::kMaxRecordBytes, 0}}, Kind::Taken},
        {{{0, 8, 0}, {8, HexUndo::kMaxRecordBytes - 7, 0}}, Kind::Kept}, // kept only to put back
        {{{0, 0x10000001, 0}}, Kind::None},                                // more than any area: nothing
        {{{0, ~std::uint64_t{0}, 0}, {0, 2, 0}}, Kind::None},              // sizes that wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexUndo::Take(data, c.regions).kind, c.kind);
}

// A modification too large to record keeps what it overwrites; cancelled anywhere, even after
// its last block, the bytes go back and the data is as before.
namespace {

constexpr std::uint64_t kPiece = 0x10000;
constexpr std::uint64_t kTooLarge = HexUndo::kMaxRecordBytes + 3 * kPiece;
constexpr std::uint64_t kCancels[] = {0, kPiece, 5 * kPiece, kTooLarge - 2 * kPiece};
constexpr std::uint8_t kOperand[1] = {0xA5};

HEXMODIFYREQ FillAll()
{
    HEXMODIFYREQ fill;
    fill.mode = ModifyMode::RepeatData;
    fill.data = kOperand;
    fill.regions = {{0, kTooLarge, 0}};
    return fill;
}

// `req` over kTooLarge bytes read and written in pieces, cancelled as the job asks for the piece
// at each of kCancels in turn.
void ExpectEachCancelPutBack(const HEXMODIFYREQ& req)
{
    Bytes original(kTooLarge);
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(i * 31 + 7);
    for (const std::uint64_t cancelAt : kCancels) {
        SCOPED_TRACE(testing::Message() << "cancel at " << cancelAt);
        BackedProvider provider(original);
        const auto data = Provided(provider, kPiece);
        const HexUndo::Snapshot snapshot = HexUndo::Take(data, PlanModify(req, kTooLarge)->Touched(req));
        ASSERT_EQ(snapshot.kind, HexUndo::Snapshot::Kind::Kept);
        // The cancel comes as the job asks for the piece at cancelAt; it stops after that piece's block.
        ProgressState progress(0, kTooLarge);
        provider.onGet = [&](const HEXREGION& r) {
            if (r.offset == cancelAt)
                progress.RequestClose();
        };
        const ModifyOutcome outcome = RunModify(data, req, progress, 0);
        EXPECT_TRUE(outcome.canceled);
        EXPECT_FALSE(outcome.complete);
        ASSERT_NE(provider.backing, original);
        provider.onGet = {};
        HexUndo::PutBack(data, snapshot);
        EXPECT_TRUE(provider.backing == original);
    }
}

} // namespace

TEST(HexUndo, ACancelledFillTooLargeToRecordIsPutBack)
{
    ExpectEachCancelPutBack(FillAll());
}

TEST(HexUndo, ACancelledOperationTooLargeToRecordIsPutBack)
{
    HEXMODIFYREQ xorAll = FillAll();
    xorAll.mode = ModifyMode::Operation;
    xorAll.operation = DataOperation::Xor;
    xorAll.operandSize = 1;
    // Its last piece is the fill's first one.
    xorAll.regions = {{kPiece, kTooLarge - 2 * kPiece, 0}, {0, kPiece, 0}};
    ExpectEachCancelPutBack(xorAll);
}

// Regions that share bytes, each written with a value of its own, so the order shows: undo puts
// back the data before the modification and redo the data after it, also through a provider
// whose pieces cut across the regions (in units of a quarter piece there).
TEST(HexUndo, RegionsThatShareBytesComeBackWholeBothWays)
{
    const VecRegion shapes[] = {
        {{0, 4, 0}, {2, 4, 0}},
        {{6, 5, 0}, {1, 8, 0}},
        {{0, 16, 0}, {5, 3, 0}},
        {{5, 3, 0}, {0, 16, 0}},
        {{3, 6, 0}, {3, 6, 0}},
        {{0, 7, 0}, {5, 7, 0}, {3, 7, 0}},
        {{0, 3, 0}, {4, 3, 0}, {2, 6, 0}},
        {{9, 3, 0}, {0, 3, 0}},
    };
    constexpr std::uint32_t kPiece = 0x10000;
    for (const std::uint64_t unit : {std::uint64_t{1}, std::uint64_t{kPiece / 4}}) {
        Bytes original(20 * unit);
        for (std::size_t i = 0; i < original.size(); ++i)
            original[i] = static_cast<std::uint8_t>(i * 37 + i / 251);
        for (VecRegion regions : shapes) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << ", regions from " << regions.front().offset);
            for (HEXREGION& r : regions)
                r = {r.offset * unit, r.size * unit, 0};
            BackedProvider provider(original);
            Bytes buf = original;
            const HexDataAccess data = unit == 1 ? Direct(buf) : Provided(provider, kPiece);
            const Bytes& bytes = unit == 1 ? buf : provider.backing;
            HexUndo undo;
            HexUndo::Snapshot snapshot = HexUndo::Take(data, regions);
            for (std::size_t i = 0; i < regions.size(); ++i)
                data.WriteBytes(regions[i].offset, Bytes(regions[i].size, static_cast<std::uint8_t>(0xA0 + i)));
            undo.Commit(std::move(snapshot));
            const Bytes after = bytes;
            for (int round = 0; round < 2; ++round) {
                ASSERT_TRUE(undo.Undo(data));
                EXPECT_TRUE(bytes == original);
                ASSERT_TRUE(undo.Redo(data));
                EXPECT_TRUE(bytes == after);
            }
        }
    }
}

// Regions in order and apart, as a Replace All leaves them, go back in one pass: each piece is
// asked for once and handed back at once.
TEST(HexUndo, RegionsInOrderAndApartAreUndoneInOnePass)
{
    BackedProvider provider(Bytes(0x40000, 1));
    const auto data = Provided(provider, 0x10000);
    HexUndo undo;
    Modify(undo, data, {{0, 0x8000, 0}, {0x8000, 0x18000, 0}, {0x30000, 0x100, 0}}, 9);
    provider.asked.clear();
    provider.committed.clear();
    ASSERT_TRUE(undo.Undo(data));
    const VecRegion pieces{{0, 0x8000, 0}, {0x8000, 0x10000, 0}, {0x18000, 0x8000, 0}, {0x30000, 0x100, 0}};
    EXPECT_EQ(provider.asked, pieces);
    EXPECT_EQ(provider.committed, pieces);
    EXPECT_TRUE(provider.backing == Bytes(0x40000, 1));
}
