#pragma once

#include <cstdint>
#include <span>

namespace tarvix {

// The 16-bit sum of the bytes taken as unsigned values: the checksum of an area, and the sum
// the programmer is sent and answers with.
std::uint16_t ByteSum(std::span<const std::uint8_t> bytes);

} // namespace tarvix
