#include "hexview/reportlist/ReportListModel.h"

#include "hexview/reportlist/CReportList.h"
#include "hexview/reportlist/CReportListHdr.h"

#include <algorithm>

namespace HEXVIEW::REPORTLIST::INTERNAL {

ReportListModel::ReportListModel(CReportList& list)
    : QAbstractTableModel(&list)
    , m_list(list)
{
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_virtual ? m_itemCount : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_list.CellText(index.row(), index.column());
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const Column& c = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return c.heading;
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment h = c.format == LVCFMT_RIGHT    ? Qt::AlignRight
                                : c.format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_list.Header().IsColumnEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ReportListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    m_list.OnEditDone(index.row(), index.column(), value.toString());
    return true;
}

int ReportListModel::InsertColumn(int index, const QString& heading, int format)
{
    index = std::clamp(index, 0, columnCount());
    beginInsertColumns({}, index, index);
    m_columns.insert(m_columns.begin() + index, Column{m_nextColumnId++, heading, format});
    for (Row& r : m_rows) {
        if (r.texts.size() >= index)
            r.texts.insert(index, QString());
    }
    endInsertColumns();
    return index;
}

void ReportListModel::RemoveColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    beginRemoveColumns({}, column, column);
    m_columns.erase(m_columns.begin() + column);
    for (Row& r : m_rows) {
        if (column < r.texts.size())
            r.texts.removeAt(column);
    }
    endRemoveColumns();
}

std::uint32_t ReportListModel::ColumnId(int column) const
{
    return (column >= 0 && column < columnCount()) ? m_columns[static_cast<std::size_t>(column)].id : 0;
}

int ReportListModel::ColumnIndex(std::uint32_t id) const
{
    const auto it = std::find_if(m_columns.begin(), m_columns.end(), [id](const Column& c) { return c.id == id; });
    return (id != 0 && it != m_columns.end()) ? static_cast<int>(it - m_columns.begin()) : -1;
}

int ReportListModel::ColumnFormat(int column) const
{
    return (column >= 0 && column < columnCount()) ? m_columns[static_cast<std::size_t>(column)].format : LVCFMT_LEFT;
}

void ReportListModel::SetItemCount(int count)
{
    count = std::max(count, 0);
    if (count == m_itemCount) {
        Repaint();
        return;
    }
    // Rows come and go at the end, so the rows shown before keep their place and selection.
    if (count > m_itemCount) {
        beginInsertRows({}, m_itemCount, count - 1);
        m_itemCount = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_itemCount - 1);
        m_itemCount = count;
        endRemoveRows();
    }
    Repaint();
}

int ReportListModel::InsertRow(int row, const QString& text)
{
    row = (row < 0 || row > rowCount()) ? rowCount() : row;
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, Row{m_nextRowId++, QStringList{text}});
    endInsertRows();
    return row;
}

void ReportListModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    if (m_virtual)
        --m_itemCount;
    else
        m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ReportListModel::RemoveAllRows()
{
    beginResetModel();
    m_rows.clear();
    m_itemCount = 0;
    endResetModel();
}

std::uint32_t ReportListModel::RowId(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    // A virtual list's rows are only places: the index is all there is.
    return m_virtual ? static_cast<std::uint32_t>(row) + 1 : m_rows[static_cast<std::size_t>(row)].id;
}

QString ReportListModel::Text(int row, int column) const
{
    if (m_virtual || row < 0 || row >= rowCount() || column < 0)
        return {};
    return m_rows[static_cast<std::size_t>(row)].texts.value(column);
}

void ReportListModel::SetText(int row, int column, const QString& text)
{
    if (m_virtual || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QStringList& texts = m_rows[static_cast<std::size_t>(row)].texts;
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void ReportListModel::Reorder(const std::vector<int>& order)
{
    if (m_virtual || order.size() != m_rows.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRowOf(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(order[i])]));
        newRowOf[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    m_rows = std::move(sorted);
    // Selection and the current row follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newRowOf[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ReportListModel::Repaint()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace HEXVIEW::REPORTLIST::INTERNAL
