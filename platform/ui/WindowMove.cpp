#include "platform/ui/WindowMove.h"

#include <QWidget>
#include <QWindow>

namespace tarvix {

bool WindowMove::start(QWidget& window, QPoint local, QPoint pointer)
{
    // Where Qt believes a window to be can lag behind the window system after its frame changed
    // (a caption taken away); the window system would take the pointer from the wrong place and
    // the window would jump. The pointer tells where the window really is.
    if (const QPoint lag = pointer - window.mapToGlobal(local); !lag.isNull())
        window.move(window.pos() + lag);
    if (WindowMoveRecorder* recorder = WindowMoveRecorder::current()) {
        recorder->moved.push_back(&window);
        return true;
    }
    QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

} // namespace tarvix
