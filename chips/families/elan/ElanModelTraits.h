#pragma once

#include "chips/BaseChip.h"

#include <cstdint>
#include <span>

namespace tarvix::elan {

// The option dialog a class edits its block in.
enum class Dialog : std::uint8_t { Elan372, Elan468, Elan520 };

// When bits 0..2 of the protect byte say a read-back chip was protected.
enum class ProtectedWhen : std::uint8_t { NotAllOnes, AllZeros };

// A chip read back while protected reports its program checksum in two option bytes.
struct ReadBackChecksum {
    int protectByte = 0;
    ProtectedWhen protectedWhen = ProtectedWhen::NotAllOnes;
    int lowByte = 6;
    int highByte = 8;
};

// Option checksum: the sum of the option area; the first six bytes of the block with words 3
// and 4 counted erased; the same with byte 2 counted | 0x80 and byte 3 | 0x1F.
enum class OptionRule : std::uint8_t { Sum, Block, MaskedBlock };

// Program checksum display: the stored checksum after a protected read-back, else the sum and
// the word sum; or always the chip's checksum and the word sum.
enum class Display : std::uint8_t { ReadBack, Sums };

// An option-area word that blanking sets after erasing the area.
struct WordPreset {
    int word = 0;
    std::uint16_t value = 0;
};

// Everything in which the ELAN classes differ. One constant per chip class.
struct ModelTraits {
    int blockOffset = 0;     // option byte of word 0 of the five-word block
    int editedWords = 3;     // words written back by the option dialog
    AreaMinimums minimums{0, 10, 0}; // the rules read the first 10 option bytes
    std::span<const WordPreset> presets;
    ReadBackChecksum readBack;
    OptionRule option = OptionRule::Sum;
    Display display = Display::ReadBack;
    Dialog dialog = Dialog::Elan372;
};

} // namespace tarvix::elan
