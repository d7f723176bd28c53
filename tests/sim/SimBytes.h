#pragma once

#include "platform/hid/HidReport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix::sim {

// Reply class (class - 0x10) and echo, every other byte 0.
inline Report ReplyTo(const Report& request)
{
    Report reply{};
    reply[1] = static_cast<std::uint8_t>(request[1] - 0x10);
    reply[2] = request[2];
    return reply;
}

template <typename Bytes>
void PutText(Bytes& bytes, std::size_t at, std::string_view text, std::size_t field)
{
    std::copy_n(text.begin(), std::min(text.size(), field), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

template <typename Bytes>
void PutBe16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

template <typename Bytes>
void PutLe16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint32_t Be16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] << 8 | bytes[at + 1]);
}

inline std::uint32_t Le16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t Be32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return Be16(bytes, at) << 16 | Be16(bytes, at + 2);
}

// The 16-bit sum of the bytes, as the programmer checks transfers.
inline std::uint16_t ByteSum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (const std::uint8_t b : bytes)
        sum += b;
    return static_cast<std::uint16_t>(sum);
}

} // namespace tarvix::sim
