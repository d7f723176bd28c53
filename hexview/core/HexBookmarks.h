#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace HEXVIEW {

// Marked regions of the view's data with a description and two colours.
struct HEXBOOKMARK {
    VecRegion regions;
    std::u16string description;
    std::uint64_t id{};       // given by IHexBookmarks::Add
    std::uint64_t userData{}; // the caller's; the store does not use it
    COLORREF clrBk{};
    COLORREF clrText{};

    // The first region's offset; 0 without regions.
    [[nodiscard]] std::uint64_t Offset() const { return regions.empty() ? 0 : regions.front().offset; }
    // The sum of the regions' sizes (saturating); 0 without regions.
    [[nodiscard]] std::uint64_t Size() const;
    // Some region holds the offset.
    [[nodiscard]] bool Covers(std::uint64_t offset) const;
};

// The bookmark store of a view. Pointers it hands out stay valid only until the store next changes
// (an add, remove or sort may move every bookmark): keep a bookmark's id, not its address. The id
// is the store's: change anything of a bookmark but its id.
class IHexBookmarks {
public:
    // Appends a copy with a new id (the highest id in the store + 1, or 1 in an empty store; the
    // given id is ignored) and returns that id; 0 without data. repaint: the view redraws.
    virtual std::uint64_t Add(const HEXBOOKMARK& bookmark, bool repaint) = 0;
    [[nodiscard]] virtual HEXBOOKMARK* FindById(std::uint64_t id) = 0;
    [[nodiscard]] virtual HEXBOOKMARK* FindByIndex(std::uint64_t index) = 0;
    [[nodiscard]] virtual std::uint64_t Count() = 0;
    // The last bookmark (in store order) that covers the offset, or null.
    [[nodiscard]] virtual HEXBOOKMARK* FindAtOffset(std::uint64_t offset) = 0;
    virtual void RemoveAll() = 0;
    // Erases the first bookmark with the id (with data only).
    virtual void Remove(std::uint64_t id) = 0;

protected:
    ~IHexBookmarks() = default;
};

namespace INTERNAL {

// What the manager's Save made of the details typed for a bookmark.
enum class BookmarkSave : std::uint8_t {
    Saved,
    BadOffset,  // the offset is no number
    BadSize,    // the size is no number
    ZeroSize,
    NoBookmark, // the bookmark is gone
};

// What the store asks of the view that owns it, and what it tells it.
class IHexBookmarkHost {
public:
    [[nodiscard]] virtual bool IsCreated() const = 0;
    [[nodiscard]] virtual bool HasData() const = 0;
    // The store changed: whatever the view remembers of a bookmark is stale. repaint: redraw.
    virtual void OnBookmarksChanged(bool repaint) = 0;
    // Puts the caret on the offset and brings it into view.
    virtual void GoToBookmarkOffset(std::uint64_t offset) = 0;

protected:
    ~IHexBookmarkHost() = default;
};

// The view's bookmark store: bookmarks in insertion order, or, while an external store is set,
// that store's. It also keeps the bookmark last jumped to, for next and previous.
class CHexBookmarks final : public IHexBookmarks {
public:
    explicit CHexBookmarks(IHexBookmarkHost& host);
    CHexBookmarks(const CHexBookmarks&) = delete;
    CHexBookmarks& operator=(const CHexBookmarks&) = delete;
    ~CHexBookmarks() = default;

    std::uint64_t Add(const HEXBOOKMARK& bookmark, bool repaint) override;
    [[nodiscard]] HEXBOOKMARK* FindById(std::uint64_t id) override;
    [[nodiscard]] HEXBOOKMARK* FindByIndex(std::uint64_t index) override;
    [[nodiscard]] std::uint64_t Count() override;
    [[nodiscard]] HEXBOOKMARK* FindAtOffset(std::uint64_t offset) override;
    void RemoveAll() override;
    void Remove(std::uint64_t id) override;

    // Every operation goes to this store instead (null: back to the own bookmarks). A source
    // that is this store, or hands its operations on to it, is refused. The caller keeps the
    // source alive while it is set.
    void SetBookmarkSource(IHexBookmarks* source);
    [[nodiscard]] bool HasExternalSource() const { return m_source != nullptr; }
    [[nodiscard]] bool HasBookmarks();
    // Erases the last bookmark that covers the offset (with data only).
    void RemoveAtOffset(std::uint64_t offset);
    // As Remove for each id in turn (with data only), but in one pass over the own bookmarks and
    // with one notice of the change; an external store gets a Remove for each.
    void RemoveMany(std::span<const std::uint64_t> ids);
    // Jumps to the bookmark after (before) the one last jumped to, wrapping round.
    void NextBookmark();
    void PrevBookmark();
    // Jumps to the bookmark at the index, when there is one.
    void GoToBookmark(std::uint64_t index);
    [[nodiscard]] std::int64_t CurrentIndex() const { return m_current; }
    // The manager's Save for the bookmark with the id: offset and size are read as numbers ("0x"
    // means hex, reading stops at the first other character). A bookmark whose offset and size
    // stay as they were keeps its regions (several survive); otherwise it gets the one region
    // typed. Nothing changes unless every check passes.
    BookmarkSave SaveBookmark(std::uint64_t id, std::u16string_view offsetText, std::u16string_view sizeText,
                              const HEXCOLOR& colours, std::u16string description);
    // Sorts the own bookmarks by a column of the manager's list (1 offset, 2 size, 3 description;
    // the others leave the order); does nothing while an external store is set.
    void SortBookmarks(int column, bool ascending);

private:
    [[nodiscard]] bool WithData() const { return m_host.HasData(); }
    [[nodiscard]] IHexBookmarks& Target() { return m_source != nullptr ? *m_source : *this; }
    void Changed(bool repaint) { m_host.OnBookmarksChanged(repaint); }
    void Erase(std::vector<HEXBOOKMARK>::iterator it);
    void FindHighestId();

    IHexBookmarkHost& m_host;
    IHexBookmarks* m_source{};
    std::vector<HEXBOOKMARK> m_bookmarks;
    // The highest id among m_bookmarks (0 without any), so an add needs no pass over them.
    std::uint64_t m_highestId{};
    std::int64_t m_current{};
};

// The index a next (previous) jump goes to from the current one among count bookmarks; a current
// index past the end counts as the last. Nothing when there are none.
[[nodiscard]] std::optional<std::uint64_t> NextBookmarkIndex(std::int64_t current, std::uint64_t count);
[[nodiscard]] std::optional<std::uint64_t> PrevBookmarkIndex(std::int64_t current, std::uint64_t count);

// Orders bookmarks as the manager's list column asks; equal ones keep their order.
void SortBookmarkList(std::vector<HEXBOOKMARK>& bookmarks, int column, bool ascending);

// The bookmarked bytes among count bytes from first, as the painter draws them: per byte 0, or
// 1 + the index in colours of the bookmark that covers it (the last one in store order).
struct BookmarkPaintMap {
    std::vector<std::uint32_t> keys;
    std::vector<HEXCOLOR> colours; // background and text of each bookmark found
};
[[nodiscard]] BookmarkPaintMap MapBookmarkedBytes(IHexBookmarks& store, std::uint64_t first, std::uint64_t count);

} // namespace INTERNAL
} // namespace HEXVIEW
