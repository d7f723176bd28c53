#pragma once

#include "chips/BaseChip.h"
#include "chips/families/ht/HtOptionTables.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix::ht {

// Every HT class reads option bytes up to 63.
inline constexpr AreaMinimums FamilyMinimums{0, 64, 0};

enum class Editor : std::uint8_t {
    None,       // no option dialog
    OptionBits, // the option-bit dialog on the model's items
    OptionList, // the option-list dialog on the model's table
};

// What a model adds after the family's image load.
enum class LoadRule : std::uint8_t {
    Family,
    EmptyTail,     // program words 0xFE0..0xFFF must be empty
    ScomDrive,     // option byte 0 bit 1 is set and the user told so
    NoFileOptions, // the file's option bytes are dropped
};

// Program checksum: the sum of the program (see programMask1001), or, after reading back a
// protected chip, the checksum packed in the six-bit layout with ZK403's tag 8.
enum class RomRule : std::uint8_t { Sum, StoredSixBit };

// How the total checksum and the CRC are packed into spare option bytes:
//  SixBit: bytes 41, 43, .. 51, six bits each, byte 41 tagged (sixBitTag);
//  Spread: four bytes at packingAt, packingAt + 2, + 4, + 6, low byte first;
//  ZK406: bytes 44..47 and 50.
enum class Packing : std::uint8_t { None, SixBit, Spread, ZK406 };

// One change to the option bytes before they are summed or CRC'd: byte &= mask.
struct ByteMask {
    int byte;
    std::uint8_t mask;
};

// Everything in which the HT models differ. One constant per chip class.
struct ModelTraits {
    AreaMinimums minimums = FamilyMinimums;
    std::uint16_t stepMask = 0xBA;
    std::uint16_t steps = 0x32;
    std::string_view seriesName;

    Editor editor = Editor::OptionBits;
    std::span<const OptionItem> items;
    std::span<const OptionField> optionFields;
    LoadRule load = LoadRule::Family;

    RomRule rom = RomRule::Sum;
    // Program byte 0x1001 counts ANDed with 0xEA in the program checksum and the CRC start.
    bool programMask1001 = false;

    // Option checksum: the bytes below h = option bytes / 2 (optionSumBytes when not 0) of the
    // option area with the changes below, or of the CRC block; even bytes only; plus the last
    // option byte.
    int optionSumBytes = 0;
    bool optionSumOverBlock = false;
    bool optionSumEvenOnly = false;
    bool optionSumPlusLastByte = false;

    // CRC: the program alone (the family), or continued over a 64-byte block of option bytes
    // 0..blockOptionBytes - 1 with the changes below.
    bool crcOverBlock = false;
    int blockOptionBytes = 32;
    std::span<const ByteMask> optionChanges;
    bool blockEndsWithOptionByte63 = false;
    bool addsDataCrc = false; // a + CRC of up to 64 data bytes started with a

    Packing packing = Packing::None;
    int packingAt = 0;
    std::uint8_t sixBitTag = 0;
};

} // namespace tarvix::ht
