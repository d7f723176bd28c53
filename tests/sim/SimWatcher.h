#pragma once

#include "platform/hid/IDeviceWatcher.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace tarvix::sim {

// Device events of a SimBus. They wait in a queue until the test pumps them, so the test
// decides when arrival and removal reach the "UI thread" (the test's thread), or, once
// DeliverQueued is on, each reaches the UI thread by a queued call as the desktop's would.
class SimWatcher final : public IDeviceWatcher {
public:
    bool start(Sink sink) override;
    void stop() override;

    // Whether start() succeeds.
    void FailStart(bool fail) { failStart_ = fail; }
    bool Started() const { return static_cast<bool>(sink_); }

    // Any thread.
    void Post(DeviceEvent event);
    // Waits until an event is queued or `done` holds; `done` is tested again on each Nudge.
    void WaitForEvents(const std::function<bool()>& done);
    // Delivers the queued events in order, also those posted while delivering; returns how many.
    int Pump();
    // Called on the UI thread: from now on (until off) every event posted, and every one
    // already waiting, is pumped by a call queued to this thread's event loop.
    void DeliverQueued(bool on);
    // Another thread: returns once every event posted so far has reached the sink and its
    // handler has returned, or, for a handler still running (it waits in an event loop of its
    // own), once `enough` holds; `enough` is tested again on each Nudge. Returns at once when
    // events are not delivered by queued calls, or when called on the UI thread.
    void AwaitHandled(const std::function<bool()>& enough);
    // Any thread: what the predicates of the waits above test may have changed.
    void Nudge();

private:
    Sink sink_;
    bool failStart_ = false;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<DeviceEvent> queue_;
    std::condition_variable handled_;
    std::uint64_t postedCount_ = 0;
    std::uint64_t enteredCount_ = 0;
    std::uint64_t handledCount_ = 0;
    std::unique_ptr<QObject> deliverer_;  // lives on the UI thread; its queued calls die with it
};

} // namespace tarvix::sim
