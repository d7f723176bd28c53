#include "hexview/reportlist/CReportList.h"

#include "hexview/HexColor.h"
#include "hexview/HexHoverTip.h"
#include "hexview/reportlist/CReportListHdr.h"
#include "hexview/reportlist/ReportListDelegate.h"
#include "hexview/reportlist/ReportListModel.h"
#include "platform/ui/DialogBase.h"

#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

namespace HEXVIEW::REPORTLIST::INTERNAL {
namespace {

using HEXVIEW::INTERNAL::HexTrackTip;

constexpr int kTipWatchMs = 200;
constexpr int kLinkTipDelayMs = 400;
constexpr int kMinPoints = 4;
constexpr int kMaxPoints = 64;
// A wider grid pen would only cover the rows; the bound keeps a row's height within an int.
constexpr std::uint32_t kMaxGridWidth = 0xFFFF;
const QPoint kLinkTipShift(3, -20);
const QPoint kRowTipShift(-5, -20);

QFont FontAt(const QFont& base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

int PointsOf(const QFont& font)
{
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

// The rows a line of text needs: hinting and antialiasing put the lowest ink of "_" and "g" up to
// a row below the font's rounded descent.
int TextRows(const QFontMetrics& fm)
{
    return fm.ascent() + fm.descent() + 1;
}

} // namespace

CReportList::CReportList()
    : m_model(new ReportListModel(*this))
    , m_hdr(new CReportListHdr(*this))
    , m_delegate(new ReportListDelegate(*this))
{
    setHorizontalHeader(m_hdr);
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false); // the rows draw their own grid
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // a double-click opens the edit box itself
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);
    for (auto& tip : m_tips)
        tip = new HexTrackTip(this);
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        m_timers[i] = new QTimer(this);
        m_timers[i]->setInterval(id == LinkTipDelay ? kLinkTipDelayMs : kTipWatchMs);
        m_timers[i]->setSingleShot(id == LinkTipDelay);
        connect(m_timers[i], &QTimer::timeout, this, [this, id] { OnTimer(id, QCursor::pos()); });
    }
    connect(m_hdr, &QHeaderView::sectionClicked, this, &CReportList::HeaderClicked);
}

CReportList::~CReportList() = default;

//
// Creation.
//

bool CReportList::Create(const LISTCREATE& lc)
{
    if (m_created)
        return false;
    std::uint32_t style = lc.style;
    if (lc.dialogControl) {
        auto* dialog = qobject_cast<tarvix::DialogBase*>(lc.parent);
        const int id = static_cast<int>(lc.controlId);
        if (dialog == nullptr || dialog->item(id) == nullptr)
            return false;
        style = dialog->itemStyle(id);
        dialog->replaceItem(id, this);
    } else {
        if (lc.parent == nullptr)
            return false;
        setParent(lc.parent);
        setGeometry(lc.rect);
        setProperty("ctrlId", lc.controlId);
        setObjectName(QStringLiteral("id_%1").arg(lc.controlId));
        show();
    }
    m_model->SetVirtual((style & LVS_OWNERDATA) != 0);
    m_colors = lc.colors;
    m_sortable = lc.sortable;
    m_linkUnderline = lc.linkUnderline;
    m_linkTooltips = lc.linkTooltips;
    m_highLatency = lc.highLatency && IsVirtual();
    m_gridWidth = static_cast<int>(std::clamp<std::uint32_t>(lc.gridWidth, 1, kMaxGridWidth));

    if (m_colors.tipTextColor != kDefaultColor || m_colors.tipBk != kDefaultColor) {
        QPalette pal = CellTip().palette();
        if (m_colors.tipTextColor != kDefaultColor)
            pal.setColor(QPalette::ToolTipText, ToQColor(m_colors.tipTextColor));
        if (m_colors.tipBk != kDefaultColor)
            pal.setColor(QPalette::ToolTipBase, ToQColor(m_colors.tipBk));
        CellTip().setPalette(pal);
    }
    const QFont base = QApplication::font();
    const QFontMetrics baseMetrics(base);
    const int headerHeight = lc.headerHeight != 0 ? static_cast<int>(lc.headerHeight)
                                                  : baseMetrics.height() + baseMetrics.leading() + 4;
    const QFont headerFont = lc.headerFont != nullptr ? *lc.headerFont : FontAt(base, 9);
    ApplyListFont(lc.listFont != nullptr ? *lc.listFont : FontAt(base, 10));
    if (m_highLatency) {
        verticalScrollBar()->setTracking(false); // rows are slow to make: scroll once, on release
        connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &CReportList::ThumbMoved);
        connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { RowTip().hide(); });
    }
    m_created = true;

    m_hdr->SetColor(m_colors);
    m_hdr->SetSortable(m_sortable);
    SetColorSet(m_colors);
    SetHdrHeight(static_cast<std::uint32_t>(headerHeight));
    SetHdrFont(&headerFont);
    return true;
}

