#include "hexview/core/HexSearch.h"

#include "hexview/core/HexDataAccess.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <string.h> // memrchr

namespace HEXVIEW::INTERNAL {
namespace {

// Positions probed between two looks at the progress: small enough for a prompt cancel, large
// enough that the look costs nothing.
constexpr std::uint64_t kBlock = 0x40000;
constexpr char16_t kWildcardUnit = 0x003F;

const std::vector<char16_t>& FoldTable()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        for (char32_t u = 0; u < 0x10000; ++u) {
            const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
            const char32_t folded = surrogate ? u : QChar::toCaseFolded(u);
            t[u] = static_cast<char16_t>(folded <= 0xFFFF ? folded : u);
        }
        return t;
    }();
    return table;
}

template <class T>
T Load(const std::uint8_t* p) noexcept
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The comparators: whether the data at d matches the pattern.
struct BytesMatch {
    const std::uint8_t* pat;
    std::size_t n;
    bool operator()(const std::uint8_t* d) const noexcept { return std::memcmp(d, pat, n) == 0; }
};

template <bool Wild>
struct FoldedBytesMatch {
    const std::uint8_t* pat;
    std::size_t n;
    bool operator()(const std::uint8_t* d) const noexcept
    {
        for (std::size_t i = 0; i < n; ++i) {
            if ((!Wild || pat[i] != kWildcardByte) && FoldByte(d[i]) != pat[i])
                return false;
        }
        return true;
    }
};

struct BytesWildMatch {
    const std::uint8_t* pat;
    std::size_t n;
    bool operator()(const std::uint8_t* d) const noexcept
    {
        for (std::size_t i = 0; i < n; ++i) {
            if (pat[i] != kWildcardByte && d[i] != pat[i])
                return false;
        }
        return true;
    }
};

template <bool Folded, bool Wild>
struct WordsMatch {
    const std::uint8_t* pat;
    std::size_t units;
    const char16_t* fold;
    bool operator()(const std::uint8_t* d) const noexcept
    {
        for (std::size_t i = 0; i < units; ++i) {
            const auto p = Load<char16_t>(pat + 2 * i);
            if (Wild && p == kWildcardUnit)
                continue;
            const auto v = Load<char16_t>(d + 2 * i);
            if ((Folded ? fold[v] : v) != p)
                return false;
        }
        return true;
    }
};

template <class T>
struct EqualMatch {
    T value;
    bool operator()(const std::uint8_t* d) const noexcept { return Load<T>(d) == value; }
};

enum class Probe : std::uint8_t { Miss, Hit, Canceled };

// The byte of the pattern the data must hold literally, and where in the pattern it lies.
struct Anchor {
    int value = -1; // -1: no byte to look for
    std::size_t offset = 0;
};

// Probes the positions of one span. With step 1, no inversion and a byte of the pattern that
// must match literally (the anchor), candidates are found with memchr/memrchr.
template <class Match>
class Prober {
public:
    Prober(Match match, Anchor anchor, std::uint64_t step, bool inverted, ProgressState* progress)
        : m_match(match)
        , m_anchor(anchor.value)
        , m_offset(anchor.offset)
        , m_step(step)
        , m_inverted(inverted)
        , m_fast(anchor.value >= 0 && step == 1 && !inverted)
        , m_progress(progress)
    {
    }

