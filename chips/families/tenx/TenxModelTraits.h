#pragma once

#include "chips/OptionTable.h"
#include "chips/families/FamilyCommon.h"

#include <cstdint>
#include <span>

namespace tarvix::tenx {

// The position helpers all families share.
using namespace family;

// What blanking writes: every area 0x00; program and option 0xFF (data kept); program 0xFF
// (option and data kept).
enum class Blanking : std::uint8_t { Zero, ProgramOptionBlank, ProgramBlank };

// The checksum and CRC rules of a group of models. Family: the common display and sums.
//  ZK801: option bytes 12..15 count as blank under the new algorithm.
//  ZK804: a 16-byte option image (bytes 10..13 blank, byte 7 with bit 4 set) under the new
//         algorithm; chosen option bytes counted blank under the old.
//  ZK808: option bytes other than 2 and 3 count as blank.
//  ZK809: the reserved program tail counts as blank, the last byte with bits 0..5 set.
//  ZK807: the tail before the option word counts as blank, the option word masked.
enum class Rules : std::uint8_t { Family, ZK801, ZK804, ZK808, ZK809, ZK807 };

// The program checksum a protected chip reports: none; even bytes of the first 2048 count as
// 0x5A; the same over the first half of the program; the same with the ZK807 tail.
enum class ProtectedRule : std::uint8_t { None, First2048, FirstHalf, First2048WithTail };

// Everything in which the TENX models differ. One constant per chip class.
struct ModelTraits {
    std::span<const OptionField> optionFields;
    // The one option word is the last program word (and not in the option area).
    bool optionWordInProgram = false;
    Blanking blanking = Blanking::Zero;
    // After a load of a type-11 row, bits 0 and 3 of program byte 8191 follow the third code.
    bool fixesTypeElevenByte = false;

    Rules rules = Rules::Family;
    // A chip read back while this bit says protected shows the checksum and check code it
    // stores, high byte first.
    LockBit readBackLock;
    BytePos storedChecksum;
    BytePos storedCheckCode;
    // Option bytes counted as 0xFF by the old-algorithm option checksum (bit i: byte i).
    std::uint32_t oldBlankOptionBytes = 0;
    ProtectedRule protectedChecksum = ProtectedRule::None;
    // Under the old algorithm the CRC text of the common display stays.
    bool keepsCrcUnderOld = false;
};

} // namespace tarvix::tenx
