#pragma once

#include <QStyledItemDelegate>

namespace HEXVIEW::REPORTLIST::INTERNAL {

class CReportList;

// Paints the list's cells through the list, and runs its edit box: Enter commits, Escape, Tab and
// the loss of focus close it without committing (the default delegate would commit on leaving).
class ReportListDelegate final : public QStyledItemDelegate {
public:
    explicit ReportListDelegate(CReportList& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CReportList& m_list;
};

} // namespace HEXVIEW::REPORTLIST::INTERNAL
