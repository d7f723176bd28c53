#pragma once

#include <cstdint>
#include <optional>

namespace HEXVIEW::INTERNAL {

// The value of a typed hex-digit key (a virtual-key code: 0-9, A-F, numeric pad 0-9), or nothing
// when the key is no hex digit. On the first digit of a word of a 13-, 14- or 15-bit chip (the
// high digit of an even offset) only 0-1, 0-3 or 0-7 fit; any other key gives nothing there.
[[nodiscard]] std::optional<std::uint8_t> TypedHexDigit(std::uint32_t virtualKey, int wordWidth,
                                                        std::uint64_t caret, bool highDigit);

// The byte with one of its two digits replaced.
[[nodiscard]] constexpr std::uint8_t WithHexDigit(std::uint8_t byte, std::uint8_t digit, bool highDigit)
{
    return highDigit ? static_cast<std::uint8_t>((digit << 4) | (byte & 0x0F))
                     : static_cast<std::uint8_t>((byte & 0xF0) | (digit & 0x0F));
}

} // namespace HEXVIEW::INTERNAL
