#pragma once

#include "chips/BaseChip.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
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

// Byte i of the area becomes first + step x i (modulo 256).
inline void fillCounting(std::span<std::uint8_t> area, unsigned first, unsigned step = 1)
{
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = static_cast<std::uint8_t>(first + step * i);
}

// Writes bytes into the area from offset on.
inline void putBytes(std::span<std::uint8_t> area, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), area.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A copy of an area's bytes, to compare.
inline std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> area)
{
    return {area.begin(), area.end()};
}

} // namespace tarvix::test
