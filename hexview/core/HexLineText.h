#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The shape of one line of hex digits: cap bytes in groups of g, a wider gap in the middle
// when bytes are not grouped.
struct HexLineShape {
    std::uint32_t cap{16};
    std::uint8_t group{1};

    // Blanks after the byte in column c on a full line (the ruler uses the same rule).
    [[nodiscard]] int BlanksAfter(std::uint32_t c) const;
    // Blanks before the byte in column k when it continues a run.
    [[nodiscard]] int BlanksBefore(std::uint32_t k) const;
};

// Two upper-case hex digits per byte, no separators.
[[nodiscard]] std::string FormatHex(SpanCByte bytes);

// The header ruler: column numbers in the line's shape; at capacity 32 sixteen word columns.
[[nodiscard]] std::string BuildRulerText(const HexLineShape& shape, bool offsetHex);

// One line's text from the digits of its bytes (two per byte, at most cap bytes).
[[nodiscard]] std::string LineText(const HexLineShape& shape, std::string_view lineDigits);

// A stretch of adjacent bytes of one line drawn together.
struct HexRun {
    std::uint64_t line{};        // index among the painted lines
    std::uint32_t column{};      // column of its first byte
    std::uint64_t firstIndex{};  // index of its first byte among the painted bytes
    std::string text;            // digits and separating blanks
    std::uint32_t key{};         // what made its bytes qualify
};

// Which painted byte qualifies for a run, and with what: 0 = does not qualify.
using RunKeyFn = std::function<std::uint32_t(std::uint64_t index)>;

// Walks the painted bytes (lines of cap bytes, digits from hexText) and gathers runs of
// qualifying bytes. A run ends at a byte that does not qualify, at the end of a line, and
// where the key changes; in that last case with takeGap the run keeps the blanks the next
// byte would put before itself, so a run's background covers the gap.
[[nodiscard]] std::vector<HexRun> BuildRuns(const HexLineShape& shape, std::string_view hexText,
                                            const RunKeyFn& keyOf, bool takeGap);

} // namespace HEXVIEW::INTERNAL
