#include "hexview/dialogs/HexToolDialog.h"

#include "hexview/IHexView.h"

#include <QEvent>

namespace HEXVIEW::INTERNAL {

HexToolDialog::HexToolDialog(const tarvix::DialogTemplate& tpl, std::span<const tarvix::MessageMapEntry> map,
                             IHexView& view, QWidget* parent)
    : DialogBase(tpl, map, parent)
    , m_view(view)
{
}

void HexToolDialog::Make()
{
    if (m_made)
        return;
    m_made = true;
    createModeless();
}

void HexToolDialog::Show()
{
    Make();
    show();
    raise();
    activateWindow();
}

void HexToolDialog::changeEvent(QEvent* event)
{
    DialogBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && m_made)
        OnActivate(isActiveWindow());
}

void HexToolDialog::hideEvent(QHideEvent* event)
{
    DialogBase::hideEvent(event);
    // Shown again, the window comes back where the user left it, not centred on its parent.
    setAttribute(Qt::WA_Moved);
}

void HexToolDialog::RefreshView() const
{
    if (m_view.IsCreated())
        m_view.Refresh();
}

} // namespace HEXVIEW::INTERNAL
