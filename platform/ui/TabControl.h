#pragma once
// Tab control: a tab bar along the top of an area that holds the pages as children; the owner
// places and shows the pages. Only the user's tab changes raise selChange (TCN_SELCHANGE).
#include <QWidget>

class QTabBar;

namespace tarvix {

class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);

    int insertItem(int index, const QString& text); // returns the index used
    int getCurSel() const;
    int setCurSel(int index); // returns the previous selection, or -1 for a bad index
    int getItemCount() const;
    QTabBar* tabBar() const { return m_bar; }

signals:
    void selChange();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QTabBar* m_bar;
};

} // namespace tarvix
