#pragma once

#include "chips/OptionTable.h"
#include "chips/families/CommonChoices.h"

// Option fields of the TENX models, edited in the option-list dialog. Words are 16 bits: word 1
// is option bytes 2 and 3 of the option-area models; word 0 of ZK807 and ZK809 is the last
// program word. Texts are shown verbatim.
namespace tarvix::tenx {

namespace choices {
using family::choices::DisableEnable;
using family::choices::EnableDisable;
inline constexpr OptionChoice Pa7Reset[] = {{"Disable, PA7 as input", 0}, {"Pin Reset Enable", 1}};
inline constexpr OptionChoice PinResetDisableEnable[] = {{"Pin Reset Disable", 0}, {"Pin Reset Enable", 1}};
inline constexpr OptionChoice WdtIdleStop[] = {{"Disable", 0},
                                               {"Enable in FAST/SLOW mode and Disable in IDLE/STOP mode", 1}};
inline constexpr OptionChoice Lvr16[] = {{"LVR 1.6V and Disable in IDLE/STOP mode", 0}};
inline constexpr OptionChoice Lvr11[] = {{"LVR 1.1V and Disable in IDLE/STOP mode", 1}};
inline constexpr OptionChoice Wdt3[] = {{"WDT Disable", 0},
                                        {"WDT Enable in Fast/Slow Mode,Disable in Idle/Stop Modes", 2},
                                        {"WDT Always Enable", 3}};
inline constexpr OptionChoice Firc[] = {{"FIRC:16 MHz", 0}, {"FIRC:8 MHz", 1}};
inline constexpr OptionChoice PorDuty[] = {{"POR enable at 100% duty cycle", 0},
                                           {"POR enable at 1/16 duty cycle", 1}};
} // namespace choices

inline constexpr OptionChoice ZK801Wdt[] = {{"WDT Disable", 0}, {"WDT Always Enable", 1}};
inline constexpr OptionField ZK801OptionFields[] = {
    {"PROTECT", 1, 1, 0x2000, choices::DisableEnable},
    {"XRSTE", 1, 1, 0x1000, choices::Pa7Reset},
    {"WDTE", 1, 1, 0x0200, ZK801Wdt},
};

// ZK802 and ZK803.
inline constexpr OptionField ZK802OptionFields[] = {
    {"PROTECT", 1, 1, 0x2000, choices::DisableEnable},
    {"XRSTE", 1, 1, 0x1000, choices::Pa7Reset},
    {"LVRE", 1, 1, 0x0800, choices::Lvr16},
    {"WDTE", 1, 1, 0x0200, choices::WdtIdleStop},
};

// ZK802L and ZK803L.
inline constexpr OptionField ZK802LOptionFields[] = {
    {"PROTECT", 1, 1, 0x2000, choices::DisableEnable},
    {"XRSTE", 1, 1, 0x1000, choices::Pa7Reset},
    {"LVRE", 1, 1, 0x0800, choices::Lvr11},
    {"WDTE", 1, 1, 0x0200, choices::WdtIdleStop},
};

inline constexpr OptionChoice ZK804Wdt[] = {{"Always Enable", 0},
                                            {"Enable in FAST/SLOW mode, Disable in IDLE/STOP mode", 1},
                                            {"Disable", 3}};
inline constexpr OptionChoice ZK804Lvr[] = {
    {"LV Reset 4.50V", 0},  {"LV Reset 4.30V", 1},  {"LV Reset 4.20V", 2},  {"LV Reset 4.00V", 3},
    {"LV Reset 3.85V", 4},  {"LV Reset 3.70V", 5},  {"LV Reset 3.55V", 6},  {"LV Reset 3.40V", 7},
    {"LV Reset 3.25V", 8},  {"LV Reset 3.10V", 9},  {"LV Reset 2.95V", 10}, {"LV Reset 2.80V", 11},
    {"LV Reset 2.65V", 12}, {"LV Reset 2.50V", 13}, {"LV Reset 2.35V", 14}, {"LV Reset 2.25V", 15}};
inline constexpr OptionChoice ZK804Reset[] = {{"Pin Reset Enable", 0}, {"Disable, PA7 as input", 1}};

// ZK804, ZK805 and ZK806.
inline constexpr OptionField ZK804OptionFields[] = {
    {"PROTECT", 1, 1, 0x8000, choices::EnableDisable},
    {"Reuse", 1, 1, 0x4000, choices::EnableDisable},
    {"WDTE", 1, 1, 0x3000, ZK804Wdt},
    {"LVR", 1, 1, 0x0F00, ZK804Lvr},
    {"RESET", 1, 1, 0x0080, ZK804Reset},
};

inline constexpr OptionChoice ZK807Wdt[] = {{"Enable in FAST/SLOW mode, Disable in IDLE/STOP mode", 0},
                                            {"Disable", 1}};
inline constexpr OptionField ZK807OptionFields[] = {
    {"READ PROTECT", 1, 0, 0x2000, choices::EnableDisable},
    {"RESET PIN", 1, 0, 0x1000, choices::EnableDisable},
    {"WDT", 1, 0, 0x0200, ZK807Wdt},
    {"IAP function", 1, 0, 0x0020, choices::EnableDisable},
};

inline constexpr OptionField ZK809OptionFields[] = {
    {"PROTECT", 1, 0, 0x8000, choices::DisableEnable},
    {"XRSTE", 1, 0, 0x4000, choices::PinResetDisableEnable},
};

inline constexpr OptionChoice ZK810Lvr[] = {
    {"LVR 4.15V", 15}, {"LVR 4.01V", 14}, {"LVR 3.87V", 13}, {"LVR 3.73V", 12}, {"LVR 3.59V", 11}, {"LVR 3.45V", 10},
    {"LVR 3.31V", 9},  {"LVR 3.17V", 8},  {"LVR 3.03V", 7},  {"LVR 2.89V", 6},  {"LVR 2.75V", 5},  {"LVR 2.61V", 4},
    {"LVR 2.47V", 3},  {"LVR 2.33V", 2},  {"LVR 2.19V", 1},  {"LVR 2.05V", 0}};

inline constexpr OptionField ZK810OptionFields[] = {
    {"PROTECT", 1, 1, 0x8000, choices::DisableEnable},
    {"WDTE", 1, 1, 0x3000, choices::Wdt3},
    {"LVRE", 1, 1, 0x0F00, ZK810Lvr},
    {"XRSTE", 1, 1, 0x0080, choices::PinResetDisableEnable},
    {"FRCPSC", 1, 1, 0x0020, choices::Firc},
    {"PORSEL", 1, 1, 0x0010, choices::PorDuty},
};

inline constexpr OptionChoice ZK811Lvr[] = {
    {"LVR 3.50V", 15}, {"LVR 3.37V", 14}, {"LVR 3.24V", 13}, {"LVR 3.12V", 12}, {"LVR 2.99V", 11}, {"LVR 2.87V", 10},
    {"LVR 2.74V", 9},  {"LVR 2.61V", 8},  {"LVR 2.49V", 7},  {"LVR 2.36V", 6},  {"LVR 2.23V", 5},  {"LVR 2.11V", 4},
    {"LVR 1.98V", 3},  {"LVR 1.85V", 2},  {"LVR 1.73V", 1},  {"LVR 1.60V", 0}};

inline constexpr OptionChoice AtdOff[] = {{"ATD ON", 0}, {"ATD OFF", 1}};
// ZK811 and ZK808.
inline constexpr OptionField ZK811OptionFields[] = {
    {"PROTECT", 1, 1, 0x8000, choices::DisableEnable},
    {"WDTE", 1, 1, 0x3000, choices::Wdt3},
    {"LVRE", 1, 1, 0x0F00, ZK811Lvr},
    {"XRSTE", 1, 1, 0x0080, choices::PinResetDisableEnable},
    {"FRCPSC", 1, 1, 0x0020, choices::Firc},
    {"PORSEL", 1, 1, 0x0010, choices::PorDuty},
    {"ATDOFF", 1, 1, 0x0008, AtdOff},
};

static_assert(optionFieldsValid(ZK801OptionFields) && optionFieldsValid(ZK802OptionFields)
              && optionFieldsValid(ZK802LOptionFields) && optionFieldsValid(ZK804OptionFields)
              && optionFieldsValid(ZK807OptionFields) && optionFieldsValid(ZK809OptionFields)
              && optionFieldsValid(ZK810OptionFields) && optionFieldsValid(ZK811OptionFields));

} // namespace tarvix::tenx
