#pragma once

#include "chips/families/ht/HtModelTraits.h"

#include <cstdint>
#include <optional>
#include <span>

// The HT checksum, CRC-16 and packing rules as pure functions of the areas. The chip applies
// their results.
namespace tarvix::ht {

// The areas of an HT chip. The option buffer is the whole allocation, at least 64 bytes and
// zero past the area, so the fixed option bytes the rules read and write always exist; the
// sums over "option bytes" stay within the area.
struct Areas {
    std::span<const std::uint8_t> program; // the program area
    std::span<const std::uint8_t> option;  // the option area
    std::span<const std::uint8_t> optionBuffer;
    std::span<const std::uint8_t> data; // the data area
    int type = 0;                       // MCU_SubClass
};

// The total checksum and the CRC a chip carries in its option bytes.
struct StoredWords {
    std::uint16_t checksum = 0;
    std::uint16_t crc = 0;
};

// A chip read back with its protection set: option byte 0 bit 0, or on type 19 bits 1..0 of
// option byte 16.
bool readBackProtected(const Areas& areas, bool chipReadBack);

std::uint16_t romChecksum(const ModelTraits& traits, const Areas& areas, bool chipReadBack);
std::uint16_t optionChecksum(const ModelTraits& traits, const Areas& areas);
// The CRC-16 of the image; with a data CRC added (ZK405) it may exceed 16 bits, of which the
// users take the low 16.
std::uint32_t romCrc(const ModelTraits& traits, const Areas& areas);

// The words packed in the option bytes; none for a model that packs nothing.
std::optional<StoredWords> unpackStoredWords(const ModelTraits& traits, const Areas& areas);
// Packs the words into the option buffer (at least 64 bytes); nothing for a model that packs
// nothing.
void packStoredWords(const ModelTraits& traits, std::span<std::uint8_t> optionBuffer, StoredWords words);

} // namespace tarvix::ht
