#include "chips/FillWords.h"

#include <algorithm>

namespace tarvix {

void FillWords(std::span<std::uint8_t> bytes, std::uint16_t value, int count)
{
    if (count <= 0) return;
    const std::size_t words = std::min<std::size_t>(static_cast<std::size_t>(count), bytes.size() / 2);
    for (std::size_t i = 0; i < words; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
}

} // namespace tarvix
