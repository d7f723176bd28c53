#include "platform/ui/WindowMove.h"

#include <QWidget>
#include <QWindow>

namespace tarvix {

bool WindowMove::start(QWidget& window)
{
    if (WindowMoveRecorder* recorder = WindowMoveRecorder::current()) {
        recorder->moved.push_back(&window);
        return true;
    }
    QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

} // namespace tarvix
