#pragma once
// Combo box with the semantics dialogs rely on: items filled by the program never create a selection,
// programmatic changes notify nobody, and the search helpers behave like the classic combo messages.
// Only the user's choices raise selChange (CBN_SELCHANGE); text typed into an editable combo raises
// editChange (CBN_EDITCHANGE), also while its list is open. Enter in the edit field goes to the
// dialog (its default button), also while the list is open with no item picked in it.
#include <QComboBox>

namespace tarvix {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(bool editable, QWidget* parent = nullptr);

    void resetContent();
    int addString(const QString& text); // returns the new item's index
    int insertString(int index, const QString& text); // index -1 appends
    int deleteString(int index); // returns the remaining count, or -1 for a bad index
    QString getLBText(int index) const; // empty for a bad index
    int getCount() const { return count(); }
    int getCurSel() const { return currentIndex(); }
    // Selects item index; -1 or an index out of range leaves no selection (and returns -1).
    int setCurSel(int index);

    // Case-insensitive "begins with" search that starts after item start (-1: from the top) and wraps
    // round to it. Returns the index or -1.
    int findStringPrefix(int start, const QString& text) const;
    int findStringExact(int start, const QString& text) const;
    // findStringPrefix, then select the match; no match leaves the selection as it is.
    int selectString(int start, const QString& text);
    // A text history, newest first: a text no item equals (ignoring case) goes to the top, the
    // oldest dropping out when the box already holds `limit` items; a known text stays where it is.
    void addToHistory(const QString& text, int limit);

    // Edit text of an editable combo, set without notification.
    void setEditTextSilently(const QString& text);
    void showDropDown(bool show);

    // The user picks item index: selects it, then notifies as a mouse or key choice would.
    void userSelect(int index);

    void showPopup() override;

signals:
    void selChange();
    void editChange();
    void dropDown();
    void killFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int find(int start, const QString& text, bool exact) const;
    template <class F>
    void keepingNoSelection(F&& change);
};

} // namespace tarvix
