#pragma once

#include "chips/families/FamilyCommon.h"
#include "chips/families/c51/C51ModelTraits.h"

#include <cstdint>
#include <span>

namespace tarvix::c51 {

// The three areas of a C51 chip, each exactly as long as its type row says.
struct Areas {
    std::span<const std::uint8_t> program;   // R bytes
    std::span<const std::uint8_t> option;    // the option area
    std::span<const std::uint8_t> data;      // E bytes
    std::span<const std::uint8_t> dataWords; // the data area rounded up to whole 32-bit words
};

// The byte at pos; a byte outside its area counts as blank (0xFF).
std::uint8_t byteAt(const Areas& areas, BytePos pos);
// Two bytes from pos on, high byte first.
std::uint16_t wordAt(const Areas& areas, BytePos pos);
// False for a lock of area None.
bool isLocked(const Areas& areas, const LockBit& lock);

} // namespace tarvix::c51
