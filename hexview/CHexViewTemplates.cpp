// The view's side of structure templates: what the store tells it, the template manager's
// commands and the hover tip of a field.
#include "hexview/CHexView.h"

#include "hexview/dialogs/CHexDlgTemplMgr.h"

namespace HEXVIEW::INTERNAL {

void CHexView::OnTemplatesChanged(bool repaint)
{
    // The hovered field may be gone: forget it, and show the tip again for whatever lies there now.
    HideTip(HexTipKind::TemplateField, false);
    if (repaint)
        Refresh();
}

void CHexView::RefreshTemplateFields()
{
    if (m_templMgr)
        m_templMgr->RefreshFieldList();
}

void CHexView::ApplyCurrentTemplate()
{
    if (m_templMgr)
        m_templMgr->ApplyCurrent(m_caret);
}

bool CHexView::CanApplyCurrentTemplate() const
{
    return m_templMgr && m_templates->HasTemplates();
}

std::optional<HexHoverItem> CHexView::StoreHover::TemplateFieldAt(std::uint64_t offset) const
{
    if (!m_templates.TooltipsShown())
        return std::nullopt;
    const auto hit = m_templates.FieldAtOffset(offset);
    if (!hit)
        return std::nullopt;
    // A leaf's offset tells it apart within its application (leaves do not overlap).
    const std::uint64_t id =
        (static_cast<std::uint64_t>(hit->app->id) << 32) | static_cast<std::uint32_t>(hit->field->offset);
    return HexHoverItem{id, QString::fromStdU16String(hit->field->name)};
}

} // namespace HEXVIEW::INTERNAL
