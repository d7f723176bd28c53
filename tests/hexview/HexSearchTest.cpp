#include "HexDataRig.h"

#include "hexview/core/HexSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using namespace hextest;

namespace {

constexpr std::uint64_t kNone = ~std::uint64_t{0};

SearchSource SourceOf(const HexDataAccess& data)
{
    return {[&data](const HEXREGION& r) { return data.GetDataSpan(r); }, data.GetDataSize(), data.GetCacheSize(),
            data.DataProvider() != nullptr};
}

SearchQuery Query(Bytes pattern, SearchRoutine routine = SearchRoutine::Bytes, std::uint64_t step = 1,
                  bool inverted = false)
{
    return {std::move(pattern), routine, step, inverted};
}

Bytes Utf16(std::u16string_view s)
{
    Bytes out;
    for (const char16_t u : s) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

// The offset found from start (kNone for no hit); backward searches go down to until.
std::uint64_t Find(const HexDataAccess& data, const SearchQuery& query, std::uint64_t start, bool forward = true,
                   std::uint64_t until = 0, std::uint64_t end = kNone)
{
    std::uint64_t at = start;
    const FindResult r =
        FindPattern(SourceOf(data), query, at, until, end == kNone ? data.GetDataSize() : end, forward, nullptr, true);
    EXPECT_FALSE(r.canceled);
    if (!r.hit) {
        EXPECT_EQ(at, start) << "a miss leaves the start as it was";
        return kNone;
    }
    return at;
}

struct FindCase {
    const char* name;
    Bytes data;
    SearchQuery query;
    std::uint64_t start;
    bool forward;
    std::uint64_t until;
    std::uint64_t expected;
};

TEST(HexSearchFind, FindsByRoutineDirectionAndStep)
{
    using R = SearchRoutine;
    const Bytes abab = Text("xxABxaBxab");
    Bytes words = Utf16(u"zzAbZ\u00C4Q");
    words.insert(words.begin(), 0x11); // UTF-16 at an odd offset
    const Bytes numbers{0x00, 0x34, 0x12, 0x00, 0x78, 0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
    const FindCase cases[] = {
        {"overlapping hits, the first", Text("aaaa"), Query(Text("aa")), 0, true, 0, 0},
        {"overlapping hits, from 1", Text("aaaa"), Query(Text("aa")), 1, true, 0, 1},
        {"overlapping hits, last start", Text("aaaa"), Query(Text("aa")), 2, true, 0, 2},
        {"pattern must end inside", Text("aaaa"), Query(Text("aa")), 3, true, 0, kNone},
        {"step 3 skips offset 4", Bytes{0, 0, 0, 0, 7, 0, 0, 0}, Query({7}, R::Bytes, 3), 0, true, 0, kNone},
        {"step 3 finds offset 6", Bytes{0, 0, 0, 0, 7, 0, 7, 0}, Query({7}, R::Bytes, 3), 0, true, 0, 6},
        {"step 3 from 1 finds offset 4", Bytes{0, 0, 0, 0, 7, 0, 7, 0}, Query({7}, R::Bytes, 3), 1, true, 0, 4},
        {"inverted finds the first non-zero", Bytes{0, 0, 0, 5, 0}, Query({0}, R::Bytes, 1, true), 0, true, 0, 3},
        {"inverted with step", Bytes{0, 9, 0, 0, 0, 5}, Query({0}, R::Bytes, 2, true), 0, true, 0, kNone},
        {"wildcard byte matches any", Bytes{0x11, 0x22, 0x10, 0x11, 0x33, 0x11},
         Query({0x11, 0x3F, 0x11}, R::BytesWild), 1, true, 0, 3},
        {"without wildcard 3F is a byte", Bytes{0x11, 0x22, 0x11, 0x11, 0x3F, 0x11}, Query({0x11, 0x3F, 0x11}), 0, true,
         0, 3},
        {"wildcard first", Bytes{0x01, 0x02, 0x03, 0x05, 0x03}, Query({0x3F, 0x03}, R::BytesWild), 2, true, 0, 3},
        {"folded bytes", abab, Query(Text("ab"), R::FoldedBytes), 0, true, 0, 2},
        {"folded bytes from 3", abab, Query(Text("ab"), R::FoldedBytes), 3, true, 0, 5},
        {"exact bytes", abab, Query(Text("ab"), R::Bytes), 0, true, 0, 8},
        {"folded wildcard", abab, Query(Text("?b"), R::FoldedBytesWild), 0, true, 0, 2},
        {"folded bytes fold only A-Z", Bytes{0xC4, 0xE4}, Query({0xE4}, R::FoldedBytes), 0, true, 0, 1},
        {"words at an odd offset", words, Query(Utf16(u"Ab"), R::Words), 0, true, 0, 5},
        {"folded words", words, Query(Utf16(u"ab"), R::FoldedWords), 0, true, 0, 5},
        {"folded words fold Unicode", words, Query(Utf16(u"z\u00E4"), R::FoldedWords), 2, true, 0, 9},
        {"words do not fold", words, Query(Utf16(u"z\u00E4"), R::Words), 0, true, 0, kNone},
        {"words with wildcard unit", words, Query(Utf16(u"Z?Q"), R::WordsWild), 0, true, 0, 9},
        {"folded words with wildcard", words, Query(Utf16(u"?b"), R::FoldedWordsWild), 4, true, 0, 5},
        {"1-byte equality", numbers, Query({0x12}, R::Equal1), 0, true, 0, 2},
        {"2-byte equality", numbers, Query({0x34, 0x12}, R::Equal2), 2, true, 0, 6},
        {"4-byte equality", numbers, Query({0x78, 0x56, 0x34, 0x12}, R::Equal4), 0, true, 0, 4},
        {"8-byte equality", numbers, Query({0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}, R::Equal8), 0, true, 0, 8},
        {"equality needs its width", numbers, Query({0x34, 0x12, 0x00}, R::Equal2), 0, true, 0, kNone},
        {"backward, the highest", Text("abcabcabc"), Query(Text("bc")), 7, false, 0, 7},
        {"backward from below it", Text("abcabcabc"), Query(Text("bc")), 6, false, 0, 4},
        {"backward down to until", Text("abcabcabc"), Query(Text("bc")), 3, false, 2, kNone},
        {"backward at until", Text("abcabcabc"), Query(Text("bc")), 4, false, 4, 4},
        {"backward start below until", Text("abcabcabc"), Query(Text("bc")), 1, false, 3, kNone},
        {"backward with step", Text("bcabcabcx"), Query(Text("bc"), R::Bytes, 2), 4, false, 0, 0},
        {"backward inverted", Bytes{1, 0, 0, 0}, Query({0}, R::Bytes, 1, true), 3, false, 0, 0},
        {"backward wildcard", Bytes{5, 0x11, 5, 0x22, 5}, Query({0x3F, 5}, R::BytesWild), 3, false, 0, 3},
        {"step 0 never runs", Text("aaaa"), Query(Text("a"), R::Bytes, 0), 0, true, 0, kNone},
        {"huge step: the start only", Text("abab"), Query(Text("b"), R::Bytes, ~std::uint64_t{0} - 1), 0, true, 0,
         kNone},
        {"huge step finds at the start", Text("abab"), Query(Text("b"), R::Bytes, std::uint64_t{1} << 63), 1, true, 0,
         1},
        {"huge step backward", Text("abab"), Query(Text("a"), R::Bytes, std::uint64_t{1} << 63), 3, false, 0, kNone},
        {"pattern longer than the data", Text("ab"), Query(Text("abc")), 0, true, 0, kNone},
        {"start past the data", Text("ab"), Query(Text("b")), 5, true, 0, kNone},
        {"start near the top of the offsets", Text("ab"), Query(Text("b")), ~std::uint64_t{0}, true, 0, kNone},
    };
    for (const FindCase& c : cases) {
        auto buf = c.data;
        const auto data = Direct(buf);
        EXPECT_EQ(Find(data, c.query, c.start, c.forward, c.until), c.expected) << c.name;
    }
}

TEST(HexSearchFind, PatternOfAtMost256Bytes)
{
    Bytes buf(600, 0x41);
    const auto data = Direct(buf);
    EXPECT_EQ(Find(data, Query(Bytes(256, 0x41)), 0), 0u);
    EXPECT_EQ(Find(data, Query(Bytes(257, 0x41)), 0), kNone);
    EXPECT_EQ(Find(data, Query({}), 0), kNone);
}

TEST(HexSearchFind, EndBoundsTheRange)
{
    Bytes buf = Text("..ab..ab");
    const auto data = Direct(buf);
    EXPECT_EQ(Find(data, Query(Text("ab")), 3, true, 0, 8), 6u);
    EXPECT_EQ(Find(data, Query(Text("ab")), 3, true, 0, 7), kNone) << "the occurrence would end past the range";
    EXPECT_EQ(Find(data, Query(Text("ab")), 0, true, 0, 100), 2u) << "an end past the data is the data end";
}

// Every routine, step, direction and start against a plain reference, on direct data and
// through a provider whose pieces cut the data at other places than the step's grid.
TEST(HexSearchFind, AgreesWithAReferenceThroughPieces)
{
    std::mt19937 rng(20240229);
    Bytes buf(0x26003);
    const std::uint8_t alphabet[] = {'a', 'A', 'b', 'B', 0x3F, 0x00};
    for (auto& b : buf)
        b = alphabet[rng() % std::size(alphabet)];
    BackedProvider provider(buf);
    const auto direct = Direct(buf);
    const auto pieces = Provided(provider, 0x10000);

    const auto matches = [&](std::uint64_t at, const SearchQuery& query) {
        const std::size_t n = query.pattern.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t d = buf[at + i];
            const std::uint8_t p = query.pattern[i];
            const bool wild =
                query.routine == SearchRoutine::BytesWild || query.routine == SearchRoutine::FoldedBytesWild;
            if (query.routine == SearchRoutine::FoldedBytes || query.routine == SearchRoutine::FoldedBytesWild)
                d = FoldByte(d);
            if (!(wild && p == 0x3F) && d != p)
                return false;
        }
        return true;
    };
    const auto reference = [&](const SearchQuery& query, std::uint64_t start, bool forward) -> std::uint64_t {
        const std::uint64_t last = buf.size() - query.pattern.size();
        for (std::uint64_t at = start;;) {
            if (matches(at, query) != query.inverted)
                return at;
            if (forward ? query.step > last - at : query.step > at)
                return kNone;
            at = forward ? at + query.step : at - query.step;
        }
    };

    const SearchRoutine routines[] = {SearchRoutine::Bytes, SearchRoutine::BytesWild, SearchRoutine::FoldedBytes,
                                      SearchRoutine::FoldedBytesWild};
    const std::uint64_t steps[] = {1, 2, 3, 7, 0x10001, 0x20000};
    for (int round = 0; round < 120; ++round) {
        const auto routine = routines[round % std::size(routines)];
        const std::uint64_t step = steps[(round / 4) % std::size(steps)];
        const std::size_t n = 1 + rng() % 6;
        Bytes pattern(n);
        for (auto& b : pattern)
            b = alphabet[rng() % std::size(alphabet)];
        if (routine == SearchRoutine::FoldedBytes || routine == SearchRoutine::FoldedBytesWild)
            for (auto& b : pattern)
                b = FoldByte(b);
        const SearchQuery query = Query(pattern, routine, step, round % 11 == 5);
        const bool forward = round % 3 != 0;
        const std::uint64_t start = rng() % (buf.size() - n + 1);
        const std::uint64_t expected = reference(query, start, forward);
        EXPECT_EQ(Find(direct, query, start, forward), expected) << "round " << round;
        EXPECT_EQ(Find(pieces, query, start, forward), expected) << "round " << round << " through pieces";
    }
}

// Erased memory: a pattern led by 0xFF or 0x00 is looked for by a later byte of it, which must
// still give the first occurrence in either direction, on direct data and through pieces.
TEST(HexSearchFind, PatternsLedByErasedBytesOnErasedData)
{
    using R = SearchRoutine;
    std::mt19937 rng(20261213);
    Bytes buf(0x26003);
    const std::uint8_t alphabet[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x12, 0x3F};
    for (auto& b : buf)
        b = alphabet[rng() % std::size(alphabet)];
    BackedProvider provider(buf);
    const auto direct = Direct(buf);
    const auto pieces = Provided(provider, 0x10000);
    const auto reference = [&](const SearchQuery& query, std::uint64_t start, bool forward) -> std::uint64_t {
        const std::size_t n = query.pattern.size();
        const bool wild = query.routine == R::BytesWild;
        for (std::uint64_t at = start;; at = forward ? at + 1 : at - 1) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i)
                same = (wild && query.pattern[i] == 0x3F) || buf[at + i] == query.pattern[i];
            if (same)
                return at;
            if (forward ? at == buf.size() - n : at == 0)
                return kNone;
        }
    };
    const struct {
        R routine;
        std::size_t size; // 0: 1 to 6 bytes
    } routines[] = {{R::Bytes, 0}, {R::BytesWild, 0}, {R::Equal2, 2}, {R::Equal4, 4}, {R::Equal8, 8}};
    for (int round = 0; round < 150; ++round) {
        const auto& r = routines[round % std::size(routines)];
        Bytes pattern(r.size != 0 ? r.size : 1 + rng() % 6);
        for (auto& b : pattern)
            b = alphabet[rng() % std::size(alphabet)];
        pattern[0] = round % 2 == 0 ? 0xFF : 0x00;
        const SearchQuery query = Query(pattern, r.routine);
        const bool forward = round % 3 != 0;
        const std::uint64_t start = rng() % (buf.size() - pattern.size() + 1);
        const std::uint64_t expected = reference(query, start, forward);
        EXPECT_EQ(Find(direct, query, start, forward), expected) << "round " << round;
        EXPECT_EQ(Find(pieces, query, start, forward), expected) << "round " << round << " through pieces";
    }
    // Only the last bytes hold the later byte of the pattern, right at the data's end.
    Bytes blank(0x50001, 0xFF); // more than one block of the prober
    blank[blank.size() - 1] = 0x01;
    const auto data = Direct(blank);
    EXPECT_EQ(Find(data, Query({0xFF, 0xFF, 0x01}), 0), blank.size() - 3);
    EXPECT_EQ(Find(data, Query({0xFF, 0xFF, 0x01}), blank.size() - 3, false), blank.size() - 3);
    EXPECT_EQ(Find(data, Query({0xFF, 0x01, 0xFF}), 0), kNone);
}

