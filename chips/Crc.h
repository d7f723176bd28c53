#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tarvix {

namespace detail {
constexpr std::array<std::uint32_t, 256> makeCrc32Table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t v = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 0x80000000u) ? (v << 1) ^ 0x04C11DB7u : v << 1;
        table[i] = v;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> makeCrc16Table()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t v = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            v = static_cast<std::uint16_t>((v & 0x8000u) ? (v << 1) ^ 0x1021u : v << 1);
        table[i] = v;
    }
    return table;
}
} // namespace detail

// Most-significant-bit-first tables of the polynomials 0x04C11DB7 and 0x1021, no reflection.
inline constexpr std::array<std::uint32_t, 256> Crc32Table = detail::makeCrc32Table();
inline constexpr std::array<std::uint16_t, 256> Crc16Table = detail::makeCrc16Table();

// The starting value of every new CRC-32; areas are chained by passing the previous result.
inline constexpr std::uint32_t Crc32Start = 0xFFFFFFFFu;

// Continues a CRC-32 over the whole 32-bit words of `words` (size / 4 of them; a partial
// last word is left out), feeding each word's bytes from its highest address down, as the
// programmer's firmware does. Start a new CRC with Crc32Start; no final XOR.
std::uint32_t Crc32Words(std::span<const std::uint8_t> words, std::uint32_t crc);

// Continues a table-driven CRC-16 (polynomial 0x1021) over `bytes`; from 0 it is CRC-16/XMODEM.
std::uint16_t Crc16Bytes(std::span<const std::uint8_t> bytes, std::uint16_t crc);

// Advances a CRC-16 by one byte, bit by bit, most significant bit first.
std::uint16_t Crc16Step(std::uint8_t byte, std::uint16_t polynomial, std::uint16_t crc);

} // namespace tarvix
