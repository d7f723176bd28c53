#include "chips/ByteSum.h"

namespace tarvix {

std::uint16_t ByteSum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    return static_cast<std::uint16_t>(sum);
}

} // namespace tarvix
