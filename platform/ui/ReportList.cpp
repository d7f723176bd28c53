#include "platform/ui/ReportList.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tarvix {

ReportList::ReportList(QWidget* parent)
    : QTableWidget(parent)
{
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportList::insertColumn(int column, const QString& title, int widthPx)
{
    if (column < 0 || column > columnCount())
        column = columnCount();
    QTableWidget::insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(title));
    setColumnWidth(column, widthPx);
}

int ReportList::insertItem(int row, const QString& text)
{
    if (row < 0 || row > rowCount())
        row = rowCount();
    insertRow(row);
    setItemText(row, 0, text);
    return row;
}

void ReportList::setItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (auto* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QString ReportList::itemText(int row, int column) const
{
    const auto* cell = item(row, column);
    return cell ? cell->text() : QString();
}

bool ReportList::deleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    return true;
}

int ReportList::selectedRow() const
{
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int ReportList::clientWidth() const
{
    const int bar = verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->width() : 0;
    return contentsRect().width() - bar;
}

} // namespace tarvix