TEST(HexSearchFind, ThroughPiecesAnOccurrenceAcrossTheirBorderIsFound)
{
    Bytes buf(0x30000, 0);
    buf[0xFFFF] = 0xAA; // the last byte of the first piece
    buf[0x10000] = 0xBB;
    BackedProvider provider(buf);
    const auto data = Provided(provider, 0x10000);
    EXPECT_EQ(Find(data, Query({0xAA, 0xBB}), 0), 0xFFFFu);
    EXPECT_EQ(Find(data, Query({0xAA, 0xBB}), 0x2FFFE, false), 0xFFFFu);
    for (const HEXREGION& asked : provider.asked)
        EXPECT_LE(asked.size, 0x10000u) << "a provider is asked for no more than its cache size";
}

TEST(HexSearchFind, APieceTheProviderLeavesEmptyIsSkipped)
{
    Bytes buf(0x30000, 0);
    buf[0x100] = 7;   // inside the piece that comes back empty
    buf[0x25000] = 7; // after it
    BackedProvider provider(buf);
    bool first = true;
    provider.onGet = [&](const HEXREGION&) {
        if (std::exchange(first, false))
            provider.backing.resize(0); // answers nothing this once
        else
            provider.backing = buf;
    };
    const auto data = Provided(provider, 0x10000);
    EXPECT_EQ(Find(data, Query({7}), 0), 0x25000u);
}