    // Positions 0, step, ... up to last; report(position) tells the progress where it is.
    template <class Report>
    Probe Forward(const std::uint8_t* base, std::uint64_t last, std::uint64_t& found, Report&& report) const
    {
        std::uint64_t i = 0;
        for (;;) {
            const std::uint64_t blockEnd = last - i > kBlock ? i + kBlock : last;
            if (m_fast) {
                // p runs over the anchor's bytes: m_offset past the positions they belong to.
                const std::uint8_t* p = base + i + m_offset;
                const std::uint8_t* const stop = base + blockEnd + 1 + m_offset;
                while (p < stop) {
                    p = static_cast<const std::uint8_t*>(std::memchr(p, m_anchor, static_cast<std::size_t>(stop - p)));
                    if (p == nullptr)
                        break;
                    if (m_match(p - m_offset)) {
                        found = static_cast<std::uint64_t>(p - m_offset - base);
                        return Probe::Hit;
                    }
                    ++p;
                }
                if (blockEnd == last)
                    return Probe::Miss;
                i = blockEnd + 1;
            } else {
                const std::uint64_t more = (blockEnd - i) / m_step;
                std::uint64_t at = i;
                for (std::uint64_t k = 0; k <= more; ++k, at += m_step) {
                    if (m_match(base + at) != m_inverted) {
                        found = at;
                        return Probe::Hit;
                    }
                }
                const std::uint64_t lastProbed = i + more * m_step;
                if (m_step > last - lastProbed)
                    return Probe::Miss;
                i = lastProbed + m_step;
            }
            if (Poll(report, i))
                return Probe::Canceled;
        }
    }

    // Positions first, first - step, ... down to 0.
    template <class Report>
    Probe Backward(const std::uint8_t* base, std::uint64_t first, std::uint64_t& found, Report&& report) const
    {
        std::uint64_t i = first;
        for (;;) {
            const std::uint64_t blockLow = i > kBlock ? i - kBlock : 0;
            if (m_fast) {
                std::size_t len = static_cast<std::size_t>(i - blockLow + 1);
                while (len > 0) {
                    const void* q = memrchr(base + blockLow + m_offset, m_anchor, len);
                    if (q == nullptr)
                        break;
                    const auto at = static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(q) - base) - m_offset;
                    if (m_match(base + at)) {
                        found = at;
                        return Probe::Hit;
                    }
                    len = static_cast<std::size_t>(at - blockLow);
                }
                if (blockLow == 0)
                    return Probe::Miss;
                i = blockLow - 1;
            } else {
                const std::uint64_t more = (i - blockLow) / m_step;
                std::uint64_t at = i;
                for (std::uint64_t k = 0; k <= more; ++k, at -= m_step) {
                    if (m_match(base + at) != m_inverted) {
                        found = at;
                        return Probe::Hit;
                    }
                }
                const std::uint64_t lowestProbed = i - more * m_step;
                if (m_step > lowestProbed)
                    return Probe::Miss;
                i = lowestProbed - m_step;
            }
            if (Poll(report, i))
                return Probe::Canceled;
        }
    }

    // True when the job is to stop; otherwise the position is reported.
    template <class Report>
    bool Poll(Report& report, std::uint64_t position) const
    {
        if (m_progress == nullptr)
            return false;
        if (m_progress->CancelRequested())
            return true;
        report(position);
        return false;
    }

private:
    Match m_match;
    int m_anchor;
    std::size_t m_offset;
    std::uint64_t m_step;
    bool m_inverted;
    bool m_fast;
    ProgressState* m_progress;
};

// The anchor of a pattern whose first n bytes all match literally (but for wildcards, when
// wild): the first literal byte that is neither 0x00 nor 0xFF, else the first byte. Erased and
// cleared memory is made of those two, where a first byte 0xFF would be found at every
// position.
Anchor LiteralAnchor(const std::uint8_t* pat, std::size_t n, bool wild)
{
    Anchor anchor{wild && pat[0] == kWildcardByte ? -1 : pat[0], 0};
    for (std::size_t i = 0; i < n; ++i) {
        if (!(wild && pat[i] == kWildcardByte) && pat[i] != 0x00 && pat[i] != 0xFF)
            return {pat[i], i};
    }
    return anchor;
}

