#pragma once

#include <QRect>

class QPainter;

namespace HEXVIEW::INTERNAL {

class CHexView;

// Draws the view into its client rectangle: frame, header and ruler, status strip, offsets,
// hex digits, host colours, selection, change marks, caret and page lines, in that order.
void PaintHexView(QPainter& painter, const CHexView& view, const QRect& client);

} // namespace HEXVIEW::INTERNAL
