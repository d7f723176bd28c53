#pragma once
// Moves a window with the pointer while the button stays held, by the window system, as a drag
// on its caption does, and tells where the window system has a window's frame. Tests install a
// WindowMoveRecorder, which stands for the window system: it records the moves asked for and
// answers what the window system would.
#include "platform/ui/ScopedSeam.h"

#include <QPoint>

#include <optional>
#include <vector>

class QWidget;
class QWindow;

namespace tarvix {

namespace WindowMove {
// Hands the pointer to the window system, which moves the window until the button is released,
// as if the drag had begun on the caption at `from` (a point on the screen): the point grabbed
// there stays under the pointer, however far the pointer went before the move began. `local` and
// `pointer` are where the pointer is now, in the window and on the screen. When the window system
// says the left button is up already, nothing is handed over: the window takes the drag so far
// and stays. A move handed over is called off once the button is up, so that it never goes on
// after the release. False, and the window stays, when the window has no native window or the
// window system does not let a program start a move.
bool start(QWidget& window, QPoint from, QPoint local, QPoint pointer);

// The object name of the timer, a child of the window, that watches the button while the window
// system moves the window; it is gone once the watch is over.
inline constexpr char kButtonWatch[] = "window move watch";

// The top-left corner of the window's frame (its caption and borders) as the window system has it
// now. Qt's own idea of it can lag behind a change of frame that it has not heard of yet.
QPoint framePosition(QWindow& window);
} // namespace WindowMove

class WindowMoveRecorder : public ScopedSeam<WindowMoveRecorder> {
public:
    struct Move {
        QWidget* window;
        QPoint from;
        bool operator==(const Move&) const = default;
    };
    std::vector<Move> moved; // every move handed over, in turn
    int calledOff = 0;       // moves called off
    bool buttonHeld = true;  // what the window system says of the left button
    std::optional<QPoint> frame; // where the window system has every frame; unset: where Qt has it
};

} // namespace tarvix