bool CReportList::CreateOnDialog(std::uint32_t controlId, QWidget* parent)
{
    LISTCREATE lc;
    lc.controlId = controlId;
    lc.parent = parent;
    lc.dialogControl = true;
    return Create(lc);
}

void CReportList::Destroy()
{
    delete this;
}

//
// Columns.
//

std::uint32_t CReportList::ColumnIdOf(int column) const
{
    return m_model->ColumnId(column);
}

std::uint64_t CReportList::CellKey(int row, int column) const
{
    return Key(m_model->RowId(row), ColumnIdOf(column));
}

int CReportList::InsertColumn(int index, const QString& heading, int format, int width, int dataAlign, bool editable)
{
    if (!m_created)
        return -1;
    // Hidden columns stay at the end: a column added behind them goes before them.
    const int count = m_model->columnCount();
    const int hidden = m_hdr->GetHiddenCount();
    if (hidden > 0 && index >= count - hidden)
        index = count - hidden;
    index = m_model->InsertColumn(index, heading, format);
    m_hdr->SetDataAlign(index, dataAlign);
    m_hdr->resizeSection(index, width);
    if (editable)
        SetColumnEditable(index, true);
    return index;
}

void CReportList::RemoveColumn(int column)
{
    if (!m_created || column < 0 || column >= m_model->columnCount())
        return;
    const std::uint32_t id = ColumnIdOf(column);
    m_columnColors.erase(id);
    m_sortModes.erase(id);
    m_hdr->RemoveColumnRecords(column);
    if (m_sortColumn == column)
        m_sortColumn = -1;
    else if (m_sortColumn > column)
        --m_sortColumn;
    m_model->RemoveColumn(column);
}

void CReportList::HideColumn(int column, bool hide)
{
    if (!m_created)
        return;
    m_hdr->HideColumn(column, hide);
    viewport()->update();
}

bool CReportList::IsColumnSortable(int column) const
{
    return m_hdr->IsColumnSortable(column);
}

SortMode CReportList::GetColumnSortMode(int column) const
{
    const auto it = m_sortModes.find(ColumnIdOf(column));
    return it != m_sortModes.end() ? it->second : m_defaultSortMode;
}

void CReportList::SetColumnSortMode(int column, bool sortable, SortMode mode)
{
    const std::uint32_t id = ColumnIdOf(column);
    if (id == 0)
        return;
    m_sortModes[id] = mode;
    m_hdr->SetColumnSortable(column, sortable);
}

void CReportList::SetColumnEditable(int column, bool editable)
{
    if (m_created)
        m_hdr->SetColumnEditable(column, editable);
}

void CReportList::SetColumnColor(int column, COLORREF bk, COLORREF text)
{
    if (const std::uint32_t id = ColumnIdOf(column); id != 0) {
        m_columnColors[id] = StampedColor{{bk, text}, ++m_stamp};
        viewport()->update();
    }
}

//
// Rows and cells.
//

bool CReportList::IsVirtual() const
{
    return m_model->IsVirtual();
}

void CReportList::SetItemCount(int count)
{
    if (!m_created || !IsVirtual())
        return;
    // The layout waits for the event loop (or EnsureVisible): a count set once per row added
    // must not lay out the whole list each time.
    m_model->SetItemCount(count);
}

int CReportList::GetItemCount() const
{
    return m_created ? m_model->rowCount() : 0;
}

int CReportList::InsertItem(int row, const QString& text)
{
    if (!m_created || IsVirtual())
        return -1;
    return m_model->InsertRow(row, text);
}

