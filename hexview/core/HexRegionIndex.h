#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace HEXVIEW::INTERNAL {

// A byte range [begin, end); end saturates at the largest offset, so it never wraps.
struct HexInterval {
    std::uint64_t begin{};
    std::uint64_t end{};
    bool operator==(const HexInterval&) const = default;
};

[[nodiscard]] HexInterval ToInterval(const HEXREGION& r);

// The bytes covered by a list of regions, sorted and merged, so that lookups cost a binary
// search however many regions there are and a painted window costs only what lies in it.
class HexRegionIndex {
public:
    void Assign(const VecRegion& regions);
    void Assign(std::vector<HexInterval> intervals);
    void Clear() { m_iv.clear(); }

    [[nodiscard]] bool Empty() const { return m_iv.empty(); }
    [[nodiscard]] bool Contains(std::uint64_t offset) const;
    [[nodiscard]] bool Overlaps(const HexInterval& iv) const;
    // The covered stretches inside [begin, end), clipped to it, in order.
    [[nodiscard]] std::vector<HexInterval> In(std::uint64_t begin, std::uint64_t end) const;

private:
    std::vector<HexInterval> m_iv; // sorted, disjoint, not adjacent
};

} // namespace HEXVIEW::INTERNAL
