#pragma once

#include "chips/families/elan/ElanModelTraits.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The ELAN checksum rules as pure functions of the option bytes (the whole allocation, at
// least as long as the traits' minimums say) and of what the main dialog says. The chip
// applies the results.
namespace tarvix::elan {

// Bits 0..2 of option byte 0 are all set: the chip is not protected (every class tests
// byte 0, ZK203 included).
bool unprotected(std::span<const std::uint8_t> option);

// The checksum a protected chip reported, when the buffers hold such a chip read back.
std::optional<std::uint16_t> storedRomChecksum(const ModelTraits& traits, std::span<const std::uint8_t> option,
                                               bool chipReadBack);

// The Block and MaskedBlock rules; words 3 and 4 count as erased.
std::uint16_t blockChecksum(const ModelTraits& traits, std::span<const std::uint8_t> option);

// What the program checksum and total fields show; no total: the field keeps its text.
struct RomDisplay {
    std::string rom;
    std::optional<std::string> total;
};

// romChecksum and wordSum are the chip's program checksum and 16-bit word sum; readBack is
// the argument of the display call.
RomDisplay romDisplay(const ModelTraits& traits, std::span<const std::uint8_t> option, std::uint16_t romChecksum,
                      std::uint16_t wordSum, int readBack);

} // namespace tarvix::elan
