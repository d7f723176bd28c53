#pragma once

#include "chips/BaseChip.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvix::test {

// The first `size` bytes of an area, as the type row sizes it.
inline std::span<std::uint8_t> programOf(BaseChip& chip)
{
    return chip.GetRomBuffer().first(static_cast<std::size_t>(chip.GetRomByteSize()));
}
inline std::span<std::uint8_t> optionOf(BaseChip& chip)
{
    return chip.GetOptionBuffer().first(static_cast<std::size_t>(chip.GetOptionByteSize()));
}
inline std::span<std::uint8_t> dataOf(BaseChip& chip)
{
    return chip.GetEepromBuffer().first(static_cast<std::size_t>(chip.GetEepromSize()));
}

inline void fillArea(std::span<std::uint8_t> area, std::uint8_t value)
{
    std::fill(area.begin(), area.end(), value);
}

// A copy of an area's bytes, to compare.
inline std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

} // namespace tarvix::test
