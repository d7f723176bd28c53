#pragma once
// Input a test gives a window as the user would: a wheel turned over it, a font chosen for a
// hex view through its Choose Font command.
#include "hexview/IHexView.h"
#include "platform/ui/FontDialogService.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace tarvix::test {

// The wheel turned by `delta` (120 a notch, up positive) at `at` in `window`, with the keys and
// buttons held.
inline void TurnWheel(QWidget& window, QPoint at, int delta, Qt::KeyboardModifiers mods = {},
                      Qt::MouseButtons held = Qt::NoButton)
{
    QWheelEvent ev(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), held, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &ev);
}

// What Choose Font does when the user picks the view's own face at `points`.
inline void ChooseFontSize(HEXVIEW::IHexView& view, int points)
{
    QFont font = view.GetFontInfo();
    font.setPointSize(points);
    FontDialogScript fonts;
    fonts.answer(FontChoice{font, Qt::black});
    view.RunCommand(HEXVIEW::HexCommand::CMD_APPEAR_FONT_DLG);
}

} // namespace tarvix::test
