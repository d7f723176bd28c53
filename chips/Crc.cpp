#include "chips/Crc.h"

namespace tarvix {

std::uint32_t Crc32Words(std::span<const std::uint8_t> words, std::uint32_t crc)
{
    const std::size_t whole = words.size() / 4 * 4;
    for (std::size_t word = 0; word < whole; word += 4) {
        for (std::size_t offset = 4; offset-- > 0;)
            crc = (crc << 8) ^ Crc32Table[((crc >> 24) ^ words[word + offset]) & 0xFF];
    }
    return crc;
}

std::uint16_t Crc16Bytes(std::span<const std::uint8_t> bytes, std::uint16_t crc)
{
    for (const std::uint8_t byte : bytes)
        crc = static_cast<std::uint16_t>(Crc16Table[((crc >> 8) & 0xFF) ^ byte] ^ (crc << 8));
    return crc;
}

std::uint16_t Crc16Step(std::uint8_t byte, std::uint16_t polynomial, std::uint16_t crc)
{
    for (unsigned mask = 0x80; mask != 0; mask >>= 1) {
        std::uint16_t next = static_cast<std::uint16_t>(crc << 1);
        if (crc & 0x8000u)
            next ^= polynomial;
        if (byte & mask)
            next ^= polynomial;
        crc = next;
    }
    return crc;
}

} // namespace tarvix
