#include "sim/SimWatcher.h"

#include <QThread>

namespace tarvix::sim {

bool SimWatcher::start(Sink sink)
{
    if (failStart_)
        return false;
    sink_ = std::move(sink);
    return true;
}

void SimWatcher::stop()
{
    sink_ = nullptr;
}

void SimWatcher::Post(DeviceEvent event)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(event));
        ++postedCount_;
        if (deliverer_)
            QMetaObject::invokeMethod(deliverer_.get(), [this] { Pump(); }, Qt::QueuedConnection);
    }
    posted_.notify_all();
}

void SimWatcher::DeliverQueued(bool on)
{
    std::unique_ptr<QObject> gone;
    {
        std::lock_guard lock(mutex_);
        if (on == static_cast<bool>(deliverer_))
            return;
        if (!on) {
            gone = std::move(deliverer_);
            // Its queued calls die with it: nobody waits for them.
            handled_.notify_all();
            return;
        }
        deliverer_ = std::make_unique<QObject>();
        if (!queue_.empty())
            QMetaObject::invokeMethod(deliverer_.get(), [this] { Pump(); }, Qt::QueuedConnection);
    }
}

void SimWatcher::AwaitHandled(const std::function<bool()>& enough)
{
    std::unique_lock lock(mutex_);
    if (!deliverer_ || QThread::currentThread() == deliverer_->thread())
        return;
    const std::uint64_t target = postedCount_;
    handled_.wait(lock, [&] {
        return !deliverer_ || handledCount_ >= target || (enteredCount_ >= target && enough());
    });
}

void SimWatcher::Nudge()
{
    { std::lock_guard lock(mutex_); }
    handled_.notify_all();
    posted_.notify_all();
}

void SimWatcher::WaitForEvents(const std::function<bool()>& done)
{
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [&] { return !queue_.empty() || done(); });
}

int SimWatcher::Pump()
{
    int delivered = 0;
    for (;;) {
        DeviceEvent event;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                return delivered;
            event = std::move(queue_.front());
            queue_.pop_front();
            ++enteredCount_;
        }
        handled_.notify_all();
        // Events of a stopped watcher are lost, as the system's would be.
        if (sink_)
            sink_(event);
        {
            std::lock_guard lock(mutex_);
            ++handledCount_;
        }
        handled_.notify_all();
        ++delivered;
    }
}

} // namespace tarvix::sim
