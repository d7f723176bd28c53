// The search dialog's find and replacement texts and the search engine behind them: the input
// gives the mode, the options, the text, the probe grid and the data. A pattern that reads is
// searched forward and backward, over the data as one span and through a provider in pieces,
// and every search finds what probing each position of the grid by hand finds; Find All
// collects what stepping from one hit to the next by hand collects.
#include "FuzzSupport.h"

#include "hexview/core/HexSearchState.h"

namespace tarvix::fuzz {
namespace {

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

constexpr char16_t kWildcardUnit = 0x003F;

std::uint16_t unitAt(const std::uint8_t* p)
{
    std::uint16_t u;
    std::memcpy(&u, p, 2);
    return u;
}

// Whether the data at `at` matches, compared as the routine says, one byte or unit at a time.
bool matchesAt(const std::vector<std::uint8_t>& data, std::uint64_t at, const SearchQuery& query)
{
    const auto& pat = query.pattern;
    const std::uint8_t* d = data.data() + at;
    switch (query.routine) {
    case SearchRoutine::Bytes:
    case SearchRoutine::Equal1:
    case SearchRoutine::Equal2:
    case SearchRoutine::Equal4:
    case SearchRoutine::Equal8: return std::memcmp(d, pat.data(), pat.size()) == 0;
    case SearchRoutine::Words: return std::memcmp(d, pat.data(), pat.size() & ~std::size_t{1}) == 0;
    case SearchRoutine::FoldedBytes:
    case SearchRoutine::BytesWild:
    case SearchRoutine::FoldedBytesWild: {
        const bool folded = query.routine != SearchRoutine::BytesWild;
        const bool wild = query.routine != SearchRoutine::FoldedBytes;
        for (std::size_t i = 0; i < pat.size(); ++i) {
            if (wild && pat[i] == kWildcardByte) continue;
            if ((folded ? FoldByte(d[i]) : d[i]) != pat[i]) return false;
        }
        return true;
    }
    case SearchRoutine::FoldedWords:
    case SearchRoutine::WordsWild:
    case SearchRoutine::FoldedWordsWild: {
        const bool folded = query.routine != SearchRoutine::WordsWild;
        const bool wild = query.routine != SearchRoutine::FoldedWords;
        for (std::size_t i = 0; i + 1 < pat.size(); i += 2) {
            const char16_t p = unitAt(pat.data() + i);
            if (wild && p == kWildcardUnit) continue;
            const char16_t v = unitAt(d + i);
            if ((folded ? FoldUnit(v) : v) != p) return false;
        }
        return true;
    }
    }
    return false;
}

// The first position of the grid that counts, by hand.
std::optional<std::uint64_t> probeByHand(const std::vector<std::uint8_t>& data, const SearchQuery& query,
                                         std::uint64_t start, std::uint64_t until, std::uint64_t end, bool forward)
{
    const std::uint64_t size = query.pattern.size();
    if (size > end || start > end - size || (!forward && start < until)) return std::nullopt;
    for (std::uint64_t at = start;;) {
        if (matchesAt(data, at, query) != query.inverted) return at;
        if (forward) {
            if (query.step > end - size - at) return std::nullopt;
            at += query.step;
        } else {
            if (at < until + query.step) return std::nullopt;
            at -= query.step;
        }
    }
}

SearchSource sourceOf(const std::vector<std::uint8_t>& data, bool provider, std::uint32_t cacheSize)
{
    SearchSource src;
    src.dataSize = data.size();
    src.provider = provider;
    src.cacheSize = cacheSize;
    src.getSpan = [&data](const HEXREGION& r) {
        const std::uint64_t from = std::min<std::uint64_t>(r.offset, data.size());
        const std::uint64_t count = std::min<std::uint64_t>(r.size, data.size() - from);
        return SpanByte(const_cast<std::uint8_t*>(data.data()) + from, count);
    };
    return src;
}

std::u16string textOf(std::string_view bytes, bool wide)
{
    std::u16string text;
    if (wide) {
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    } else {
        text.assign(bytes.begin(), bytes.end());
    }
    return text;
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    using namespace tarvix::fuzz;
    using namespace HEXVIEW::INTERNAL;
    Input input(bytes, size);
    const auto mode = static_cast<SearchMode>(input.pick(kSearchModes.size()));
    const std::uint8_t flags = input.byte();
    PatternOptions options;
    options.wildcard = (flags & 1) && ModeInfo(mode).wildcard;
    options.matchCase = (flags & 2) && ModeInfo(mode).matchCase;
    options.bigEndian = (flags & 4) && ModeInfo(mode).bigEndian;
    options.dateStyle = (flags >> 3) % 3;
    const bool inverted = flags & 0x20;
    const bool forward = !(flags & 0x40);
    const bool large = flags & 0x80;
    const std::uint64_t step = 1 + input.byte() % 9;
    const std::uint32_t cache = input.byte();
    const std::uint16_t startWord = input.word();
    const std::uint16_t otherWord = input.word();
    const std::u16string text = textOf(input.field(), input.byte() & 1);

    const auto pattern = BuildFindPattern(mode, text, options);
    const auto replacement = BuildReplacement(mode, text, options);
    if (!pattern) return 0;
    FUZZ_CHECK(!pattern->bytes.empty());
    if (replacement && mode >= SearchMode::Int8) FUZZ_CHECK(replacement->size() == pattern->bytes.size());

    // The data: the rest of the input, or repeated past the engine's 256 KiB blocks.
    std::vector<std::uint8_t> data(input.rest().begin(), input.rest().end());
    if (large && !data.empty()) {
        const std::size_t want = 0x40000 + 3 * data.size() + 17;
        while (data.size() < want) data.insert(data.end(), data.begin(), data.begin() + std::min(data.size(), want - data.size()));
    }
    SearchQuery query;
    query.pattern = pattern->bytes;
    query.routine = pattern->routine;
    query.step = step;
    query.inverted = inverted;
    if (query.pattern.size() > kMaxPatternSize) return 0;

    const std::uint64_t dataSize = data.size();
    const std::uint64_t end = dataSize == 0 ? 0 : dataSize - otherWord % (1 + std::min<std::uint64_t>(dataSize, 64));
    const std::uint64_t start = dataSize == 0 ? 0 : (large ? std::uint64_t{startWord} << 2 : startWord) % (dataSize + 1);
    const std::uint64_t until = forward ? 0 : std::min<std::uint64_t>(start, otherWord % 97);
    const auto expected = probeByHand(data, query, start, until, end, forward);
    for (const bool provider : {false, true}) {
        std::uint64_t at = start;
        const SearchSource src = sourceOf(data, provider, static_cast<std::uint32_t>(query.pattern.size()) + cache);
        const FindResult found = FindPattern(src, query, at, until, end, forward, nullptr, false);
        FUZZ_CHECK(!found.canceled);
        FUZZ_CHECK(found.hit == expected.has_value());
        FUZZ_CHECK(found.hit ? at == *expected : at == start);
    }

    // Find All from the start, one hit after another, `advance` apart.
    if (!forward || large) return 0;
    const std::uint64_t advance = 1 + cache % 5;
    ProgressState progress(0, dataSize);
    const Occurrences all = CollectOccurrences(sourceOf(data, true, 64), query, start, end, advance, 50, 0, progress);
    std::vector<std::uint64_t> byHand;
    for (std::uint64_t from = start; byHand.size() < 50;) {
        const auto hit = probeByHand(data, query, from, 0, end, true);
        if (!hit) break;
        byHand.push_back(*hit);
        from = *hit + advance;
    }
    FUZZ_CHECK(!all.canceled);
    FUZZ_CHECK(all.offsets == byHand);
    return 0;
}
