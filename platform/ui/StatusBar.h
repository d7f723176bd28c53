#pragma once
// Status bar of text panes laid out left to right. A pane has a width in pixels (negative widths
// count as 0) or stretches over what the others leave.
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;

namespace tarvix {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    // One pane per indicator text, each as wide as its text.
    explicit StatusBar(const QStringList& indicators, QWidget* parent = nullptr);

    int paneCount() const { return static_cast<int>(m_panes.size()); }
    void setPaneText(int pane, const QString& text);
    QString paneText(int pane) const;
    void setPaneWidth(int pane, int widthPx, bool stretch = false);
    int paneWidth(int pane) const; // the width set, -1 for a bad index

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Pane {
        QLabel* label;
        int width;
        bool stretch;
    };
    void layoutPanes();

    std::vector<Pane> m_panes;
};

} // namespace tarvix
