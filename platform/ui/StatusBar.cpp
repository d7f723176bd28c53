#include "platform/ui/StatusBar.h"

#include <QLabel>

#include <algorithm>

namespace tarvix {

StatusBar::StatusBar(const QStringList& indicators, QWidget* parent)
    : QWidget(parent)
{
    for (const QString& text : indicators) {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        const int width = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() + 6;
        m_panes.push_back({label, width, false});
    }
    layoutPanes();
}

void StatusBar::setPaneText(int pane, const QString& text)
{
    if (pane >= 0 && pane < paneCount())
        m_panes[pane].label->setText(text);
}

QString StatusBar::paneText(int pane) const
{
    return pane >= 0 && pane < paneCount() ? m_panes[pane].label->text() : QString();
}

void StatusBar::setPaneWidth(int pane, int widthPx, bool stretch)
{
    if (pane < 0 || pane >= paneCount())
        return;
    m_panes[pane].width = std::max(0, widthPx);
    m_panes[pane].stretch = stretch;
    layoutPanes();
}

int StatusBar::paneWidth(int pane) const
{
    return pane >= 0 && pane < paneCount() ? m_panes[pane].width : -1;
}

QSize StatusBar::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

void StatusBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutPanes();
}

void StatusBar::layoutPanes()
{
    int fixed = 0;
    for (const Pane& p : m_panes)
        fixed += p.stretch ? 0 : p.width;
    int x = 0;
    for (const Pane& p : m_panes) {
        const int w = p.stretch ? std::max(0, width() - fixed) : p.width;
        p.label->setGeometry(x, 0, w, height());
        x += w;
    }
}

} // namespace tarvix