void CReportList::SetItemText(int row, int column, const QString& text)
{
    if (m_created)
        m_model->SetText(row, column, text);
}

QString CReportList::GetItemText(int row, int column) const
{
    return m_created ? CellText(row, column) : QString();
}

QString CReportList::CellText(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_model->rowCount() || column >= m_model->columnCount())
        return {};
    if (IsVirtual())
        return m_owner != nullptr ? m_owner->CellText(row, column) : QString();
    return m_model->Text(row, column);
}

std::uint32_t CReportList::MapIndexToId(int row) const
{
    return m_created ? m_model->RowId(row) : 0;
}

void CReportList::RemoveItem(int row)
{
    if (!m_created || row < 0 || row >= m_model->rowCount())
        return;
    const std::uint32_t rowId = m_model->RowId(row);
    const auto eraseRow = [rowId](auto& store) {
        std::erase_if(store, [rowId](const auto& e) { return (e.first >> 32) == rowId; });
    };
    eraseRow(m_cellTips);
    eraseRow(m_cellData);
    eraseRow(m_cellColors);
    eraseRow(m_cellIcons);
    m_rowColors.erase(rowId);
    m_model->RemoveRow(row);
}

void CReportList::RemoveAllItems()
{
    if (!m_created)
        return;
    m_cellTips.clear();
    m_cellData.clear();
    m_cellColors.clear();
    m_rowColors.clear();
    m_cellIcons.clear();
    if (QLineEdit* edit = EditBox())
        EndEdit(edit, false);
    m_model->RemoveAllRows();
}

std::uint64_t CReportList::GetCellData(int row, int column) const
{
    if (!m_created)
        return 0;
    const auto it = m_cellData.find(CellKey(row, column));
    return it != m_cellData.end() ? it->second : 0;
}

void CReportList::SetCellData(int row, int column, std::uint64_t data)
{
    if (m_created && !IsVirtual() && row >= 0 && column >= 0 && row < m_model->rowCount()
        && column < m_model->columnCount())
        m_cellData[CellKey(row, column)] = data;
}

void CReportList::SetCellColor(int row, int column, COLORREF bk, COLORREF text)
{
    if (!m_created || IsVirtual() || row < 0 || column < 0 || row >= m_model->rowCount()
        || column >= m_model->columnCount())
        return;
    m_cellColors[CellKey(row, column)] = CellColor{bk, text};
    viewport()->update();
}

void CReportList::SetCellIcon(int row, int column, int imageIndex)
{
    if (!m_created || IsVirtual() || row < 0 || column < 0 || row >= m_model->rowCount()
        || column >= m_model->columnCount())
        return;
    m_cellIcons[CellKey(row, column)] = imageIndex;
    viewport()->update();
}

void CReportList::SetCellTooltip(int row, int column, const QString& text, const QString& caption)
{
    if (!m_created || IsVirtual() || row < 0 || column < 0 || row >= m_model->rowCount()
        || column >= m_model->columnCount())
        return;
    const std::uint64_t key = CellKey(row, column);
    const auto it = m_cellTips.find(key);
    if (it == m_cellTips.end()) {
        if (!text.isEmpty() || !caption.isEmpty())
            m_cellTips.emplace(key, CellTooltip{text, caption});
    } else if (text.isEmpty()) {
        m_cellTips.erase(it);
    } else {
        it->second = CellTooltip{text, caption};
    }
}

void CReportList::SetRowColor(std::uint32_t rowId, COLORREF bk, COLORREF text)
{
    if (!m_created)
        return;
    m_rowColors[rowId] = StampedColor{{bk, text}, ++m_stamp};
    viewport()->update();
}

std::optional<CellColor> CReportList::ColorLookup(int row, int column) const
{
    if (row < 0 || column < 0)
        return std::nullopt;
    if (IsVirtual())
        return m_owner != nullptr ? m_owner->CellColorQuery(row, column) : std::nullopt;
    if (const auto it = m_cellColors.find(CellKey(row, column)); it != m_cellColors.end())
        return it->second;
    const auto rowIt = m_rowColors.find(m_model->RowId(row));
    const auto colIt = m_columnColors.find(ColumnIdOf(column));
    const bool hasRow = rowIt != m_rowColors.end();
    const bool hasCol = colIt != m_columnColors.end();
    if (hasRow && hasCol)
        return colIt->second.stamp > rowIt->second.stamp ? colIt->second.color : rowIt->second.color;
    if (hasRow)
        return rowIt->second.color;
    if (hasCol)
        return colIt->second.color;
    return std::nullopt;
}

