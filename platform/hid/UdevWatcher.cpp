#include "platform/hid/UdevWatcher.h"

#include "platform/hid/UdevEvent.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace tarvix {

namespace {

std::string_view Text(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

} // namespace

UdevWatcher::UdevWatcher() = default;

UdevWatcher::~UdevWatcher()
{
    stop();
}

bool UdevWatcher::start(Sink sink)
{
    stop();
    udev_ = udev_new();
    if (udev_)
        monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor_) < 0) {
        stop();
        return false;
    }
    sink_ = std::move(sink);
    notifier_ = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { receive(); });
    return true;
}

void UdevWatcher::stop()
{
    notifier_.reset();
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
    monitor_ = nullptr;
    udev_ = nullptr;
    sink_ = nullptr;
}

void UdevWatcher::receive()
{
    // The socket is non-blocking: take every event that is waiting.
    while (monitor_) {
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (!device)
            return;
        UdevEventText text;
        text.action = Text(udev_device_get_action(device));
        text.devnode = Text(udev_device_get_devnode(device));
        if (text.action == "add") {
            // The parents belong to the device and go with it.
            if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr))
                text.hidId = Text(udev_device_get_property_value(hid, "HID_ID"));
            if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device")) {
                text.idVendor = Text(udev_device_get_sysattr_value(usb, "idVendor"));
                text.idProduct = Text(udev_device_get_sysattr_value(usb, "idProduct"));
            }
        }
        const auto event = DeviceEventFromUdev(text);
        udev_device_unref(device);
        if (event && sink_)
            sink_(*event);
    }
}

} // namespace tarvix
