#pragma once

#include "chips/families/ht/HtModelTraits.h"

// The traits of every HT chip class, named after the class.
namespace tarvix::ht {

namespace parts {
inline constexpr std::string_view ZK402Series = "ZK402-Series";

inline constexpr ByteMask ZK401Changes[] = {{2, 0xF9}, {6, 0x00}, {8, 0x00}, {10, 0x00}};
inline constexpr ByteMask ZK402Changes[] = {{16, 0x00}, {18, 0x00}};
inline constexpr ByteMask ZK404Changes[] = {{16, 0x00}, {18, 0x00}, {28, 0x00}, {30, 0x00}, {26, 0xEF}};
inline constexpr ByteMask ZK408Changes[] = {{16, 0x00}, {18, 0x00}, {30, 0x00}, {26, 0xEF}, {28, 0xE0}};

// ZK403 and the models built on it: the six-bit packing with tag 8, read back by the program
// checksum too.
inline constexpr ModelTraits ZK403Group = [] {
    ModelTraits t;
    t.items = ZK403Items;
    t.rom = RomRule::StoredSixBit;
    t.crcOverBlock = true;
    t.packing = Packing::SixBit;
    t.sixBitTag = 0x08;
    return t;
}();

// ZK402 and the models built on it.
inline constexpr ModelTraits ZK402Group = [] {
    ModelTraits t;
    t.seriesName = ZK402Series;
    t.items = ZK402Items;
    t.crcOverBlock = true;
    return t;
}();
} // namespace parts

inline constexpr ModelTraits HTChipTraits{};

inline constexpr ModelTraits ZK401Traits = [] {
    ModelTraits t = parts::ZK403Group;
    t.editor = Editor::None;
    t.optionSumOverBlock = true;
    t.optionChanges = parts::ZK401Changes;
    return t;
}();

inline constexpr ModelTraits ZK402Traits = [] {
    ModelTraits t = parts::ZK402Group;
    t.optionChanges = parts::ZK402Changes;
    return t;
}();

inline constexpr ModelTraits ZK403Traits = parts::ZK403Group;

inline constexpr ModelTraits ZK404Traits = [] {
    ModelTraits t = parts::ZK402Group;
    t.minimums.programBytes = 0x2000;
    t.stepMask = 0xBE;
    t.steps = 0x36;
    t.load = LoadRule::EmptyTail;
    t.programMask1001 = true;
    t.optionSumEvenOnly = true;
    t.optionChanges = parts::ZK404Changes;
    t.packing = Packing::Spread;
    t.packingAt = 32;
    return t;
}();

inline constexpr ModelTraits ZK405Traits = [] {
    ModelTraits t;
    t.minimums.dataBytes = 64;
    t.stepMask = 0xFC;
    t.steps = 0x34;
    t.items = ZK405Items;
    t.optionSumPlusLastByte = true;
    t.crcOverBlock = true;
    t.blockEndsWithOptionByte63 = true;
    t.addsDataCrc = true;
    t.packing = Packing::SixBit;
    t.sixBitTag = 0x0C;
    return t;
}();

inline constexpr ModelTraits ZK406Traits = [] {
    ModelTraits t = parts::ZK403Group;
    t.stepMask = 0xFE;
    t.steps = 0x36;
    t.items = ZK406Items;
    t.load = LoadRule::ScomDrive;
    t.packing = Packing::ZK406;
    return t;
}();

inline constexpr ModelTraits ZK407Traits = [] {
    ModelTraits t = parts::ZK402Group;
    t.stepMask = 0xBE;
    t.steps = 0x36;
    t.editor = Editor::OptionList;
    t.items = {};
    t.optionFields = ZK407OptionFields;
    t.load = LoadRule::NoFileOptions;
    t.optionSumBytes = 16;
    t.optionSumEvenOnly = true;
    t.blockOptionBytes = 16;
    return t;
}();

inline constexpr ModelTraits ZK408Traits = [] {
    ModelTraits t = parts::ZK402Group;
    t.stepMask = 0xBE;
    t.steps = 0x36;
    t.items = ZK408Items;
    t.optionSumEvenOnly = true;
    t.optionChanges = parts::ZK408Changes;
    t.packing = Packing::Spread;
    t.packingAt = 52;
    return t;
}();

} // namespace tarvix::ht