std::optional<CellTooltip> CReportList::TooltipLookup(int row, int column) const
{
    if (row < 0 || column < 0)
        return std::nullopt;
    if (IsVirtual())
        return m_owner != nullptr ? m_owner->CellTooltipQuery(row, column) : std::nullopt;
    const auto it = m_cellTips.find(CellKey(row, column));
    return it != m_cellTips.end() ? std::optional<CellTooltip>(it->second) : std::nullopt;
}

int CReportList::IconLookup(int row, int column) const
{
    if (m_images.isEmpty() || row < 0 || column < 0)
        return -1;
    if (IsVirtual())
        return m_owner != nullptr ? m_owner->CellIconQuery(row, column) : -1;
    const auto it = m_cellIcons.find(CellKey(row, column));
    return it != m_cellIcons.end() ? it->second : -1;
}

void CReportList::SetImageList(const QList<QPixmap>& images)
{
    m_images = images;
    viewport()->update();
}

//
// Selection.
//

std::vector<int> CReportList::GetSelectedRows() const
{
    // From the selection's ranges: asking row by row costs a pass over the ranges for each row.
    // Rows are selected whole, so a row with a cell in a range is a selected row.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CReportList::SelectRow(int row, bool select)
{
    if (!m_created || row < 0 || row >= m_model->rowCount())
        return;
    const auto flags = (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    selectionModel()->select(m_model->index(row, 0), flags);
}

void CReportList::DeselectAll()
{
    selectionModel()->clearSelection();
}

void CReportList::EnsureVisible(int row)
{
    if (!m_created || row < 0 || row >= m_model->rowCount())
        return;
    executeDelayedItemsLayout(); // the scroll range must fit the rows set just before
    scrollTo(m_model->index(row, std::max(columnAt(0), 0)), QAbstractItemView::EnsureVisible);
}

void CReportList::RedrawItems()
{
    m_model->Repaint();
    viewport()->update();
}

std::pair<int, int> CReportList::SubItemHitTest(QPoint pt) const
{
    if (!viewport()->rect().contains(pt))
        return {-1, -1};
    const QModelIndex index = indexAt(pt);
    return index.isValid() ? std::pair{index.row(), index.column()} : std::pair{-1, -1};
}

void CReportList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // One report for the whole change, however many rows it selected: the row chosen last. That
    // is the current row (the one clicked or moved to) when the change selected it, else the last
    // row the change selected.
    const int current = currentIndex().row();
    int chosen = -1;
    for (const QItemSelectionRange& range : selected) {
        if (range.isEmpty())
            continue;
        if (current >= range.top() && current <= range.bottom()) {
            chosen = current;
            break;
        }
        chosen = range.bottom();
    }
    if (chosen >= 0)
        emit itemSelected(chosen);
}

//
// Sorting.
//

int CReportList::GetSortColumn() const
{
    return m_created ? m_sortColumn : -1;
}

bool CReportList::IsSortAscending() const
{
    return m_created && m_sortAscending;
}

void CReportList::ResetSort()
{
    m_sortColumn = -1;
    m_hdr->SetSortArrow(-1, m_sortAscending);
}

void CReportList::SetSortable(bool sortable, ReportListCompare compare, SortMode mode)
{
    if (!m_created)
        return;
    m_sortable = sortable;
    m_compare = std::move(compare);
    m_defaultSortMode = mode;
    m_hdr->SetSortable(sortable);
}

void CReportList::HeaderClicked(int column)
{
    if (!m_created)
        return;
    if (m_sortable) {
        if (IsColumnSortable(column)) {
            // A new column starts ascending; the same column again turns round.
            m_sortAscending = column != m_sortColumn || !m_sortAscending;
            m_hdr->SetSortArrow(column, m_sortAscending);
            m_sortColumn = column;
        } else {
            m_sortColumn = -1;
        }
        if (!IsVirtual()) {
            SortRows();
            return;
        }
    }
    emit columnClicked(column);
}

void CReportList::SortRows()
{
    std::vector<int> order(static_cast<std::size_t>(m_model->rowCount()));
    std::iota(order.begin(), order.end(), 0);
    const SortMode mode = GetColumnSortMode(m_sortColumn);
    const auto compare = [&](int a, int b) {
        if (m_compare)
            return m_compare(a, b, *this);
        const int c = CompareCells(CellText(a, m_sortColumn).toStdU16String(),
                                   CellText(b, m_sortColumn).toStdU16String(), mode);
        return m_sortAscending ? c : -c;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    m_model->Reorder(order);
}

//
// Colours and fonts.
//

void CReportList::SetColorSet(const ListColorSet& colors)
{
    if (!m_created)
        return;
    m_colors = colors;
    m_hdr->SetColor(colors);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, ToQColor(colors.emptyBk));
    viewport()->setPalette(pal);
    viewport()->update();
}

void CReportList::ApplyListFont(const QFont& font)
{
    m_listFont = font;
    m_linkFont = font;
    m_linkFont.setUnderline(true);
    const QFont headerFont = m_hdr->font();
    setFont(font);
    m_hdr->setFont(headerFont); // the header keeps its own font
    // The grid lines are drawn inside the row, so the text's rows come on top of them.
    const QFontMetrics fm(font);
    verticalHeader()->setDefaultSectionSize(
        std::max(fm.height() + fm.leading() + 1, TextRows(fm) + 2 * m_gridWidth));
    if (QLineEdit* edit = EditBox())
        edit->setFont(font);
    updateEditorGeometries();
    viewport()->update();
}

void CReportList::SetListFont(const QFont* font)
{
    if (m_created && font != nullptr)
        ApplyListFont(*font);
}

void CReportList::SetHdrColumnColor(int column, COLORREF bk, COLORREF text)
{
    if (m_created)
        m_hdr->SetColumnColor(column, bk, text);
}

void CReportList::SetHdrColumnIcon(int column, const HdrIcon& icon)
{
    if (m_created)
        m_hdr->SetColumnIcon(column, icon);
}

void CReportList::SetHdrFont(const QFont* font)
{
    if (!m_created || font == nullptr)
        return;
    m_hdr->SetFont(font);
    updateGeometries();
}

void CReportList::SetHdrHeight(std::uint32_t height)
{
    if (!m_created)
        return;
    m_hdr->SetHeight(static_cast<int>(height));
    updateGeometries();
}

void CReportList::SetHdrImageList(const QList<QPixmap>& images)
{
    if (m_created)
        m_hdr->SetImageList(images);
}

//
// Painting.
//

std::vector<TextRun> CReportList::LayOutRuns(int row, int column, const QRect& cell) const
{
    std::vector<TextRun> runs;
    QRect area = cell;
    if (column != 0)
        area.setLeft(area.left() + 4);
    int iconWidth = 0;
    if (const int icon = IconLookup(row, column); icon >= 0 && icon < m_images.size()) {
        iconWidth = m_images[icon].width();
        TextRun run;
        run.imageIndex = icon;
        run.rect = QRect(area.left(), area.top(), iconWidth, area.height());
        runs.push_back(run);
        area.setLeft(area.left() + iconWidth + 4);
    }
    const QFontMetrics fm(m_listFont);
    int x = area.left();
    int total = 0;
    for (const TextPiece& piece : SplitLinks(CellText(row, column).toStdU16String())) {
        TextRun run;
        run.text = QString::fromStdU16String(piece.text);
        run.target = QString::fromStdU16String(piece.target);
        run.title = QString::fromStdU16String(piece.title);
        run.isLink = piece.isLink;
        run.hasTitle = piece.hasTitle;
        const int w = fm.horizontalAdvance(run.text);
        run.rect = QRect(x, area.top(), w, area.height());
        x += w;
        total += w;
        runs.push_back(run);
    }
    int shift = 0;
    const int align = m_hdr->GetDataAlign(column);
    if (align == LVCFMT_RIGHT && total < area.width() + iconWidth - 4)
        shift = area.width() + iconWidth - 4 - total;
    else if (align == LVCFMT_CENTER && total < area.width())
        shift = (area.width() - total) / 2;
    for (TextRun& run : runs) {
        if (run.imageIndex < 0)
            run.rect.translate(shift, 0);
    }
    return runs;
}

void CReportList::PaintCell(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const int column = index.column();
    const QRect& cell = option.rect;
    const COLORREF rowBk = row % 2 == 0 ? m_colors.evenRowBk : m_colors.oddRowBk;
    COLORREF text = m_colors.textColor;
    COLORREF bk = rowBk;
    COLORREF link = m_colors.linkColor;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected) {
        text = m_colors.selTextColor;
        bk = m_colors.selBk;
        link = m_colors.selLinkColor;
    } else if (const auto colour = ColorLookup(row, column)) {
        text = colour->clrText == kDefaultColor ? m_colors.textColor : colour->clrText;
        bk = colour->clrBk == kDefaultColor ? rowBk : colour->clrBk;
    } else if (TooltipLookup(row, column)) {
        text = m_colors.tipCellTextColor;
        bk = m_colors.tipCellBk;
    }
    p.save();
    p.fillRect(cell, ToQColor(bk));
    p.setClipRect(cell);
    // The text goes between the grid lines, in the middle when the row has rows to spare.
    const int inside = cell.height() - 2 * m_gridWidth;
    const int textTop = cell.top() + m_gridWidth + std::max(0, (inside - TextRows(QFontMetrics(m_listFont))) / 2);
    const int textBottom = cell.bottom() - m_gridWidth;
    for (const TextRun& run : LayOutRuns(row, column, cell)) {
        if (run.imageIndex >= 0) {
            p.drawPixmap(run.rect.topLeft(), m_images[run.imageIndex]);
            continue;
        }
        p.setFont(run.isLink && m_linkUnderline ? m_linkFont : m_listFont);
        p.setPen(ToQColor(run.isLink ? link : text));
        const QRect box(run.rect.left(), textTop, run.rect.width(), textBottom - textTop + 1);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, run.text);
    }
    p.setClipping(false);
    p.setPen(QPen(ToQColor(m_colors.gridColor), m_gridWidth));
    p.drawLine(cell.topLeft(), cell.topRight());
    p.drawLine(cell.topLeft(), cell.bottomLeft());
    p.drawLine(cell.bottomLeft(), cell.bottomRight());
    if (column == m_hdr->LastShownColumn())
        p.drawLine(cell.topRight(), cell.bottomRight());
    if (!selected && hasFocus() && row == currentIndex().row()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = cell;
        focus.backgroundColor = ToQColor(bk);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
    p.restore();
}

