#include "hexview/core/HexBookmarks.h"

#include "hexview/core/HexNumbers.h"

#include <algorithm>
#include <unordered_map>

namespace HEXVIEW {

std::uint64_t HEXBOOKMARK::Size() const
{
    std::uint64_t sum = 0;
    for (const HEXREGION& r : regions) {
        if (__builtin_add_overflow(sum, r.size, &sum))
            return ~std::uint64_t{0};
    }
    return sum;
}

bool HEXBOOKMARK::Covers(std::uint64_t offset) const
{
    // offset - r.offset cannot wrap where r.offset + r.size could.
    return std::any_of(regions.begin(), regions.end(),
                       [offset](const HEXREGION& r) { return offset >= r.offset && offset - r.offset < r.size; });
}

} // namespace HEXVIEW

namespace HEXVIEW::INTERNAL {

CHexBookmarks::CHexBookmarks(IHexBookmarkHost& host)
    : m_host(host)
{
}

std::uint64_t CHexBookmarks::Add(const HEXBOOKMARK& bookmark, bool repaint)
{
    if (!WithData())
        return 0;
    std::uint64_t id = 0;
    if (m_source != nullptr) {
        id = m_source->Add(bookmark, repaint);
    } else {
        HEXBOOKMARK& added = m_bookmarks.emplace_back(bookmark);
        added.id = id = ++m_highestId;
    }
    Changed(repaint);
    return id;
}

HEXBOOKMARK* CHexBookmarks::FindById(std::uint64_t id)
{
    if (m_source != nullptr)
        return m_source->FindById(id);
    const auto it = std::find_if(m_bookmarks.begin(), m_bookmarks.end(), [id](const HEXBOOKMARK& b) { return b.id == id; });
    return it != m_bookmarks.end() ? &*it : nullptr;
}

HEXBOOKMARK* CHexBookmarks::FindByIndex(std::uint64_t index)
{
    if (m_source != nullptr)
        return m_source->FindByIndex(index);
    return index < m_bookmarks.size() ? &m_bookmarks[static_cast<std::size_t>(index)] : nullptr;
}

std::uint64_t CHexBookmarks::Count()
{
    return m_source != nullptr ? m_source->Count() : m_bookmarks.size();
}

HEXBOOKMARK* CHexBookmarks::FindAtOffset(std::uint64_t offset)
{
    if (m_source != nullptr)
        return m_source->FindAtOffset(offset);
    const auto it = std::find_if(m_bookmarks.rbegin(), m_bookmarks.rend(),
                                 [offset](const HEXBOOKMARK& b) { return b.Covers(offset); });
    return it != m_bookmarks.rend() ? &*it : nullptr;
}

void CHexBookmarks::RemoveAll()
{
    if (m_source != nullptr) {
        m_source->RemoveAll();
    } else {
        m_bookmarks.clear();
        m_highestId = 0;
    }
    Changed(m_host.IsCreated());
}

void CHexBookmarks::Remove(std::uint64_t id)
{
    if (!WithData())
        return;
    if (m_source != nullptr) {
        m_source->Remove(id);
    } else {
        const auto it = std::find_if(m_bookmarks.begin(), m_bookmarks.end(),
                                     [id](const HEXBOOKMARK& b) { return b.id == id; });
        if (it != m_bookmarks.end())
            Erase(it);
    }
    Changed(true);
}

void CHexBookmarks::RemoveMany(std::span<const std::uint64_t> ids)
{
    if (!WithData() || ids.empty())
        return;
    if (m_source != nullptr) {
        for (const std::uint64_t id : ids)
            m_source->Remove(id);
        Changed(true);
        return;
    }
    // Removing an id n times takes the first n bookmarks with it, whatever the order of the ids.
    std::unordered_map<std::uint64_t, std::size_t> left;
    left.reserve(ids.size());
    for (const std::uint64_t id : ids)
        ++left[id];
    bool highestGone = false;
    auto kept = m_bookmarks.begin();
    for (auto it = m_bookmarks.begin(); it != m_bookmarks.end(); ++it) {
        if (const auto found = left.find(it->id); found != left.end() && found->second != 0) {
            --found->second;
            highestGone = highestGone || it->id == m_highestId;
            continue;
        }
        if (kept != it)
            *kept = std::move(*it);
        ++kept;
    }
    m_bookmarks.erase(kept, m_bookmarks.end());
    if (highestGone)
        FindHighestId();
    Changed(true);
}

void CHexBookmarks::Erase(std::vector<HEXBOOKMARK>::iterator it)
{
    const std::uint64_t id = it->id;
    m_bookmarks.erase(it);
    // Only the highest id going lowers the highest; the removal already cost a pass.
    if (id == m_highestId)
        FindHighestId();
}

void CHexBookmarks::FindHighestId()
{
    m_highestId = 0;
    for (const HEXBOOKMARK& b : m_bookmarks)
        m_highestId = std::max(m_highestId, b.id);
}

void CHexBookmarks::SetBookmarkSource(IHexBookmarks* source)
{
    // A chain of stores that leads back here would hand every operation round for ever.
    for (IHexBookmarks* s = source; s != nullptr;) {
        if (s == this)
            return;
        const auto* store = dynamic_cast<CHexBookmarks*>(s);
        s = store != nullptr ? store->m_source : nullptr;
    }
    m_source = source;
    Changed(m_host.IsCreated());
}

bool CHexBookmarks::HasBookmarks()
{
    return Count() > 0;
}

void CHexBookmarks::RemoveAtOffset(std::uint64_t offset)
{
    if (!WithData())
        return;
    if (m_source != nullptr) {
        if (const HEXBOOKMARK* b = m_source->FindAtOffset(offset))
            m_source->Remove(b->id);
    } else {
        const auto it = std::find_if(m_bookmarks.rbegin(), m_bookmarks.rend(),
                                     [offset](const HEXBOOKMARK& b) { return b.Covers(offset); });
        if (it != m_bookmarks.rend())
            Erase(std::next(it).base());
    }
    Changed(true);
}

void CHexBookmarks::NextBookmark()
{
    if (!WithData())
        return;
    if (const auto index = NextBookmarkIndex(m_current, Count()))
        GoToBookmark(*index);
}

void CHexBookmarks::PrevBookmark()
{
    if (!WithData())
        return;
    if (const auto index = PrevBookmarkIndex(m_current, Count()))
        GoToBookmark(*index);
}

void CHexBookmarks::GoToBookmark(std::uint64_t index)
{
    if (!WithData())
        return;
    const HEXBOOKMARK* b = Target().FindByIndex(index);
    if (b == nullptr)
        return;
    m_current = static_cast<std::int64_t>(index);
    m_host.GoToBookmarkOffset(b->Offset());
}

BookmarkSave CHexBookmarks::SaveBookmark(std::uint64_t id, std::u16string_view offsetText,
                                         std::u16string_view sizeText, const HEXCOLOR& colours,
                                         std::u16string description)
{
    const auto offset = ParseNumber<std::uint64_t>(offsetText);
    if (!offset)
        return BookmarkSave::BadOffset;
    const auto size = ParseNumber<std::uint64_t>(sizeText);
    if (!size)
        return BookmarkSave::BadSize;
    if (*size == 0)
        return BookmarkSave::ZeroSize;
    HEXBOOKMARK* b = Target().FindById(id);
    if (b == nullptr)
        return BookmarkSave::NoBookmark;
    b->clrBk = colours.clrBk;
    b->clrText = colours.clrText;
    if (*offset != b->Offset() || *size != b->Size())
        b->regions = {{*offset, *size, 0}};
    b->description = std::move(description);
    Changed(true);
    return BookmarkSave::Saved;
}

void CHexBookmarks::SortBookmarks(int column, bool ascending)
{
    if (m_source != nullptr)
        return;
    SortBookmarkList(m_bookmarks, column, ascending);
    Changed(true);
}

std::optional<std::uint64_t> NextBookmarkIndex(std::int64_t current, std::uint64_t count)
{
    if (count == 0)
        return std::nullopt;
    if (current < 0)
        return 0;
    // Removals may have left the current index past the end.
    const auto index = std::min(static_cast<std::uint64_t>(current), count - 1);
    return index + 1 >= count ? 0 : index + 1;
}

std::optional<std::uint64_t> PrevBookmarkIndex(std::int64_t current, std::uint64_t count)
{
    if (count == 0)
        return std::nullopt;
    if (current <= 0 || static_cast<std::uint64_t>(current) > count)
        return count - 1;
    return static_cast<std::uint64_t>(current) - 1;
}

void SortBookmarkList(std::vector<HEXBOOKMARK>& bookmarks, int column, bool ascending)
{
    const auto sortBy = [&](auto key) {
        std::stable_sort(bookmarks.begin(), bookmarks.end(), [&](const HEXBOOKMARK& a, const HEXBOOKMARK& b) {
            return ascending ? key(a) < key(b) : key(b) < key(a);
        });
    };
    switch (column) {
    case 1: sortBy([](const HEXBOOKMARK& b) { return b.Offset(); }); break;
    case 2: sortBy([](const HEXBOOKMARK& b) { return b.Size(); }); break;
    case 3: sortBy([](const HEXBOOKMARK& b) -> const std::u16string& { return b.description; }); break;
    default: break; // the row number and the colours compare equal
    }
}

BookmarkPaintMap MapBookmarkedBytes(IHexBookmarks& store, std::uint64_t first, std::uint64_t count)
{
    BookmarkPaintMap map;
    map.keys.assign(static_cast<std::size_t>(count), 0);
    const std::uint64_t n = store.Count();
    // Later bookmarks overwrite earlier ones, so each byte ends up with the last that covers it.
    for (std::uint64_t i = 0; i < n; ++i) {
        const HEXBOOKMARK* b = store.FindByIndex(i);
        if (b == nullptr)
            break;
        bool found = false;
        for (const HEXREGION& r : b->regions) {
            // The overlap of the region with [first, first + count), without wrapping.
            const std::uint64_t lo = std::max(r.offset, first);
            const std::uint64_t regionEnd = r.size > ~r.offset ? ~std::uint64_t{0} : r.offset + r.size;
            const std::uint64_t paintEnd = count > ~first ? ~std::uint64_t{0} : first + count;
            const std::uint64_t hi = std::min(regionEnd, paintEnd);
            if (lo >= hi)
                continue;
            if (!found) {
                map.colours.push_back({b->clrBk, b->clrText});
                found = true;
            }
            std::fill(map.keys.begin() + static_cast<std::ptrdiff_t>(lo - first),
                      map.keys.begin() + static_cast<std::ptrdiff_t>(hi - first),
                      static_cast<std::uint32_t>(map.colours.size()));
        }
    }
    return map;
}

} // namespace HEXVIEW::INTERNAL
