#pragma once
// The colour chooser. Tests install a ColorDialogScript: it records every chooser (with the colour
// it started from) and answers from its queue; one with no queued answer is cancelled and recorded
// as unexpected.
//
//   ColorDialogScript colours;
//   colours.answer(QColor(Qt::red)); // or std::nullopt for Cancel
//   dialog.button(BkColorId)->click();
#include "platform/ui/ScopedSeam.h"

#include <QColor>
#include <QToolButton>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace tarvix {

namespace ColorDialogService {

// The chosen colour; nothing when the chooser is cancelled.
std::optional<QColor> choose(QWidget* owner, const QColor& initial);

} // namespace ColorDialogService

struct ColorDialogCall {
    QColor initial;
    std::optional<QColor> answer;
    bool unexpected;
};

class ColorDialogScript : public ScopedSeam<ColorDialogScript> {
public:
    ColorDialogScript() = default;

    void answer(std::optional<QColor> colour) { m_answers.push_back(std::move(colour)); }
    const std::vector<ColorDialogCall>& calls() const { return m_calls; }

    // Called by ColorDialogService.
    std::optional<QColor> respond(const QColor& initial);

private:
    std::deque<std::optional<QColor>> m_answers;
    std::vector<ColorDialogCall> m_calls;
};

// A button showing a colour swatch; a click opens the chooser and a chosen colour becomes the
// button's. Programmatic setColor notifies nobody; a colour the user chose emits colorChosen.
class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void colorChosen(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();

    QColor m_color{Qt::black};
};

} // namespace tarvix
