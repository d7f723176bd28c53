#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvix {

// The texts of the ABOV option dialog's lists, in value order.
inline constexpr std::string_view AbovOscillationTexts[] = {
    "Internal 4MHz & R42/R43 Enable",   "Internal 2MHz & R42/R43 Enable",  "Internal 8MHz & R42/R43 Enable",
    "Crystal or Resonator",             "Internal 4MHz & R43 Enable & XOUT", "Internal 2MHz & R43 Enable & XOUT",
    "Internal 8MHz & R43 Enable & XOUT"};
inline constexpr std::string_view AbovResetTexts[] = {
    "1.9V POR Enable & RESET Enable", "1.9V POR Enable & RESET Disable", "2.7V POR Enable & RESET Enable",
    "2.7V POR Enable & RESET Disable"};
inline constexpr std::string_view AbovReleaseTimeTexts[] = {"64ms(@4MHz)", "8ms(@4MHz)"};

// The controls of the ABOV option dialog; a list index of -1 is no selection.
struct AbovControls {
    int oscillation = 0; // byte 1 bits 2..0; value 7 has no entry
    int reset = 0;       // byte 1 bits 4..3
    int releaseTime = 0; // byte 0 bit 0
    bool lock = false;       // byte 1 bit 5
    bool subActive = false;  // byte 1 bit 6
    bool disableOnp = false; // byte 1 bit 7
};

// One run of the ABOV option dialog: option bytes 0 and 1 staged while it is open. Every
// change re-stages them from the controls; the chip writes them back only on OK. Bits that no
// control names are carried over. A list without a selection sets all of its bits, so an
// oscillation value of 7, which no entry stands for, survives an edit.
class AbovOptions {
public:
    AbovOptions(std::string modelName, std::uint8_t byte0, std::uint8_t byte1);

    // Heading of the dialog: the model name and "  Option".
    const std::string& title() const { return title_; }
    AbovControls controls() const;
    void stage(const AbovControls& controls);
    // "%02X %02X " of the staged bytes.
    std::string wordsText() const;

    std::uint8_t byte0() const { return byte0_; }
    std::uint8_t byte1() const { return byte1_; }

private:
    std::string title_;
    std::uint8_t byte0_;
    std::uint8_t byte1_;
};

} // namespace tarvix
