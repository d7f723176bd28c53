#pragma once

#include "chips/OptionTable.h"
#include "chips/families/CommonChoices.h"

#include <iterator>

// Option fields of ZK702 and ZK703, edited in the option-list dialog. Word indexes count the
// three 16-bit words (low byte first) from program word ROM_Size - 3: word 0 holds B, word 1
// the marker, word 2 A. Texts are shown verbatim.
namespace tarvix::sn {

namespace choices {
using family::choices::DisableEnable;
using family::choices::EnableDisable;
inline constexpr OptionChoice Fcpu[] = {{"Fhosc/4", 0}, {"Fhosc/8", 1}, {"Fhosc/16", 3}};
inline constexpr OptionChoice Watchdog[] = {{"Always_On", 0}, {"Enable", 5}, {"Disable", 10}};
inline constexpr OptionChoice ResetPin[] = {{"P03 as IO", 0}, {"P03 as RESET", 1}};
inline constexpr OptionChoice AdVref[] = {{"Enable AD Vref Select", 0}, {"VDD as AD Vref", 1}};
inline constexpr OptionChoice Lvd[] = {{"LVD_H", 1}, {"LVD_M", 2}, {"LVD_L", 3}};
} // namespace choices

namespace zk702 {
inline constexpr OptionChoice HighClock[] = {
    {"IHRC_16M", 0}, {"ERC", 4}, {"32K X'tal", 5}, {"12M X'tal", 6}, {"4M X'tal", 7}};
inline constexpr OptionChoice P03Control[] = {{"P03 OpenDrain Enabled", 0}, {"P03 only as INPUT", 1}};
} // namespace zk702

namespace zk703 {
inline constexpr OptionChoice HighClock[] = {{"IHRC_16M", 0}, {"32K X'tal", 5}, {"12M X'tal", 6}, {"4M X'tal", 7}};
inline constexpr OptionChoice P03Control[] = {{"P03 as GPIO", 0}, {"P03 only as input", 1}};
inline constexpr OptionChoice PwmControl[] = {{"16-bit PWM", 0}, {"8-bit PWM", 1}};
} // namespace zk703

inline constexpr OptionField ZK702OptionFields[] = {
    {"Noise Filter", 1, 2, 0x0001, choices::DisableEnable},
    {"Security", 1, 2, 0x0002, choices::EnableDisable},
    {"Fcpu", 1, 2, 0x000C, choices::Fcpu},
    {"High Clk", 1, 2, 0x00E0, zk702::HighClock},
    {"WDT", 1, 2, 0x0F00, choices::Watchdog},
    {"Reset Pin", 1, 2, 0x1000, choices::ResetPin},
    {"AD Vref", 1, 2, 0x4000, choices::AdVref},
    {"P03 Ctrl", 1, 2, 0x8000, zk702::P03Control},
    {"LVD", 1, 0, 0x0600, choices::Lvd},
};

// ZK703 has Security the other way round, no ERC clock and a PWM field.
inline constexpr OptionField ZK703OptionFields[] = {
    {"Noise Filter", 1, 2, 0x0001, choices::DisableEnable},
    {"Security", 1, 2, 0x0002, choices::DisableEnable},
    {"Fcpu", 1, 2, 0x000C, choices::Fcpu},
    {"High Clk", 1, 2, 0x00E0, zk703::HighClock},
    {"WDT", 1, 2, 0x0F00, choices::Watchdog},
    {"Reset Pin", 1, 2, 0x1000, choices::ResetPin},
    {"AD Vref", 1, 2, 0x4000, choices::AdVref},
    {"P03 Ctrl", 1, 2, 0x8000, zk703::P03Control},
    {"LVD", 1, 0, 0x0600, choices::Lvd},
    {"PWM Ctrl", 1, 0, 0x8000, zk703::PwmControl},
};

static_assert(optionFieldsValid(ZK702OptionFields) && std::size(ZK702OptionFields) == 9);
static_assert(optionFieldsValid(ZK703OptionFields) && std::size(ZK703OptionFields) == 10);

} // namespace tarvix::sn
