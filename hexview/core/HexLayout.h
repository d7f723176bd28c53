#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace HEXVIEW::INTERNAL {

// What the fonts give the layout: average character width, line height (height + leading)
// of the main font and line height of the status font, in pixels.
struct HexFontMetrics {
    int cw{1};
    int lh{1};
    int sh{1};
};

// What the layout is computed from besides the fonts.
struct HexLayoutParams {
    std::uint32_t cap{16};
    std::uint8_t group{1};
    std::uint64_t dataSize{};
    bool offsetHex{true};
    bool statusBar{false};
};

// A client position; 64-bit because a line far below the view is far below the view.
struct HexPoint {
    std::int64_t x{};
    std::int64_t y{};
};

// The geometry of one hex view: columns, header, data area and status strip, and the
// conversions between data offsets and client points for given scroll positions.
class HexLayout {
public:
    [[nodiscard]] static int OffsetDigits(std::uint64_t dataSize, bool hex);

    void Recalc(const HexFontMetrics& fm, const HexLayoutParams& p);
    void UpdateClientSize(int height, int width);

    [[nodiscard]] const HexLayoutParams& Params() const { return m_p; }
    [[nodiscard]] int CharWidth() const { return m_cw; }
    [[nodiscard]] int LineHeight() const { return m_lh; }
    [[nodiscard]] int StatusHeight() const { return m_statusHeight; }
    [[nodiscard]] int StatusStrip() const { return m_statusHeight + 1; }
    [[nodiscard]] int OffsetDigitCount() const { return m_offsetDigits; }
    [[nodiscard]] int OffsetColumnEnd() const { return m_offsetColEnd; }
    [[nodiscard]] int HexStart() const { return m_offsetColEnd + m_cw; }
    [[nodiscard]] int CellWidth() const { return 2 * m_cw; }
    [[nodiscard]] int GroupGap() const { return m_cw; }
    [[nodiscard]] int GroupWidth() const { return m_p.group * CellWidth() + GroupGap(); }
    [[nodiscard]] int MiddleGap() const { return (m_p.group == 1 && m_p.cap > 1) ? 2 * m_cw : 0; }
    [[nodiscard]] std::uint32_t Half() const { return m_p.cap / 2; }
    [[nodiscard]] int HexEnd() const { return m_hexEnd; }
    [[nodiscard]] int ContentEnd() const { return m_hexEnd; }
    [[nodiscard]] int ContentWidth() const { return m_hexEnd + 1; }
    [[nodiscard]] int HeaderHeight() const { return m_headerHeight; }
    [[nodiscard]] int DataTop() const { return m_headerHeight; }
    [[nodiscard]] int HeaderLine() const { return m_headerHeight - 1; }
    [[nodiscard]] int CaptionTop() const { return m_headerHeight / 2 - m_lh / 2; }
    [[nodiscard]] int ClientWidth() const { return m_clientWidth; }
    [[nodiscard]] int ClientHeight() const { return m_clientHeight; }
    [[nodiscard]] int DataBottom() const { return m_dataBottom; }
    [[nodiscard]] int DataHeight() const { return m_dataBottom - DataTop(); }
    [[nodiscard]] int StatusTop() const { return m_clientHeight - StatusStrip(); }

    // Height of all content in pixels (saturating), the vertical scroll bar's total.
    [[nodiscard]] std::uint64_t VerticalTotal() const;
    // Vertical page step for a scroll ratio: whole pages of the data area, or lines.
    [[nodiscard]] std::uint64_t PageStep(double ratio, bool ratioInLines) const;

    [[nodiscard]] std::uint64_t FirstVisibleLine(std::uint64_t vpos) const { return vpos / m_lh; }
    [[nodiscard]] std::uint64_t BottomLine(std::uint64_t vpos) const;
    // Lines that paint: bottom - first + 1 with data, none without.
    [[nodiscard]] std::uint64_t VisibleLineCount(std::uint64_t vpos) const;

    [[nodiscard]] HexPoint OffsetToHexPoint(std::uint64_t offset, std::uint64_t vpos, std::uint64_t hpos) const;
    [[nodiscard]] std::optional<HEXHITRESULT> HitTest(int x, int y, std::uint64_t vpos, std::uint64_t hpos) const;
    [[nodiscard]] HEXVISIBILITY OffsetVisibility(std::uint64_t offset, std::uint64_t vpos, std::uint64_t hpos) const;

    // Vertical position that shows the offset's line at the top (-1), near the middle (0) or at the bottom (1).
    [[nodiscard]] std::uint64_t ScrollTargetVert(std::uint64_t offset, int mode, std::uint64_t vpos) const;
    // Horizontal position that puts the offset's cell where the first cell of a line would be.
    [[nodiscard]] std::uint64_t ScrollTargetHorz(std::uint64_t offset) const;
    // New horizontal position that brings the offset's cell into view, or nothing when it is in view.
    [[nodiscard]] std::optional<std::uint64_t> EnsureVisibleHorzTarget(std::uint64_t offset, std::uint64_t vpos,
                                                                       std::uint64_t hpos) const;

    [[nodiscard]] bool ArePagesShown(std::uint32_t pageSize) const;
    // Zero-padded offset text, hex upper case or decimal; never cut.
    [[nodiscard]] std::string FormatOffset(std::uint64_t offset) const;
    // The offset the offset column shows for a line starting at lineOffset: lines of 32 bytes
    // show 16-bit word addresses.
    [[nodiscard]] std::uint64_t ShownLineOffset(std::uint64_t lineOffset) const
    {
        return m_p.cap == 32 ? lineOffset / 2 : lineOffset;
    }

private:
    // x of a column's cell relative to the hex start, scrolling aside.
    [[nodiscard]] std::int64_t ColumnX(std::uint32_t col) const;

    HexLayoutParams m_p;
    int m_cw{1};
    int m_lh{1};
    int m_statusHeight{};
    int m_offsetDigits{5};
    int m_offsetColEnd{};
    int m_hexEnd{};
    int m_headerHeight{};
    int m_clientWidth{};
    int m_clientHeight{};
    int m_dataBottom{};
};

} // namespace HEXVIEW::INTERNAL
