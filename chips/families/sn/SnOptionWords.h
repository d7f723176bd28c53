#pragma once

#include "chips/families/sn/SnModelTraits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

// The controls of the SN option dialog (184). A list index of -1 is a list without a
// selection; indexes count the entries the model's dialog holds (SnDialogLayout).
struct SnControls {
    bool security = false;    // 1078
    bool noiseFilter = false; // 1079: A bit 0
    int resetPin = -1;        // radios 1121/1123: 0 the pin, 1 "RESET" (A bit 12)
    int fcpu = -1;            // 1082
    int highClock = -1;       // 1084: A bits 5..7
    int watchdog = -1;        // 1085: A bits 8..11 = 0, 5 or 10
    int lvd = -1;             // 1086: B bits 9..10
    bool box1080 = false;     // model extra
    bool box1130 = false;     // model extra
    int list1087 = -1;        // model extra
};

// The dialog as the model prepares it: captions, the entries of its lists and the extras shown.
struct SnDialogLayout {
    std::string title;
    std::string_view resetPin;
    std::vector<std::string_view> fcpu;
    std::vector<std::string_view> highClock;
    std::vector<std::string_view> watchdog;
    std::vector<std::string_view> lvd;
    std::vector<std::string_view> list1087;
    std::string_view label1176;
    std::string_view box1080;
    std::string_view box1130;
    bool showBox1080 = false;
    bool showBox1130 = false;
    bool showList1087 = false;
};

// One run of the SN option dialog: option words A (program bytes L - 2, L - 1, high byte first)
// and B (bytes L - 6, L - 5) staged while it is open. Every control change re-stages them from
// the controls through the family's and the model's rules; the chip writes them back only on
// OK. Bits no control names, and those of a list without a selection, keep their values (the
// LVD of the models without "LVD_MAX" excepted: no selection writes 0).
class SnOptionWords {
public:
    SnOptionWords(const sn::ModelTraits& traits, const std::string& modelName, std::uint16_t wordA,
                  std::uint16_t wordB);

    const SnDialogLayout& layout() const { return layout_; }
    SnControls controls() const;
    void stage(const SnControls& controls);
    // "FFFF " + B + " FA5A " + A, whatever the other tail words hold.
    std::string wordsText() const;

    std::uint16_t wordA() const { return a_; }
    std::uint16_t wordB() const { return b_; }

private:
    const sn::ModelTraits& traits_;
    SnDialogLayout layout_;
    std::uint16_t a_;
    std::uint16_t b_;
};

} // namespace tarvix
