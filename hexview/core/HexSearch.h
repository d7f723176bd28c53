#pragma once

#include "hexview/core/HexTypes.h"
#include "hexview/core/ProgressState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The search engine of the view's search dialog: a byte pattern probed at every step-th offset
// of a range, forward or backward. Direct data is read as one span; a data provider is asked for
// pieces of at most its cache size. Nothing here touches a window or the view's state, so a
// search may run on a worker thread.
namespace HEXVIEW::INTERNAL {

// How the data at a probed offset is compared with the pattern. The folded routines take a
// pattern that is folded already (FoldByte, FoldUnit) and fold the data the same way; the
// wildcard routines let a pattern byte 0x3F (a unit 0x003F) match anything; the word routines
// compare 16-bit units, the equality routines one value of 1, 2, 4 or 8 bytes.
enum class SearchRoutine : std::uint8_t {
    Bytes,
    Words,
    FoldedBytes,
    FoldedWords,
    BytesWild,
    WordsWild,
    FoldedBytesWild,
    FoldedWordsWild,
    Equal1,
    Equal2,
    Equal4,
    Equal8,
};

inline constexpr std::size_t kMaxPatternSize = 256;
inline constexpr std::uint8_t kWildcardByte = 0x3F; // '?'
// A single search over more bytes than this runs on a worker behind the progress dialog.
inline constexpr std::uint64_t kSearchWorkerThreshold = 0xA00000;

// 8-bit text: ASCII capitals to small letters, every other byte as it is (so the result never
// depends on a locale, and a multi-byte character is matched as typed).
[[nodiscard]] constexpr std::uint8_t FoldByte(std::uint8_t b) noexcept
{
    return (b >= 'A' && b <= 'Z') ? static_cast<std::uint8_t>(b + 0x20) : b;
}
// UTF-16: the simple case folding of a code unit ("Ä" and "ä" fold alike); surrogates stay.
[[nodiscard]] char16_t FoldUnit(char16_t unit) noexcept;

// Where a search reads. getSpan may be called from a worker thread while the UI thread waits.
struct SearchSource {
    std::function<SpanByte(const HEXREGION&)> getSpan;
    std::uint64_t dataSize{};
    std::uint32_t cacheSize{}; // piece size of a provider
    bool provider{false};
};

// What is searched for and how.
struct SearchQuery {
    std::vector<std::uint8_t> pattern; // 1 to kMaxPatternSize bytes
    SearchRoutine routine{SearchRoutine::Bytes};
    std::uint64_t step{1}; // distance between probed offsets, at least 1
    bool inverted{false};  // an offset counts when the data does NOT match there
};

struct FindResult {
    bool hit{};
    bool canceled{};
};

// Probes start, start + step, ... while the pattern ends by `end` (forward), or start,
// start - step, ... down to `until` (backward; `start` is then the highest offset probed). On a
// hit `start` becomes the occurrence's offset; otherwise it stays. No hit for a pattern the
// routine cannot take (empty, longer than kMaxPatternSize, shorter than one unit for the word
// routines, other than the width for the equality routines), a step of 0, a pattern that does
// not fit between start and `end`, and a backward start below `until`. With progress, the job is polled for a cancel after each block of
// positions, and told the position reached: forward the offset, backward progress.Min() plus
// the distance moved down from `start`. At the end, unless cancelled, the progress is closed
// (closeProgress) or given the offset reached. A provider's piece that comes back shorter than
// the pattern is skipped; a piece that throws ends the search as cancelled.
FindResult FindPattern(const SearchSource& src, const SearchQuery& query, std::uint64_t& start, std::uint64_t until,
                       std::uint64_t end, bool forward, ProgressState* progress, bool closeProgress) noexcept;

struct Occurrences {
    std::vector<std::uint64_t> offsets;
    bool canceled{};
};

// Find All and Replace All: occurrences forward from `start`, each search starting `advance`
// bytes after the previous occurrence, until none is left before `end`, `limit` are found or the
// job is cancelled. With fitLength, the first occurrence at which fitLength bytes would pass the
// data end ends the walk (it could not be written). Ends with progress.RequestClose(). Running
// out of memory ends the walk as cancelled, keeping what was found.
Occurrences CollectOccurrences(const SearchSource& src, const SearchQuery& query, std::uint64_t start,
                               std::uint64_t end, std::uint64_t advance, std::uint64_t limit, std::uint64_t fitLength,
                               ProgressState& progress) noexcept;

// offset + step, or `limit` when that would pass it (or wrap).
[[nodiscard]] constexpr std::uint64_t StepOn(std::uint64_t offset, std::uint64_t step, std::uint64_t limit) noexcept
{
    if (offset >= limit)
        return offset;
    return step > limit - offset ? limit : offset + step;
}

} // namespace HEXVIEW::INTERNAL
