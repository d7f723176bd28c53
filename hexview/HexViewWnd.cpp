#include "hexview/HexViewWnd.h"

#include "hexview/CHexView.h"
#include "hexview/HexKeyMap.h"
#include "hexview/HexPainter.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace HEXVIEW::INTERNAL {

using SCROLLBAR64::CScrollBar64;

namespace {

constexpr int kTipCheckMs = 300;

bool Ctrl(const QInputEvent& e)
{
    return e.modifiers().testFlag(Qt::ControlModifier);
}

bool Shift(const QInputEvent& e)
{
    return e.modifiers().testFlag(Qt::ShiftModifier);
}

bool Alt(const QInputEvent& e)
{
    return e.modifiers().testFlag(Qt::AltModifier);
}

} // namespace

HexViewWnd::HexViewWnd(CHexView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_vbar(new CScrollBar64(this, true)), m_hbar(new CScrollBar64(this, false)),
      m_corner(new QWidget(this))
{
    // Painting covers the whole client area; nothing is erased beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->hide();
    // Hover tooltips follow the pointer without a button held.
    setMouseTracking(true);
    for (const HexTipKind kind : {HexTipKind::Bookmark, HexTipKind::TemplateField}) {
        const std::size_t i = TipIndex(kind);
        m_tips[i] = new HexTrackTip(this);
        m_tipTimers[i] = new QTimer(this);
        m_tipTimers[i]->setInterval(kTipCheckMs);
        connect(m_tipTimers[i], &QTimer::timeout, this, [this, kind] { m_view.OnTipTimer(kind, QCursor::pos()); });
    }
    connect(m_vbar, &CScrollBar64::scrolled, this, [this] { m_view.OnVScroll(); });
    connect(m_hbar, &CScrollBar64::scrolled, this, [this] { m_view.OnHScroll(); });
    connect(m_vbar, &CScrollBar64::sizesChanged, this, &HexViewWnd::LayoutBars);
    connect(m_hbar, &CScrollBar64::sizesChanged, this, &HexViewWnd::LayoutBars);
}

HexViewWnd::~HexViewWnd()
{
    m_vbar->disconnect(this);
    m_hbar->disconnect(this);
    m_view.OnWindowDestroyed();
}

void HexViewWnd::LayoutBars()
{
    if (m_laying)
        return;
    m_laying = true;
    const int thick = m_vbar->Thickness();
    const int w = width();
    const int h = height();
    // Each bar's extent loses the other's thickness when the other shows. Settled from no bars
    // rather than from the bars of before, so two bars never keep each other up once neither
    // is needed on its own. A shown bar can only add the other, so three rounds settle it.
    bool vShown = false;
    bool hShown = false;
    for (int round = 0; round < 3; ++round) {
        const bool v = m_vbar->NeededFor(h - (hShown ? thick : 0));
        const bool hz = m_hbar->NeededFor(w - (v ? thick : 0));
        if (v == vShown && hz == hShown)
            break;
        vShown = v;
        hShown = hz;
    }
    const int cw = std::max(w - (vShown ? thick : 0), 0);
    const int ch = std::max(h - (hShown ? thick : 0), 0);
    const QRect oldClient = m_client;
    m_client = QRect(0, 0, cw, ch);
    m_vbar->Place(vShown, QRect(cw, 0, thick, ch), ch);
    m_hbar->Place(hShown, QRect(0, ch, cw, thick), cw);
    m_corner->setGeometry(cw, ch, thick, thick);
    m_corner->setVisible(vShown && hShown);
    m_laying = false;
    if (m_client != oldClient)
        m_view.OnClientSize(ch, cw);
}

bool HexViewWnd::event(QEvent* event)
{
    // Keys the view acts on are its own, whatever shortcut the application has for them.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_view.ClaimsKey(VirtualKeyOf(*key), Ctrl(*key), Shift(*key), Alt(*key))) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool HexViewWnd::focusNextPrevChild(bool)
{
    return false; // the view wants every key, Tab included
}

void HexViewWnd::keyPressEvent(QKeyEvent* event)
{
    m_view.OnKeyDown(VirtualKeyOf(*event), Ctrl(*event), Shift(*event), Alt(*event), event->isAutoRepeat());
    event->accept(); // Enter and Esc stay with the view rather than ending the dialog
}

void HexViewWnd::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends a release before each repeated press: only the last release ends it.
    if (!event->isAutoRepeat())
        m_view.OnKeyUp();
    event->accept();
}

void HexViewWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonDown(event->position().toPoint(), Shift(*event), Alt(*event));
}

void HexViewWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonDblClk(event->position().toPoint(), Shift(*event), Alt(*event));
}

void HexViewWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_view.OnMouseMove(event->position().toPoint());
}

void HexViewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonUp();
}

void HexViewWnd::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore(); // sideways wheels are not the view's
        return;
    }
    m_view.OnMouseWheel(delta, Ctrl(*event), Shift(*event), event->buttons() != Qt::NoButton);
    event->accept();
}

void HexViewWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setClipRect(m_client);
    PaintHexView(p, m_view, m_client);
}

void HexViewWnd::resizeEvent(QResizeEvent*)
{
    LayoutBars();
}

} // namespace HEXVIEW::INTERNAL
