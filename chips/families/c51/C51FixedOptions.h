#pragma once

#include <cstdint>
#include <string>

namespace tarvix {

// The controls of the ZK103 and ZK104 option dialogs.
struct C51FixedControls {
    bool codeProtection = false; // byte 31 bit 7
    bool hardLock = false;       // byte 31 bit 6
    bool strongDrive = false;    // byte 31 bit 1, ZK104 only
    bool reset = false;          // byte 31 bit 0
    bool ispProtection = false;  // byte 30 bit 2
    int ispArea = 0;             // byte 30 bits 0..1: index of the radio button
};

// One run of the ZK103 or ZK104 option dialog: option bytes 30 and 31 staged while it is open.
// Every click re-stages them from the controls; the chip writes them back only on OK. Bits
// that no control names are carried over.
class C51FixedOptions {
public:
    enum class Model { ZK103, ZK104 };

    C51FixedOptions(Model model, std::string modelName, std::uint8_t byte30, std::uint8_t byte31);

    Model model() const { return model_; }
    // Heading of the dialog: the model name and "  Option".
    const std::string& title() const { return title_; }
    // The staged bytes as the controls show them.
    C51FixedControls controls() const;
    // Stages the state of the controls.
    void stage(const C51FixedControls& controls);
    // "%02X %02X " of the staged bytes.
    std::string wordsText() const;

    std::uint8_t byte30() const { return byte30_; }
    std::uint8_t byte31() const { return byte31_; }

private:
    Model model_;
    std::string title_;
    std::uint8_t byte30_;
    std::uint8_t byte31_;
};

} // namespace tarvix
