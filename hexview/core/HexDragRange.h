#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>

namespace HEXVIEW::INTERNAL {

inline constexpr std::uint64_t kMaxBlockLines = 1U << 20;

// The bytes between a fixed anchor and the byte under the mouse.
struct HexDragRange {
    std::uint64_t start{}; // first byte; the caret sits on it while dragging
    VecRegion regions;
};

// One region from the smaller to the larger offset, both included; or, for a block drag, the
// rectangle of columns between the two on every line from the earlier to the later one, one
// region per line. Regions are cut at the data end (the last line of a block may be short).
// A block of more than kMaxBlockLines lines falls back to the plain range from one end to the other.
[[nodiscard]] HexDragRange DraggedRange(std::uint64_t anchor, std::uint64_t pointer, std::uint32_t cap, bool block,
                                        std::uint64_t dataSize);

} // namespace HEXVIEW::INTERNAL
