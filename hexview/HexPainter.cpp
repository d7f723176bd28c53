#include "hexview/HexPainter.h"

#include "hexview/CHexView.h"
#include "hexview/HexColor.h"
#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexLineText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <string_view>
#include <vector>

namespace HEXVIEW::INTERNAL {
namespace {

const QColor kFrameColor = ToQColor(0xC8C8C8);
const QColor kFieldLineColor = ToQColor(0x323232);

// What every step of one paint shares.
struct PaintCtx {
    QPainter& p;
    const CHexView& view;
    const HexPaintFrame& f;
    const HexLayout& lay;
    std::int64_t hs;          // horizontal scroll position
    int ascent;
    std::uint64_t firstByte;  // offset of the first painted byte
    std::string hex;          // digits of the painted bytes, read once
    HexLineShape shape;

    [[nodiscard]] QColor Clr(HexClr e) const { return ToQColor(f.palette[e]); }
    [[nodiscard]] std::uint64_t PaintedBytes() const { return hex.size() / 2; }
    [[nodiscard]] std::int64_t LineY(std::uint64_t i) const
    {
        return lay.DataTop() + static_cast<std::int64_t>(i) * lay.LineHeight();
    }
};

// Opaque text: its cells filled with the background, then the characters.
void DrawCells(PaintCtx& c, std::int64_t x, std::int64_t y, std::string_view text, const QColor& fg,
               const QColor& bg)
{
    const std::int64_t w = static_cast<std::int64_t>(text.size()) * c.lay.CharWidth();
    if (text.empty() || x >= c.f.client.right() + 1 || x + w <= 0 || y >= c.f.client.bottom() + 1
        || y + c.lay.LineHeight() <= 0)
        return;
    const QRect cells(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), c.lay.LineHeight());
    c.p.fillRect(cells, bg);
    c.p.setPen(fg);
    c.p.drawText(QPoint(cells.x(), cells.y() + c.ascent), QString::fromLatin1(text.data(), static_cast<int>(text.size())));
}

HexPoint CellPoint(const PaintCtx& c, std::uint64_t index)
{
    return c.lay.OffsetToHexPoint(c.firstByte + index, c.f.vpos, c.f.hpos);
}

void DrawFrame(PaintCtx& c)
{
    const auto& L = c.lay;
    const int x0 = static_cast<int>(-c.hs);
    const int xEnd = static_cast<int>(L.ContentEnd() - c.hs);
    c.p.setPen(QPen(kFrameColor, 1));
    for (const int y : {0, L.HeaderLine(), L.StatusTop()})
        c.p.drawLine(x0, y, xEnd, y);
    for (const int x : {x0, static_cast<int>(L.OffsetColumnEnd() - c.hs), xEnd})
        c.p.drawLine(x, 0, x, L.StatusTop());

    c.p.setPen(c.Clr(HexClr::OffsetText));
    c.p.drawText(QRect(x0, 0, L.OffsetColumnEnd(), L.HeaderLine()), Qt::AlignCenter | Qt::TextSingleLine,
                 QStringLiteral("Offset"));
    DrawCells(c, L.HexStart() - c.hs, L.CaptionTop(), c.view.RulerText(), c.Clr(HexClr::OffsetText),
              c.Clr(HexClr::Background));
}

void DrawStatusBar(PaintCtx& c)
{
    if (!c.view.IsStatusBarShown())
        return;
    const auto& L = c.lay;
    const int left = static_cast<int>(1 - c.hs);
    const int right = static_cast<int>(L.ContentEnd() - c.hs);
    c.p.fillRect(QRect(left, L.StatusTop() + 1, right - left, L.StatusHeight() - 1), c.Clr(HexClr::StatusBk));
}

void DrawOffsetColumn(PaintCtx& c)
{
    const std::uint32_t cap = c.shape.cap;
    for (std::uint64_t i = 0; i < c.f.lineCount; ++i) {
        const std::uint64_t lineOffset = (c.f.firstLine + i) * cap;
        const bool selected = c.view.Selection().Overlaps({lineOffset, cap, 0});
        const std::string text = c.lay.FormatOffset(c.lay.ShownLineOffset(lineOffset));
        DrawCells(c, c.lay.CharWidth() - c.hs, c.LineY(i), text,
                  c.Clr(selected ? HexClr::SelText : HexClr::OffsetText),
                  c.Clr(selected ? HexClr::SelBk : HexClr::Background));
    }
}

void DrawHexBytes(PaintCtx& c)
{
    const std::size_t lineDigits = std::size_t{c.shape.cap} * 2;
    for (std::uint64_t i = 0; i < c.f.lineCount && i * lineDigits < c.hex.size(); ++i) {
        const std::string_view digits = std::string_view(c.hex).substr(i * lineDigits, lineDigits);
        DrawCells(c, c.lay.HexStart() - c.hs, c.LineY(i), LineText(c.shape, digits), c.Clr(HexClr::HexText),
                  c.Clr(HexClr::Background));
    }
}

void DrawRun(PaintCtx& c, const HexRun& run, const QColor& fg, const QColor& bg)
{
    const HexPoint pt = CellPoint(c, run.firstIndex);
    DrawCells(c, pt.x, pt.y, run.text, fg, bg);
}

// Bytes of applied template fields, each field in its own colours (or the digits' own), with a
// line before every field and after the last.
void DrawTemplateFields(PaintCtx& c)
{
    const CHexTemplates& store = c.view.Templates();
    if (!store.HasApplied())
        return;
    // A key per stretch of one field of one application, so runs end where the field changes.
    std::vector<std::uint32_t> keys(c.PaintedBytes(), 0);
    std::vector<const TemplateField*> fields;
    TemplateFieldHit last;
    for (std::uint64_t i = 0; i < keys.size(); ++i) {
        const auto hit = store.FieldAtOffset(c.firstByte + i);
        if (!hit)
            continue;
        if (i == 0 || keys[i - 1] == 0 || hit->app != last.app || hit->field != last.field)
            fields.push_back(hit->field);
        last = *hit;
        keys[i] = static_cast<std::uint32_t>(fields.size());
    }
    const auto runs = BuildRuns(c.shape, c.hex, [&](std::uint64_t i) { return keys[i]; }, true);
    const auto own = [](COLORREF clr, const QColor& fallback) {
        return clr == kNoTemplateColor ? fallback : ToQColor(clr);
    };
    const int lh = c.lay.LineHeight();
    for (const auto& run : runs) {
        const TemplateField& f = *fields[run.key - 1];
        DrawRun(c, run, own(f.clrText, c.Clr(HexClr::HexText)), own(f.clrBk, c.Clr(HexClr::Background)));
        const HexPoint pt = CellPoint(c, run.firstIndex);
        c.p.setPen(QPen(kFieldLineColor, 1));
        const int x = static_cast<int>(pt.x - 2);
        c.p.drawLine(x, static_cast<int>(pt.y), x, static_cast<int>(pt.y + lh));
    }
    if (!runs.empty()) {
        const HexRun& end = runs.back();
        const HexPoint pt = CellPoint(c, end.firstIndex);
        const int x = static_cast<int>(pt.x + static_cast<std::int64_t>(end.text.size()) * c.lay.CharWidth() + 1);
        c.p.drawLine(x, static_cast<int>(pt.y), x, static_cast<int>(pt.y + lh));
    }
}

void DrawBookmarkedBytes(PaintCtx& c)
{
    CHexBookmarks& store = c.view.Bookmarks();
    if (!store.HasBookmarks())
        return;
    const BookmarkPaintMap map = MapBookmarkedBytes(store, c.firstByte, c.PaintedBytes());
    const auto runs = BuildRuns(c.shape, c.hex, [&](std::uint64_t i) { return map.keys[i]; }, true);
    for (const auto& run : runs) {
        const HEXCOLOR& clr = map.colours[run.key - 1];
        DrawRun(c, run, ToQColor(clr.clrText), ToQColor(clr.clrBk));
    }
}

void DrawProviderColours(PaintCtx& c)
{
    if (c.view.Data().ColorProvider() == nullptr)
        return;
    // Each distinct colour pair gets a key, so runs end where the colours change.
    std::vector<HEXCOLOR> colours;
    std::vector<std::uint32_t> keys(c.PaintedBytes(), 0);
    for (std::uint64_t i = 0; i < keys.size(); ++i) {
        const HEXCOLOR* clr = c.view.Data().GetColor(c.firstByte + i);
        if (clr == nullptr)
            continue;
        auto it = std::find(colours.begin(), colours.end(), *clr);
        if (it == colours.end())
            it = colours.insert(colours.end(), *clr);
        keys[i] = static_cast<std::uint32_t>(it - colours.begin()) + 1;
    }
    const auto runs = BuildRuns(c.shape, c.hex, [&](std::uint64_t i) { return keys[i]; }, true);
    for (const auto& run : runs) {
        const HEXCOLOR& clr = colours[run.key - 1];
        DrawRun(c, run, ToQColor(clr.clrText), ToQColor(clr.clrBk));
    }
}

void DrawSelectedBytes(PaintCtx& c)
{
    if (!c.view.Selection().HasRegions())
        return;
    const std::uint64_t end = c.firstByte + c.PaintedBytes();
    std::vector<std::uint32_t> selected(c.PaintedBytes(), 0);
    for (const auto& iv : c.view.Selection().SelectionIndex().In(c.firstByte, end))
        std::fill(selected.begin() + static_cast<std::ptrdiff_t>(iv.begin - c.firstByte),
                  selected.begin() + static_cast<std::ptrdiff_t>(iv.end - c.firstByte), 1);
    for (const auto& run : BuildRuns(c.shape, c.hex, [&](std::uint64_t i) { return selected[i]; }, false))
        DrawRun(c, run, c.Clr(HexClr::SelText), c.Clr(HexClr::SelBk));
}

void DrawChangeMarks(PaintCtx& c)
{
    if (!c.view.Selection().HasChangeMarks())
        return;
    const auto cells = ChangeMarkCells(c.view.Selection(), c.view.ChangeMarkList(), c.firstByte, c.PaintedBytes());
    const std::string_view hex(c.hex);
    for (std::uint64_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == HexCellMark::None)
            continue;
        HexPoint pt = CellPoint(c, i);
        std::string_view digits = hex.substr(2 * i, 2);
        if (cells[i] == HexCellMark::High) {
            digits = digits.substr(0, 1);
        } else if (cells[i] == HexCellMark::Low) {
            digits = digits.substr(1, 1);
            pt.x += c.lay.CharWidth();
        }
        DrawCells(c, pt.x, pt.y, digits, c.Clr(HexClr::SelBk), c.Clr(HexClr::SelText));
    }
}

