#pragma once

#include "hexview/core/HexTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace HEXVIEW::INTERNAL {

// A GUID as data holds it: Data1, Data2 and Data3 in host order (big-endian data swaps each of
// them alone), then the eight bytes of Data4 as they stand.
struct GUID {
    std::uint32_t Data1{};
    std::uint16_t Data2{};
    std::uint16_t Data3{};
    std::array<std::uint8_t, 8> Data4{};
    bool operator==(const GUID&) const = default;
};

// The GUID in 16 bytes of data, and back.
[[nodiscard]] GUID GuidFromBytes(SpanCByte bytes, bool bigEndian);
[[nodiscard]] std::array<std::uint8_t, 16> GuidToBytes(const GUID& guid, bool bigEndian);

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lower-case hex.
[[nodiscard]] std::u16string FormatGuid(const GUID& guid);
// The braced form, exactly 38 characters, hex digits of either case; nothing for anything else.
[[nodiscard]] std::optional<GUID> ParseGuid(std::u16string_view text);

} // namespace HEXVIEW::INTERNAL
