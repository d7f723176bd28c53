// The staged words of the three ELAN option dialogs: what each control shows for the bits,
// and what it writes back.
#include "chips/families/elan/ElanOptionWords.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

using elan::Dialog;

ElanOptionWords staged(Dialog dialog, std::uint16_t w0, std::uint16_t w1, std::uint16_t w2 = 0x1FFF, int type = 6)
{
    return ElanOptionWords(dialog, "ZK2TEST", type, {w0, w1, w2, 0x1FFF, 0x1FFF});
}

std::size_t listIndex(int id)
{
    for (std::size_t i = 0; i < Elan372ListCount; ++i)
        if (Elan372Lists[i].id == id) return i;
    ADD_FAILURE() << id;
    return 0;
}

TEST(Elan372Words, ABlankBlockShowsTheDefaults)
{
    const auto words = staged(Dialog::Elan372, 0x1FFF, 0x1FFF, 0x16FF);
    const Elan372Controls c = words.controls372();
    EXPECT_EQ(c.selection[listIndex(1084)], 1) << "Protected OFF";
    EXPECT_EQ(c.selection[listIndex(1250)], 3) << "20 Pin";
    EXPECT_EQ(c.selection[listIndex(1240)], 8) << "XT(6MHz~1MHz)(Default)";
    EXPECT_EQ(c.selection[listIndex(1252)], 7) << "Customer ID 7";
    EXPECT_EQ(words.wordsText(), "1FFF 1FFF 16FF 1FFF 1FFF ");
    EXPECT_EQ(words.title(), "ZK2TEST  Option");
}

// Each list takes each of its entries and shows it again; no other bit moves.
TEST(Elan372Words, EveryEntryOfEveryListRoundTrips)
{
    for (std::size_t i = 0; i < Elan372ListCount; ++i) {
        const Elan372List& list = Elan372Lists[i];
        for (std::size_t entry = 0; entry < list.entries.size(); ++entry) {
            SCOPED_TRACE(std::string(list.label) + " " + std::to_string(entry));
            auto words = staged(Dialog::Elan372, 0x1FFF, 0x1FFF, 0x1FFF);
            Elan372Controls c = words.controls372();
            c.selection[i] = static_cast<int>(entry);
            words.stage(c);
            EXPECT_EQ(words.controls372().selection[i], static_cast<int>(entry));
            const unsigned fieldMask = ((1u << list.bits) - 1) << list.lowBit;
            for (int w = 0; w < 3; ++w)
                EXPECT_EQ(words.word(w) | (w == list.word ? fieldMask : 0u), 0x1FFFu) << w;
        }
    }
}