void DrawCaretDigit(PaintCtx& c)
{
    const std::uint64_t caret = c.view.GetCaretOffset();
    if (c.lay.OffsetVisibility(caret, c.f.vpos, c.f.hpos) != HEXVISIBILITY{0, 0} || caret < c.firstByte
        || caret - c.firstByte >= c.PaintedBytes())
        return;
    const std::uint64_t i = caret - c.firstByte;
    HexPoint pt = CellPoint(c, i);
    const bool high = c.view.IsCaretHigh();
    if (!high)
        pt.x += c.lay.CharWidth();
    const bool selected = c.view.Selection().Contains(caret);
    DrawCells(c, pt.x, pt.y, std::string_view(c.hex).substr(2 * i + (high ? 0 : 1), 1), c.Clr(HexClr::CaretText),
              c.Clr(selected ? HexClr::CaretSelBk : HexClr::CaretBk));
}

// The bytes the data interpreter's chosen row covers at the caret, over the caret digit.
void DrawDataInterpHighlight(PaintCtx& c)
{
    const std::uint64_t size = c.view.DataInterpHighlightSize();
    const std::uint64_t caret = c.view.GetCaretOffset();
    if (size == 0 || !FitsInside(caret, size, c.view.GetDataSize()))
        return;
    const auto covered = [&](std::uint64_t i) -> std::uint32_t {
        const std::uint64_t offset = c.firstByte + i;
        return offset >= caret && offset - caret < size ? 1 : 0;
    };
    for (const auto& run : BuildRuns(c.shape, c.hex, covered, false))
        DrawRun(c, run, c.Clr(HexClr::DataInterpText), c.Clr(HexClr::DataInterpBk));
}

