#pragma once

#include "hexview/reportlist/IReportList.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace HEXVIEW::REPORTLIST::INTERNAL {

class CReportList;

// The cells behind the list: its columns, and either its own rows or, for a virtual list, a row
// count whose texts the owner gives. Each column and each own row carries an id that follows it
// when columns are inserted or removed and rows sorted.
class ReportListModel final : public QAbstractTableModel {
public:
    explicit ReportListModel(CReportList& list);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void SetVirtual(bool isVirtual) { m_virtual = isVirtual; }
    [[nodiscard]] bool IsVirtual() const { return m_virtual; }

    int InsertColumn(int index, const QString& heading, int format);
    void RemoveColumn(int column);
    [[nodiscard]] std::uint32_t ColumnId(int column) const;
    [[nodiscard]] int ColumnIndex(std::uint32_t id) const;
    [[nodiscard]] int ColumnFormat(int column) const;

    void SetItemCount(int count);
    int InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void RemoveAllRows();
    [[nodiscard]] std::uint32_t RowId(int row) const;
    [[nodiscard]] QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);
    // Puts the rows in the order of the indexes given (a permutation of the rows).
    void Reorder(const std::vector<int>& order);
    // Every shown cell is drawn again.
    void Repaint();

private:
    struct Column {
        std::uint32_t id;
        QString heading;
        int format;
    };
    struct Row {
        std::uint32_t id;
        QStringList texts;
    };

    CReportList& m_list;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_itemCount{};
    std::uint32_t m_nextColumnId{1};
    std::uint32_t m_nextRowId{1};
    bool m_virtual{false};
};

} // namespace HEXVIEW::REPORTLIST::INTERNAL
