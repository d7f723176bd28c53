#pragma once

#include "hexview/core/ScrollModel64.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace HEXVIEW::INTERNAL::SCROLLBAR64 {

// A scroll bar with 64-bit position, steps and total, drawn by itself. Its owner places it
// beside its client area (LayoutBars) and repaints when it reports a scroll.
class CScrollBar64 : public QWidget {
    Q_OBJECT

public:
    CScrollBar64(QWidget* owner, bool vertical);

    // Stores the steps and the total; the owner lays its bars out again.
    void SetSizes(std::uint64_t lineStep, std::uint64_t pageStep, std::uint64_t total);
    void SetPageStep(std::uint64_t pageStep) { m_model.SetPageStep(pageStep); }
    // Returns the position before the call; reports the scroll when the position changed.
    std::uint64_t SetScrollPos(std::uint64_t pos);
    [[nodiscard]] std::uint64_t GetScrollPos() const { return m_model.Position(); }
    [[nodiscard]] bool IsShown() const { return m_shown; }
    [[nodiscard]] bool IsNotTracking() const { return m_pressed != ScrollPart::Thumb; }
    void ScrollLineDown() { Report(m_model.LineDown()); }
    void ScrollLineUp() { Report(m_model.LineUp()); }
    void ScrollPageDown() { Report(m_model.PageDown()); }
    void ScrollPageUp() { Report(m_model.PageUp()); }

    [[nodiscard]] int Thickness() const;
    [[nodiscard]] const ScrollModel64& Model() const { return m_model; }
    // Whether the content needs the bar for an owner client extent along it.
    [[nodiscard]] bool NeededFor(int extent) const;
    // Places the bar (or hides it, which scrolls back to 0) for the owner's client extent.
    void Place(bool shown, const QRect& strip, int extent);

signals:
    void scrolled();      // the position changed, or a click on the bar ended
    void sizesChanged();  // the owner must lay its bars out again

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] int Along(const QPointF& pt) const;
    void Report(bool changed);
    void RunPressedPart();
    void OnFirstRepeat();

    ScrollModel64 m_model;
    QTimer m_firstDelay;   // 200 ms before the click repeats
    QTimer m_repeat;       // then every 50 ms
    ScrollPart m_pressed{ScrollPart::None};
    int m_cursorAlong{};
    bool m_vertical;
    bool m_shown{false};
};

} // namespace HEXVIEW::INTERNAL::SCROLLBAR64