void DrawPageSeparators(PaintCtx& c)
{
    const std::uint32_t pageSize = c.view.GetPageSize();
    if (!c.lay.ArePagesShown(pageSize))
        return;
    c.p.setPen(QPen(kFrameColor, 1));
    for (std::uint64_t i = 1; i < c.f.lineCount; ++i) {
        if ((c.f.firstLine + i) * c.shape.cap % pageSize != 0)
            continue;
        const int y = static_cast<int>(c.LineY(i));
        c.p.drawLine(static_cast<int>(-c.hs), y, static_cast<int>(c.lay.ContentEnd() - c.hs), y);
    }
}

} // namespace

HexFontMetrics MeasureFonts(const QFont& main, const QFont& status, const QPaintDevice* device, QFont& drawFont)
{
    // QFontMetrics takes the device as non-const, though it only reads its resolution.
    auto* dev = const_cast<QPaintDevice*>(device);
    const QFontMetricsF exact = dev != nullptr ? QFontMetricsF(main, dev) : QFontMetricsF(main);
    const double advance = exact.horizontalAdvance(QLatin1Char('0'));
    HexFontMetrics fm;
    fm.cw = std::max(qRound(advance), 1);
    fm.lh = (dev != nullptr ? QFontMetrics(main, dev) : QFontMetrics(main)).lineSpacing();
    fm.sh = (dev != nullptr ? QFontMetrics(status, dev) : QFontMetrics(status)).lineSpacing();
    // Runs are placed at whole cells, so each character must advance exactly one cell width.
    drawFont = main;
    drawFont.setLetterSpacing(QFont::AbsoluteSpacing, fm.cw - advance);
    return fm;
}

