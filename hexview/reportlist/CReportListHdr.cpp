#include "hexview/reportlist/CReportListHdr.h"

#include "hexview/HexColor.h"
#include "hexview/reportlist/CReportList.h"
#include "hexview/reportlist/ReportListModel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace HEXVIEW::REPORTLIST::INTERNAL {
namespace {

const QColor kSeparator(220, 220, 220);

const ReportListModel* ModelOf(const QHeaderView& header)
{
    return static_cast<const ReportListModel*>(header.model());
}

} // namespace

CReportListHdr::CReportListHdr(CReportList& list)
    : QHeaderView(Qt::Horizontal, &list)
    , m_list(list)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false); // the header draws its own arrow
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setMouseTracking(true);
}

std::uint32_t CReportListHdr::IndexToId(int column) const
{
    return model() != nullptr ? ModelOf(*this)->ColumnId(column) : 0;
}

int CReportListHdr::IdToIndex(std::uint32_t id) const
{
    return model() != nullptr ? ModelOf(*this)->ColumnIndex(id) : -1;
}

void CReportListHdr::SetColor(const ListColorSet& colors)
{
    m_emptyBk = colors.emptyBk;
    m_textColor = colors.hdrTextColor;
    m_bk = colors.hdrBk;
    m_hotBk = colors.hdrHotBk;
    m_hotPressedBk = colors.hdrHotPressedBk;
    viewport()->update();
}

void CReportListHdr::SetSortable(bool sortable)
{
    m_sortableFlag = sortable;
    viewport()->update();
}

void CReportListHdr::SetSortArrow(int column, bool ascending)
{
    const std::uint32_t id = column < 0 ? 0 : IndexToId(column);
    if (column >= 0 && id == 0)
        return;
    m_sortId = id;
    m_ascending = ascending;
    viewport()->update();
}

void CReportListHdr::SetHeight(int height)
{
    m_height = height;
    updateGeometry();
}

void CReportListHdr::SetFont(const QFont* font)
{
    if (font == nullptr)
        return;
    m_font = *font;
    setFont(m_font);
    const QFontMetrics fm(m_font);
    m_height = std::max(m_height, fm.height() + fm.leading() + 4);
    updateGeometry();
}

void CReportListHdr::SetColumnColor(int column, COLORREF bk, COLORREF text)
{
    if (const std::uint32_t id = IndexToId(column); id != 0) {
        m_colors[id] = CellColor{bk, text == kDefaultColor ? m_textColor : text};
        viewport()->update();
    }
}

bool CReportListHdr::SetColumnIcon(int column, const HdrIcon& icon)
{
    const std::uint32_t id = IndexToId(column);
    if (id == 0)
        return false;
    if (icon.imageIndex == -1)
        m_icons.erase(id);
    else
        m_icons[id] = IconRecord{icon, false};
    viewport()->update();
    return true;
}

void CReportListHdr::SetImageList(const QList<QPixmap>& images)
{
    m_images = images;
    viewport()->update();
}

void CReportListHdr::SetColumnSortable(int column, bool sortable)
{
    if (const std::uint32_t id = IndexToId(column); id != 0)
        m_sortable[id] = sortable;
}

void CReportListHdr::SetColumnEditable(int column, bool editable)
{
    if (const std::uint32_t id = IndexToId(column); id != 0)
        m_editable[id] = editable;
}

void CReportListHdr::SetDataAlign(int column, int align)
{
    if (const std::uint32_t id = IndexToId(column); id != 0)
        m_align[id] = align;
}

const CellColor* CReportListHdr::GetColumnColor(std::uint32_t id) const
{
    const auto it = m_colors.find(id);
    return it != m_colors.end() ? &it->second : nullptr;
}

const HdrIcon* CReportListHdr::GetColumnIcon(std::uint32_t id) const
{
    const auto it = m_icons.find(id);
    return (it != m_icons.end() && !m_images.isEmpty()) ? &it->second.icon : nullptr;
}

bool CReportListHdr::IsColumnHidden(int column) const
{
    return column >= 0 && column < count() && isSectionHidden(column);
}

bool CReportListHdr::IsColumnSortable(int column) const
{
    const auto it = m_sortable.find(IndexToId(column));
    return it == m_sortable.end() || it->second;
}

bool CReportListHdr::IsColumnEditable(int column) const
{
    const auto it = m_editable.find(IndexToId(column));
    return it != m_editable.end() && it->second;
}

int CReportListHdr::GetDataAlign(int column) const
{
    const auto it = m_align.find(IndexToId(column));
    return it != m_align.end() ? it->second : -1;
}

int CReportListHdr::GetHiddenCount() const
{
    return hiddenSectionCount();
}

void CReportListHdr::HideColumn(int column, bool hide)
{
    if (column < 0 || column >= count())
        return;
    // A hidden section keeps its place and width and gets them back when shown.
    if (hide)
        hideSection(column);
    else if (isSectionHidden(column))
        showSection(column);
    viewport()->update();
}

void CReportListHdr::RemoveColumnRecords(int column)
{
    const std::uint32_t id = IndexToId(column);
    if (id == 0)
        return;
    m_colors.erase(id);
    m_icons.erase(id);
    m_sortable.erase(id);
    m_editable.erase(id);
}

QRect CReportListHdr::IconRect(int column) const
{
    const HdrIcon* icon = GetColumnIcon(IndexToId(column));
    if (icon == nullptr || icon->imageIndex < 0 || icon->imageIndex >= m_images.size() || IsColumnHidden(column))
        return {};
    const QPixmap& image = m_images[icon->imageIndex];
    return {sectionViewportPosition(column) + icon->offset.x(), icon->offset.y(), image.width(), image.height()};
}

