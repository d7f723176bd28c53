#pragma once

#include "chips/OptionTable.h"
#include "chips/families/CommonChoices.h"

#include <iterator>

// Option fields of ZK301 and ZK302, edited in the option-list dialog. Words are the 16-bit
// option words; texts are shown verbatim, spelling included.
namespace tarvix::fl {

namespace zk301 {
inline constexpr OptionChoice Protect[] = {{"Code Protection ON", 0}, {"Code Protection OFF", 1}};
inline constexpr OptionChoice Fosc[] = {{"455KHz IRC mode", 8}, {"1MHz IRC mode", 9}, {"8MHz IRC mode", 10},
                                        {"4MHz IRC mode", 11},  {"LF mode", 12},      {"XT mode", 13},
                                        {"HF mode", 14},        {"ERC mode", 15}};
inline constexpr OptionChoice Wdt[] = {{"WDT Disabled", 0}, {"WDT Enabled", 1}};
inline constexpr OptionChoice Lvdt[] = {{"Enable, LVDT voltage=2.6V", 0},
                                        {"Enable, LVDT voltage=2.4V", 1},
                                        {"Enable, LVDT voltage=2.2V", 2},
                                        {"Enable, LVDT voltage=1.8V", 3},
                                        {"Enable, LVDT voltage=3.6V", 4},
                                        {"Enable, LVDT voltage=2.0V", 5},
                                        {"Enable, LVDT voltage=2.0V, controlled by SLEEP", 6},
                                        {"Disable", 7}};
inline constexpr OptionChoice Oscd[] = {{"8 oscillator periods", 0},
                                        {"1 oscillator periods", 1},
                                        {"2 oscillator periods", 2},
                                        {"4 oscillator periods", 3}};
inline constexpr OptionChoice PowerMode[] = {{"Power saving", 0}, {"Non-power saving", 1}};
inline constexpr OptionChoice ReadPort[] = {{"From Pins", 0}, {"From registers", 1}};
inline constexpr OptionChoice Schmitt[] = {{"Without Schmitt-trigger", 0}, {"With Schmitt-trigger", 1}};
inline constexpr OptionChoice ClockOutput[] = {{"Instruction clock will be NOT output", 0},
                                               {"Instruction clock will be output", 1}};
inline constexpr OptionChoice RegisterBank[] = {{"Enable register (0BH~0EH) banks", 0},
                                                {"Disable register (0BH~0EH) banks", 1}};
inline constexpr OptionChoice SpiDelay[] = {{"50ns", 0}, {"50ns", 1}, {"100ns", 2}, {"0ns", 3}};
inline constexpr OptionChoice Ioa7[] = {{"IOA7 is selected", 0}, {"OSCI is selected", 1}};
inline constexpr OptionChoice Ioa6[] = {{"IOA6 is selected", 0}, {"OSCO is selected", 1}};
inline constexpr OptionChoice Ioa5[] = {{"RSTB is selected", 0}, {"IOA5 is selected", 1}};
inline constexpr OptionChoice Ioa4[] = {{"Both IOA4 and T0CKI is selected", 0}, {"T0CKI is selected", 1}};
inline constexpr OptionChoice Package[] = {{"B type(32-pin) is selected", 0}, {"A type(28-pin) is selected", 1}};
} // namespace zk301

inline constexpr OptionField ZK301OptionFields[] = {
    {"PROTECT", 1, 1, 0x0001, zk301::Protect},
    {"FOSC", 1, 0, 0x000F, zk301::Fosc},
    {"WDT", 1, 0, 0x0010, zk301::Wdt},
    {"LVDT", 1, 0, 0x00E0, zk301::Lvdt},
    {"OSCD", 1, 1, 0x0006, zk301::Oscd},
    {"Power Mode", 1, 1, 0x0008, zk301::PowerMode},
    {"Read Port From", 1, 1, 0x0010, zk301::ReadPort},
    {"Schmidtt", 1, 1, 0x0040, zk301::Schmitt},
    {"Clock Output", 1, 1, 0x0020, zk301::ClockOutput},
    {"Register Bank", 1, 1, 0x0080, zk301::RegisterBank},
    {"SPI Input Delay", 1, 1, 0x0300, zk301::SpiDelay},
    {"IOA7/OSCI pin", 1, 0, 0x0800, zk301::Ioa7},
    {"IOA6/OSCO pin", 1, 0, 0x0400, zk301::Ioa6},
    {"IOA5/RSTB pin", 1, 0, 0x0200, zk301::Ioa5},
    {"IOA4/T0CKI pin", 1, 0, 0x0100, zk301::Ioa4},
    {"Package Type", 1, 0, 0x1000, zk301::Package},
};

namespace zk302 {
using family::choices::DisableEnable;
using family::choices::EnableDisable;
inline constexpr OptionChoice Oscillator[] = {{"External 32.768kHz", 0},
                                              {"External Low XTAL", 1},
                                              {"External High XTAL", 2},
                                              {"Internal RC", 7}};
inline constexpr OptionChoice HircFrequency[] = {{"455kHz", 0}, {"1MHz", 1}, {"8MHz", 2}, {"4MHz", 3}};
inline constexpr OptionChoice PowerWdtDelay[] = {{"PWRT=140us;WDT=72ms", 0},  {"PWRT=140us;WDT=288ms", 1},
                                                 {"PWRT=140us;WDT=4.5ms", 2}, {"PWRT=140us;WDT=18ms", 3},
                                                 {"PWRT=WDT=72ms", 4},        {"PWRT=WDT=288ms", 5},
                                                 {"PWRT=WDT=4.5ms", 6},       {"PWRT=WDT=18ms", 7}};
inline constexpr OptionChoice Iob4[] = {{"IOB4 as I/O", 0}, {"IOB4 as OSCOUT", 1}};
inline constexpr OptionChoice Iob3[] = {{"IOB3 as RESET Pin", 0}, {"IOB3 as I/O", 1}};
inline constexpr OptionChoice InstructionPeriod[] = {{"8T", 0}, {"2T", 2}, {"4T", 3}};
inline constexpr OptionChoice PowerMode[] = {{"Power Saving Mode", 0}, {"Normal Mode", 1}};
inline constexpr OptionChoice ReadPort[] = {{"Read From Port", 0}, {"Read From Register", 1}};
inline constexpr OptionChoice PortSchmitt[] = {{"Disable Port Schmidt", 0}, {"Enable Port Schmidt", 1}};
inline constexpr OptionChoice DriveCurrent[] = {{"Strong", 0}, {"Normal", 1}};
inline constexpr OptionChoice SchmittSelection[] = {{"3.6V / 2.3V", 0}, {"1.77V / 1.1V", 1}};
inline constexpr OptionChoice PullUp[] = {{"Strong Pull-up", 0}, {"Weak Pull-up", 1}};
inline constexpr OptionChoice LvrVoltage[] = {{"2.6V", 0}, {"2.4V", 1}, {"2.2V", 2}, {"1.8V", 3},
                                              {"3.6V", 4}, {"2.0V", 5}, {"2.0V", 6}, {"Disable", 7}};
} // namespace zk302

// Option word 2 has no field.
inline constexpr OptionField ZK302OptionFields[] = {
    {"PROTECT", 1, 0, 0x0020, zk302::EnableDisable},
    {"Oscillator", 1, 0, 0x0007, zk302::Oscillator},
    {"HIRC Frequency", 1, 0, 0x00C0, zk302::HircFrequency},
    {"PWR&WDT Delay", 1, 0, 0x0700, zk302::PowerWdtDelay},
    {"IOB4/OSCOUT", 1, 0, 0x0800, zk302::Iob4},
    {"IOB3/RSTB", 1, 0, 0x1000, zk302::Iob3},
    {"WDT Enable", 1, 1, 0x0001, zk302::DisableEnable},
    {"Instruction Period", 1, 1, 0x000C, zk302::InstructionPeriod},
    {"Power Mode", 1, 1, 0x0010, zk302::PowerMode},
    {"Read Port From", 1, 1, 0x0020, zk302::ReadPort},
    {"Port Schmidt Trigger", 1, 1, 0x0040, zk302::PortSchmitt},
    {"IOB3 Open Drain", 1, 1, 0x0080, zk302::EnableDisable},
    {"I/O Drive Current", 1, 3, 0x0001, zk302::DriveCurrent},
    {"Schmitt Selection", 1, 3, 0x0002, zk302::SchmittSelection},
    {"Pull-up Resistor", 1, 3, 0x0004, zk302::PullUp},
    {"LVR Voltage", 1, 3, 0x0038, zk302::LvrVoltage},
};

static_assert(optionFieldsValid(ZK301OptionFields) && std::size(ZK301OptionFields) == 16);
static_assert(optionFieldsValid(ZK302OptionFields) && std::size(ZK302OptionFields) == 16);

} // namespace tarvix::fl
