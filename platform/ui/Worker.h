#pragma once
// A job on its own thread. The end of the job is posted to the UI thread, which joins the thread and
// then emits finished(); a Worker is never destroyed while its thread is joinable.
// waitForThread() keeps every event flowing (paint, timers, device events, calls from the worker)
// until the job has ended: the UI thread never blocks on a bare join.
#include <QObject>

#include <functional>
#include <thread>

namespace tarvix {

class Worker : public QObject {
    Q_OBJECT
public:
    explicit Worker(QObject* parent = nullptr);
    ~Worker() override;

    // Starts the job; false (and nothing started) while the previous job has not ended.
    bool start(std::function<void()> job);
    // True from start() until finished() is emitted. UI thread only.
    bool isRunning() const { return m_thread.joinable(); }

signals:
    void finished();

private:
    void onJobEnded();

    std::thread m_thread;
};

// Runs a nested event loop until the worker's finished() has been emitted; returns at once when
// it is not running.
void waitForThread(Worker& worker);

} // namespace tarvix
