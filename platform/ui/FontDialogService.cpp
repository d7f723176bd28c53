#include "platform/ui/FontDialogService.h"

#include <QColorDialog>
#include <QFontDialog>

#include <utility>

namespace tarvix {

std::optional<FontChoice> FontDialogService::chooseFixedFont(QWidget* owner, const QFont& initial,
                                                             const QColor& initialColor)
{
    if (FontDialogScript* script = FontDialogScript::current())
        return script->respond(initial, initialColor);
    // The desktop's own chooser may not keep to fixed-pitch fonts.
    QFontDialog fontDialog(initial, owner);
    fontDialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    if (fontDialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor color = QColorDialog::getColor(initialColor, owner, QStringLiteral("Font Color"));
    return FontChoice{fontDialog.selectedFont(), color.isValid() ? color : initialColor};
}

std::optional<FontChoice> FontDialogScript::respond(const QFont& initial, const QColor& initialColor)
{
    if (auto action = std::exchange(m_whileShown, {}))
        action();
    FontDialogCall call{initial, initialColor, std::nullopt, true};
    call.answer = takeAnswer(m_answers, call.unexpected);
    m_calls.push_back(call);
    return call.answer;
}

} // namespace tarvix