TEST(Elan372Words, ProtectedAndOscHaveTheirOwnCodes)
{
    const struct {
        std::uint16_t w0, w1;
        int list;
        int shown;
        int chosen;
        std::uint16_t w0After, w1After;
    } cases[] = {
        {0x0005, 0, 1084, 0, 0, 0x0000, 0x0000}, // 101 shows ON and is written 000
        {0x0000, 0, 1084, 0, 1, 0x0007, 0x0000},
        {0x0007, 0, 1084, 1, 0, 0x0000, 0x0000},
        {0, 0x0010, 1240, 8, 8, 0, 0x001E}, // bit 4 alone shows the last entry; written 1111
        {0, 0x000A, 1240, 5, 6, 0, 0x000C}, // bits 1..3 = 101, choose LXT2: 110 with bit 4 clear
        {0, 0x001E, 1240, 8, 3, 0, 0x0006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto words = staged(Dialog::Elan372, c.w0, c.w1, 0);
        Elan372Controls controls = words.controls372();
        EXPECT_EQ(controls.selection[listIndex(c.list)], c.shown);
        controls.selection[listIndex(c.list)] = c.chosen;
        words.stage(controls);
        // Bits 7..8 of W0 hold VDD; its list shows and writes 0 here.
        EXPECT_EQ(words.word(0), c.w0After);
        EXPECT_EQ(words.word(1), c.w1After);
    }
}

TEST(Elan372Words, TypeFourHasItsOwnResetLevels)
{
    const Elan372List& vdd = Elan372Lists[listIndex(1236)];
    EXPECT_EQ(elan372Entries(vdd, 4).front(), "4.0V/4.2V");
    EXPECT_EQ(elan372Entries(vdd, 5).front(), "3.1V/3.4V");
    EXPECT_EQ(elan372Entries(Elan372Lists[0], 4).front(), "ON");
}

TEST(Elan468Words, OnlyWordZeroCarriesFields)
{
    auto words = staged(Dialog::Elan468, 0x1FFF, 0x1234, 0x0BCD);
    Elan468Controls c = words.controls468();
    EXPECT_FALSE(c.protect);
    EXPECT_EQ(c.hlp, 0);
    EXPECT_EQ(c.mainOscillator, 0);
    EXPECT_EQ(c.subOscillator, 0);
    EXPECT_FALSE(c.enwdt);
    EXPECT_EQ(c.hlfs, 0);
    EXPECT_EQ(c.cycles, 0);

    c = {.protect = true, .enwdt = true, .hlp = 1, .mainOscillator = 1, .subOscillator = 1, .hlfs = 1, .cycles = 1};
    words.stage(c);
    EXPECT_EQ(words.word(0), 0x1C10);
    EXPECT_EQ(words.word(1), 0x1234);
    EXPECT_EQ(words.word(2), 0x0BCD);
    EXPECT_EQ(words.wordsText(), "1C10 1234 0BCD 1FFF 1FFF ");
}

TEST(Elan468Words, MainOscillatorTenShowsPllAndIsWrittenEleven)
{
    const struct {
        unsigned bits;
        int shown;
    } cases[] = {{0b00, 2}, {0b01, 1}, {0b10, 0}, {0b11, 0}};
    for (const auto& c : cases) {
        auto words = staged(Dialog::Elan468, static_cast<std::uint16_t>(c.bits << 4 | 0x7), 0);
        const Elan468Controls controls = words.controls468();
        EXPECT_EQ(controls.mainOscillator, c.shown) << c.bits;
        words.stage(controls);
        const unsigned written = c.bits == 0b10 ? 0b11 : c.bits;
        EXPECT_EQ(words.word(0), written << 4 | 0x7) << c.bits;
    }
}

TEST(Elan520Words, TheBlankZK201Block)
{
    const auto words = staged(Dialog::Elan520, 0x18FB, 0x1FBF);
    const Elan520Controls c = words.controls520();
    EXPECT_FALSE(c.protect);
    EXPECT_EQ(c.hlp, 0);
    EXPECT_EQ(c.oscillator, 0);
    EXPECT_FALSE(c.enwdt);
    EXPECT_EQ(c.lvr, 0);
    EXPECT_EQ(c.type, 0);
    EXPECT_EQ(c.resetPin, 0);
    EXPECT_EQ(c.frequency, 0);
    EXPECT_EQ(c.hlfs, 0);
}

TEST(Elan520Words, EachGroupWritesItsBits)
{
    auto words = staged(Dialog::Elan520, 0x0000, 0x0000);
    Elan520Controls c;
    c.protect = false; // writes 011
    c.hlp = 0;
    c.oscillator = 2; // bits 4..6 = 101
    c.enwdt = false;  // bit 7 set
    c.lvr = 2;        // 101
    c.type = 1;       // 10
    c.resetPin = 1;
    c.frequency = 1; // bits 1..2 = 10
    c.hlfs = 0;
    words.stage(c);
    EXPECT_EQ(words.word(0), 0x15DB);
    EXPECT_EQ(words.word(1), 0x0024);
    EXPECT_EQ(words.controls520().lvr, 2);
    EXPECT_EQ(words.controls520().type, 1);
    EXPECT_EQ(words.controls520().frequency, 1);
}

// LVR bits 111 and package bits 01 stand for no button: nothing is checked and the bits stay
// until the user picks one.
TEST(Elan520Words, UndecodableGroupsKeepTheirBits)
{
    auto words = staged(Dialog::Elan520, 0x0F03, 0x0006);
    Elan520Controls c = words.controls520();
    EXPECT_EQ(c.lvr, -1);
    EXPECT_EQ(c.type, -1);
    c.protect = true;
    words.stage(c);
    EXPECT_EQ(words.word(0), 0x0F00);
    c.lvr = 1;
    words.stage(c);
    EXPECT_EQ(words.word(0), 0x0E00);
    c.type = 2;
    words.stage(c);
    EXPECT_EQ(words.word(0), 0x0600);
}

TEST(Elan520Words, OscillatorsWithACrystalRangeForce12To20)
{
    for (int oscillator = 0; oscillator < 8; ++oscillator) {
        SCOPED_TRACE(oscillator);
        auto words = staged(Dialog::Elan520, 0x18FB, 0x1FBD); // 6M~12M
        Elan520Controls c = words.controls520();
        ASSERT_EQ(c.frequency, 1);
        c.oscillator = oscillator;
        words.stage(c);
        const bool forced = oscillator % 2 == 1;
        EXPECT_EQ(words.controls520().frequency, forced ? 0 : 1);
        EXPECT_EQ(words.word(1), forced ? 0x1FBF : 0x1FBD);
    }
}

} // namespace
} // namespace tarvix
