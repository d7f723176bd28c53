#include "platform/ui/Worker.h"

#include "platform/ui/UiThread.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tarvix {

Worker::Worker(QObject* parent)
    : QObject(parent)
{
}

Worker::~Worker()
{
    if (!m_thread.joinable())
        return;
    // The job may still call into the UI thread; only a pumping wait can serve it. Without an
    // application there is nothing left to serve, and a join is safe.
    if (UiThread::isCurrent())
        waitForThread(*this);
    else
        m_thread.join();
}

bool Worker::start(std::function<void()> job)
{
    if (m_thread.joinable())
        return false;
    m_thread = std::thread([this, job = std::move(job)] {
        job();
        QMetaObject::invokeMethod(this, [this] { onJobEnded(); }, Qt::QueuedConnection);
    });
    return true;
}

void Worker::onJobEnded()
{
    // The thread has nothing left to do but return, so this join is immediate.
    if (m_thread.joinable())
        m_thread.join();
    emit finished();
}

void waitForThread(Worker& worker)
{
    if (!worker.isRunning())
        return;
    QEventLoop loop;
    QObject::connect(&worker, &Worker::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tarvix
