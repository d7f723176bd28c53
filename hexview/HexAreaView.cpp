#include "hexview/HexAreaView.h"

#include "hexview/HexPainter.h"
#include "hexview/core/HexLayout.h"

#include <QFontInfo>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tarvix {

namespace {

// The smallest size the view's own font steps go down to.
constexpr int kSmallestPointSize = 4;

// The width of the widest line the chips show: 16 single bytes or 32 bytes in words.
int WidestLine(const QFont& font)
{
    using namespace HEXVIEW::INTERNAL;
    QFont spaced;
    const HexFontMetrics fm = MeasureFonts(font, font, nullptr, spaced);
    int widest = 0;
    for (const HexLayoutParams lines : {HexLayoutParams{16, 1}, HexLayoutParams{32, 2}}) {
        HexLayout layout;
        layout.Recalc(fm, lines);
        widest = std::max(widest, layout.ContentWidth());
    }
    return widest;
}

} // namespace

void HexAreaView::setCapacity(int bytesPerLine)
{
    // A negative count must not turn into a large unsigned one that happens to be valid.
    m_view.SetCapacity(bytesPerLine < 0 ? 0 : static_cast<std::uint32_t>(bytesPerLine));
}

void HexAreaView::setGroupSize(int groupSize)
{
    // Out of range (the view ignores 0) rather than truncated to a byte.
    m_view.SetGroupSize(groupSize < 0 || groupSize > 0xFF ? 0 : static_cast<std::uint8_t>(groupSize));
}

void HexAreaView::setWordWidth(int bits)
{
    m_view.SetWordWidth(bits);
}

void HexAreaView::attach(std::span<std::uint8_t> data, bool writable)
{
    HEXVIEW::HEXATTACH hab;
    hab.data = data;
    hab.writable = writable;
    m_view.AttachData(hab);
}

void HexAreaView::detach()
{
    m_view.DetachData();
}

void HexAreaView::refresh()
{
    m_view.Refresh();
}

void HexAreaView::fitLines(int width)
{
    const QWidget* window = m_view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
    if (window == nullptr)
        return;
    const int room = width - window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    QFont font = m_view.GetFontInfo();
    const int current = font.pointSize() > 0
        ? font.pointSize()
        : static_cast<int>(std::lround(QFontInfo(font).pointSizeF()));
    int size = current;
    font.setPointSize(size);
    while (size > kSmallestPointSize && WidestLine(font) > room)
        font.setPointSize(--size);
    if (size != current)
        m_view.SetFontInfo(font);
}

} // namespace tarvix
