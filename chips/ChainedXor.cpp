#include "chips/ChainedXor.h"

#include <algorithm>

namespace tarvix {

void chainXor(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored)
{
    std::uint8_t previous = ChainedXorSeed;
    const std::size_t count = std::min(plain.size(), stored.size());
    for (std::size_t i = 0; i < count; ++i)
        previous = stored[i] = static_cast<std::uint8_t>(previous ^ plain[i]);
}

void unchainXor(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain)
{
    std::uint8_t previous = ChainedXorSeed;
    const std::size_t count = std::min(plain.size(), stored.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = stored[i];
        plain[i] = static_cast<std::uint8_t>(byte ^ previous);
        previous = byte;
    }
}

} // namespace tarvix