TEST(HexSearchFind, AProviderThatThrowsEndsTheSearchAsCancelled)
{
    Bytes buf(0x30000, 0);
    BackedProvider provider(buf);
    provider.onGet = [](const HEXREGION&) { throw std::runtime_error("gone"); };
    const auto data = Provided(provider, 0x10000);
    ProgressState progress(0, buf.size());
    std::uint64_t at = 0;
    const FindResult r = FindPattern(SourceOf(data), Query({7}), at, 0, buf.size(), true, &progress, false);
    EXPECT_FALSE(r.hit);
    EXPECT_TRUE(r.canceled);
    EXPECT_TRUE(progress.CancelRequested()) << "the progress dialog is let go";
}

TEST(HexSearchFind, ProgressIsPolledAndReported)
{
    Bytes buf(0x100000, 0);
    buf[0xC0000] = 1;
    const auto data = Direct(buf);
    {
        ProgressState progress(0, buf.size());
        progress.RequestClose(); // Cancel pressed before the first look
        std::uint64_t at = 0;
        const FindResult r = FindPattern(SourceOf(data), Query({1}), at, 0, buf.size(), true, &progress, true);
        EXPECT_FALSE(r.hit);
        EXPECT_TRUE(r.canceled);
        EXPECT_EQ(at, 0u);
    }
    {
        ProgressState progress(0, buf.size());
        std::uint64_t at = 0;
        const FindResult r = FindPattern(SourceOf(data), Query({1}), at, 0, buf.size(), true, &progress, false);
        EXPECT_TRUE(r.hit);
        EXPECT_EQ(at, 0xC0000u);
        EXPECT_EQ(progress.Current(), 0xC0000u) << "the offset reached";
        EXPECT_FALSE(progress.CancelRequested()) << "left open for the next search";
    }
    {
        // Backward: the distance moved down from the start, added to the minimum.
        ProgressState progress(0x1000, buf.size() - 1);
        std::uint64_t at = buf.size() - 1;
        const FindResult r = FindPattern(SourceOf(data), Query({1}), at, 0x1000, buf.size(), false, &progress, false);
        EXPECT_TRUE(r.hit);
        EXPECT_EQ(at, 0xC0000u);
        EXPECT_EQ(progress.Current(), 0x1000u + (buf.size() - 1 - 0xC0000));
    }
    {
        ProgressState progress(0, buf.size());
        std::uint64_t at = 0;
        FindPattern(SourceOf(data), Query({2}), at, 0, buf.size(), true, &progress, true);
        EXPECT_TRUE(progress.CancelRequested()) << "closed at the end";
    }
}

