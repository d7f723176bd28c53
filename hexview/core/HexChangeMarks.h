#pragma once

#include "hexview/core/HexRegionIndex.h"
#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The view's change-mark list: every region written by a write-once modification since the
// list was last cleared. What painting needs of it is, per byte, how many entries cover the
// byte (one or two and more) and the flag of the last of them; so the list is kept as sorted
// stretches of equal state in flat arrays. A lookup is a binary search; adding regions costs one
// pass over the stretches they reach and a move of the ones behind, so a Replace All of a
// million occurrences is one pass, not a million insertions.
class HexChangeMarks {
public:
    struct Cover {
        std::uint8_t count{}; // 0, 1, or 2 for "two or more"
        std::uint8_t flag{};  // of the last covering entry
        bool operator==(const Cover&) const = default;
    };
    struct Stretch {
        HexInterval iv;
        Cover cover;
        bool operator==(const Stretch&) const = default;
    };

    void Add(const HEXREGION& region) { AddAll(std::span(&region, 1)); }
    // As Add for each region in turn, in one pass over the list (and over the regions, when they
    // are sorted by offset).
    void AddAll(std::span<const HEXREGION> regions);
    void Clear();
    [[nodiscard]] bool Empty() const { return m_ivs.empty(); }
    [[nodiscard]] Cover At(std::uint64_t offset) const;
    // The stretches inside [begin, end), clipped to it, in order.
    [[nodiscard]] std::vector<Stretch> In(std::uint64_t begin, std::uint64_t end) const;
    // Every covered byte range.
    [[nodiscard]] std::vector<HexInterval> Covered() const;

private:
    // Sorted and disjoint; adjacent stretches differ in cover. The covers are kept apart from
    // the intervals so that a stretch costs 18 bytes, not a padded 24.
    std::vector<HexInterval> m_ivs;
    std::vector<Cover> m_covers;
};

} // namespace HEXVIEW::INTERNAL
