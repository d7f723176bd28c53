#include "platform/ui/ListBox.h"

#include <QSignalBlocker>

namespace tarvix {

ListBox::ListBox(bool noSelection, QWidget* parent)
    : QListWidget(parent)
    , m_noSelection(noSelection)
{
    setSelectionMode(noSelection ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    setWordWrap(false);
}

int ListBox::addString(const QString& text)
{
    addItem(text);
    return count() - 1;
}

int ListBox::addStringAndSelect(const QString& text)
{
    const int index = addString(text);
    if (!m_noSelection)
        setCurSel(index);
    scrollToItem(item(index));
    return index;
}

int ListBox::insertString(int index, const QString& text)
{
    if (index < 0 || index > count())
        index = count();
    insertItem(index, text);
    return index;
}

int ListBox::deleteString(int index)
{
    if (index < 0 || index >= count())
        return -1;
    delete takeItem(index);
    return count();
}

QString ListBox::getText(int index) const
{
    return index >= 0 && index < count() ? item(index)->text() : QString();
}

int ListBox::getCurSel() const
{
    if (m_noSelection)
        return -1;
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

int ListBox::setCurSel(int index)
{
    const QSignalBlocker blocker(this);
    if (m_noSelection || index < 0 || index >= count()) {
        clearSelection();
        return -1;
    }
    setCurrentRow(index);
    return index;
}

} // namespace tarvix
