#include "link/DeviceText.h"

#include <algorithm>

namespace tarvix {

std::string_view FieldBytes(std::span<const char> field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string_view(field.data(), static_cast<std::size_t>(end - field.begin()));
}

std::string FieldText(std::span<const char> field)
{
    std::string text;
    for (const char c : FieldBytes(field)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

} // namespace tarvix
