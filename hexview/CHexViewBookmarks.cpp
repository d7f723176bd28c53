// The view's side of its bookmarks: adding one, jumps, repainting and forgetting the hovered one
// when the store changes, and the store as a hover source.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"
#include "hexview/dialogs/CHexDlgBkmMgr.h"

namespace HEXVIEW::INTERNAL {
namespace {

constexpr COLORREF kNewBookmarkBk = RGB(240, 240, 0);

} // namespace

void CHexView::AddBookmark()
{
    if (!HasData())
        return;
    HEXBOOKMARK bookmark;
    bookmark.regions = m_sel.HasRegions() ? m_sel.GetRegions() : VecRegion{{m_caret, 1, 0}};
    bookmark.clrBk = kNewBookmarkBk;
    bookmark.clrText = RGB(0, 0, 0);
    m_bookmarks->Add(bookmark, true);
}

void CHexView::OnBookmarksChanged(bool repaint)
{
    // A hovered bookmark may be gone, or its id given to another one.
    HideTip(HexTipKind::Bookmark, false);
    if (repaint)
        Refresh();
    if (m_bkmMgr)
        m_bkmMgr->OnStoreChanged();
}

void CHexView::GoToBookmarkOffset(std::uint64_t offset)
{
    SetCaretOffset(offset, true, true);
    if (!GetOffsetVisibility(offset).IsInView())
        ScrollToOffset(offset, 0);
}

std::optional<HexHoverItem> CHexView::StoreHover::BookmarkAt(std::uint64_t offset) const
{
    const HEXBOOKMARK* bookmark = m_bookmarks.FindAtOffset(offset);
    if (bookmark == nullptr)
        return std::nullopt;
    return HexHoverItem{bookmark->id, QString::fromStdU16String(bookmark->description)};
}

} // namespace HEXVIEW::INTERNAL
