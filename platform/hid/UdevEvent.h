#pragma once

#include "platform/hid/IDeviceWatcher.h"

#include <optional>
#include <string_view>

namespace tarvix {

// What the monitor read of one hidraw event; absent properties are empty texts.
struct UdevEventText {
    std::string_view action;    // "add", "remove", "change", ...
    std::string_view devnode;   // "/dev/hidraw3"
    std::string_view hidId;     // HID_ID of the parent HID device
    std::string_view idVendor;  // sysattrs of the parent USB device
    std::string_view idProduct;
};

// The arrival or removal an event means; nullopt for the other actions and for events
// without a device node. An arrival takes its ids from HID_ID, else from the USB attributes;
// ids that cannot be read stay 0, so the interface is not taken for a programmer.
std::optional<DeviceEvent> DeviceEventFromUdev(const UdevEventText& event);

} // namespace tarvix