// Runs f(matcher, anchor) with the comparator of the routine. The anchor is a byte the data
// must hold at a fixed place from the probed offset, or none (-1) when no such byte is known.
template <class F>
FindResult WithMatcher(const SearchQuery& query, F&& f)
{
    const std::uint8_t* pat = query.pattern.data();
    const std::size_t n = query.pattern.size();
    const int first = pat[0];
    const bool firstWild = first == kWildcardByte;
    const bool firstLetter = first >= 'a' && first <= 'z';
    const Anchor atFirst{first, 0};
    const Anchor none{};
    switch (query.routine) {
    case SearchRoutine::Bytes: return f(BytesMatch{pat, n}, LiteralAnchor(pat, n, false));
    case SearchRoutine::Words: return f(BytesMatch{pat, n & ~std::size_t{1}}, LiteralAnchor(pat, n & ~std::size_t{1}, false));
    case SearchRoutine::FoldedBytes: return f(FoldedBytesMatch<false>{pat, n}, firstLetter ? none : atFirst);
    case SearchRoutine::FoldedBytesWild:
        return f(FoldedBytesMatch<true>{pat, n}, (firstLetter || firstWild) ? none : atFirst);
    case SearchRoutine::BytesWild: return f(BytesWildMatch{pat, n}, LiteralAnchor(pat, n, true));
    case SearchRoutine::FoldedWords: return f(WordsMatch<true, false>{pat, n / 2, FoldTable().data()}, none);
    case SearchRoutine::WordsWild: {
        const bool unitWild = Load<char16_t>(pat) == kWildcardUnit;
        return f(WordsMatch<false, true>{pat, n / 2, nullptr}, unitWild ? none : atFirst);
    }
    case SearchRoutine::FoldedWordsWild: return f(WordsMatch<true, true>{pat, n / 2, FoldTable().data()}, none);
    case SearchRoutine::Equal1: return f(EqualMatch<std::uint8_t>{pat[0]}, atFirst);
    case SearchRoutine::Equal2: return f(EqualMatch<std::uint16_t>{Load<std::uint16_t>(pat)}, LiteralAnchor(pat, 2, false));
    case SearchRoutine::Equal4: return f(EqualMatch<std::uint32_t>{Load<std::uint32_t>(pat)}, LiteralAnchor(pat, 4, false));
    case SearchRoutine::Equal8: return f(EqualMatch<std::uint64_t>{Load<std::uint64_t>(pat)}, LiteralAnchor(pat, 8, false));
    }
    return {};
}

// The pattern size the routine needs: the equality routines compare exactly their width.
bool PatternFitsRoutine(const SearchQuery& query)
{
    const std::size_t n = query.pattern.size();
    switch (query.routine) {
    case SearchRoutine::Equal1: return n == 1;
    case SearchRoutine::Equal2: return n == 2;
    case SearchRoutine::Equal4: return n == 4;
    case SearchRoutine::Equal8: return n == 8;
    case SearchRoutine::Words:
    case SearchRoutine::FoldedWords:
    case SearchRoutine::WordsWild:
    case SearchRoutine::FoldedWordsWild: return n >= 2 && n <= kMaxPatternSize;
    default: return n >= 1 && n <= kMaxPatternSize;
    }
}

