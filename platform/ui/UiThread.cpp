#include "platform/ui/UiThread.h"

#include <QCoreApplication>
#include <QThread>

namespace tarvix::UiThread {

bool isCurrent()
{
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Without an application there is no UI thread to hand the call to, and no window to protect.
void invokeAsync(std::function<void()> fn)
{
    if (isCurrent() || !QCoreApplication::instance()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void invokeSyncVoid(const std::function<void()>& fn)
{
    if (isCurrent() || !QCoreApplication::instance()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

} // namespace tarvix::UiThread
