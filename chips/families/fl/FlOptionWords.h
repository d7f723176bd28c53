#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvix {

// The controls of the E53 option dialog (182). A combo index of -1 is a combo without a
// selection; a radio index is the checked button of its pair, -1 none.
struct FlConfigControls {
    int oscillator = -1;  // combo 1082: word 0 bits 0..2 = 7 - index (7..2)
    int lowVoltage = -1;  // combo 1084: word 0 bits 3..5 = 7 - index
    int ircFrequency = -1; // combo 1085: word 0 bits 6..7 = 3 - index
    int powerUpWatchdog = -1; // combo 1086: word 0 bits 8..10 = 7 - index
    int instructionPeriod = -1; // combo 1087: word 1 bits 2..3 = 3, 2 or 0
    int word1Bit11 = -1;  // combo 1231
    int oscoPin = -1;     // radios 1088/1089: 0 sets word 0 bit 11
    int iob3Pin = -1;     // radios 1090/1091: 0 sets word 0 bit 12
    int powerMode = -1;   // radios 1092/1093: 0 sets word 1 bit 4
    int readPort = -1;    // radios 1094/1095: 0 sets word 1 bit 5
    int openDrain = -1;   // radios 1232/1233: 1 sets word 1 bit 7
    bool security = false; // 1078: ticked unless word 1 bits 1 and 10 are both set
    bool watchdog = false; // 1079: word 1 bit 0
    bool schmitt = false;  // 1080: word 1 bit 6
};

// The controls of the U83 option dialog (183).
struct Fl1123Controls {
    bool protectedCode = false; // 1078: word 0 bit 0 clear
    bool watchdog = false;      // 1079: word 0 bit 12
    int powerOnReset = -1;      // combo 1084: word 0 bits 1..2
    int cpuClock = -1;          // combo 1085: word 0 bit 3 + 2 x bit 13
    int watchdogTime = -1;      // combo 1086: word 1 bits 0..1
    int xout = -1;              // combo 1087: word 1 bits 2..3 = 0, 1 or 3
    int vbus = -1;              // combo 1231: word 1 bit 4
};

// One run of an FL fixed option dialog: option words 0 and 1 staged while it is open. Every
// control change re-stages them from the controls; the chip writes them back only on OK.
// Bits no control names, and the bits of a combo without a selection, keep their values.
class FlOptionWords {
public:
    enum class Dialog { Config /* E53, 182 */, Config1123 /* U83, 183 */ };

    // shownWords: the option words after word 1 that the E53 text shows (those that exist of
    // words 2..4).
    FlOptionWords(Dialog dialog, const std::string& modelName, std::uint16_t word0, std::uint16_t word1,
                  std::vector<std::uint16_t> shownWords = {});

    Dialog dialog() const { return dialog_; }
    // The heading: the model name and "  Option" (182) or " Option" (183).
    const std::string& title() const { return title_; }

    FlConfigControls configControls() const;
    void stage(const FlConfigControls& controls);
    Fl1123Controls config1123Controls() const;
    void stage(const Fl1123Controls& controls);

    // "%04X " of each staged word; the E53 text goes on with the shown words.
    std::string wordsText() const;

    std::uint16_t word0() const { return word0_; }
    std::uint16_t word1() const { return word1_; }

private:
    Dialog dialog_;
    std::string title_;
    std::uint16_t word0_;
    std::uint16_t word1_;
    std::vector<std::uint16_t> shownWords_;
};

} // namespace tarvix
