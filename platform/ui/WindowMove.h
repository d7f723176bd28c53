#pragma once
// Moves a window with the pointer while the button stays held, by the window system, as a drag
// on its caption does. Tests install a WindowMoveRecorder, which records the windows asked for
// instead.
#include "platform/ui/ScopedSeam.h"

#include <QPoint>

#include <vector>

class QWidget;

namespace tarvix {

namespace WindowMove {
// Hands the pointer to the window system, which moves the window until the button is released.
// `pointer` is where the pointer is, `local` the same point in the window. False when the window
// has no native window or the window system does not let a program start a move.
bool start(QWidget& window, QPoint local, QPoint pointer);
} // namespace WindowMove

class WindowMoveRecorder : public ScopedSeam<WindowMoveRecorder> {
public:
    std::vector<QWidget*> moved; // every window asked for, in turn
};

} // namespace tarvix
