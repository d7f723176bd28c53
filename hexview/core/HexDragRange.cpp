#include "hexview/core/HexDragRange.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {

HexDragRange DraggedRange(std::uint64_t anchor, std::uint64_t pointer, std::uint32_t cap, bool block,
                          std::uint64_t dataSize)
{
    HexDragRange range;
    const std::uint64_t lo = std::min(anchor, pointer);
    const std::uint64_t hi = std::max(anchor, pointer);
    // One region per line would cost memory and time without bound on large data.
    if (!block || cap == 0 || hi / cap - lo / cap >= kMaxBlockLines) {
        range.start = lo;
        if (lo < dataSize)
            range.regions.push_back({lo, std::min(hi, dataSize - 1) - lo + 1, 0});
        return range;
    }
    const std::uint64_t pc = pointer % cap;
    const std::uint64_t ac = anchor % cap;
    const std::uint64_t width = (pc > ac ? pc - ac : ac - pc) + 1;
    // The earlier line's byte in the smaller of the two columns.
    if (pointer < anchor)
        range.start = pc > ac ? pointer - (pc - ac) : pointer;
    else
        range.start = ac <= pc ? anchor : anchor - (ac - pc);
    const std::uint64_t lines = (hi - range.start) / cap + 1;
    for (std::uint64_t i = 0; i < lines; ++i) {
        const std::uint64_t offset = range.start + i * cap;
        if (offset >= dataSize)
            break;
        range.regions.push_back({offset, std::min(width, dataSize - offset), 0});
    }
    return range;
}

} // namespace HEXVIEW::INTERNAL