//
// Mouse, links and tooltips.
//

const TextRun* CReportList::LinkAt(QPoint pt, std::vector<TextRun>& runs, Cell& cell) const
{
    cell = SubItemHitTest(pt);
    if (cell.first < 0 || cell.second < 0)
        return nullptr;
    runs = LayOutRuns(cell.first, cell.second, visualRect(m_model->index(cell.first, cell.second)));
    const auto it = std::find_if(runs.begin(), runs.end(), [pt](const TextRun& r) { return r.isLink && r.rect.contains(pt); });
    return it != runs.end() ? &*it : nullptr;
}

void CReportList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    std::vector<TextRun> runs;
    Cell cell;
    const TextRun* link = LinkAt(pt, runs, cell);
    if (link != nullptr && m_linkTooltips && !m_linkPressed && link->rect != m_linkRect) {
        HideLinkTip();
        m_linkRect = link->rect;
        m_linkTipCell = cell;
        m_linkTipText = link->hasTitle ? link->title : link->target;
        TimerOf(LinkTipDelay).start();
    }
    viewport()->setCursor(link != nullptr ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (link == nullptr) {
        m_linkPressed = false;
        if (m_linkTipShown)
            HideLinkTip();
        if (const auto tip = TooltipLookup(cell.first, cell.second)) {
            if (!(m_cellTipShown && m_cellTipCell == cell)) {
                m_cellTipShown = true;
                m_cellTipCell = cell;
                const bool title = IconLookup(cell.first, cell.second) < 0;
                CellTip().ShowAt(event->globalPosition().toPoint(), tip->text, title ? tip->caption : QString());
                TimerOf(CellTipWatch).start();
            }
        } else {
            HideCellTip();
        }
    } else if (m_cellTipShown) {
        HideCellTip();
    }
    QTableView::mouseMoveEvent(event);
}

