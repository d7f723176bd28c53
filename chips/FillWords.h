#pragma once

#include <cstdint>
#include <span>

namespace tarvix {

// Stores value as count consecutive 16-bit little-endian words from the start of bytes;
// a count of 0 or less stores nothing, and no word is written past the end of bytes.
void FillWords(std::span<std::uint8_t> bytes, std::uint16_t value, int count);

} // namespace tarvix