template <class Match>
FindResult Walk(const SearchSource& src, const SearchQuery& query, const Prober<Match>& prober, std::uint64_t& start,
                std::uint64_t until, std::uint64_t end, bool forward, ProgressState* progress, bool closeProgress)
{
    const std::uint64_t size = query.pattern.size();
    const std::uint64_t step = query.step;
    const std::uint64_t origin = start;
    // A provider is read in pieces of its cache size, never shorter than the pattern.
    std::uint64_t piece = src.provider ? std::max<std::uint64_t>(src.cacheSize, size) : ~std::uint64_t{0};
    const auto finish = [&](bool hit) {
        if (progress != nullptr) {
            if (closeProgress)
                progress->RequestClose();
            else
                progress->SetCurrent(forward ? start : progress->Min() + (origin - start));
        }
        return FindResult{hit, false};
    };

    if (forward) {
        const std::uint64_t lastAbs = end - size;
        std::uint64_t p = start;
        for (;;) {
            const std::uint64_t want = std::min(piece, end - p);
            const SpanByte span = src.getSpan({p, want, 0});
            const std::uint64_t got = std::min<std::uint64_t>(span.size(), want);
            std::uint64_t covered = want - size; // an unreadable piece: its positions are skipped
            if (got >= size) {
                covered = std::min(got - size, lastAbs - p);
                std::uint64_t rel = 0;
                auto report = [&, p](std::uint64_t at) { progress->SetCurrent(p + at); };
                switch (prober.Forward(span.data(), covered, rel, report)) {
                case Probe::Hit: start = p + rel; return finish(true);
                case Probe::Canceled: return {false, true};
                case Probe::Miss: break;
                }
            }
            // The next piece begins at the first position of the step's grid not probed yet.
            const std::uint64_t k = covered / step + 1;
            if (k > (lastAbs - p) / step)
                break;
            p += k * step;
            if (progress != nullptr) {
                if (progress->CancelRequested())
                    return {false, true};
                progress->SetCurrent(p);
            }
        }
        return finish(false);
    }

    std::uint64_t p = start; // the highest position still to probe
    for (;;) {
        const std::uint64_t top = p + size;
        const std::uint64_t want = std::min(piece, top - until);
        const std::uint64_t low = top - want;
        const SpanByte span = src.getSpan({low, want, 0});
        const std::uint64_t got = std::min<std::uint64_t>(span.size(), want);
        if (got < want && got >= size && src.provider) {
            piece = got; // a provider that answers less is asked for no more than it gives
            continue;
        }
        if (got == want) {
            std::uint64_t rel = 0;
            auto report = [&, low](std::uint64_t at) { progress->SetCurrent(progress->Min() + (origin - (low + at))); };
            switch (prober.Backward(span.data(), p - low, rel, report)) {
            case Probe::Hit: start = low + rel; return finish(true);
            case Probe::Canceled: return {false, true};
            case Probe::Miss: break;
            }
        }
        const std::uint64_t k = (p - low) / step + 1;
        if (k > (p - until) / step)
            break;
        p -= k * step;
        if (progress != nullptr) {
            if (progress->CancelRequested())
                return {false, true};
            progress->SetCurrent(progress->Min() + (origin - p));
        }
    }
    return finish(false);
}

} // namespace

char16_t FoldUnit(char16_t unit) noexcept
{
    return FoldTable()[unit];
}

FindResult FindPattern(const SearchSource& src, const SearchQuery& query, std::uint64_t& start, std::uint64_t until,
                       std::uint64_t end, bool forward, ProgressState* progress, bool closeProgress) noexcept
{
    try {
        if (!src.getSpan || query.step == 0 || !PatternFitsRoutine(query))
            return {};
        end = std::min(end, src.dataSize);
        if (!FitsInside(start, query.pattern.size(), end) || (!forward && start < until))
            return {};
        return WithMatcher(query, [&](auto match, Anchor anchor) {
            const Prober prober(match, anchor, query.step, query.inverted, progress);
            return Walk(src, query, prober, start, until, end, forward, progress, closeProgress);
        });
    } catch (...) {
        // A provider that threw, or memory that ran out: the search ends as cancelled.
        if (progress != nullptr)
            progress->RequestClose();
        return {false, true};
    }
}

Occurrences CollectOccurrences(const SearchSource& src, const SearchQuery& query, std::uint64_t start,
                               std::uint64_t end, std::uint64_t advance, std::uint64_t limit, std::uint64_t fitLength,
                               ProgressState& progress) noexcept
{
    Occurrences out;
    advance = std::max<std::uint64_t>(advance, 1);
    try {
        while (out.offsets.size() < limit) {
            std::uint64_t at = start;
            const FindResult r = FindPattern(src, query, at, 0, end, true, &progress, false);
            if (r.canceled) {
                out.canceled = true;
                break;
            }
            if (!r.hit || (fitLength != 0 && !FitsInside(at, fitLength, src.dataSize)))
                break;
            out.offsets.push_back(at);
            if (progress.CancelRequested()) {
                out.canceled = true;
                break;
            }
            if (advance > ~std::uint64_t{0} - at)
                break;
            start = at + advance;
        }
    } catch (...) {
        out.canceled = true;
    }
    progress.RequestClose();
    return out;
}

} // namespace HEXVIEW::INTERNAL
