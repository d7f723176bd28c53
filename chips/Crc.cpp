#include "chips/Crc.h"

namespace tarvix {

namespace {

// Slicing by eight: entry i of table k is the CRC of the byte i followed by k zero bytes, so
// eight bytes advance the CRC with eight independent look-ups instead of a chain of eight.
constexpr int kSlices = 8;

constexpr std::array<std::array<std::uint32_t, 256>, kSlices> makeCrc32Slices()
{
    std::array<std::array<std::uint32_t, 256>, kSlices> t{};
    t[0] = Crc32Table;
    for (int k = 1; k < kSlices; ++k)
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ Crc32Table[t[k - 1][i] >> 24];
    return t;
}

constexpr std::array<std::array<std::uint16_t, 256>, kSlices> makeCrc16Slices()
{
    std::array<std::array<std::uint16_t, 256>, kSlices> t{};
    t[0] = Crc16Table;
    for (int k = 1; k < kSlices; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] << 8) ^ Crc16Table[t[k - 1][i] >> 8]);
    return t;
}

constexpr auto kCrc32 = makeCrc32Slices();
constexpr auto kCrc16 = makeCrc16Slices();

// A word's bytes from its highest address down are its little-endian value, top byte first.
std::uint32_t littleEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// The four look-ups that shift a 32-bit value through `zeros` more bytes.
std::uint32_t crc32Ahead(std::uint32_t v, int zeros)
{
    return kCrc32[zeros + 3][v >> 24] ^ kCrc32[zeros + 2][(v >> 16) & 0xFF] ^ kCrc32[zeros + 1][(v >> 8) & 0xFF]
        ^ kCrc32[zeros][v & 0xFF];
}

} // namespace

std::uint32_t Crc32Words(std::span<const std::uint8_t> words, std::uint32_t crc)
{
    const std::uint8_t* p = words.data();
    std::size_t left = words.size() / 4;
    for (; left >= 2; left -= 2, p += 8)
        crc = crc32Ahead(crc ^ littleEndian32(p), 4) ^ crc32Ahead(littleEndian32(p + 4), 0);
    if (left == 1) crc = crc32Ahead(crc ^ littleEndian32(p), 0);
    return crc;
}

std::uint16_t Crc16Bytes(std::span<const std::uint8_t> bytes, std::uint16_t crc)
{
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; left -= 8, p += 8) {
        crc = static_cast<std::uint16_t>(kCrc16[7][(crc >> 8) ^ p[0]] ^ kCrc16[6][(crc & 0xFF) ^ p[1]] ^ kCrc16[5][p[2]]
                                         ^ kCrc16[4][p[3]] ^ kCrc16[3][p[4]] ^ kCrc16[2][p[5]] ^ kCrc16[1][p[6]]
                                         ^ kCrc16[0][p[7]]);
    }
    for (; left > 0; --left, ++p) crc = static_cast<std::uint16_t>(Crc16Table[(crc >> 8) ^ *p] ^ (crc << 8));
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
