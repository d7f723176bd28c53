#pragma once

#include "chips/OptionTable.h"
#include "chips/families/fl/FlOptionTables.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix::fl {

// What a ".lst" file is to the model.
enum class ListingKind : std::uint8_t { None, Source /* preprocessor */, Listing /* listing reader */ };

enum class Editor : std::uint8_t { ConfigDialog /* 182 */, Config1123Dialog /* 183 */, OptionList };

// Read-back checksum rules: a protected chip read back reports the checksum it stores in two
// option bytes. E53: protected unless option byte 2 bit 1 and byte 3 bit 2 are both set, stored
// in bytes 6 (high) and 8. ZK302: protected while byte 0 bit 5 is clear, stored in bytes 8 and 10.
enum class ReadBackRule : std::uint8_t { None, E53, ZK302 };

// Option checksum: the base sum; bytes 0..3; bytes 0..7 with word 2 counted as 0x1FFF.
enum class OptionSum : std::uint8_t { Base, FirstTwoWords, ZK302 };

// Everything in which the FL models differ. One constant per chip class.
struct ModelTraits {
    std::string_view series;
    bool readsFtc = false;
    ListingKind listing = ListingKind::None;
    int binHead = 7; // ".bin" = this many head bytes, then exactly the program
    std::uint16_t blankWord = 0x1FFF;
    int blankWord1 = -1; // word 1 after blanking, -1: blankWord
    bool lockFromSecurity = false; // GetSteps sets the lock step while option byte 2 bit 1 is clear
    Editor editor = Editor::ConfigDialog;
    std::span<const OptionField> optionFields;
    int optionWordCount = -1; // -1: the option size
    OptionSum optionSum = OptionSum::Base;
    ReadBackRule romChecksum = ReadBackRule::None; // GetRomChecksum, after a read-back
    ReadBackRule romDisplay = ReadBackRule::None;  // ShowRomChecksum, with its read-back argument
};

inline constexpr ModelTraits E53Traits = [] {
    ModelTraits t;
    t.series = "E53-Series";
    t.readsFtc = true;
    t.lockFromSecurity = true;
    t.editor = Editor::ConfigDialog;
    t.optionSum = OptionSum::FirstTwoWords;
    t.romChecksum = ReadBackRule::E53;
    t.romDisplay = ReadBackRule::E53;
    return t;
}();

inline constexpr ModelTraits U83Traits = [] {
    ModelTraits t;
    t.series = "u83-Series";
    t.listing = ListingKind::Source;
    t.blankWord = 0x3FFF;
    t.editor = Editor::Config1123Dialog;
    return t;
}();

inline constexpr ModelTraits ZK302Traits = [] {
    ModelTraits t = E53Traits;
    t.editor = Editor::OptionList;
    t.optionFields = ZK302OptionFields;
    t.optionWordCount = 4;
    t.optionSum = OptionSum::ZK302;
    t.romChecksum = ReadBackRule::ZK302;
    t.romDisplay = ReadBackRule::ZK302;
    return t;
}();

// ZK301 shows the E53 read-back checksum, although its own word 1 bits 1 and 10 mean other
// things; its firmware may rely on it.
inline constexpr ModelTraits ZK301Traits = [] {
    ModelTraits t;
    t.listing = ListingKind::Listing;
    t.binHead = 0;
    t.blankWord1 = 0x0FFF;
    t.editor = Editor::OptionList;
    t.optionFields = ZK301OptionFields;
    t.romDisplay = ReadBackRule::E53;
    return t;
}();

} // namespace tarvix::fl
