#include "platform/ui/ComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tarvix {

ComboBox::ComboBox(bool editable, QWidget* parent)
    : QComboBox(parent)
{
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::editChange);
        // Typing goes on into the edit field while the list is open, as it does in a classic combo.
        view()->installEventFilter(this);
    }
    connect(this, &QComboBox::activated, this, &ComboBox::selChange);
}

// Qt makes the first item of an empty combo current and rewrites an editable combo's text when the
// current item moves; the program's lists and typed texts must not change that way.
template <class F>
void ComboBox::keepingNoSelection(F&& change)
{
    const QSignalBlocker blocker(this);
    const bool hadSelection = currentIndex() >= 0;
    const QString typed = isEditable() ? lineEdit()->text() : QString();
    change();
    if (!hadSelection && currentIndex() != -1)
        setCurrentIndex(-1);
    if (isEditable() && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void ComboBox::resetContent()
{
    const QSignalBlocker blocker(this);
    clear();
    if (isEditable())
        lineEdit()->clear();
}

int ComboBox::addString(const QString& text)
{
    keepingNoSelection([&] { addItem(text); });
    return count() - 1;
}

int ComboBox::insertString(int index, const QString& text)
{
    if (index < 0 || index > count())
        index = count();
    keepingNoSelection([&] { insertItem(index, text); });
    return index;
}

int ComboBox::deleteString(int index)
{
    if (index < 0 || index >= count())
        return -1;
    const bool wasSelected = index == currentIndex();
    keepingNoSelection([&] {
        removeItem(index);
        if (wasSelected)
            setCurrentIndex(-1);
    });
    return count();
}

QString ComboBox::getLBText(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

int ComboBox::setCurSel(int index)
{
    const QSignalBlocker blocker(this);
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return -1;
    }
    setCurrentIndex(index);
    return index;
}

int ComboBox::find(int start, const QString& text, bool exact) const
{
    const int n = count();
    if (n == 0)
        return -1;
    if (start < -1 || start >= n)
        start = -1;
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step) % n;
        const QString item = itemText(i);
        const bool match = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                                 : item.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return -1;
}

int ComboBox::findStringPrefix(int start, const QString& text) const
{
    return find(start, text, false);
}

int ComboBox::findStringExact(int start, const QString& text) const
{
    return find(start, text, true);
}

int ComboBox::selectString(int start, const QString& text)
{
    const int i = findStringPrefix(start, text);
    if (i >= 0)
        setCurSel(i);
    return i;
}

void ComboBox::addToHistory(const QString& text, int limit)
{
    if (findStringExact(-1, text) >= 0)
        return;
    while (count() >= limit && count() > 0)
        deleteString(count() - 1);
    insertString(0, text);
}

void ComboBox::setEditTextSilently(const QString& text)
{
    if (!isEditable())
        return;
    const QSignalBlocker blocker(this);
    lineEdit()->setText(text);
}

void ComboBox::showDropDown(bool show)
{
    if (show)
        showPopup();
    else
        hidePopup();
}

void ComboBox::userSelect(int index)
{
    if (index < 0 || index >= count())
        return;
    setCurSel(index);
    emit activated(index);
}

void ComboBox::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
    // Qt highlights the first item of a list opened without a selection, where Enter would
    // then pick it; an edit field's typed text stays what Enter acts on until the user
    // moves to an item.
    if (isEditable() && currentIndex() < 0)
        view()->setCurrentIndex({});
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    // Enter in the edit field belongs to the dialog (default button), not to a search of the list.
    if (isEditable() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // Opening the own list is no loss of focus for the program.
    if (e->reason() != Qt::PopupFocusReason)
        emit killFocus();
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == view() && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no item picked in the open list, Enter is the edit field's, as it is with the
            // list closed.
            if (!view()->currentIndex().isValid()) {
                hidePopup();
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                               key->count());
                QCoreApplication::sendEvent(lineEdit(), &copy);
                return true;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_F4:
            break;
        default:
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                           key->count());
            lineEdit()->event(&copy);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

} // namespace tarvix
