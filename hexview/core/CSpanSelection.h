#pragma once

#include "hexview/core/HexChangeMarks.h"
#include "hexview/core/HexRegionIndex.h"
#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The selection and the change marks the painter draws, and the two marks of the
// mark-start/mark-end commands.
class CSpanSelection {
public:
    void Reset();
    // To the selection (which empties the change marks) or to the change marks only.
    void SetRegions(const VecRegion& regions, bool changeMarks);
    // The change marks become the view's change-mark list itself, without copying it.
    void ShowChangeMarkList(const HexChangeMarks* list);
    // The list is about to be emptied: the marks it showed stay as plain regions.
    void DetachChangeMarkList();

    [[nodiscard]] VecRegion GetRegions() const { return m_sel; }
    [[nodiscard]] const VecRegion& Regions() const { return m_sel; }
    [[nodiscard]] bool HasRegions() const { return !m_sel.empty(); }
    [[nodiscard]] bool HasChangeMarks() const;
    [[nodiscard]] std::uint64_t GetFirstOffset() const;
    [[nodiscard]] std::uint64_t GetLastOffset() const;
    [[nodiscard]] std::uint32_t GetFirstRegionSize() const;
    [[nodiscard]] std::uint64_t GetByteCount() const;
    [[nodiscard]] std::uint64_t OffsetOfNthByte(std::uint64_t index) const;
    [[nodiscard]] bool Contains(std::uint64_t offset) const { return m_selIndex.Contains(offset); }
    [[nodiscard]] bool ChangeMarksContain(std::uint64_t offset) const;
    [[nodiscard]] bool Overlaps(const HEXREGION& region) const;
    void SetMark(std::uint64_t offset, bool start);

    [[nodiscard]] const HexRegionIndex& SelectionIndex() const { return m_selIndex; }
    // The change-marked stretches inside [begin, end).
    [[nodiscard]] std::vector<HexInterval> ChangeMarksIn(std::uint64_t begin, std::uint64_t end) const;

private:
    void AssignSelection(const VecRegion& regions);

    VecRegion m_sel;                   // in the order given
    HexRegionIndex m_selIndex;
    std::vector<std::uint64_t> m_ends; // running byte totals of m_sel, for OffsetOfNthByte
    HexRegionIndex m_changeIndex;
    const HexChangeMarks* m_changeList{};
    std::uint64_t m_markStart{kNoOffset};
    std::uint64_t m_markEnd{kNoOffset};
};

// What a painted byte shows of its change mark.
enum class HexCellMark : std::uint8_t { None, High, Low, Both };

// The change-mark state of the bytes [begin, begin + count): a byte the store's change marks
// cover shows both digits when two or more list entries cover it, else the digit of the one
// entry's flag, else (flag 0, or no entry) the low digit.
[[nodiscard]] std::vector<HexCellMark> ChangeMarkCells(const CSpanSelection& store, const HexChangeMarks& list,
                                                       std::uint64_t begin, std::uint64_t count);

} // namespace HEXVIEW::INTERNAL
