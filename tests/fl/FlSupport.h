#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarvix::test {

// Word n of an area, little-endian.
inline std::uint16_t wordOf(std::span<const std::uint8_t> area, std::size_t n)
{
    return static_cast<std::uint16_t>(area[2 * n] | area[2 * n + 1] << 8);
}

inline std::vector<std::uint16_t> wordsOf(std::span<const std::uint8_t> area, std::size_t count)
{
    std::vector<std::uint16_t> words;
    for (std::size_t n = 0; n < count; ++n)
        words.push_back(wordOf(area, n));
    return words;
}

inline void setWord(std::span<std::uint8_t> area, std::size_t n, std::uint16_t value)
{
    area[2 * n] = static_cast<std::uint8_t>(value & 0xFF);
    area[2 * n + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::vector<std::uint8_t> bytesOfText(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace tarvix::test
