#include "chips/families/elan/ElanOptionWords.h"

#include "chips/families/FamilyCommon.h"

#include <array>

namespace tarvix {

using namespace family;

namespace {

// A two-button group whose first button stands for a set bit; -1 keeps the bit.
int indexSetFirst(std::uint16_t word, int bit)
{
    return bitOf(word, bit) ? 0 : 1;
}

void stageSetFirst(std::uint16_t& word, int bit, int index)
{
    if (index == 0 || index == 1) word = withBit(word, bit, index == 0);
}

// A group whose buttons write the listed values; -1 (or a bad index) keeps the bits.
template <std::size_t N>
void stageValues(std::uint16_t& word, int lowBit, int bits, int index, const unsigned (&values)[N])
{
    if (index >= 0 && static_cast<std::size_t>(index) < N) word = withBits(word, lowBit, bits, values[index]);
}

constexpr unsigned AllProtectBits = 0b111;

// 468: main oscillator bits 4..5 (10 shows as PLL too) and what each button writes.
constexpr unsigned MainOscillatorValues[] = {0b11, 0b01, 0b00};
// 520: LVR bits 8..10 and package type bits 11..12 as each button writes them.
constexpr unsigned LvrValues[] = {0b000, 0b110, 0b101, 0b100};
constexpr unsigned PackageValues[] = {0b11, 0b10, 0b00};
constexpr unsigned ZK201Unprotected = 0b011;
constexpr unsigned Frequency12To20 = 0b11;

int decode372(const Elan372List& list, std::uint16_t word)
{
    const int value = bitsOf(word, list.lowBit, list.bits);
    switch (list.coding) {
    case Elan372Coding::Protect: return value == AllProtectBits ? 1 : 0;
    case Elan372Coding::Osc: return (value & 0b1000) != 0 ? 8 : value & 0b111;
    case Elan372Coding::Plain: break;
    }
    return value;
}

void encode372(const Elan372List& list, int index, std::uint16_t& word)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.entries.size()) return;
    unsigned value = static_cast<unsigned>(index);
    if (list.coding == Elan372Coding::Protect) value = index == 1 ? AllProtectBits : 0;
    if (list.coding == Elan372Coding::Osc && index == 8) value = 0b1111;
    word = withBits(word, list.lowBit, list.bits, value);
}

} // namespace

std::span<const std::string_view> elan372Entries(const Elan372List& list, int typeCode)
{
    return typeCode == 4 && !list.entriesOfType4.empty() ? list.entriesOfType4 : list.entries;
}

ElanOptionWords::ElanOptionWords(elan::Dialog dialog, std::string modelName, int typeCode,
                                 std::array<std::uint16_t, 5> words)
    : dialog_(dialog), title_(std::move(modelName) + "  Option"), typeCode_(typeCode), words_(words)
{
}

std::string ElanOptionWords::wordsText() const
{
    return spacedHexWords(words_, 4);
}

Elan372Controls ElanOptionWords::controls372() const
{
    Elan372Controls c;
    for (std::size_t i = 0; i < Elan372ListCount; ++i)
        c.selection[i] = decode372(Elan372Lists[i], words_[static_cast<std::size_t>(Elan372Lists[i].word)]);
    return c;
}

void ElanOptionWords::stage(const Elan372Controls& c)
{
    for (std::size_t i = 0; i < Elan372ListCount; ++i)
        encode372(Elan372Lists[i], c.selection[i], words_[static_cast<std::size_t>(Elan372Lists[i].word)]);
}

Elan468Controls ElanOptionWords::controls468() const
{
    const std::uint16_t w0 = words_[0];
    const int oscillator = bitsOf(w0, 4, 2);
    Elan468Controls c;
    c.protect = bitsOf(w0, 0, 3) != AllProtectBits;
    c.hlp = indexSetFirst(w0, 3);
    c.mainOscillator = oscillator == 0b00 ? 2 : oscillator == 0b01 ? 1 : 0;
    c.subOscillator = indexSetFirst(w0, 6);
    c.enwdt = !bitOf(w0, 7);
    c.hlfs = indexSetFirst(w0, 8);
    c.cycles = indexSetFirst(w0, 9);
    return c;
}

void ElanOptionWords::stage(const Elan468Controls& c)
{
    std::uint16_t& w0 = words_[0];
    w0 = withBits(w0, 0, 3, c.protect ? 0 : AllProtectBits);
    stageSetFirst(w0, 3, c.hlp);
    stageValues(w0, 4, 2, c.mainOscillator, MainOscillatorValues);
    stageSetFirst(w0, 6, c.subOscillator);
    w0 = withBit(w0, 7, !c.enwdt);
    stageSetFirst(w0, 8, c.hlfs);
    stageSetFirst(w0, 9, c.cycles);
}

Elan520Controls ElanOptionWords::controls520() const
{
    const std::uint16_t w0 = words_[0];
    const std::uint16_t w1 = words_[1];
    Elan520Controls c;
    c.protect = bitsOf(w0, 0, 3) != ZK201Unprotected;
    c.hlp = indexSetFirst(w0, 3);
    c.oscillator = 7 - bitsOf(w0, 4, 3);
    c.enwdt = !bitOf(w0, 7);
    if (!bitOf(w0, 10)) {
        c.lvr = 0;
    } else {
        static constexpr int LvrOfBits8And9[] = {3, 2, 1, -1}; // 00, 01, 10, 11 (no button)
        c.lvr = LvrOfBits8And9[bitsOf(w0, 8, 2)];
    }
    static constexpr int TypeOfBits[] = {2, -1, 1, 0}; // 00, 01 (no button), 10, 11
    c.type = TypeOfBits[bitsOf(w0, 11, 2)];
    c.resetPin = indexSetFirst(w1, 0);
    c.frequency = 3 - bitsOf(w1, 1, 2);
    c.hlfs = indexSetFirst(w1, 5);
    return c;
}

void ElanOptionWords::stage(const Elan520Controls& c)
{
    std::uint16_t& w0 = words_[0];
    std::uint16_t& w1 = words_[1];
    w0 = withBits(w0, 0, 3, c.protect ? 0 : ZK201Unprotected);
    stageSetFirst(w0, 3, c.hlp);
    if (c.oscillator >= 0 && c.oscillator <= 7) w0 = withBits(w0, 4, 3, static_cast<unsigned>(7 - c.oscillator));
    w0 = withBit(w0, 7, !c.enwdt);
    stageValues(w0, 8, 3, c.lvr, LvrValues);
    stageValues(w0, 11, 2, c.type, PackageValues);
    stageSetFirst(w1, 0, c.resetPin);
    if (c.frequency >= 0 && c.frequency <= 3) w1 = withBits(w1, 1, 2, static_cast<unsigned>(3 - c.frequency));
    stageSetFirst(w1, 5, c.hlfs);
    // Oscillator types 1, 3, 5 and 7 (bits 4..5 = 10 or 00) run at the crystal's full range.
    const int oscillator = bitsOf(w0, 4, 2);
    if (bitsOf(w1, 1, 2) != Frequency12To20 && (oscillator == 0b10 || oscillator == 0b00))
        w1 = withBits(w1, 1, 2, Frequency12To20);
}

} // namespace tarvix