TEST(HexSearchCollect, FindAllAndReplaceAllWalks)
{
    Bytes buf = Text("aaaa.aaXa");
    const auto data = Direct(buf);
    const auto collect = [&](const SearchQuery& query, std::uint64_t start, std::uint64_t advance, std::uint64_t limit,
                             std::uint64_t fit) {
        ProgressState progress(start, buf.size());
        const Occurrences o =
            CollectOccurrences(SourceOf(data), query, start, buf.size(), advance, limit, fit, progress);
        EXPECT_FALSE(o.canceled);
        EXPECT_TRUE(progress.CancelRequested()) << "the walk closes its progress";
        return o.offsets;
    };
    using V = std::vector<std::uint64_t>;
    EXPECT_EQ(collect(Query(Text("aa")), 0, 1, 100, 0), (V{0, 1, 2, 5}));
    EXPECT_EQ(collect(Query(Text("aa")), 1, 1, 100, 0), (V{1, 2, 5}));
    EXPECT_EQ(collect(Query(Text("aa")), 0, 1, 2, 0), (V{0, 1})) << "the hit limit";
    EXPECT_EQ(collect(Query(Text("a")), 0, 2, 100, 2), (V{0, 2, 5})) << "a replacement of 2 is not searched again";
    EXPECT_EQ(collect(Query(Text("a"), SearchRoutine::Bytes, 3), 0, 3, 100, 0), (V{0, 3, 6}));
    // The last "a" could not take a 2-byte replacement: it ends the walk uncounted.
    EXPECT_EQ(collect(Query(Text("a")), 7, 2, 100, 2), V{});
    EXPECT_EQ(collect(Query(Text("a")), 8, 2, 100, 0), V{8});
    EXPECT_EQ(collect(Query(Text("a")), 0, ~std::uint64_t{0}, 100, 0), V{0}) << "an advance past the offsets ends it";
}

