#pragma once
// Moves a window with the pointer while the button stays held, by the window system, as a drag
// on its caption does. Tests install a WindowMoveRecorder, which records the moves asked for
// instead.
#include "platform/ui/ScopedSeam.h"

#include <QPoint>

#include <vector>

class QWidget;

namespace tarvix {

namespace WindowMove {
// Hands the pointer to the window system, which moves the window until the button is released,
// as if the drag had begun on the caption at `from` (a point on the screen): the point grabbed
// there stays under the pointer, however far the pointer went before the move began. `local` and
// `pointer` are where the pointer is now, in the window and on the screen. False when the window
// has no native window or the window system does not let a program start a move.
bool start(QWidget& window, QPoint from, QPoint local, QPoint pointer);
} // namespace WindowMove

class WindowMoveRecorder : public ScopedSeam<WindowMoveRecorder> {
public:
    struct Move {
        QWidget* window;
        QPoint from;
        bool operator==(const Move&) const = default;
    };
    std::vector<Move> moved; // every move asked for, in turn
};

} // namespace tarvix
