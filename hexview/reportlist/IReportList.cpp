#include "hexview/reportlist/IReportList.h"

#include "hexview/HexColor.h"
#include "hexview/reportlist/CReportList.h"

#include <QGuiApplication>
#include <QPalette>

namespace HEXVIEW::REPORTLIST {

ListColorSet::ListColorSet()
{
    const QPalette pal = QGuiApplication::palette();
    const COLORREF window = ToColorRef(pal.color(QPalette::Base));
    const COLORREF windowText = ToColorRef(pal.color(QPalette::Text));
    const QColor highlight = pal.color(QPalette::Highlight);
    textColor = windowText;
    linkColor = RGB(0, 0, 200);
    selTextColor = ToColorRef(pal.color(QPalette::HighlightedText));
    selLinkColor = RGB(250, 250, 250);
    tipCellTextColor = windowText;
    evenRowBk = window;
    oddRowBk = window;
    selBk = ToColorRef(highlight);
    tipCellBk = RGB(170, 170, 230);
    gridColor = RGB(220, 220, 220);
    tipTextColor = kDefaultColor;
    tipBk = kDefaultColor;
    hdrTextColor = windowText;
    hdrBk = window;
    // The caption gradients: light shades of the selection colour.
    hdrHotBk = ToColorRef(highlight.lighter(190));
    hdrHotPressedBk = ToColorRef(highlight.lighter(150));
    emptyBk = window;
}

IReportList* NewReportList()
{
    return new INTERNAL::CReportList();
}

ReportListPtr MakeReportList()
{
    return ReportListPtr(NewReportList());
}

} // namespace HEXVIEW::REPORTLIST
