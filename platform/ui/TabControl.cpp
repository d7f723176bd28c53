#include "platform/ui/TabControl.h"

#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace tarvix {

TabControl::TabControl(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(false);
    connect(m_bar, &QTabBar::currentChanged, this, &TabControl::selChange);
}

int TabControl::insertItem(int index, const QString& text)
{
    const QSignalBlocker blocker(m_bar);
    const int used = m_bar->insertTab(index, text);
    m_bar->resize(width(), m_bar->sizeHint().height());
    return used;
}

int TabControl::getCurSel() const
{
    return m_bar->currentIndex();
}

int TabControl::setCurSel(int index)
{
    if (index < 0 || index >= m_bar->count())
        return -1;
    const int previous = m_bar->currentIndex();
    const QSignalBlocker blocker(m_bar);
    m_bar->setCurrentIndex(index);
    return previous;
}

int TabControl::getItemCount() const
{
    return m_bar->count();
}

void TabControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

void TabControl::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, m_bar->height() - 1, 0, 0);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

} // namespace tarvix
