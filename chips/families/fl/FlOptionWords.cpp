#include "chips/families/fl/FlOptionWords.h"

#include "chips/HexText.h"
#include "chips/families/FamilyCommon.h"

namespace tarvix {

using namespace family;

namespace {

// An index the combo or radio pair has; -1 (nothing selected) and anything else leave the bits.
bool selected(int index, int count)
{
    return index >= 0 && index < count;
}

// Combo index shown for a field that counts down from `top`: none when no entry has it.
int downFrom(int top, int value, int entries)
{
    const int index = top - value;
    return selected(index, entries) ? index : -1;
}

constexpr int OscillatorEntries = 6;
constexpr int LowVoltageEntries = 8;
constexpr int IrcEntries = 4;
constexpr int PowerUpEntries = 8;
constexpr int PeriodEntries = 3;
constexpr int TwoEntries = 2;
constexpr int FourEntries = 4;

} // namespace

FlOptionWords::FlOptionWords(Dialog dialog, const std::string& modelName, std::uint16_t word0, std::uint16_t word1,
                             std::vector<std::uint16_t> shownWords)
    : dialog_(dialog)
    , title_(modelName + (dialog == Dialog::Config ? "  Option" : " Option"))
    , word0_(word0)
    , word1_(word1)
    , shownWords_(std::move(shownWords))
{
}

FlConfigControls FlOptionWords::configControls() const
{
    FlConfigControls c;
    c.iob3Pin = bitOf(word0_, 12) ? 0 : 1;
    c.oscoPin = bitOf(word0_, 11) ? 0 : 1;
    c.powerUpWatchdog = downFrom(7, bitsOf(word0_, 8, 3), PowerUpEntries);
    c.ircFrequency = downFrom(3, bitsOf(word0_, 6, 2), IrcEntries);
    c.lowVoltage = downFrom(7, bitsOf(word0_, 3, 3), LowVoltageEntries);
    c.oscillator = downFrom(7, bitsOf(word0_, 0, 3), OscillatorEntries);
    c.openDrain = bitOf(word1_, 7) ? 1 : 0;
    c.schmitt = bitOf(word1_, 6);
    c.readPort = bitOf(word1_, 5) ? 0 : 1;
    c.powerMode = bitOf(word1_, 4) ? 0 : 1;
    const int period = bitsOf(word1_, 2, 2);
    c.instructionPeriod = period >= 2 ? 3 - period : 2;
    c.security = !(bitOf(word1_, 1) && bitOf(word1_, 10));
    c.watchdog = bitOf(word1_, 0);
    c.word1Bit11 = bitOf(word1_, 11) ? 1 : 0;
    return c;
}

void FlOptionWords::stage(const FlConfigControls& c)
{
    if (selected(c.iob3Pin, TwoEntries)) word0_ = withBit(word0_, 12, c.iob3Pin == 0);
    if (selected(c.oscoPin, TwoEntries)) word0_ = withBit(word0_, 11, c.oscoPin == 0);
    if (selected(c.powerUpWatchdog, PowerUpEntries)) word0_ = withBits(word0_, 8, 3, 7 - c.powerUpWatchdog);
    if (selected(c.ircFrequency, IrcEntries)) word0_ = withBits(word0_, 6, 2, 3 - c.ircFrequency);
    if (selected(c.lowVoltage, LowVoltageEntries)) word0_ = withBits(word0_, 3, 3, 7 - c.lowVoltage);
    if (selected(c.oscillator, OscillatorEntries)) word0_ = withBits(word0_, 0, 3, 7 - c.oscillator);
    if (selected(c.openDrain, TwoEntries)) word1_ = withBit(word1_, 7, c.openDrain == 1);
    word1_ = withBit(word1_, 6, c.schmitt);
    if (selected(c.readPort, TwoEntries)) word1_ = withBit(word1_, 5, c.readPort == 0);
    if (selected(c.powerMode, TwoEntries)) word1_ = withBit(word1_, 4, c.powerMode == 0);
    // "8 Oscillator Perriods" (index 2) writes 0, so a word holding 1 shows it and turns to 0.
    if (selected(c.instructionPeriod, PeriodEntries))
        word1_ = withBits(word1_, 2, 2, c.instructionPeriod < 2 ? 3 - c.instructionPeriod : 0);
    // Not ticked sets bits 1 and 10; ticking clears bit 1 only.
    if (c.security)
        word1_ = withBit(word1_, 1, false);
    else
        word1_ |= 0x402;
    word1_ = withBit(word1_, 0, c.watchdog);
    if (selected(c.word1Bit11, TwoEntries)) word1_ = withBit(word1_, 11, c.word1Bit11 == 1);
}

Fl1123Controls FlOptionWords::config1123Controls() const
{
    Fl1123Controls c;
    c.protectedCode = !bitOf(word0_, 0);
    c.watchdog = bitOf(word0_, 12);
    c.powerOnReset = bitsOf(word0_, 1, 2);
    c.cpuClock = bitsOf(word0_, 3, 1) + 2 * bitsOf(word0_, 13, 1);
    c.watchdogTime = bitsOf(word1_, 0, 2);
    const int xout = bitsOf(word1_, 2, 2);
    c.xout = xout < 2 ? xout : 2;
    c.vbus = bitsOf(word1_, 4, 1);
    return c;
}

void FlOptionWords::stage(const Fl1123Controls& c)
{
    word0_ = withBit(word0_, 0, !c.protectedCode);
    word0_ = withBit(word0_, 12, c.watchdog);
    if (selected(c.powerOnReset, FourEntries)) word0_ = withBits(word0_, 1, 2, c.powerOnReset);
    if (selected(c.cpuClock, FourEntries)) {
        word0_ = withBit(word0_, 3, (c.cpuClock & 1) != 0);
        word0_ = withBit(word0_, 13, (c.cpuClock & 2) != 0);
    }
    if (selected(c.watchdogTime, FourEntries)) word1_ = withBits(word1_, 0, 2, c.watchdogTime);
    if (selected(c.xout, PeriodEntries)) word1_ = withBits(word1_, 2, 2, c.xout == 2 ? 3 : c.xout);
    if (selected(c.vbus, TwoEntries)) word1_ = withBits(word1_, 4, 1, c.vbus);
}

std::string FlOptionWords::wordsText() const
{
    std::string text;
    const auto add = [&text](std::uint16_t word) {
        appendHex(text, word, 4);
        text += ' ';
    };
    add(word0_);
    add(word1_);
    if (dialog_ == Dialog::Config)
        for (const std::uint16_t word : shownWords_)
            add(word);
    return text;
}

} // namespace tarvix
