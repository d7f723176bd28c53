#include "platform/ui/DynamicLayout.h"

#include "platform/ui/DialogBase.h"

#include <QEvent>

#include <algorithm>

namespace tarvix {

void DynamicLayout::start(DialogBase& dialog, std::span<const DynamicMove> moves)
{
    if (m_dialog != &dialog) {
        if (m_dialog)
            m_dialog->removeEventFilter(this);
        m_dialog = &dialog;
        dialog.installEventFilter(this);
    }
    m_controls.clear();
    for (const DynamicMove& move : moves)
        m_controls.push_back({move, dialog.itemRectPx(move.id)});
    // The dialog's own size: its client area changes by as much, and it is known even while the
    // dialog is hidden and its layout has not run.
    m_startSize = dialog.size();
    m_active = true;
}

void DynamicLayout::stop()
{
    m_active = false;
}

void DynamicLayout::changeDialogHeight(int by)
{
    if (!m_dialog)
        return;
    DialogBase& dialog = *m_dialog;
    const bool wasActive = m_active;
    m_active = false;
    m_heightChange += by;
    const QSize least = dialog.designClientSize() + QSize(0, std::min(m_heightChange, 0));
    // The smallest size gives way before the dialog shrinks, and comes back after it grew.
    if (by < 0)
        dialog.setMinimumClientSize(least);
    dialog.resize(dialog.width(), dialog.height() + by);
    if (by > 0)
        dialog.setMinimumClientSize(least);
    for (Placed& c : m_controls)
        c.start = dialog.itemRectPx(c.move.id);
    m_startSize = dialog.size();
    m_active = wasActive;
}

void DynamicLayout::apply()
{
    if (!m_active || !m_dialog)
        return;
    const QSize now = m_dialog->size();
    const int dx = now.width() - m_startSize.width();
    const int dy = now.height() - m_startSize.height();
    for (const Placed& c : m_controls) {
        const DynamicMove& m = c.move;
        const QRect r(c.start.x() + dx * m.moveX / 100, c.start.y() + dy * m.moveY / 100,
                      c.start.width() + dx * m.sizeX / 100, c.start.height() + dy * m.sizeY / 100);
        m_dialog->moveItemPx(m.id, r);
    }
}

bool DynamicLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

} // namespace tarvix
