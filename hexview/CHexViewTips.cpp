// The hover tooltips of the view: a bookmark's description or a template field's name while the
// pointer rests on its bytes, hidden after five seconds until the pointer leaves the item.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"
#include "platform/Clock.h"

#include <QTimer>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr std::int64_t kTipSeconds = 5;
const QPoint kTipShift(3, 3);

} // namespace

void CHexView::OnHover(QPoint pt)
{
    if (!m_created)
        return;
    const auto hit = HitTestPoint(pt, false);
    if (!hit) {
        HideTip(HexTipKind::Bookmark, false);
        HideTip(HexTipKind::TemplateField, false);
        return;
    }
    const QPoint at = m_wnd->mapToGlobal(pt) + kTipShift;
    if (const auto bookmark = m_hoverSource ? m_hoverSource->BookmarkAt(hit->offset) : std::nullopt) {
        if (Hover(HexTipKind::Bookmark).item != bookmark->id)
            ShowTip(HexTipKind::Bookmark, *bookmark, at);
        return;
    }
    if (Hover(HexTipKind::Bookmark).item) {
        HideTip(HexTipKind::Bookmark, false);
        return;
    }
    if (const auto field = m_hoverSource ? m_hoverSource->TemplateFieldAt(hit->offset) : std::nullopt) {
        if (Hover(HexTipKind::TemplateField).item != field->id)
            ShowTip(HexTipKind::TemplateField, *field, at);
    } else {
        HideTip(HexTipKind::TemplateField, false);
    }
}

void CHexView::ShowTip(HexTipKind kind, const HexHoverItem& item, QPoint pt)
{
    HoverState& state = Hover(kind);
    state.item = item.id;
    state.shownAt = tarvix::Clock::seconds();
    m_wnd->Tip(kind).ShowAt(pt, item.text);
    m_wnd->TipTimer(kind).start();
}

void CHexView::HideTip(HexTipKind kind, bool keep)
{
    if (!m_wnd)
        return;
    m_wnd->Tip(kind).hide();
    if (keep)
        return; // the item stays hovered, so its tip does not come back while the pointer stays
    Hover(kind).item.reset();
    m_wnd->TipTimer(kind).stop();
}

void CHexView::OnTipTimer(HexTipKind kind, QPoint cursorGlobal)
{
    if (!m_wnd)
        return;
    const QRect client = m_wnd->ClientRect().translated(m_wnd->mapToGlobal(QPoint(0, 0)));
    if (!client.contains(cursorGlobal))
        HideTip(kind, false);
    else if (tarvix::Clock::seconds() - Hover(kind).shownAt >= kTipSeconds)
        HideTip(kind, true);
}

} // namespace HEXVIEW::INTERNAL
