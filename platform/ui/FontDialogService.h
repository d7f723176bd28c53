#pragma once
// The font chooser: a fixed-pitch font and its colour. Tests install a FontDialogScript: it records
// every chooser (with what it started from) and answers from its queue; one with no queued answer
// is cancelled and recorded as unexpected.
//
//   FontDialogScript fonts;
//   fonts.answer(FontChoice{QFont("DejaVu Sans Mono", 13), Qt::darkGreen}); // or std::nullopt
//   view.RunCommand(CMD_APPEAR_FONT_DLG);
#include "platform/ui/ScopedSeam.h"

#include <QColor>
#include <QFont>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarvix {

struct FontChoice {
    QFont font;
    QColor color;
};

namespace FontDialogService {

// Offers the fixed-pitch fonts that exist, starting from initial, then the text colour starting
// from initialColor. Nothing when the font is cancelled; a cancelled colour keeps initialColor.
std::optional<FontChoice> chooseFixedFont(QWidget* owner, const QFont& initial, const QColor& initialColor);

} // namespace FontDialogService

struct FontDialogCall {
    QFont initial;
    QColor initialColor;
    std::optional<FontChoice> answer;
    bool unexpected;
};

class FontDialogScript : public ScopedSeam<FontDialogScript> {
public:
    FontDialogScript() = default;

    void answer(std::optional<FontChoice> choice) { m_answers.push_back(std::move(choice)); }
    // Runs once, inside the next chooser, before it answers (the owner acting meanwhile).
    void whileShown(std::function<void()> action) { m_whileShown = std::move(action); }
    const std::vector<FontDialogCall>& calls() const { return m_calls; }

    // Called by FontDialogService.
    std::optional<FontChoice> respond(const QFont& initial, const QColor& initialColor);

private:
    std::deque<std::optional<FontChoice>> m_answers;
    std::vector<FontDialogCall> m_calls;
    std::function<void()> m_whileShown;
};

} // namespace tarvix
