#include "platform/hid/UdevEvent.h"

namespace tarvix {

std::optional<DeviceEvent> DeviceEventFromUdev(const UdevEventText& event)
{
    if (event.devnode.empty())
        return std::nullopt;
    DeviceEvent result;
    result.device.path = std::string(event.devnode);
    if (event.action == "remove") {
        result.kind = DeviceEvent::Kind::Removed;
        return result;
    }
    if (event.action != "add")
        return std::nullopt;
    result.kind = DeviceEvent::Kind::Arrived;
    if (const auto ids = ParseHidId(event.hidId)) {
        result.device.vendorId = ids->vendorId;
        result.device.productId = ids->productId;
    } else {
        const auto vendor = ParseUsbIdAttribute(event.idVendor);
        const auto product = ParseUsbIdAttribute(event.idProduct);
        if (vendor && product) {
            result.device.vendorId = *vendor;
            result.device.productId = *product;
        }
    }
    return result;
}

} // namespace tarvix
