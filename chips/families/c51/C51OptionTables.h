#pragma once

#include "chips/OptionTable.h"
#include "chips/families/CommonChoices.h"

#include <span>

// Option fields of the C51 models edited in the option-list dialog, and the items of the
// TX3729 option-bit dialog. Word indexes count from the model's option address, or from the
// start of the option area for AiP8F3116, ZK106, ZK114 and TX3729. Texts are shown verbatim,
// spelling variants included.
namespace tarvix::c51 {

namespace choices {
using family::choices::DisableEnable;
using family::choices::EnableDisable;
inline constexpr OptionChoice HxtRange[] = {{"10~16MHz", 0}, {"1~10MHz", 1}};
inline constexpr OptionChoice P52Reset[] = {{"P52 as RESET, low active", 0}, {"P52 as I/O", 1}};
inline constexpr OptionChoice PfgSource[] = {{"195mA", 0}, {"130mA", 1}, {"65mA", 2}, {"39mA", 3}};
inline constexpr OptionChoice PfgSink[] = {{"120mA", 0}, {"78mA", 1}, {"37mA", 2}, {"20mA", 3}};
inline constexpr OptionChoice Filter[] = {{"None", 0}, {"100us", 1}, {"150us", 2}, {"200us", 3}};
inline constexpr OptionChoice Iap[] = {{"IAP write/erase prohibited, MOVC prohibited", 0},
                                       {"IAP write/erase prohibited, MOVC permitted", 2},
                                       {"IAP write/erase permitted, MOVC permitted", 3}};
inline constexpr OptionChoice ProtectUnprotect[] = {{"Protect", 0}, {"unProtect", 1}};
inline constexpr OptionChoice PinResetEnable[] = {{"Pin RESET enable", 0}, {"Pin RESET disable", 1}};
} // namespace choices

inline constexpr OptionChoice BorVoltage[] = {{"4.2V", 0}, {"3.7V", 1}, {"2.5V", 2}, {"2.1V", 3}};
inline constexpr OptionChoice PorDelay[] = {{"No delay", 0}, {"16ms", 1}, {"64ms", 2}, {"128ms", 3}};
inline constexpr OptionChoice Osc[] = {{"XOSC", 1}, {"HRC", 2}, {"HRC, software configurable", 3}};
inline constexpr OptionChoice XtalMode[] = {{"HS mode", 191}};
inline constexpr OptionChoice RstPin[] = {{"P00 as I/O", 0}, {"P00 as RST", 1}};
inline constexpr OptionChoice DebugMode[] = {{"Enable", 0}, {"Disable", 1}};

inline constexpr OptionField AiP8F3116OptionFields[] = {
    {"BOR voltage", 1, 0, 0x03, BorVoltage},
    {"BOR", 1, 0, 0x04, choices::DisableEnable},
    {"WDT", 1, 0, 0x08, choices::DisableEnable},
    {"POR delay", 1, 0, 0x30, PorDelay},
    {"OSC", 1, 0, 0xC0, Osc},
    {"XTAL mode", 1, 1, 0xFF, XtalMode},
    {"BOR filter", 1, 2, 0x03, choices::Filter},
    {"POR filter", 1, 2, 0x0C, choices::Filter},
    {"RST", 1, 2, 0x20, RstPin},
    {"CCM", 1, 2, 0x40, choices::DisableEnable},
    {"Debug mode", 1, 2, 0x80, DebugMode},
    {"IAP PR0 0000H~0FFFH", 1, 3, 0x03, choices::Iap},
    {"IAP PR1 1000H~1FFFH", 1, 3, 0x0C, choices::Iap},
    {"IAP PR2 2000H~2FFFH", 1, 3, 0x30, choices::Iap},
    {"IAP PR3 3000H~3FFFH", 1, 3, 0xC0, choices::Iap},
};

inline constexpr OptionField AiP8F0011OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"PFG Source Current", 1, 0, 0x0C, choices::PfgSource},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"PFG Sink Current", 1, 0, 0x60, choices::PfgSink},
    {"HXT Freq Range", 1, 0, 0x80, choices::HxtRange},
};

