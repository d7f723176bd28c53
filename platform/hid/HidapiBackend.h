#pragma once

#include "platform/hid/IHidTransport.h"

namespace tarvix {

// HID interfaces through hidapi's hidraw backend: device nodes /dev/hidrawN, which the udev
// watcher names the same way. Create and use it on the UI thread; hidapi's set-up and
// enumeration are not thread-safe. The transports it opens may be used from a worker.
class HidapiBackend final : public IHidBackend {
public:
    HidapiBackend();
    std::vector<DeviceId> enumerate() override;
    std::shared_ptr<IHidTransport> open(const DeviceId& device) override;
};

} // namespace tarvix
