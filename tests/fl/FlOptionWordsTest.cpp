// The exchanges of the two FL fixed option dialogs, without widgets.
#include "chips/families/fl/FlOptionWords.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

using Dialog = FlOptionWords::Dialog;

FlOptionWords config(std::uint16_t word0, std::uint16_t word1)
{
    return FlOptionWords(Dialog::Config, "E53", word0, word1, {0x1FFF, 0x0ABC, 0x1FFF});
}

TEST(FlConfigExchange, BlankWordsShowTheFirstEntries)
{
    const FlConfigControls c = config(0x1FFF, 0x1FFF).configControls();
    EXPECT_EQ(c.oscillator, 0);        // "ERC Mode"
    EXPECT_EQ(c.lowVoltage, 0);        // "Disable"
    EXPECT_EQ(c.ircFrequency, 0);      // "4MHz"
    EXPECT_EQ(c.powerUpWatchdog, 0);   // "PWRT=WDT=18ms"
    EXPECT_EQ(c.instructionPeriod, 0); // "4 Oscillator Perriods"
    EXPECT_EQ(c.word1Bit11, 1);
    EXPECT_EQ(c.oscoPin, 0);   // "OSCO Pin"
    EXPECT_EQ(c.iob3Pin, 0);   // "IOB3 Pin"
    EXPECT_EQ(c.powerMode, 0); // "Non-Power Save"
    EXPECT_EQ(c.readPort, 0);  // "From Registers"
    EXPECT_EQ(c.openDrain, 1); // "Disable"
    EXPECT_FALSE(c.security);
    EXPECT_TRUE(c.watchdog);
    EXPECT_TRUE(c.schmitt);
    EXPECT_EQ(config(0x1FFF, 0x1FFF).wordsText(), "1FFF 1FFF 1FFF 0ABC 1FFF ");
}

// Staging the controls the words show keeps the words, except where the dialog normalises.
TEST(FlConfigExchange, StagingWhatIsShown)
{
    const struct {
        std::uint16_t word0, word1;
        std::uint16_t staged0, staged1;
    } cases[] = {
        {0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF},
        {0x0000, 0x0000, 0x0000, 0x0000}, // oscillator 0 has no entry: its bits stay
        {0x1FF1, 0x0000, 0x1FF1, 0x0000}, // and the low-voltage bits beside them too
        {0x0A52, 0x0A5C, 0x0A52, 0x0A5C},
        {0x0000, 0x0004, 0x0000, 0x0000}, // period 1 shows "8 Oscillator Perriods", which writes 0
        {0x0000, 0x0400, 0x0000, 0x0400}, // security ticked with bit 1 clear: nothing to clear
        {0x0000, 0x0002, 0x0000, 0x0000}, // ticked (bit 10 clear) clears bit 1
        {0x0000, 0x0402, 0x0000, 0x0402}, // not ticked keeps bits 1 and 10
        {0xE000, 0xF000, 0xE000, 0xF000}, // bits no control names are carried over
    };
    for (const auto& c : cases) {
        FlOptionWords words = config(c.word0, c.word1);
        words.stage(words.configControls());
        EXPECT_EQ(words.word0(), c.staged0) << std::hex << c.word0 << ' ' << c.word1;
        EXPECT_EQ(words.word1(), c.staged1) << std::hex << c.word0 << ' ' << c.word1;
    }
}

TEST(FlConfigExchange, ControlsWriteTheirBits)
{
    FlOptionWords words = config(0x1FFF, 0x1FFF);
    FlConfigControls c = words.configControls();
    c.security = true;
    words.stage(c);
    EXPECT_EQ(words.word1(), 0x1FFD) << "bit 10 stays";
    c.security = false;
    words.stage(c);
    EXPECT_EQ(words.word1(), 0x1FFF);

    c.oscillator = 5;        // "ERIC Mode" = 2
    c.lowVoltage = 1;        // 6
    c.ircFrequency = 3;      // 0
    c.powerUpWatchdog = 7;   // 0
    c.instructionPeriod = 2; // 0
    c.word1Bit11 = 0;
    c.oscoPin = 1;
    c.iob3Pin = 1;
    c.powerMode = 1;
    c.readPort = 1;
    c.openDrain = 0;
    c.watchdog = false;
    c.schmitt = false;
    words.stage(c);
    EXPECT_EQ(words.word0(), 0x0032);
    EXPECT_EQ(words.word1(), 0x1702) << "bits 8 and 9 are named by no control";
    EXPECT_EQ(words.wordsText(), "0032 1702 1FFF 0ABC 1FFF ");

    // Combos without a selection and radios without a checked button leave their bits.
    FlConfigControls none;
    none.security = true;
    none.watchdog = true;
    none.schmitt = true;
    words = config(0x1FFF, 0x1FFF);
    words.stage(none);
    EXPECT_EQ(words.word0(), 0x1FFF);
    EXPECT_EQ(words.word1(), 0x1FFD);
}

TEST(Fl1123Exchange, ControlsAndWords)
{
    FlOptionWords words(Dialog::Config1123, "U83", 0x3FFF, 0x3FFF);
    EXPECT_EQ(words.title(), "U83 Option");
    EXPECT_EQ(words.wordsText(), "3FFF 3FFF ");
    Fl1123Controls c = words.config1123Controls();
    EXPECT_FALSE(c.protectedCode);
    EXPECT_TRUE(c.watchdog);
    EXPECT_EQ(c.powerOnReset, 3);
    EXPECT_EQ(c.cpuClock, 3);
    EXPECT_EQ(c.watchdogTime, 3);
    EXPECT_EQ(c.xout, 2);
    EXPECT_EQ(c.vbus, 1);

    c.protectedCode = true;
    c.watchdog = false;
    c.powerOnReset = 1;
    c.cpuClock = 2; // "12MHz,Full Speed": bit 13 set, bit 3 clear
    c.watchdogTime = 0;
    c.xout = 1;
    c.vbus = 0;
    words.stage(c);
    EXPECT_EQ(words.word0(), 0x2FF2);
    EXPECT_EQ(words.word1(), 0x3FE4);

    FlOptionWords xout(Dialog::Config1123, "U83", 0, 0x0008);
    EXPECT_EQ(xout.config1123Controls().xout, 2) << "bits 2..3 = 2 show 24MHz";
    c = xout.config1123Controls();
    xout.stage(c);
    EXPECT_EQ(xout.word1(), 0x000C) << "and 24MHz writes 3";

    Fl1123Controls none;
    FlOptionWords kept(Dialog::Config1123, "U83", 0x0FFE, 0x001F);
    kept.stage(none);
    EXPECT_EQ(kept.word0(), 0x0FFF) << "only the check boxes write";
    EXPECT_EQ(kept.word1(), 0x001F);
}

} // namespace
} // namespace tarvix