inline constexpr OptionField AiP8F5008OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"PFG Source Current", 1, 0, 0x0C, choices::PfgSource},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"PFG Sink Current", 1, 0, 0x60, choices::PfgSink},
    {"HXT Freq Range", 1, 0, 0x80, choices::HxtRange},
};

inline constexpr OptionField AiP8F5016OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"PFG Source Current", 1, 0, 0x0C, choices::PfgSource},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"PFG Sink Current", 1, 0, 0x60, choices::PfgSink},
    {"HXT freq Range", 1, 0, 0x80, choices::HxtRange},
};

inline constexpr OptionChoice P15Reset[] = {{"P15 as RESET", 0}, {"P15 as I/O", 1}};
inline constexpr OptionField ZK102OptionFields[] = {
    {"PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"RSTS", 1, 0, 0x40, P15Reset},
};

inline constexpr OptionChoice LdoMode[] = {{"Power Saving mode when IDLE", 0}, {"always Power Saving mode", 1}};
inline constexpr OptionField ZK106OptionFields[] = {
    {"Security", 1, 20, 0x01, choices::ProtectUnprotect},
    {"RSTS", 1, 27, 0x80, choices::PinResetEnable},
    {"LDOS", 1, 27, 0x40, LdoMode},
};

inline constexpr OptionChoice P43Reset[] = {{"P43复用为IO", 0}, {"P43复用为RESET", 1}};
inline constexpr OptionChoice T5PwmMap[] = {{"管脚21-26对应TMAPWM5/4/3/2/1/0", 1},
                                            {"管脚21-26对应TMAPWM0/2/4/1/3/5", 2},
                                            {"管脚21-26对应TMAPWM0/1/2/3/4/5", 3}};
inline constexpr OptionField ZK107OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"RESET Pin", 1, 0, 0x02, P43Reset},
    {"T5PWM端口映射控制", 1, 0, 0x0C, T5PwmMap},
    {"T5PWM低电平驱动档位", 1, 0, 0x10, choices::EnableDisable},
};

inline constexpr OptionField ZK108OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"HXT Freq Range", 1, 0, 0x80, choices::HxtRange},
};

inline constexpr OptionChoice P52ResetShort[] = {{"P52 as RESET", 0}, {"P52 as I/O", 1}};
inline constexpr OptionChoice Xtal[] = {{"4MHz", 1}, {"12MHz", 2}, {"16MHz", 3}};
inline constexpr OptionField ZK109OptionFields[] = {
    {"PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"RESET", 1, 0, 0x10, P52ResetShort},
    {"XTAL", 1, 0, 0xC0, Xtal},
};

inline constexpr OptionChoice P32Reset[] = {{"P32 as RESET", 0}, {"P32 as I/O", 1}};
inline constexpr OptionField ZK110OptionFields[] = {
    {"PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"RSTS", 1, 0, 0x40, P32Reset},
};

inline constexpr OptionField ZK111OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"HXT freq Range", 1, 0, 0x80, choices::HxtRange},
};

inline constexpr OptionChoice Lvr[] = {{"LVR 2.5V", 0}, {"LVR 2.7V", 1}, {"LVR 3.0V", 2}, {"LVR 3.2V", 3},
                                       {"LVR 3.5V", 4}, {"LVR 3.7V", 5}, {"LVR 4.0V", 6}, {"LVR 4.2V", 7}};
