#include "hexview/reportlist/ReportListDelegate.h"

#include "hexview/reportlist/CReportList.h"
#include "hexview/reportlist/CReportListHdr.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace HEXVIEW::REPORTLIST::INTERNAL {

ReportListDelegate::ReportListDelegate(CReportList& list)
    : QStyledItemDelegate(&list)
    , m_list(list)
{
}

void ReportListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    m_list.PaintCell(*painter, option, index);
}

QWidget* ReportListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("id_%1").arg(CReportList::EditId));
    edit->setProperty("ctrlId", CReportList::EditId);
    const int align = m_list.Header().GetDataAlign(index.column());
    edit->setAlignment((align == LVCFMT_RIGHT ? Qt::AlignRight : align > 0 ? Qt::AlignHCenter : Qt::AlignLeft)
                       | Qt::AlignVCenter);
    edit->setFont(m_list.ListFont());
    m_list.SetEditBox(edit);
    return edit;
}

void ReportListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(m_list.CellText(index.row(), index.column()));
}

void ReportListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void ReportListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool ReportListDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_list.EndEdit(editor, true);
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            m_list.EndEdit(editor, false);
            return true;
        default:
            return false;
        }
    case QEvent::ShortcutOverride: {
        // Enter and Escape belong to the edit box, not to the dialog's default buttons.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        m_list.EndEdit(editor, false);
        return false;
    default:
        return false;
    }
}

} // namespace HEXVIEW::REPORTLIST::INTERNAL
