#pragma once

#include <cstdint>
#include <span>

namespace tarvix {

// The chained XOR that hides program bytes in the RL project files and the 4910 images: each
// stored byte is its plain byte XOR the stored byte before it, the first one XOR the seed.
inline constexpr std::uint8_t ChainedXorSeed = 0x5A;

// Both run over the shorter of the two spans, which may be one and the same.
void chainXor(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored);
void unchainXor(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain);

} // namespace tarvix
