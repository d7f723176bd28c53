#include "hexview/core/HexChangeMarks.h"

#include <algorithm>
#include <iterator>

namespace HEXVIEW::INTERNAL {

void HexChangeMarks::SplitAt(std::uint64_t offset)
{
    auto it = m_map.upper_bound(offset);
    if (it == m_map.begin())
        return;
    --it;
    if (it->first < offset && offset < it->second.end) {
        const Seg tail{it->second.end, it->second.cover};
        it->second.end = offset;
        m_map.emplace(offset, tail);
    }
}

void HexChangeMarks::MergeAround(Map::iterator it)
{
    if (it != m_map.begin()) {
        auto prev = std::prev(it);
        if (prev->second.end == it->first && prev->second.cover == it->second.cover) {
            prev->second.end = it->second.end;
            m_map.erase(it);
            it = prev;
        }
    }
    auto next = std::next(it);
    if (next != m_map.end() && it->second.end == next->first && it->second.cover == next->second.cover) {
        it->second.end = next->second.end;
        m_map.erase(next);
    }
}

void HexChangeMarks::Add(const HEXREGION& region)
{
    const HexInterval iv = ToInterval(region);
    if (iv.begin >= iv.end)
        return;
    SplitAt(iv.begin);
    SplitAt(iv.end);

    // Covered stretches count once more; the gaps between them become new stretches.
    std::vector<std::uint64_t> touched;
    std::uint64_t pos = iv.begin;
    auto it = m_map.lower_bound(iv.begin);
    while (pos < iv.end) {
        if (it == m_map.end() || it->first > pos) {
            const std::uint64_t gapEnd = (it == m_map.end()) ? iv.end : std::min(it->first, iv.end);
            m_map.emplace_hint(it, pos, Seg{gapEnd, {1, region.flag}});
            touched.push_back(pos);
            pos = gapEnd;
            continue;
        }
        Cover& c = it->second.cover;
        c.count = static_cast<std::uint8_t>(std::min(c.count + 1, 2));
        c.flag = region.flag;
        touched.push_back(it->first);
        pos = it->second.end;
        ++it;
    }
    for (const auto begin : touched) {
        if (auto found = m_map.find(begin); found != m_map.end())
            MergeAround(found);
    }
}

HexChangeMarks::Cover HexChangeMarks::At(std::uint64_t offset) const
{
    auto it = m_map.upper_bound(offset);
    if (it == m_map.begin())
        return {};
    --it;
    return offset < it->second.end ? it->second.cover : Cover{};
}

std::vector<HexChangeMarks::Stretch> HexChangeMarks::In(std::uint64_t begin, std::uint64_t end) const
{
    std::vector<Stretch> out;
    auto it = m_map.upper_bound(begin);
    if (it != m_map.begin() && std::prev(it)->second.end > begin)
        --it;
    for (; it != m_map.end() && it->first < end; ++it)
        out.push_back({{std::max(it->first, begin), std::min(it->second.end, end)}, it->second.cover});
    return out;
}

std::vector<HexInterval> HexChangeMarks::Covered() const
{
    std::vector<HexInterval> out;
    for (const auto& [begin, seg] : m_map) {
        if (!out.empty() && out.back().end == begin)
            out.back().end = seg.end;
        else
            out.push_back({begin, seg.end});
    }
    return out;
}

} // namespace HEXVIEW::INTERNAL