inline constexpr OptionChoice MovcLock[] = {{"Lock", 0}, {"unLock", 1}};
inline constexpr OptionChoice FrcPrescaler[] = {{"8.294MHz", 0}, {"16.588MHz", 1}};
inline constexpr OptionField ZK112OptionFields[] = {
    {"PROTECT", 1, 15, 0x80, choices::ProtectUnprotect},
    {"XRSTEN", 1, 15, 0x40, choices::PinResetEnable},
    {"LVRE", 1, 15, 0x38, Lvr},
    {"MOVC LOCK", 1, 15, 0x02, MovcLock},
    {"FRCPSC", 1, 15, 0x01, FrcPrescaler},
};

inline constexpr OptionChoice P15ResetPin[] = {{"P15 as RESET Pin", 0}, {"P15 as I/O", 1}};
inline constexpr OptionField ZK113OptionFields[] = {
    {"READ PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"RESET", 1, 0, 0x10, P15ResetPin},
};

inline constexpr OptionField ZK114OptionFields[] = {
    {"READ PROTECT", 1, 0, 0x02, choices::EnableDisable},
};

inline constexpr OptionField ZK118OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"HXT freq Range", 1, 0, 0x80, choices::HxtRange},
    {"P5 TTL Control", 1, 0, 0x40, choices::EnableDisable},
    {"P4 TTL Control", 1, 0, 0x20, choices::EnableDisable},
    {"P1 TTL Control", 1, 0, 0x04, choices::EnableDisable},
    {"P0 TTL Control", 1, 0, 0x02, choices::EnableDisable},
};

inline constexpr OptionChoice AsReset[] = {{"as RESET", 0}, {"as I/O", 1}};
inline constexpr OptionField ZK119OptionFields[] = {
    {"PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"RESET PIN", 1, 0, 0x10, AsReset},
};

inline constexpr OptionField ZK120OptionFields[] = {
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"RESET Pin", 1, 0, 0x10, choices::P52Reset},
    {"HXT freq Range", 1, 0, 0x80, choices::HxtRange},
    {"P5 TTL Control", 1, 0, 0x40, choices::EnableDisable},
    {"P4 TTL Control", 1, 0, 0x20, choices::EnableDisable},
    {"P1 TTL Control", 1, 0, 0x04, choices::EnableDisable},
    {"P0 TTL Control", 1, 0, 0x02, choices::EnableDisable},
};

