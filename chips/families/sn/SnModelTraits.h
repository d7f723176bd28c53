#pragma once

#include "chips/OptionTable.h"
#include "chips/families/sn/SnOptionTables.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix::sn {

// Program checksum and protected checksum: R1/P1 count byte L - 6 as 0xFF and byte L - 5 with
// bit 0 set; R2/P2 count byte L - 5 with 0xE1 and byte L - 1 with 0xC0 set instead.
enum class ChecksumRule : std::uint8_t { R1P1, R2P2 };

enum class Editor : std::uint8_t { ConfigDialog /* 184 */, OptionList };

// Fcpu list: 5 entries written as 0..3 and 7; 8 entries written as their index; 3 entries
// ("Fhosc/4", "/8", "/16") written as 0, 1, 3 into bits 2..3.
enum class FcpuRule : std::uint8_t { None, Fcpu5, Fcpu8, Fcpu3 };
// Box 1080: hidden; "Low_Power" (A bit 14 clear when ticked); "P54 Big Drive" beside box 1130
// "P53 Big Drive" (A bits 15 and 14).
enum class Box1080 : std::uint8_t { Hidden, LowPower, BigDrive };
// List 1087 with its label 1176: hidden; "P5_Sink" "40mA"/"15mA" (B bit 12); "P11 OpenDrain"
// "Disable"/"Enable" (A bit 15).
enum class List1087 : std::uint8_t { Hidden, P5Sink, P11OpenDrain };

// How the model adjusts the shared option dialog.
struct DialogPreparation {
    std::string_view resetPin;   // caption of radio 1121
    bool removeLvdMax = false;   // then the LVD index is written + 1 (0 for none)
    bool replaceRtc = false;     // "IHRC_RTC" becomes "IHRC_16M"
    bool removeFastFcpu = false; // no "Fhosc/1", "Fhosc/2"
    bool appendSlowFcpu = false; // "Fhosc/32", "Fhosc/64", "Fhosc/128" added
    Box1080 box1080 = Box1080::Hidden;
    List1087 list1087 = List1087::Hidden;
};

// The model's part of the exchange, after the family's.
struct ExchangeRules {
    FcpuRule fcpu = FcpuRule::None;
    bool securityHigh = false; // Security ticked means A bit 1 set
};

// Everything in which the SN models differ. One constant per chip class.
struct ModelTraits {
    std::string_view series;
    ChecksumRule checksum = ChecksumRule::R1P1;
    bool ownOptionBuffer = false; // the option area is not the program tail
    bool p11Warning = false;      // warns after a load when byte 2047 bit 7 is set
    Editor editor = Editor::ConfigDialog;
    std::span<const OptionField> optionFields;
    bool attachBeforeChecksums = false; // after an option-list edit
    DialogPreparation preparation;
    ExchangeRules rules;
};

inline constexpr ModelTraits SN2501BTraits = [] {
    ModelTraits t;
    t.series = "2501-Series";
    t.preparation.resetPin = "P11";
    t.preparation.removeLvdMax = true;
    t.rules.fcpu = FcpuRule::Fcpu5;
    return t;
}();

inline constexpr ModelTraits ZK704Traits = [] {
    ModelTraits t = SN2501BTraits;
    t.p11Warning = true;
    t.preparation.list1087 = List1087::P11OpenDrain;
    return t;
}();

inline constexpr ModelTraits SN2711BTraits = [] {
    ModelTraits t;
    t.series = "2711-Series";
    t.checksum = ChecksumRule::R2P2;
    t.preparation.resetPin = "P04";
    t.preparation.removeLvdMax = true;
    t.preparation.replaceRtc = true;
    t.rules.fcpu = FcpuRule::Fcpu5;
    return t;
}();

// ZK701 keeps its options in an option area of its own and sums like SN2501B.
inline constexpr ModelTraits ZK701Traits = [] {
    ModelTraits t = SN2711BTraits;
    t.checksum = ChecksumRule::R1P1;
    t.ownOptionBuffer = true;
    t.preparation.box1080 = Box1080::BigDrive;
    t.rules.securityHigh = true;
    return t;
}();

inline constexpr ModelTraits SN2712Traits = [] {
    ModelTraits t;
    t.preparation.resetPin = "P01";
    t.preparation.appendSlowFcpu = true;
    t.preparation.box1080 = Box1080::LowPower;
    t.rules.fcpu = FcpuRule::Fcpu8;
    return t;
}();

inline constexpr ModelTraits SN2602CTraits = [] {
    ModelTraits t = SN2712Traits;
    t.preparation.resetPin = "P15";
    t.preparation.list1087 = List1087::P5Sink;
    return t;
}();

inline constexpr ModelTraits SN2614Traits = [] {
    ModelTraits t;
    t.preparation.resetPin = "P02";
    t.preparation.removeLvdMax = true;
    t.preparation.removeFastFcpu = true;
    t.rules.fcpu = FcpuRule::Fcpu3;
    return t;
}();

inline constexpr ModelTraits SN2722Traits = [] {
    ModelTraits t;
    t.series = "2722-Series";
    t.preparation.resetPin = "P03";
    t.preparation.removeLvdMax = true;
    t.preparation.replaceRtc = true;
    t.preparation.removeFastFcpu = true;
    t.rules.fcpu = FcpuRule::Fcpu3;
    return t;
}();

// ZK705 sums like SN2711B.
inline constexpr ModelTraits ZK705Traits = [] {
    ModelTraits t = SN2722Traits;
    t.checksum = ChecksumRule::R2P2;
    return t;
}();

inline constexpr ModelTraits ZK702Traits = [] {
    ModelTraits t;
    t.series = "2722-Series";
    t.editor = Editor::OptionList;
    t.optionFields = ZK702OptionFields;
    t.attachBeforeChecksums = true;
    return t;
}();

inline constexpr ModelTraits ZK703Traits = [] {
    ModelTraits t = ZK702Traits;
    t.optionFields = ZK703OptionFields;
    t.attachBeforeChecksums = false;
    return t;
}();

} // namespace tarvix::sn
