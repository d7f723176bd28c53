#pragma once
// List control in report view: rows selected whole, one at a time, not editable, grid shown.
#include <QTableWidget>

namespace tarvix {

class ReportList : public QTableWidget {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    void insertColumn(int column, const QString& title, int widthPx);
    int insertItem(int row, const QString& text); // row -1 or past the end appends; returns the row
    void setItemText(int row, int column, const QString& text);
    QString itemText(int row, int column) const; // empty for a bad cell
    bool deleteItem(int row);
    void deleteAllItems() { setRowCount(0); }
    int itemCount() const { return rowCount(); }
    int selectedRow() const; // -1 when none
    // The width inside the frame and beside a shown vertical scroll bar: columns that share it
    // need no horizontal scroll bar.
    int clientWidth() const;
};

} // namespace tarvix