inline constexpr OptionChoice PageLock[] = {{"FLASH前4页不可自编程", 0}, {"FLASH前4页可自编程", 1}};
inline constexpr OptionChoice ResetPinOrIo[] = {{"RESET PIN", 0}, {"I/O", 1}};
inline constexpr OptionChoice IoReset[] = {{"端口复位来自LVR复位无数字滤波", 0}, {"端口复位来自LVR复位有数字滤波", 1}};
inline constexpr OptionChoice HxtFreq[] = {{"禁止设定", 0}, {"4MHz", 1}, {"12MHz", 2}, {"16MHz", 3}};
inline constexpr OptionField ZK122OptionFields[] = {
    {"READ PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"PAGE LOCK", 1, 0, 0x02, PageLock},
    {"RESET PIN", 1, 0, 0x10, ResetPinOrIo},
    {"IORESET", 1, 0, 0x20, IoReset},
    {"HXT FREQ", 1, 0, 0xC0, HxtFreq},
};

inline constexpr OptionChoice P15ExternalReset[] = {{"P15作为外部复位", 0}, {"P15作为普通I/O", 1}};
inline constexpr OptionField ZK123OptionFields[] = {
    {"NRST_L", 1, 0, 0x10, P15ExternalReset},
    {"LOCK_EL", 1, 0, 0x01, choices::EnableDisable},
};

inline constexpr OptionChoice ExternalResetPin[] = {{"外部复位", 0}, {"普通IO", 1}};
inline constexpr OptionChoice HircFrequency[] = {{"16M", 0}, {"4M", 1}};
inline constexpr OptionField ZK124OptionFields[] = {
    {"外部复位引脚功能选择", 1, 0, 0x10, ExternalResetPin},
    {"Protect", 1, 0, 0x01, choices::EnableDisable},
    {"HIRC频率", 1, 0, 0x08, HircFrequency},
};

inline constexpr OptionChoice OscFrequency[] = {{"12M", 0}, {"4M", 1}};
inline constexpr OptionChoice LvrFilter[] = {{"LVR输出不经过滤波", 0}, {"LVR输出经过滤波", 1}};
inline constexpr OptionChoice P52ExternalReset[] = {{"P52作为外部复位", 0}, {"P52作为普通I/O", 1}};
inline constexpr OptionChoice RomPageLock[] = {{"Flash rom区前4页被保护", 0}, {"Flash rom区前4页释放", 1}};
inline constexpr OptionField ZK125OptionFields[] = {
    {"osc_frqsel", 1, 0, 0x80, OscFrequency},
    {"iorst_sel", 1, 0, 0x20, LvrFilter},
    {"nrst_l", 1, 0, 0x10, P52ExternalReset},
    {"page_lock_el", 1, 0, 0x02, RomPageLock},
    {"lock_el", 1, 0, 0x01, choices::EnableDisable},
};

inline constexpr OptionChoice P52ResetPin[] = {{"P52 as RESET PIN", 0}, {"P52 as I/O", 1}};
inline constexpr OptionField ZK121OptionFields[] = {
    {"READ PROTECT", 1, 0, 0x01, choices::EnableDisable},
    {"RESET", 1, 0, 0x10, P52ResetPin},
};

// Option byte 3 of TX3729, item by item; bits 3 and 2 are not edited.
inline constexpr OptionChoice RomCodeProtect[] = {{"UnProtect", 0}, {"Protect", 1}};
inline constexpr OptionChoice Tx3729Lvr[] = {{"4.3V", 0}, {"3.8V", 1}, {"3.2V", 2}, {"2.7V", 3}};
inline constexpr OptionChoice MovcUnlock[] = {{"UnLock", 0}, {"Lock", 1}};
inline constexpr OptionChoice FrcDivider[] = {{"FRC/1 (16.5888MHz)", 0}, {"FRC/2 (8.2944MHz)", 1}};
inline constexpr OptionField TX3729OptionItems[] = {
    {"ROM Code Protect", 1, 3, 0x80, RomCodeProtect},
    {"Pin Reset Enable", 1, 3, 0x40, choices::DisableEnable},
    {"LVR", 1, 3, 0x30, Tx3729Lvr},
    {"MOVC Lock", 1, 3, 0x02, MovcUnlock},
    {"FRC Prescaler", 1, 3, 0x01, FrcDivider},
};

static_assert(optionFieldsValid(AiP8F3116OptionFields) && optionFieldsValid(AiP8F0011OptionFields)
              && optionFieldsValid(AiP8F5008OptionFields) && optionFieldsValid(AiP8F5016OptionFields)
              && optionFieldsValid(ZK102OptionFields) && optionFieldsValid(ZK106OptionFields)
              && optionFieldsValid(ZK107OptionFields) && optionFieldsValid(ZK108OptionFields)
              && optionFieldsValid(ZK109OptionFields) && optionFieldsValid(ZK110OptionFields)
              && optionFieldsValid(ZK111OptionFields) && optionFieldsValid(ZK112OptionFields)
              && optionFieldsValid(ZK113OptionFields) && optionFieldsValid(ZK114OptionFields)
              && optionFieldsValid(ZK118OptionFields) && optionFieldsValid(ZK119OptionFields)
              && optionFieldsValid(ZK120OptionFields) && optionFieldsValid(ZK122OptionFields)
              && optionFieldsValid(ZK123OptionFields) && optionFieldsValid(ZK124OptionFields)
              && optionFieldsValid(ZK125OptionFields) && optionFieldsValid(ZK121OptionFields)
              && optionFieldsValid(TX3729OptionItems));

} // namespace tarvix::c51
