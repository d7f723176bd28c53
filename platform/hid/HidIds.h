#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

inline constexpr std::uint16_t kProgrammerVendorId = 0x1D7F;

// One HID interface as the system lists it: its device node and USB ids.
struct DeviceId {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    bool operator==(const DeviceId&) const = default;
};

// Product 1 and product 4 are the two programmers; anything else of the vendor is not ours.
constexpr bool IsProgrammerId(std::uint16_t vendorId, std::uint16_t productId)
{
    return vendorId == kProgrammerVendorId && (productId == 1 || productId == 4);
}

// The first programmer interface in enumeration order, if any.
std::optional<DeviceId> FindProgrammer(const std::vector<DeviceId>& devices);

struct UsbIds {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// The ids in the HID_ID property of an HID device, "bus:vendor:product" in hexadecimal
// ("0003:00001D7F:00000001"); nullopt when the text is not of that form.
std::optional<UsbIds> ParseHidId(std::string_view text);

// A USB id attribute such as idVendor "1d7f" (a trailing line end is allowed).
std::optional<std::uint16_t> ParseUsbIdAttribute(std::string_view text);

} // namespace tarvix
