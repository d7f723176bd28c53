#pragma once

#include "platform/hid/IDeviceWatcher.h"

#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace tarvix {

// Follows hidraw interfaces through udev's own event stream (so its rules, and with them the
// access rights, are applied before an event arrives) and delivers the events on the thread
// that called start(), from its Qt event loop.
class UdevWatcher final : public IDeviceWatcher {
public:
    UdevWatcher();
    ~UdevWatcher() override;
    UdevWatcher(const UdevWatcher&) = delete;
    UdevWatcher& operator=(const UdevWatcher&) = delete;

    bool start(Sink sink) override;
    void stop() override;

private:
    void receive();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    Sink sink_;
};

} // namespace tarvix
