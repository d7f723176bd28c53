#pragma once

#include "chips/families/elan/ElanModelTraits.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvix {

// How a drop-down list of the ELAN 372 dialog maps its entries onto its bits.
enum class Elan372Coding : std::uint8_t {
    Plain,   // the entry index is the field value
    Protect, // "ON"/"OFF": OFF when the bits are 111; writes 000 for ON, 111 for OFF
    Osc,     // the last entry when bit 3 of the field is set (written 1111), else the low three bits
};

// One drop-down list of the 372 dialog and the bits it edits.
struct Elan372List {
    int id;
    std::string_view label;
    std::span<const std::string_view> entries;
    std::span<const std::string_view> entriesOfType4; // when not empty: the entries for type code 4
    int word;   // staged word 0..2
    int lowBit;
    int bits;
    Elan372Coding coding = Elan372Coding::Plain;
};

namespace elan372 {
inline constexpr std::string_view OnOff[] = {"ON", "OFF"};
inline constexpr std::string_view DisableEnable[] = {"Disable", "Enable"};
inline constexpr std::string_view EnableDisable[] = {"Enable", "Disable"};
inline constexpr std::string_view Nrhl[] = {"8/fc", "32/fc"};
inline constexpr std::string_view Vdd[] = {"3.1V/3.4V", "2.87V/3.15V", "2V/2.2V", "NA/Default"};
inline constexpr std::string_view VddOfType4[] = {"4.0V/4.2V", "3.5V/3.7V", "2.7V/2.9V", "NA/Default"};
inline constexpr std::string_view Clks[] = {"2 clocks", "4 clocks"};
inline constexpr std::string_view WakeClock[] = {"32 clock", "8 clock"};
inline constexpr std::string_view Rcout[] = {"Open_drain", "System_clk"};
inline constexpr std::string_view Osc[] = {"ERC1(P70/RCOUT functions as P70)",
                                           "ERC2(P70/RCOUT functions as RCOUT)",
                                           "IRC1(P70/RCOUT functions as P70)",
                                           "IRC2(P70/RCOUT functions as RCOUT)",
                                           "LXT1(1MHz~100KHz)",
                                           "HXT1(16MHz~12MHz)",
                                           "LXT2(32KHz)",
                                           "HXT2(12MHz~6MHz)",
                                           "XT(6MHz~1MHz)(Default)"};
inline constexpr std::string_view IrcFrequency[] = {"1MHz", "8MHz", "16MHz", "4MHz"};
inline constexpr std::string_view Wdtps0[] = {"4.5ms", "18ms"};
inline constexpr std::string_view Hlp[] = {"Low(<=400KHz)", "High(>400KHz)"};
inline constexpr std::string_view Sfs[] = {"128KHz", "16KHz"};
inline constexpr std::string_view Package[] = {"10 Pin(P60~P66,P54,P56,P57 OutPut Low)",
                                               "14 Pin(P62~P65,P56,P57 OutPut Low)", "16 Pin(P56,P57 OutPut Low)",
                                               "20 Pin"};
inline constexpr std::string_view CustomerId[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
} // namespace elan372

// The sixteen lists in the order the dialog fills them.
inline constexpr Elan372List Elan372Lists[] = {
    {1084, "Protected", elan372::OnOff, {}, 0, 0, 3, Elan372Coding::Protect},
    {1085, "NRE", elan372::DisableEnable, {}, 0, 3, 1},
    {1086, "NRHL", elan372::Nrhl, {}, 0, 4, 1},
    {1087, "ENWDT", elan372::EnableDisable, {}, 0, 5, 1},
    {1231, "RESETEN", elan372::EnableDisable, {}, 0, 6, 1},
    {1236, "VDD Reset/\rRelease Level", elan372::Vdd, elan372::VddOfType4, 0, 7, 2},
    {1237, "CLKS", elan372::Clks, {}, 0, 9, 1},
    {1238, "WK_CLK", elan372::WakeClock, {}, 0, 10, 1},
    {1239, "RCOUT", elan372::Rcout, {}, 1, 0, 1},
    {1240, "OSC", elan372::Osc, {}, 1, 1, 4, Elan372Coding::Osc},
    {1242, "IRC_frequency", elan372::IrcFrequency, {}, 1, 5, 2},
    {1244, "WDTPS0", elan372::Wdtps0, {}, 2, 3, 1},
    {1246, "HLP", elan372::Hlp, {}, 2, 5, 1},
    {1248, "SFS", elan372::Sfs, {}, 2, 9, 1},
    {1250, "Package Type", elan372::Package, {}, 0, 11, 2},
    {1252, "Customer ID", elan372::CustomerId, {}, 2, 0, 3},
};
inline constexpr std::size_t Elan372ListCount = std::size(Elan372Lists);

// The entries a list shows for a type code.
std::span<const std::string_view> elan372Entries(const Elan372List& list, int typeCode);

// The 372 dialog: the entry index of each list, in the order of Elan372Lists; -1 none.
struct Elan372Controls {
    std::array<int, Elan372ListCount> selection{};
};

// The 468 dialog. Radio indexes count from the group's first button; -1 is no button.
struct Elan468Controls {
    bool protect = false;    // box 1078
    bool enwdt = false;      // box 1079
    int hlp = 0;             // "High", "Low"
    int mainOscillator = 0;  // "PLL type", "Crystal type", "RC type"
    int subOscillator = 0;   // "Crystal type", "RC type"
    int hlfs = 0;            // "main-oscillator", "sub-oscillator"
    int cycles = 0;          // "2 cycles", "1 cycle "
};

// The 520 dialog. -1 is no button; lvr and type are -1 for values no button stands for.
struct Elan520Controls {
    bool protect = false;
    bool enwdt = false;
    int hlp = 0;        // high, low power consumption
    int oscillator = 0; // eight types, W0 bits 4..6 = 7 - index
    int lvr = 0;        // "Disable", "3.9V", "3.3V", "2.6V"
    int type = 0;       // "LQFP48", "LQFP/QFP44", "SDIP/SOP32"
    int resetPin = 0;   // P81 as I/O, as reset
    int frequency = 0;  // "12M~20M", "6M~12M", "1M~6M", "100K~1M": W1 bits 1..2 = 3 - index
    int hlfs = 0;       // main, sub oscillator after a reset
};

// One run of an ELAN option dialog: the five words of the option block, of which the dialog
// edits words 0..2 (468: word 0) while words 3 and 4 are only shown. Every change re-stages
// the words from all the controls; the chip writes the edited words back only on OK. Bits
// that no control names are carried over, and so are the bits of a group with no button.
class ElanOptionWords {
public:
    ElanOptionWords(elan::Dialog dialog, std::string modelName, int typeCode, std::array<std::uint16_t, 5> words);

    elan::Dialog dialog() const { return dialog_; }
    int typeCode() const { return typeCode_; }
    // Heading of the dialog: the model name and "  Option".
    const std::string& title() const { return title_; }
    std::uint16_t word(int index) const { return words_[static_cast<std::size_t>(index)]; }
    // The five words, each "%04X ".
    std::string wordsText() const;

    Elan372Controls controls372() const;
    void stage(const Elan372Controls& controls);
    Elan468Controls controls468() const;
    void stage(const Elan468Controls& controls);
    Elan520Controls controls520() const;
    // Also applies the oscillator rule: a type with a crystal frequency to choose forces
    // "12M~20M" unless W1 bits 1..2 already say so.
    void stage(const Elan520Controls& controls);

private:
    elan::Dialog dialog_;
    std::string title_;
    int typeCode_;
    std::array<std::uint16_t, 5> words_;
};

} // namespace tarvix
