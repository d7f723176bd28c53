#include "hexview/core/HexChangeMarks.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace HEXVIEW::INTERNAL {
namespace {

using Cover = HexChangeMarks::Cover;

// Stretches as flat arrays: sorted, disjoint.
struct Stretches {
    std::vector<HexInterval> ivs;
    std::vector<Cover> covers;

    void Reserve(std::size_t n)
    {
        ivs.reserve(n);
        covers.reserve(n);
    }
    // Appends, joining the stretch to the last one when it follows it with the same cover.
    void Append(const HexInterval& iv, Cover cover)
    {
        if (!ivs.empty() && ivs.back().end == iv.begin && covers.back() == cover) {
            ivs.back().end = iv.end;
            return;
        }
        ivs.push_back(iv);
        covers.push_back(cover);
    }
};

struct StretchSpan {
    const HexInterval* ivs;
    const Cover* covers;
    std::size_t size;
};

// The state of a byte under `base` once the entries behind `added` are added on top of it:
// the counts add up (to two at most) and the flag is that of the added entries.
Cover Combine(const Cover* base, const Cover* added)
{
    if (added == nullptr)
        return *base;
    const int count = (base != nullptr ? base->count : 0) + added->count;
    return {static_cast<std::uint8_t>(std::min(count, 2)), added->flag};
}

// One pass over two lists of stretches, handing out the stretches of their combination in order
// (adjacent equal ones are not joined here).
template <class Emit>
void Merge(const StretchSpan& base, const StretchSpan& added, Emit&& emit)
{
    constexpr auto kNone = std::numeric_limits<std::uint64_t>::max();
    std::size_t i = 0;
    std::size_t j = 0;
    std::uint64_t pos = 0;
    while (i < base.size || j < added.size) {
        const HexInterval* a = i < base.size ? &base.ivs[i] : nullptr;
        const HexInterval* b = j < added.size ? &added.ivs[j] : nullptr;
        pos = std::max(pos, std::min(a != nullptr ? a->begin : kNone, b != nullptr ? b->begin : kNone));
        const bool inA = a != nullptr && a->begin <= pos;
        const bool inB = b != nullptr && b->begin <= pos;
        const std::uint64_t endA = a == nullptr ? kNone : inA ? a->end : a->begin;
        const std::uint64_t endB = b == nullptr ? kNone : inB ? b->end : b->begin;
        const std::uint64_t end = std::min(endA, endB);
        emit(HexInterval{pos, end}, Combine(inA ? &base.covers[i] : nullptr, inB ? &added.covers[j] : nullptr));
        pos = end;
        if (a != nullptr && a->end <= pos)
            ++i;
        if (b != nullptr && b->end <= pos)
            ++j;
    }
}

StretchSpan SpanOf(const std::vector<HexInterval>& ivs, const std::vector<Cover>& covers, std::size_t from,
                   std::size_t to)
{
    return {ivs.data() + from, covers.data() + from, to - from};
}

// The stretches a sorted run of regions makes on its own. Each region begins at or after every
// region before it, so it reaches only the stretches at the tail.
Stretches RunStretches(std::span<const HEXREGION> run)
{
    Stretches out;
    out.Reserve(run.size()); // the usual size: regions that do not overlap or touch
    Stretches tail;
    for (const HEXREGION& region : run) {
        const HexInterval iv = ToInterval(region);
        if (iv.begin >= iv.end)
            continue;
        std::size_t from = out.ivs.size();
        while (from > 0 && out.ivs[from - 1].end > iv.begin)
            --from;
        const Cover one{1, region.flag};
        if (from == out.ivs.size()) {
            out.Append(iv, one);
            continue;
        }
        tail.ivs.assign(out.ivs.begin() + static_cast<std::ptrdiff_t>(from), out.ivs.end());
        tail.covers.assign(out.covers.begin() + static_cast<std::ptrdiff_t>(from), out.covers.end());
        out.ivs.resize(from);
        out.covers.resize(from);
        Merge(SpanOf(tail.ivs, tail.covers, 0, tail.ivs.size()), {&iv, &one, 1},
              [&](const HexInterval& piece, Cover cover) { out.Append(piece, cover); });
    }
    return out;
}

// The stretches regions in any order make on their own, by a sweep over their ends: where they
// overlap, the flag is that of the one latest in the list.
Stretches SweepStretches(std::span<const HEXREGION> regions)
{
    struct End {
        std::uint64_t at;
        std::size_t index;
        bool begins;
    };
    std::vector<End> ends;
    ends.reserve(2 * regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const HexInterval iv = ToInterval(regions[i]);
        if (iv.begin < iv.end) {
            ends.push_back({iv.begin, i, true});
            ends.push_back({iv.end, i, false});
        }
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.at < b.at; });
    std::priority_queue<std::size_t> open; // the latest region open on top; closed ones leave lazily
    std::vector<bool> closed(regions.size());
    std::size_t count = 0;
    Stretches out;
    for (std::size_t k = 0; k < ends.size();) {
        const std::uint64_t at = ends[k].at;
        for (; k < ends.size() && ends[k].at == at; ++k) {
            if (ends[k].begins) {
                open.push(ends[k].index);
                ++count;
            } else {
                closed[ends[k].index] = true;
                --count;
            }
        }
        while (!open.empty() && closed[open.top()])
            open.pop();
        if (count > 0)
            out.Append({at, ends[k].at}, {static_cast<std::uint8_t>(std::min<std::size_t>(count, 2)),
                                          regions[open.top()].flag});
    }
    return out;
}

