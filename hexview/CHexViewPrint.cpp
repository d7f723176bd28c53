// Printing the view: all its data, a range of pages, or the selection, laid out for the printer
// with the screen's drawing steps.
#include "hexview/CHexView.h"

#include "hexview/HexPainter.h"
#include "hexview/HexViewWnd.h"
#include "hexview/core/HexPrintPages.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PrintDialogService.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr int kMargin = 150; // device units, left and top; the printable rectangle loses twice that
constexpr int kMaxPage = 0xFFFF;

// A font given in pixels is turned into points, which the printer scales to its resolution exactly.
QFont ForPrinter(const QFont& font, int screenDpi)
{
    QFont f = font;
    if (f.pixelSize() > 0)
        f.setPointSizeF(f.pixelSize() * 72.0 / std::max(screenDpi, 1));
    return f;
}

HexPrintRequest RequestOf(const QPrinter& printer, const CSpanSelection& sel)
{
    HexPrintRequest req;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        if (printer.fromPage() > 0) {
            req.range = HexPrintRange::Pages;
            req.fromPage = static_cast<std::uint64_t>(printer.fromPage());
            req.toPage = static_cast<std::uint64_t>(std::max(printer.toPage(), printer.fromPage()));
        }
        break;
    case QPrinter::Selection:
        if (sel.HasRegions()) {
            req.range = HexPrintRange::Selection;
            req.selFirst = sel.GetFirstOffset();
            req.selLast = sel.GetLastOffset();
        }
        break;
    default:
        break;
    }
    return req;
}

} // namespace

HexPrintLayout CHexView::MakePrintLayout(const QPaintDevice& device) const
{
    const int screenDpi = m_wnd ? m_wnd->logicalDpiY() : 96;
    HexPrintLayout pl;
    const HexFontMetrics fm = MeasureFonts(ForPrinter(m_mainFont, screenDpi), ForPrinter(m_statusFont, screenDpi),
                                           &device, pl.drawFont);
    pl.lay.Recalc(fm, {m_cap, m_group, GetDataSize(), m_offsetHex, m_statusBar});
    pl.page = QRect(0, 0, std::max(device.width() - 2 * kMargin, 0), std::max(device.height() - 2 * kMargin, 0));
    pl.lay.UpdateClientSize(pl.page.height(), pl.page.width());
    const int dataHeight = pl.lay.DataHeight();
    pl.linesPerPage = dataHeight > 0 ? static_cast<std::uint64_t>(dataHeight / pl.lay.LineHeight()) : 0;
    return pl;
}

void CHexView::Print()
{
    if (!m_created)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("HexView"));
    const bool selection = HasSelection();
    bool chosen = false;
    if (!RunModal([&] { chosen = tarvix::PrintDialogService::exec(m_wnd, printer, {selection, 1, kMaxPage}); })
        || !chosen)
        return;
    // Without printers the printer falls back to a PDF file, which the dialog then names.
    const bool noPrinter = printer.outputFormat() == QPrinter::PdfFormat
        ? printer.outputFileName().isEmpty()
        : QPrinterInfo::availablePrinters().isEmpty() || !printer.isValid();
    if (noPrinter) {
        tarvix::MessageBoxService::show(m_wnd, QStringLiteral("No printer found!"));
        return;
    }

    const HexPrintLayout pl = MakePrintLayout(printer);
    const HexPrintRequest req = RequestOf(printer, m_sel);
    const HexPrintPlan plan = PlanPrint(req, GetDataSize(), m_cap, pl.linesPerPage);
    if (plan.pages == 0)
        return; // no line fits a page, or the pages asked for lie past the end

    QPainter painter;
    if (!painter.begin(&printer)) {
        tarvix::MessageBoxService::show(m_wnd, QStringLiteral("Internal printer initialization error!"),
                                        QStringLiteral("Error"), tarvix::MsgButtons::Ok, tarvix::MsgIcon::Error);
        return;
    }
    // A printed selection shows its bytes and their offsets as plain text, the rest blank.
    const bool selectionOnly = req.range == HexPrintRange::Selection;
    HEXPALETTE palette = m_palette;
    if (selectionOnly) {
        palette[HexClr::SelBk] = palette[HexClr::Background];
        palette[HexClr::SelText] = palette[HexClr::HexText];
    }
    const auto lh = static_cast<std::uint64_t>(pl.lay.LineHeight());
    const std::uint64_t end = plan.firstLine + plan.lineCount;
    for (std::uint64_t page = 0; page < plan.pages; ++page) {
        if (page > 0 && !printer.newPage())
            break;
        const std::uint64_t first = plan.firstLine + page * plan.linesPerPage;
        const std::uint64_t count = std::min(plan.linesPerPage, end - std::min(end, first));
        painter.save();
        painter.translate(kMargin, kMargin);
        PaintHexFrame(painter, *this, {pl.lay, pl.drawFont, palette, pl.page, first, count, first * lh, 0, selectionOnly});
        painter.restore();
    }
    painter.end();
}

} // namespace HEXVIEW::INTERNAL
