#pragma once

// The plain byte-table CRC routines, one look-up per byte: the reference the program's CRCs
// must equal, and the speed they are measured against.

#include "chips/Crc.h"

#include <cstdint>
#include <span>

namespace tarvix::test {

inline std::uint32_t referenceCrc32Words(std::span<const std::uint8_t> words, std::uint32_t crc)
{
    const std::size_t whole = words.size() / 4 * 4;
    for (std::size_t word = 0; word < whole; word += 4) {
        for (std::size_t offset = 4; offset-- > 0;)
            crc = (crc << 8) ^ Crc32Table[((crc >> 24) ^ words[word + offset]) & 0xFF];
    }
    return crc;
}

inline std::uint16_t referenceCrc16Bytes(std::span<const std::uint8_t> bytes, std::uint16_t crc)
{
    for (const std::uint8_t byte : bytes)
        crc = static_cast<std::uint16_t>(Crc16Table[((crc >> 8) & 0xFF) ^ byte] ^ (crc << 8));
    return crc;
}

} // namespace tarvix::test