// Replaces v[from, to) with `with`.
template <class T>
void Splice(std::vector<T>& v, std::size_t from, std::size_t to, const std::vector<T>& with)
{
    const std::size_t common = std::min(to - from, with.size());
    std::copy_n(with.begin(), common, v.begin() + static_cast<std::ptrdiff_t>(from));
    if (with.size() > common)
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(to), with.begin() + static_cast<std::ptrdiff_t>(common),
                 with.end());
    else
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(from + common), v.begin() + static_cast<std::ptrdiff_t>(to));
}

void Reserve(std::vector<HexInterval>& ivs, std::vector<Cover>& covers, std::size_t size, std::size_t runSize)
{
    // A run of many regions grows the list to exactly what it holds; single regions (typing)
    // let it grow as vectors do.
    if (size > ivs.capacity() && runSize > 1) {
        ivs.reserve(size);
        covers.reserve(size);
    }
}

// Puts the stretches that `runSize` regions make on top of the list's.
void Overlay(std::vector<HexInterval>& ivs, std::vector<Cover>& covers, Stretches&& added, std::size_t runSize)
{
    if (added.ivs.empty())
        return;
    if (ivs.empty()) {
        added.ivs.shrink_to_fit(); // nothing to do unless regions joined
        added.covers.shrink_to_fit();
        ivs = std::move(added.ivs);
        covers = std::move(added.covers);
        return;
    }
    // The stretches the run reaches or touches: joining happens only among them.
    const std::uint64_t begin = added.ivs.front().begin;
    const std::uint64_t end = added.ivs.back().end;
    const auto from = static_cast<std::size_t>(
        std::partition_point(ivs.begin(), ivs.end(), [&](const HexInterval& s) { return s.end < begin; }) -
        ivs.begin());
    const auto to = static_cast<std::size_t>(
        std::partition_point(ivs.begin() + static_cast<std::ptrdiff_t>(from), ivs.end(),
                             [&](const HexInterval& s) { return s.begin <= end; }) -
        ivs.begin());
    if (from == to) {
        // Nothing of the list reaches the run: its stretches go in as they are.
        Reserve(ivs, covers, ivs.size() + added.ivs.size(), runSize);
        ivs.insert(ivs.begin() + static_cast<std::ptrdiff_t>(from), added.ivs.begin(), added.ivs.end());
        covers.insert(covers.begin() + static_cast<std::ptrdiff_t>(from), added.covers.begin(), added.covers.end());
        return;
    }
    const StretchSpan base = SpanOf(ivs, covers, from, to);
    const StretchSpan top = SpanOf(added.ivs, added.covers, 0, added.ivs.size());

    // Counted first, so the arrays get exactly what they hold: a million stretches are kept
    // long after the Replace All that made them.
    std::size_t count = 0;
    HexInterval last{};
    Cover lastCover{};
    Merge(base, top, [&](const HexInterval& iv, Cover cover) {
        if (count == 0 || last.end != iv.begin || lastCover != cover)
            ++count;
        last = iv;
        lastCover = cover;
    });
    Stretches merged;
    merged.Reserve(count);
    Merge(base, top, [&](const HexInterval& iv, Cover cover) { merged.Append(iv, cover); });

    if (from == 0 && to == ivs.size()) {
        ivs = std::move(merged.ivs);
        covers = std::move(merged.covers);
        return;
    }
    Reserve(ivs, covers, ivs.size() - (to - from) + merged.ivs.size(), runSize);
    Splice(ivs, from, to, merged.ivs);
    Splice(covers, from, to, merged.covers);
}

} // namespace

void HexChangeMarks::AddAll(std::span<const HEXREGION> regions)
{
    // Regions sorted by offset (a Replace All's) make their stretches in one pass; any others
    // by a sort of their ends, never a pass over the list for each.
    const bool sorted = std::is_sorted(regions.begin(), regions.end(),
                                       [](const HEXREGION& a, const HEXREGION& b) { return a.offset < b.offset; });
    Overlay(m_ivs, m_covers, sorted ? RunStretches(regions) : SweepStretches(regions), regions.size());
}

void HexChangeMarks::Clear()
{
    // The memory goes too: a list of a million stretches is not kept for the next one.
    std::vector<HexInterval>().swap(m_ivs);
    std::vector<Cover>().swap(m_covers);
}

HexChangeMarks::Cover HexChangeMarks::At(std::uint64_t offset) const
{
    const auto it =
        std::partition_point(m_ivs.begin(), m_ivs.end(), [&](const HexInterval& s) { return s.end <= offset; });
    if (it == m_ivs.end() || it->begin > offset)
        return {};
    return m_covers[static_cast<std::size_t>(it - m_ivs.begin())];
}

std::vector<HexChangeMarks::Stretch> HexChangeMarks::In(std::uint64_t begin, std::uint64_t end) const
{
    std::vector<Stretch> out;
    auto it = std::partition_point(m_ivs.begin(), m_ivs.end(), [&](const HexInterval& s) { return s.end <= begin; });
    for (; it != m_ivs.end() && it->begin < end; ++it)
        out.push_back({{std::max(it->begin, begin), std::min(it->end, end)},
                       m_covers[static_cast<std::size_t>(it - m_ivs.begin())]});
    return out;
}

std::vector<HexInterval> HexChangeMarks::Covered() const
{
    std::vector<HexInterval> out;
    for (const HexInterval& iv : m_ivs) {
        if (!out.empty() && out.back().end == iv.begin)
            out.back().end = iv.end;
        else
            out.push_back(iv);
    }
    return out;
}

} // namespace HEXVIEW::INTERNAL
