#include "hexview/core/HexRegionIndex.h"

#include <algorithm>
#include <limits>

namespace HEXVIEW::INTERNAL {

HexInterval ToInterval(const HEXREGION& r)
{
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    return {r.offset, r.size > kMax - r.offset ? kMax : r.offset + r.size};
}

void HexRegionIndex::Assign(const VecRegion& regions)
{
    std::vector<HexInterval> iv;
    iv.reserve(regions.size());
    for (const auto& r : regions)
        iv.push_back(ToInterval(r));
    Assign(std::move(iv));
}

void HexRegionIndex::Assign(std::vector<HexInterval> intervals)
{
    std::erase_if(intervals, [](const HexInterval& i) { return i.begin >= i.end; });
    std::sort(intervals.begin(), intervals.end(),
              [](const HexInterval& a, const HexInterval& b) { return a.begin < b.begin; });
    m_iv.clear();
    for (const auto& i : intervals) {
        if (!m_iv.empty() && i.begin <= m_iv.back().end)
            m_iv.back().end = std::max(m_iv.back().end, i.end);
        else
            m_iv.push_back(i);
    }
}

bool HexRegionIndex::Contains(std::uint64_t offset) const
{
    return Overlaps({offset, offset + 1 == 0 ? offset : offset + 1});
}

bool HexRegionIndex::Overlaps(const HexInterval& iv) const
{
    if (iv.begin >= iv.end)
        return false;
    // First stretch that ends after the range begins.
    const auto it = std::upper_bound(m_iv.begin(), m_iv.end(), iv.begin,
                                     [](std::uint64_t v, const HexInterval& i) { return v < i.end; });
    return it != m_iv.end() && it->begin < iv.end;
}

std::vector<HexInterval> HexRegionIndex::In(std::uint64_t begin, std::uint64_t end) const
{
    std::vector<HexInterval> out;
    auto it = std::upper_bound(m_iv.begin(), m_iv.end(), begin,
                               [](std::uint64_t v, const HexInterval& i) { return v < i.end; });
    for (; it != m_iv.end() && it->begin < end; ++it)
        out.push_back({std::max(it->begin, begin), std::min(it->end, end)});
    return out;
}

} // namespace HEXVIEW::INTERNAL
