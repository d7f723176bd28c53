#pragma once

#include "chips/OptionTable.h"
#include "chips/families/CommonChoices.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The option vocabulary of the HT models: the items of the option-bit dialog and the
// option-list table of ZK407. Option words are 16-bit, low byte first; every item lies in the
// low byte of its word. Texts are shown verbatim, repetitions included.
namespace tarvix::ht {

// Bits: one check box per bit of the mask. Value: the value list, entry k is field value k.
// Mapped: entry 0 is field 0 (field 1 shows as entry 0 too), entry k > 0 is field k + 1.
enum class ItemKind : std::uint8_t { Bits, Value, Mapped };

struct OptionItem {
    std::string_view name;
    int word;
    std::uint8_t mask; // within the low byte of the word
    ItemKind kind;
    std::span<const std::string_view> values;
    // Bits items: bit b is shown in the box of bit b + boxShift (the boxes of "Pull-high PB1-5"
    // stand under the bit numbers 5..1, one per pin).
    int boxShift = 0;
};

// A list of items with one more at its end.
template <std::size_t N>
constexpr std::array<OptionItem, N + 1> withItem(const OptionItem (&items)[N], OptionItem extra)
{
    std::array<OptionItem, N + 1> all{};
    for (std::size_t i = 0; i < N; ++i)
        all[i] = items[i];
    all[N] = extra;
    return all;
}

namespace values {
inline constexpr std::string_view DisableEnable[] = {"Disable", "Enable"};
inline constexpr std::string_view EnableDisable[] = {"Enable", "Disable"};
inline constexpr std::string_view IoI2c[] = {"I/O", "I2C"};
inline constexpr std::string_view ResbIo[] = {"RESB", "IO"};
inline constexpr std::string_view ZK402Osc[] = {"internal RC + IO_a,IO_b", "external RC + IO_b", "external XTAL"};
inline constexpr std::string_view Opa[] = {"Disable", "Enable with output to PA1/OPAO/AN8",
                                           "Enable with output through OPAR4 to PB3/AN2"};
inline constexpr std::string_view Opan[] = {"Input without OPAR3", "Input with OPAR3"};
inline constexpr std::string_view Opap[] = {"With OPAR2 to Vss", "Directly to Vss"};
inline constexpr std::string_view Opao[] = {"No feedback", "With OPAR1 feedback"};
inline constexpr std::string_view IoPpg[] = {"I/O", "PPG"};
inline constexpr std::string_view PpgPolarity[] = {"PPG Output active high", "PPG Output active low"};
inline constexpr std::string_view PpgSync[] = {"Synchronized with clock", "Asynchronized with clock"};
inline constexpr std::string_view Comparator2[] = {"Disable", "Enable, CP2N=VR3, CP2P=PA7", "Enable, CP2N=PA6, CP2P=VR2",
                                                   "Enable, CP2N=PA6, CP2P=PA7"};
inline constexpr std::string_view IoPwm[] = {"I/O", "PWM"};
inline constexpr std::string_view IoIoff[] = {"I/O", "IOFF"};
inline constexpr std::string_view WdtPeriod[] = {"2^16/fs", "2^15/fs", "2^14/fs", "2^13/fs"};
inline constexpr std::string_view ZK402WdtClock[] = {"WDTOSC", "Fsys/4"};
inline constexpr std::string_view ClrWdt[] = {"2 instructions", "1 instruction"};
inline constexpr std::string_view Lvr21Or30[] = {"2.1V", "3.0V"};
inline constexpr std::string_view Vector0C[] = {"external interrupt", "LVD interrupt"};
inline constexpr std::string_view Vector18[] = {"Timer/Event Counter 2 interrupt", "A/D Converter interrupt"};
inline constexpr std::string_view IoPck[] = {"I/O", "PCK"};
// Value 3 repeats the text of value 2.
inline constexpr std::string_view Comparator3[] = {"Disable", "Enable, CP3N=PC0, CP3P=VR4", "Enable, CP3N=PC1, CP3P=VR4",
                                                   "Enable, CP3N=PC1, CP3P=VR4"};
inline constexpr std::string_view I2cTimeOut[] = {"128 WDT OSC clocks", "256 WDT OSC clocks", "512 WDT OSC clocks",
                                                  "1024 WDT OSC clocks"};
inline constexpr std::string_view OpaGain[] = {"25", "20", "15", "10", "45", "40", "35", "30"};

inline constexpr std::string_view Pa7Resb[] = {"RESB", "PA7"};
inline constexpr std::string_view HircFrequency[] = {"4MHz", "8MHz", "12MHz"};
inline constexpr std::string_view ZK403Osc[] = {"internal RC + PA5/PA6", "internal RC + external RTC", "external XTAL",
                                                "external RC + PA5"};
inline constexpr std::string_view LvrVoltage[] = {"2.1V", "3.15V", "4.2V"};
inline constexpr std::string_view ZK403WdtClock[] = {"WDT OSC", "Fsys/4", "RTC OSC"};

inline constexpr std::string_view ZK405Osc[] = {"internal RC", "external XTAL"};
inline constexpr std::string_view SystemFrequency[] = {"8MHz", "16MHz", "12MHz"};
inline constexpr std::string_view FsubSource[] = {"LIRC", "RTC"};
} // namespace values

// ZK402 and ZK404; ZK408 adds "OPA Gain Selection".
inline constexpr OptionItem ZK402Items[] = {
    {"Wake-up PA0-7", 1, 0xFF, ItemKind::Bits, {}},
    {"Pull-high PA0-7", 2, 0xFF, ItemKind::Bits, {}},
    {"Pull-high PB1-5", 3, 0x1F, ItemKind::Bits, {}, 1},
    {"I/O or RESB Function", 3, 0x40, ItemKind::Value, values::ResbIo},
    {"IO/SDA, IO/SCL", 3, 0x80, ItemKind::Value, values::IoI2c},
    {"OSC", 4, 0x03, ItemKind::Value, values::ZK402Osc},
    {"OPA", 4, 0x0C, ItemKind::Value, values::Opa},
    {"OPAN Configuration", 4, 0x10, ItemKind::Value, values::Opan},
    {"OPAP Configuration", 4, 0x20, ItemKind::Value, values::Opap},
    {"OPAO Configuration", 4, 0x40, ItemKind::Value, values::Opao},
    {"I/O or PPG", 4, 0x80, ItemKind::Value, values::IoPpg},
    {"PPGO polarity control", 5, 0x01, ItemKind::Value, values::PpgPolarity},
    {"PPG start count SYNC with clock", 5, 0x02, ItemKind::Value, values::PpgSync},
    {"Analog Comparator 0", 5, 0x04, ItemKind::Value, values::DisableEnable},
    {"Analog Comparator 1", 5, 0x08, ItemKind::Value, values::DisableEnable},
    {"Analog Comparator 2", 5, 0x30, ItemKind::Value, values::Comparator2},
    {"I/O or PWM", 5, 0x40, ItemKind::Value, values::IoPwm},
    {"I/O or IOFF", 5, 0x80, ItemKind::Value, values::IoIoff},
    {"WDT", 6, 0x01, ItemKind::Value, values::EnableDisable},
    {"WDT time-out period", 6, 0x06, ItemKind::Value, values::WdtPeriod},
    {"WDT clock source", 6, 0x08, ItemKind::Value, values::ZK402WdtClock},
    {"CLRWDT", 6, 0x10, ItemKind::Value, values::ClrWdt},
    {"LVR", 6, 0x20, ItemKind::Value, values::DisableEnable},
    {"LVR 2.1/3.0V", 6, 0x40, ItemKind::Value, values::Lvr21Or30},
    {"LVD", 6, 0x80, ItemKind::Value, values::DisableEnable},
    {"Interrupt vector 0CH source selection", 7, 0x02, ItemKind::Value, values::Vector0C},
    {"Interrupt vector 18H source selection", 7, 0x04, ItemKind::Value, values::Vector18},
    {"CMP3 debounce enable", 7, 0x01, ItemKind::Value, values::EnableDisable},
    {"CMP2 debounce enable", 7, 0x08, ItemKind::Value, values::EnableDisable},
    {"CMP1 debounce enable", 7, 0x10, ItemKind::Value, values::EnableDisable},
    {"I/O or PCK output", 7, 0x40, ItemKind::Value, values::IoPck},
    {"Pull-high PC0-7", 10, 0xFF, ItemKind::Bits, {}},
    {"Analog Comparator 3", 13, 0x03, ItemKind::Value, values::Comparator3},
    {"I2C time out selection", 13, 0x0C, ItemKind::Value, values::I2cTimeOut},
};

inline constexpr auto ZK408Items =
    withItem(ZK402Items, {"OPA Gain Selection", 14, 0xE0, ItemKind::Value, values::OpaGain});

// ZK403 and ZK401; ZK406 adds "High-current SCOM".
inline constexpr OptionItem ZK403Items[] = {
    {"PA7/RESB", 1, 0x01, ItemKind::Value, values::Pa7Resb},
    {"HIRC frequency", 1, 0x06, ItemKind::Mapped, values::HircFrequency},
    {"OSC", 1, 0x18, ItemKind::Value, values::ZK403Osc},
    {"LVR voltage", 2, 0x03, ItemKind::Value, values::LvrVoltage},
    {"LVR", 2, 0x04, ItemKind::Value, values::DisableEnable},
    {"WDT clock source", 2, 0x30, ItemKind::Mapped, values::ZK403WdtClock},
    {"CLRWDT", 2, 0x40, ItemKind::Value, values::ClrWdt},
    {"WDT", 2, 0x80, ItemKind::Value, values::EnableDisable},
};

inline constexpr auto ZK406Items =
    withItem(ZK403Items, {"High-current SCOM", 0, 0x02, ItemKind::Value, values::DisableEnable});

inline constexpr OptionItem ZK405Items[] = {
    {"OSC", 1, 0x01, ItemKind::Value, values::ZK405Osc},
    {"system frequency", 1, 0x06, ItemKind::Value, values::SystemFrequency},
    {"Fsub clock source", 1, 0x08, ItemKind::Value, values::FsubSource},
};

// The option-list table of ZK407: words 4..7.
namespace choices {
inline constexpr OptionChoice OscMode[] = {{"HIRC", 0}, {"ERC", 1}, {"XTAL", 2}};
inline constexpr OptionChoice Pa7Out[] = {{"PWM", 0}, {"CTP", 1}};
// "LVD", "LVR" and "PA4 as PCK".
using family::choices::DisableEnable;
using family::choices::EnableDisable;
inline constexpr OptionChoice LvrVoltage[] = {{"2.1V", 0}, {"3.0V", 1}};
inline constexpr OptionChoice WdtClock[] = {{"WDTOSC", 0}, {"1/4 Fsys", 1}};
inline constexpr OptionChoice WdtPeriod[] = {{"2^16 Fs", 0}, {"2^15 Fs", 1}, {"2^14 Fs", 2}, {"2^13 Fs", 3}};
inline constexpr OptionChoice Tmr0Tb1[] = {{"TMR0 Interrupt", 0}, {"TB1 Interrupt", 1}};
inline constexpr OptionChoice Tmr2Ad[] = {{"TMR2 Interrupt", 0}, {"AD Interrupt", 1}};
inline constexpr OptionChoice ExtLvd[] = {{"External Interrupt", 0}, {"LVD Interrupt", 1}};
} // namespace choices

inline constexpr OptionField ZK407OptionFields[] = {
    {"OSC Mode", 1, 4, 0x3, choices::OscMode},
    {"PA7 Out Sel", 1, 5, 0x2, choices::Pa7Out},
    {"LVD", 1, 6, 0x80, choices::DisableEnable},
    {"LVR Voltage", 1, 6, 0x40, choices::LvrVoltage},
    {"LVR", 1, 6, 0x20, choices::DisableEnable},
    {"WDTCLK", 1, 6, 0x8, choices::WdtClock},
    {"WDT Period", 1, 6, 0x6, choices::WdtPeriod},
    {"WDT", 1, 6, 0x1, choices::EnableDisable},
    {"PA4 as PCK", 1, 7, 0x40, choices::DisableEnable},
    {"TMR0/TB1 Interrupt Sel", 1, 5, 0x1, choices::Tmr0Tb1},
    {"TMR2/AD Interrupt Sel", 1, 7, 0x4, choices::Tmr2Ad},
    {"Ext/LVD Interrupt Sel", 1, 7, 0x2, choices::ExtLvd},
};

static_assert(optionFieldsValid(ZK407OptionFields));

} // namespace tarvix::ht
