#include "hexview/CScrollBar64.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace HEXVIEW::INTERNAL::SCROLLBAR64 {
namespace {

const QColor kStripColor(241, 241, 241);
const QColor kThumbColor(192, 192, 192);
const QColor kArrowColor(109, 109, 109);

// A chevron pointing up inside a square, turned to point the given way (0 up, 1 down, 2 left, 3 right).
void DrawChevron(QPainter& p, const QRect& square, int direction)
{
    const double s = square.width();
    QPolygonF up{{0.30 * s, 0.60 * s}, {0.50 * s, 0.40 * s}, {0.70 * s, 0.60 * s}};
    QTransform t;
    t.translate(square.x() + s / 2, square.y() + s / 2);
    static constexpr int kAngle[] = {0, 180, 270, 90};
    t.rotate(kAngle[direction]);
    t.translate(-s / 2, -s / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kArrowColor, std::max(1.0, s / 10)));
    p.drawPolyline(t.map(up));
    p.restore();
}

} // namespace

CScrollBar64::CScrollBar64(QWidget* owner, bool vertical) : QWidget(owner), m_vertical(vertical)
{
    m_firstDelay.setSingleShot(true);
    m_firstDelay.setInterval(200);
    m_repeat.setInterval(50);
    connect(&m_firstDelay, &QTimer::timeout, this, &CScrollBar64::OnFirstRepeat);
    connect(&m_repeat, &QTimer::timeout, this, &CScrollBar64::RunPressedPart);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

int CScrollBar64::Thickness() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CScrollBar64::SetSizes(std::uint64_t lineStep, std::uint64_t pageStep, std::uint64_t total)
{
    m_model.SetSizes(lineStep, pageStep, total);
    emit sizesChanged();
}

std::uint64_t CScrollBar64::SetScrollPos(std::uint64_t pos)
{
    const std::uint64_t previous = m_model.Position();
    Report(m_model.SetPos(pos));
    return previous;
}

bool CScrollBar64::NeededFor(int extent) const
{
    return m_model.TotalSize() > static_cast<std::uint64_t>(std::max(extent, 0));
}

void CScrollBar64::Place(bool shown, const QRect& strip, int extent)
{
    m_shown = shown;
    m_model.SetExtent(static_cast<std::uint64_t>(std::max(extent, 0)));
    m_model.SetStrip(m_vertical ? strip.height() : strip.width(), Thickness());
    if (shown) {
        setGeometry(strip);
        show();
        update();
    } else {
        hide();
    }
    // A hidden bar scrolls back to 0; a shown one keeps its position inside the new range.
    Report(m_model.SetPos(shown ? m_model.Position() : 0));
}

void CScrollBar64::Report(bool changed)
{
    if (!changed)
        return;
    update();
    emit scrolled();
}

int CScrollBar64::Along(const QPointF& pt) const
{
    return static_cast<int>(m_vertical ? pt.y() : pt.x());
}

void CScrollBar64::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int len = m_model.StripLength();
    const int thick = m_model.Thickness();
    p.fillRect(rect(), kStripColor);
    const auto along = [&](int start, int length) {
        return m_vertical ? QRect(0, start, width(), length) : QRect(start, 0, length, height());
    };
    DrawChevron(p, along(0, thick), m_vertical ? 0 : 2);
    DrawChevron(p, along(len - thick, thick), m_vertical ? 1 : 3);
    if (m_model.TrackLength() > 0)
        p.fillRect(along(m_model.ThumbStart(), m_model.ThumbSize()), kThumbColor);
}

void CScrollBar64::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_shown)
        return;
    if (parentWidget() != nullptr)
        parentWidget()->setFocus(Qt::MouseFocusReason);
    m_cursorAlong = Along(event->position());
    const ScrollPart part = m_model.PartAt(m_cursorAlong);
    if (part == ScrollPart::None)
        return;
    m_pressed = part;
    if (part == ScrollPart::Thumb) {
        m_model.BeginDrag(m_cursorAlong);
        return;
    }
    RunPressedPart();
    m_firstDelay.start();
}

void CScrollBar64::mouseMoveEvent(QMouseEvent* event)
{
    m_cursorAlong = Along(event->position());
    if (m_pressed == ScrollPart::Thumb)
        Report(m_model.DragTo(m_cursorAlong));
}

void CScrollBar64::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed == ScrollPart::None)
        return;
    m_pressed = ScrollPart::None;
    m_firstDelay.stop();
    m_repeat.stop();
    update();
    emit scrolled();
}

void CScrollBar64::OnFirstRepeat()
{
    m_repeat.start();
    RunPressedPart();
}

void CScrollBar64::RunPressedPart()
{
    switch (m_pressed) {
    case ScrollPart::FirstArrow:
        ScrollLineUp();
        break;
    case ScrollPart::LastArrow:
        ScrollLineDown();
        break;
    case ScrollPart::TrackBefore:
        // Paging stops once the thumb has reached the cursor.
        if (m_model.IsBeforeThumb(m_cursorAlong))
            ScrollPageUp();
        break;
    case ScrollPart::TrackAfter:
        if (m_model.IsBeyondThumb(m_cursorAlong))
            ScrollPageDown();
        break;
    default:
        break;
    }
}

} // namespace HEXVIEW::INTERNAL::SCROLLBAR64
