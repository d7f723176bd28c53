#include "platform/hid/HidIds.h"

#include <algorithm>
#include <charconv>

namespace tarvix {

namespace {

// A whole hexadecimal number of at most 16 bits; nothing else may follow.
std::optional<std::uint16_t> ParseHex16(std::string_view text)
{
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || ec != std::errc() || ptr != end || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::optional<DeviceId> FindProgrammer(const std::vector<DeviceId>& devices)
{
    const auto it = std::find_if(devices.begin(), devices.end(),
                                 [](const DeviceId& d) { return IsProgrammerId(d.vendorId, d.productId); });
    if (it == devices.end())
        return std::nullopt;
    return *it;
}

std::optional<UsbIds> ParseHidId(std::string_view text)
{
    const auto first = text.find(':');
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos || ParseHex16(text.substr(0, first)) == std::nullopt)
        return std::nullopt;
    const auto vendor = ParseHex16(text.substr(first + 1, second - first - 1));
    const auto product = ParseHex16(text.substr(second + 1));
    if (!vendor || !product)
        return std::nullopt;
    return UsbIds{*vendor, *product};
}

std::optional<std::uint16_t> ParseUsbIdAttribute(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return ParseHex16(text);
}

} // namespace tarvix
