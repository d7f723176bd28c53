#pragma once

#include "chips/OptionTable.h"
#include "chips/families/FamilyCommon.h"

#include <cstdint>
#include <span>

namespace tarvix::c51 {

// The position helpers all families share.
using namespace family;

// What blanking writes into an area. Chosen: the value picked in the fill-value dialog.
enum class Fill : std::uint8_t { Keep, Zero, Blank, Chosen };

// What blanking writes into the option area. The pattern fills clear the area, then put
// pattern A into bytes 0..15 and the second pattern into bytes 16..31.
enum class OptionFill : std::uint8_t { Keep, Zero, Blank, PatternsAA, PatternsAB1, PatternsAB2, AiP8F3116 };

struct Blanking {
    Fill program = Fill::Keep;
    OptionFill option = OptionFill::Keep;
    Fill data = Fill::Keep;
};

enum class Editor : std::uint8_t {
    None,
    OptionList,  // the option-list dialog on the model's table
    OptionBits,  // the option-bit dialog on the TX3729 items
    ZK103Dialog, // the fixed dialogs on option bytes 30 and 31
    ZK104Dialog,
};

// Program checksum: the plain sum; the tail rule (reserved area counted blank under the new
// algorithm, two bytes at the old-algorithm address under the old); the tail rule that always
// uses the new formula; or the sum unless a protected chip was read back.
enum class RomRule : std::uint8_t { Sum, Tail, FixedTail, ReadBack };
// Option checksum: the sum of the area; bytes 30 + 31; bytes 20 + 27; byte 0 under the new
// algorithm and the sum under the old.
enum class OptionRule : std::uint8_t { Sum, Bytes30And31, Bytes20And27, FirstByteOrSum };
// Image CRC: program then option area; the program with its reserved area blank, then the
// data area; the program, one word holding option byte 0, then the data area.
enum class CrcRule : std::uint8_t { Image, Tail, OptionByte };
// Checksum display: the common one, or the family's rules T, F, Z and Y.
enum class Display : std::uint8_t { Base, T, F, Z, Y };

// Everything in which the C51 models differ. One constant per chip class.
struct ModelTraits {
    std::uint16_t stepMask = 0xFE;
    std::uint16_t steps = 0x36;
    LockBit stepsLock; // sets the lock step in GetSteps; area None: the steps word as it is

    Editor editor = Editor::None;
    std::span<const OptionField> optionFields; // the list table, or the option-bit items
    BytePos optionAddress;   // area Program: the option bytes live in the program
    int optionByteCount = 0; // option bytes at optionAddress (or in the option area)
    int optionWriteBack = 0; // option-area list editors: bytes written back, -1 the whole area
    bool attachBeforeChecksums = false; // after an edit the views are attached first

    Blanking blanking;
    // Bytes of the program that must be zero in a loaded image (first, count).
    int emptyRangeFirst = 0;
    int emptyRangeCount = 0;

    RomRule rom = RomRule::Sum;
    BytePos oldAlgorithmAddress; // tail rule
    OptionRule option = OptionRule::Sum;
    CrcRule crc = CrcRule::Image;
    Display display = Display::Base;
    // A chip read back while this bit says protected shows the checksum (and check code) it
    // stores, high byte first.
    LockBit readBackLock;
    BytePos storedChecksum;
    BytePos storedCheckCode;
};

} // namespace tarvix::c51