TEST(HexSearchCollect, ACancelKeepsWhatWasFound)
{
    Bytes buf(0x100000, 0);
    buf[1] = 1;
    const auto data = Direct(buf);
    ProgressState progress(0, buf.size());
    progress.RequestClose();
    const Occurrences o = CollectOccurrences(SourceOf(data), Query({1}), 0, buf.size(), 1, 100, 0, progress);
    EXPECT_TRUE(o.canceled);
    EXPECT_EQ(o.offsets, std::vector<std::uint64_t>{1}) << "found before the first look at the progress";
}

TEST(HexSearchFold, FoldsAsciiBytesAndUnicodeUnits)
{
    EXPECT_EQ(FoldByte('A'), 'a');
    EXPECT_EQ(FoldByte('Z'), 'z');
    EXPECT_EQ(FoldByte('a'), 'a');
    EXPECT_EQ(FoldByte('['), '[');
    EXPECT_EQ(FoldByte(0xC4), 0xC4) << "no locale decides about bytes above ASCII";
    EXPECT_EQ(FoldUnit(u'A'), u'a');
    EXPECT_EQ(FoldUnit(u'\u00C4'), u'\u00E4');
    EXPECT_EQ(FoldUnit(u'\u0416'), u'\u0436');
    EXPECT_EQ(FoldUnit(u'\u00E4'), u'\u00E4');
    EXPECT_EQ(FoldUnit(u'\xD83D'), u'\xD83D') << "surrogates stay";
}

TEST(HexSearchStepOn, NeverWraps)
{
    EXPECT_EQ(StepOn(5, 3, 100), 8u);
    EXPECT_EQ(StepOn(98, 3, 100), 100u);
    EXPECT_EQ(StepOn(5, ~std::uint64_t{0}, 100), 100u);
    EXPECT_EQ(StepOn(100, 1, 100), 100u);
}

} // namespace
