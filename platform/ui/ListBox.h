#pragma once
// List box with the classic helpers. A list created without selection (Style::NoSel) only scrolls.
#include <QListWidget>

namespace tarvix {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(bool noSelection, QWidget* parent = nullptr);

    int addString(const QString& text); // returns the new line's index
    // Appends a line, selects it (lists with selection) and scrolls it into view.
    int addStringAndSelect(const QString& text);
    int insertString(int index, const QString& text); // index -1 appends
    int deleteString(int index); // returns the remaining count, or -1 for a bad index
    void resetContent() { clear(); }
    int getCount() const { return count(); }
    QString getText(int index) const; // empty for a bad index
    int getCurSel() const;
    int setCurSel(int index); // -1 or a bad index clears the selection and returns -1

private:
    bool m_noSelection;
};

} // namespace tarvix