void CReportList::HideCellTip()
{
    m_cellTipShown = false;
    m_cellTipCell = {-1, -1};
    CellTip().hide();
    TimerOf(CellTipWatch).stop();
}

void CReportList::HideLinkTip()
{
    m_linkTipShown = false;
    m_linkTipCell = {-1, -1};
    m_linkRect = {};
    LinkTip().hide();
    TimerOf(LinkTipWatch).stop();
}

void CReportList::OnTimer(int id, QPoint cursorGlobal)
{
    const QPoint pt = viewport()->mapFromGlobal(cursorGlobal);
    const Cell cell = SubItemHitTest(pt);
    switch (id) {
    case CellTipWatch:
        if (cell != m_cellTipCell)
            HideCellTip();
        break;
    case LinkTipWatch:
        if (cell != m_linkTipCell)
            HideLinkTip();
        break;
    case LinkTipDelay:
        TimerOf(LinkTipDelay).stop();
        if (!m_linkRect.isEmpty() && m_linkRect.contains(pt)) {
            m_linkTipShown = true;
            LinkTip().ShowAt(cursorGlobal + kLinkTipShift, m_linkTipText);
            TimerOf(LinkTipWatch).start();
        } else {
            m_linkRect = {};
        }
        break;
    default:
        break;
    }
}

