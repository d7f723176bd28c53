#include "hexview/core/CSpanSelection.h"

#include <algorithm>
#include <limits>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

} // namespace

void CSpanSelection::Reset()
{
    m_sel.clear();
    m_selIndex.Clear();
    m_ends.clear();
    m_changeIndex.Clear();
    m_changeList = nullptr;
    m_markStart = kNoOffset;
    m_markEnd = kNoOffset;
}

void CSpanSelection::SetRegions(const VecRegion& regions, bool changeMarks)
{
    m_changeList = nullptr;
    if (changeMarks) {
        m_changeIndex.Assign(regions);
        return;
    }
    m_changeIndex.Clear();
    AssignSelection(regions);
}

void CSpanSelection::AssignSelection(const VecRegion& regions)
{
    m_sel = regions;
    m_selIndex.Assign(m_sel);
    m_ends.clear();
    m_ends.reserve(m_sel.size());
    std::uint64_t total = 0;
    for (const auto& r : m_sel) {
        total = r.size > kU64Max - total ? kU64Max : total + r.size;
        m_ends.push_back(total);
    }
}

void CSpanSelection::ShowChangeMarkList(const HexChangeMarks* list)
{
    m_changeIndex.Clear();
    m_changeList = list;
}

void CSpanSelection::DetachChangeMarkList()
{
    if (m_changeList == nullptr)
        return;
    m_changeIndex.Assign(m_changeList->Covered());
    m_changeList = nullptr;
}

bool CSpanSelection::HasChangeMarks() const
{
    return m_changeList != nullptr ? !m_changeList->Empty() : !m_changeIndex.Empty();
}

std::uint64_t CSpanSelection::GetFirstOffset() const
{
    return m_sel.empty() ? kNoOffset : m_sel.front().offset;
}

std::uint64_t CSpanSelection::GetLastOffset() const
{
    if (m_sel.empty())
        return kNoOffset;
    const auto& last = m_sel.back();
    return ToInterval(last).end - (last.size > 0 ? 1 : 0);
}

std::uint32_t CSpanSelection::GetFirstRegionSize() const
{
    return m_sel.empty() ? 0 : static_cast<std::uint32_t>(m_sel.front().size);
}

std::uint64_t CSpanSelection::GetByteCount() const
{
    if (m_sel.empty())
        return 0;
    std::uint64_t n{};
    return __builtin_mul_overflow(static_cast<std::uint64_t>(m_sel.size()), m_sel.front().size, &n) ? kU64Max : n;
}

std::uint64_t CSpanSelection::OffsetOfNthByte(std::uint64_t index) const
{
    if (index >= GetByteCount())
        return kNoOffset;
    const auto it = std::upper_bound(m_ends.begin(), m_ends.end(), index);
    if (it == m_ends.end())
        return kNoOffset;
    const auto& r = m_sel[static_cast<std::size_t>(it - m_ends.begin())];
    const std::uint64_t before = *it - r.size;
    return r.offset + (index - before);
}

bool CSpanSelection::ChangeMarksContain(std::uint64_t offset) const
{
    return m_changeList != nullptr ? m_changeList->At(offset).count > 0 : m_changeIndex.Contains(offset);
}

bool CSpanSelection::Overlaps(const HEXREGION& region) const
{
    return m_selIndex.Overlaps(ToInterval(region));
}

void CSpanSelection::SetMark(std::uint64_t offset, bool start)
{
    (start ? m_markStart : m_markEnd) = offset;
    if (m_markStart == kNoOffset || m_markEnd == kNoOffset || m_markStart > m_markEnd)
        return;
    AssignSelection({{m_markStart, m_markEnd - m_markStart + 1, 0}}); // change marks stay
}

std::vector<HexInterval> CSpanSelection::ChangeMarksIn(std::uint64_t begin, std::uint64_t end) const
{
    if (m_changeList == nullptr)
        return m_changeIndex.In(begin, end);
    std::vector<HexInterval> out;
    for (const auto& s : m_changeList->In(begin, end))
        out.push_back(s.iv);
    return out;
}

std::vector<HexCellMark> ChangeMarkCells(const CSpanSelection& store, const HexChangeMarks& list,
                                         std::uint64_t begin, std::uint64_t count)
{
    std::vector<HexCellMark> cells(count, HexCellMark::None);
    const std::uint64_t end = count > kU64Max - begin ? kU64Max : begin + count;
    for (const auto& iv : store.ChangeMarksIn(begin, end)) {
        for (auto o = iv.begin; o < iv.end; ++o)
            cells[o - begin] = HexCellMark::Low;
    }
    for (const auto& s : list.In(begin, end)) {
        const auto mark = s.cover.count >= 2 ? HexCellMark::Both
                                             : (s.cover.flag == 1 ? HexCellMark::High : HexCellMark::Low);
        for (auto o = s.iv.begin; o < s.iv.end; ++o) {
            if (cells[o - begin] != HexCellMark::None)
                cells[o - begin] = mark;
        }
    }
    return cells;
}

} // namespace HEXVIEW::INTERNAL
