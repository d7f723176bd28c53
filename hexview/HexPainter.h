#pragma once

#include "hexview/core/HexTypes.h"

#include <QRect>

#include <cstdint>

class QFont;
class QPaintDevice;
class QPainter;

namespace HEXVIEW::INTERNAL {

class CHexView;
class HexLayout;
struct HexFontMetrics;

// The layout metrics of the two fonts on a device (null: the screen), and drawFont set to the
// main font spaced so every character advances exactly one whole cell there.
[[nodiscard]] HexFontMetrics MeasureFonts(const QFont& main, const QFont& status, const QPaintDevice* device,
                                          QFont& drawFont);

// What one drawing covers: the view's own window, or one printed page.
struct HexPaintFrame {
    const HexLayout& lay;
    const QFont& font;          // the main font, spaced so every character advances one cell
    const HEXPALETTE& palette;
    QRect client;
    std::uint64_t firstLine{};
    std::uint64_t lineCount{};  // lines with data to draw
    std::uint64_t vpos{};       // scroll positions the layout places the lines with
    std::uint64_t hpos{};
    bool selectionOnly{false};  // offsets and selected bytes only (a printed selection)
};

// Draws the view into its client rectangle: frame, header and ruler, status strip, offsets,
// hex digits, template fields, bookmarks, host colours, selection, change marks, caret, the data
// interpreter's bytes and page lines, in that order.
void PaintHexView(QPainter& painter, const CHexView& view, const QRect& client);

// Draws one frame: frame, header and status strip, then with data the lines the frame names, or
// for a selection-only frame their offsets and selected bytes alone.
void PaintHexFrame(QPainter& painter, const CHexView& view, const HexPaintFrame& frame);

} // namespace HEXVIEW::INTERNAL