void CReportList::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        std::vector<TextRun> runs;
        Cell cell;
        if (const TextRun* link = LinkAt(pt, runs, cell)) {
            // A press on a link is the link's: the selection stays.
            m_linkPressed = true;
            m_linkRect = link->rect;
            return;
        }
    }
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::RightButton) {
        const Cell cell = SubItemHitTest(pt);
        emit itemRightClicked(cell.first, cell.second, event->globalPosition().toPoint());
    }
}

void CReportList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_linkPressed) {
        m_linkPressed = false;
        std::vector<TextRun> runs;
        Cell cell;
        const TextRun* link = LinkAt(pt, runs, cell);
        if (link != nullptr && link->rect == m_linkRect) {
            m_linkRect = {};
            emit linkClicked(cell.first, cell.second, pt, link->target);
            return;
        }
    }
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        const Cell cell = SubItemHitTest(pt);
        emit itemClicked(cell.first, cell.second);
    }
}

void CReportList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Cell cell = SubItemHitTest(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell.first >= 0 && cell.second >= 0
        && m_hdr->IsColumnEditable(cell.second) && (m_owner == nullptr || m_owner->EditBegin(cell.first, cell.second)))
        edit(m_model->index(cell.first, cell.second));
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit itemDoubleClicked(cell.first, cell.second);
}

void CReportList::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && event->buttons() == Qt::NoButton) {
        const int points = PointsOf(m_listFont) + (event->angleDelta().y() > 0 ? 1 : -1);
        if (points >= kMinPoints && points <= kMaxPoints)
            ApplyListFont(FontAt(m_listFont, points));
        event->accept();
        return;
    }
    m_hdr->viewport()->update();
    QTableView::wheelEvent(event);
}

void CReportList::ThumbMoved(int value)
{
    RowTip().ShowAt(QCursor::pos() + kRowTipShift, QStringLiteral("Row: %1").arg(value));
}

//
// The edit box.
//

bool CReportList::IsEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

QLineEdit* CReportList::EditBox() const
{
    return m_editBox.data();
}

void CReportList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A closed box lingers until its deferred deletion; it is no longer the edit box.
    if (editor == m_editBox)
        m_editBox = nullptr;
    QTableView::closeEditor(editor, hint);
}

void CReportList::EndEdit(QWidget* editor, bool commit)
{
    if (commit) {
        m_committing = true;
        commitData(editor);
        m_committing = false;
    }
    closeEditor(editor, commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
    viewport()->update();
}

void CReportList::commitData(QWidget* editor)
{
    // Only Enter commits; Qt also commits when the current cell moves, which must not write.
    if (m_committing)
        QTableView::commitData(editor);
}

void CReportList::OnEditDone(int row, int column, const QString& text)
{
    if (IsVirtual())
        emit editDone(row, column, text);
    else
        SetItemText(row, column, text);
}

} // namespace HEXVIEW::REPORTLIST::INTERNAL
