#include "hexview/core/HexDigitEntry.h"

#include "hexview/core/HexVirtualKey.h"

namespace HEXVIEW::INTERNAL {
namespace {

// Largest first digit of a word the chip can hold, or nothing when every digit fits.
std::optional<std::uint8_t> FirstDigitLimit(int wordWidth)
{
    switch (wordWidth) {
    case 13: return 1;
    case 14: return 3;
    case 15: return 7;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<std::uint8_t> TypedHexDigit(std::uint32_t virtualKey, int wordWidth, std::uint64_t caret,
                                          bool highDigit)
{
    const std::uint32_t key = virtualKey & 0xFF;
    std::optional<std::uint8_t> digit;
    if (key >= VK::Digit0 && key <= VK::Digit0 + 9)
        digit = static_cast<std::uint8_t>(key - VK::Digit0);
    else if (key >= VK::Numpad0 && key <= VK::Numpad0 + 9)
        digit = static_cast<std::uint8_t>(key - VK::Numpad0);
    else if (key >= VK::LetterA && key <= VK::LetterA + 5)
        digit = static_cast<std::uint8_t>(key - VK::LetterA + 10);

    const bool firstOfWord = wordWidth > 8 && (caret & 1) == 0 && highDigit;
    if (const auto limit = FirstDigitLimit(wordWidth); digit && firstOfWord && limit && *digit > *limit)
        return std::nullopt;
    return digit;
}

} // namespace HEXVIEW::INTERNAL