void PaintHexView(QPainter& painter, const CHexView& view, const QRect& client)
{
    if (!view.IsRedrawEnabled() || !view.IsCreated())
        return;
    const HexLayout& L = view.Layout();
    painter.fillRect(client, ToQColor(view.Palette()[HexClr::Background]));
    const std::uint64_t vpos = view.VPos();
    const std::uint64_t first = L.FirstVisibleLine(vpos);
    if (view.HasData() && L.BottomLine(vpos) < first)
        return;
    PaintHexFrame(painter, view,
                  {L, view.DrawFont(), view.Palette(), client, first, view.HasData() ? L.VisibleLineCount(vpos) : 0,
                   vpos, view.HPos(), false});
}

void PaintHexFrame(QPainter& painter, const CHexView& view, const HexPaintFrame& frame)
{
    const HexLayout& L = frame.lay;
    if (frame.client.isEmpty() || frame.client.height() <= L.HeaderHeight() + L.StatusStrip())
        return;
    painter.setFont(frame.font);
    PaintCtx c{painter,
               view,
               frame,
               L,
               static_cast<std::int64_t>(std::min<std::uint64_t>(frame.hpos, 1U << 30)),
               QFontMetrics(frame.font, painter.device()).ascent(),
               frame.firstLine * L.Params().cap,
               {},
               {L.Params().cap, L.Params().group}};
    DrawFrame(c);
    DrawStatusBar(c);
    if (!view.HasData())
        return;
    DrawOffsetColumn(c);
    c.hex = view.FormatLinesHex(frame.firstLine, frame.lineCount);
    if (frame.selectionOnly) {
        DrawSelectedBytes(c);
        return;
    }
    DrawHexBytes(c);
    DrawTemplateFields(c);
    DrawBookmarkedBytes(c);
    DrawProviderColours(c);
    DrawSelectedBytes(c);
    DrawChangeMarks(c);
    DrawCaretDigit(c);
    DrawDataInterpHighlight(c);
    DrawPageSeparators(c);
}

} // namespace HEXVIEW::INTERNAL
