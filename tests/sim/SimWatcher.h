#pragma once

#include "platform/hid/IDeviceWatcher.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace tarvix::sim {

// Device events of a SimBus. They wait in a queue until the test pumps them, so the test
// decides when arrival and removal reach the "UI thread" (the test's thread).
class SimWatcher final : public IDeviceWatcher {
public:
    bool start(Sink sink) override;
    void stop() override;

    // Whether start() succeeds.
    void FailStart(bool fail) { failStart_ = fail; }
    bool Started() const { return static_cast<bool>(sink_); }

    // Any thread.
    void Post(DeviceEvent event);
    // Waits until an event is queued; false when none came within `timeout`.
    bool WaitForEvents(std::chrono::milliseconds timeout);
    // Delivers the queued events in order, also those posted while delivering; returns how many.
    int Pump();

private:
    Sink sink_;
    bool failStart_ = false;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<DeviceEvent> queue_;
};

} // namespace tarvix::sim
