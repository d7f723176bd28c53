#include "hexview/core/HexGuid.h"

#include "hexview/core/HexNumbers.h"

#include <cstdio>
#include <cstring>

namespace HEXVIEW::INTERNAL {

GUID GuidFromBytes(SpanCByte bytes, bool bigEndian)
{
    GUID g;
    if (bytes.size() < 16)
        return g;
    std::memcpy(&g.Data1, bytes.data(), 4);
    std::memcpy(&g.Data2, bytes.data() + 4, 2);
    std::memcpy(&g.Data3, bytes.data() + 6, 2);
    std::memcpy(g.Data4.data(), bytes.data() + 8, 8);
    if (bigEndian) {
        g.Data1 = SwapByteOrder(g.Data1);
        g.Data2 = SwapByteOrder(g.Data2);
        g.Data3 = SwapByteOrder(g.Data3);
    }
    return g;
}

std::array<std::uint8_t, 16> GuidToBytes(const GUID& guid, bool bigEndian)
{
    const std::uint32_t d1 = bigEndian ? SwapByteOrder(guid.Data1) : guid.Data1;
    const std::uint16_t d2 = bigEndian ? SwapByteOrder(guid.Data2) : guid.Data2;
    const std::uint16_t d3 = bigEndian ? SwapByteOrder(guid.Data3) : guid.Data3;
    std::array<std::uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), &d1, 4);
    std::memcpy(bytes.data() + 4, &d2, 2);
    std::memcpy(bytes.data() + 6, &d3, 2);
    std::memcpy(bytes.data() + 8, guid.Data4.data(), 8);
    return bytes;
}

std::u16string FormatGuid(const GUID& g)
{
    char text[40];
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", unsigned{g.Data1},
                  unsigned{g.Data2}, unsigned{g.Data3}, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                  g.Data4[5], g.Data4[6], g.Data4[7]);
    return std::u16string(text, text + std::strlen(text));
}

std::optional<GUID> ParseGuid(std::u16string_view text)
{
    // Digits per group; the groups are separated by '-' inside the braces.
    constexpr std::size_t kGroups[] = {8, 4, 4, 4, 12};
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    std::array<std::uint8_t, 16> raw{}; // the 32 digits as 16 bytes, in text order
    std::size_t pos = 1;
    std::size_t nibble = 0;
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        if (g > 0 && text[pos++] != u'-')
            return std::nullopt;
        for (std::size_t i = 0; i < kGroups[g]; ++i, ++pos, ++nibble) {
            const std::uint8_t d = DigitValue(text[pos]);
            if (d >= 16)
                return std::nullopt;
            raw[nibble / 2] = static_cast<std::uint8_t>(raw[nibble / 2] << 4 | d);
        }
    }
    GUID g;
    g.Data1 = std::uint32_t{raw[0]} << 24 | std::uint32_t{raw[1]} << 16 | std::uint32_t{raw[2]} << 8 | raw[3];
    g.Data2 = static_cast<std::uint16_t>(raw[4] << 8 | raw[5]);
    g.Data3 = static_cast<std::uint16_t>(raw[6] << 8 | raw[7]);
    std::memcpy(g.Data4.data(), raw.data() + 8, 8);
    return g;
}

} // namespace HEXVIEW::INTERNAL
