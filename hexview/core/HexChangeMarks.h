#pragma once

#include "hexview/core/HexRegionIndex.h"
#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The view's change-mark list: every region written by a write-once modification since the
// list was last cleared. What painting needs of it is, per byte, how many entries cover the
// byte (one or two and more) and the flag of the last of them; so the list is kept as
// stretches of equal state, and adding or looking up costs what the stretch touches, not the
// number of writes.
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
    };

    void Add(const HEXREGION& region);
    void Clear() { m_map.clear(); }
    [[nodiscard]] bool Empty() const { return m_map.empty(); }
    [[nodiscard]] Cover At(std::uint64_t offset) const;
    // The stretches inside [begin, end), clipped to it, in order.
    [[nodiscard]] std::vector<Stretch> In(std::uint64_t begin, std::uint64_t end) const;
    // Every covered byte range.
    [[nodiscard]] std::vector<HexInterval> Covered() const;

private:
    struct Seg {
        std::uint64_t end;
        Cover cover;
    };
    using Map = std::map<std::uint64_t, Seg>; // begin -> stretch; disjoint

    // Makes a stretch begin exactly at the offset when one runs across it.
    void SplitAt(std::uint64_t offset);
    void MergeAround(Map::iterator it);

    Map m_map;
};

} // namespace HEXVIEW::INTERNAL