int CReportListHdr::LastShownColumn() const
{
    for (int v = count() - 1; v >= 0; --v) {
        if (const int logical = logicalIndex(v); !isSectionHidden(logical))
            return logical;
    }
    return -1;
}

QSize CReportListHdr::sizeHint() const
{
    return {QHeaderView::sizeHint().width(), m_height};
}

void CReportListHdr::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    // The part right of the last column.
    const int last = LastShownColumn();
    const int end = last >= 0 ? sectionViewportPosition(last) + sectionSize(last) : 0;
    if (end < viewport()->width()) {
        QPainter p(viewport());
        p.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()), ToQColor(m_emptyBk));
    }
}

void CReportListHdr::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (logicalIndex < 0 || rect.isEmpty()) {
        painter->fillRect(rect, ToQColor(m_emptyBk));
        return;
    }
    QPainter& p = *painter;
    p.save();
    p.setClipRect(rect);
    const std::uint32_t id = IndexToId(logicalIndex);
    const CellColor* colour = GetColumnColor(id);
    const QColor text = ToQColor(colour != nullptr ? colour->clrText : m_textColor);
    COLORREF bk = colour != nullptr ? colour->clrBk : m_bk;
    if (m_hot == logicalIndex)
        bk = m_pressed == logicalIndex ? m_hotPressedBk : m_hotBk;
    p.fillRect(rect, ToQColor(bk));
    p.setFont(font());

    int margin = 4;
    if (const HdrIcon* icon = GetColumnIcon(id); icon != nullptr && icon->imageIndex >= 0
                                                  && icon->imageIndex < m_images.size()) {
        const QPixmap& image = m_images[icon->imageIndex];
        p.drawPixmap(rect.topLeft() + icon->offset, image);
        margin += icon->offset.x() + image.width();
    }

    const QString caption = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    const int format = ModelOf(*this)->ColumnFormat(logicalIndex);
    const Qt::Alignment h = format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                                                : Qt::AlignLeft;
    QRect textRect(rect.left() + margin, rect.top(), rect.width() - margin - 4, rect.height());
    p.setPen(text);
    if (caption.contains(u'\n')) {
        // Several lines, the block centred as a whole.
        const QRect measured = p.fontMetrics().boundingRect(textRect, static_cast<int>(h), caption);
        textRect.setTop(rect.top() + textRect.height() / 2 - measured.height() / 2);
        p.drawText(textRect, static_cast<int>(h | Qt::AlignTop), caption);
    } else {
        p.drawText(textRect, static_cast<int>(h | Qt::AlignVCenter | Qt::TextSingleLine), caption);
    }

    if (m_sortableFlag && m_sortId != 0 && id == m_sortId && IsColumnSortable(logicalIndex))
        DrawSortArrow(p, rect, m_ascending);

    p.setPen(QPen(kSeparator, 2));
    p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    if (logicalIndex == LastShownColumn())
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    p.restore();
}

void CReportListHdr::DrawSortArrow(QPainter& p, const QRect& rect, bool ascending) const
{
    const int r = rect.left() + rect.width();
    const int t = rect.top();
    const int b = rect.top() + rect.height();
    const int j = rect.height() / 4;
    const QPen light(palette().color(QPalette::Light), 1);
    const QPen dark(palette().color(QPalette::Dark), 1);
    if (ascending) {
        p.setPen(light);
        const QPoint up[] = {{r - 2 * j, t + j}, {r - j, b - j - 1}, {r - 3 * j - 2, b - j - 1}};
        p.drawPolyline(up, 3);
        p.setPen(dark);
        p.drawLine(r - 3 * j - 1, b - j - 1, r - 2 * j, t + j - 1);
    } else {
        p.setPen(light);
        p.drawLine(r - j - 1, t + j, r - 2 * j - 1, b - j);
        p.setPen(dark);
        const QPoint down[] = {{r - 2 * j - 2, b - j}, {r - 3 * j - 1, t + j}, {r - j - 1, t + j}};
        p.drawPolyline(down, 3);
    }
}

void CReportListHdr::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        emit m_list.hdrRButtonDown(logicalIndexAt(pt));
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const int column = logicalIndexAt(pt);
        if (column >= 0) {
            const auto it = m_icons.find(IndexToId(column));
            // A press on a clickable icon is the icon's alone: no click, sort or drag of the column.
            if (it != m_icons.end() && it->second.icon.clickable && IconRect(column).contains(pt)) {
                it->second.pressed = true;
                return;
            }
        }
        m_pressed = column;
    }
    QHeaderView::mousePressEvent(event);
}

void CReportListHdr::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        emit m_list.hdrRButtonUp(logicalIndexAt(pt));
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressed = -1;
        const auto pressed = std::find_if(m_icons.begin(), m_icons.end(), [](const auto& e) { return e.second.pressed; });
        if (pressed != m_icons.end()) {
            const int column = IdToIndex(pressed->first);
            const bool inside = column >= 0 && logicalIndexAt(pt) >= 0 && IconRect(column).contains(pt);
            for (auto& [id, record] : m_icons)
                record.pressed = false;
            if (inside)
                emit m_list.hdrIconClicked(column);
            return; // the press never reached the header, so neither does its release
        }
    }
    QHeaderView::mouseReleaseEvent(event);
}

void CReportListHdr::mouseMoveEvent(QMouseEvent* event)
{
    const int hot = logicalIndexAt(event->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void CReportListHdr::leaveEvent(QEvent* event)
{
    m_hot = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

} // namespace HEXVIEW::REPORTLIST::INTERNAL
