#pragma once

#include "platform/hid/IHidTransport.h"

#include <functional>

namespace tarvix {

// An HID interface came or went. An arrival carries the ids; a removal only the device node,
// which is all that is left of a device that has gone.
struct DeviceEvent {
    enum class Kind { Arrived, Removed };
    Kind kind = Kind::Arrived;
    DeviceId device;
};

// Arrival and removal of HID interfaces, delivered in order on the thread that called start().
class IDeviceWatcher {
public:
    using Sink = std::function<void(const DeviceEvent&)>;
    virtual ~IDeviceWatcher() = default;
    // False when the system's device events cannot be followed.
    virtual bool start(Sink sink) = 0;
    virtual void stop() = 0;
};

} // namespace tarvix
