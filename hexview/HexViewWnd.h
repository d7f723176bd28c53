#pragma once

#include "hexview/CScrollBar64.h"
#include "hexview/HexHoverTip.h"

#include <QWidget>

class QTimer;

namespace HEXVIEW::INTERNAL {

class CHexView;

// The view's window: the client area it paints, its two scroll bars and the corner between them.
class HexViewWnd : public QWidget {
    Q_OBJECT

public:
    HexViewWnd(CHexView& view, QWidget* parent);
    ~HexViewWnd() override;

    [[nodiscard]] SCROLLBAR64::CScrollBar64& VBar() { return *m_vbar; }
    [[nodiscard]] SCROLLBAR64::CScrollBar64& HBar() { return *m_hbar; }
    [[nodiscard]] const SCROLLBAR64::CScrollBar64& VBar() const { return *m_vbar; }
    [[nodiscard]] const SCROLLBAR64::CScrollBar64& HBar() const { return *m_hbar; }
    // The part of the window left for the view's own drawing.
    [[nodiscard]] QRect ClientRect() const { return m_client; }
    // Decides which bars show and where, then tells the view its client size.
    void LayoutBars();
    // The hover tooltip of a kind and the timer that checks on it while it is up.
    [[nodiscard]] HexTrackTip& Tip(HexTipKind kind) { return *m_tips[TipIndex(kind)]; }
    [[nodiscard]] QTimer& TipTimer(HexTipKind kind) { return *m_tipTimers[TipIndex(kind)]; }

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static std::size_t TipIndex(HexTipKind kind) { return kind == HexTipKind::Bookmark ? 0 : 1; }

    CHexView& m_view;
    HexTrackTip* m_tips[2];
    QTimer* m_tipTimers[2];
    SCROLLBAR64::CScrollBar64* m_vbar;
    SCROLLBAR64::CScrollBar64* m_hbar;
    QWidget* m_corner;
    QRect m_client;
    bool m_laying{false};
};

} // namespace HEXVIEW::INTERNAL
