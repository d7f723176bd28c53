#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chips/OptionTable.h"

namespace tarvix {

// Option words are bytes up to an instruction width of 8 and 16-bit little-endian words above.
constexpr bool optionWordsAreWide(int instructionWidth)
{
    return instructionWidth > 8;
}

// The option words being edited in an option dialog: a copy of the chip's words, sized to
// what the source really holds, so no edit can reach beyond it.
class OptionWords {
public:
    OptionWords() = default;
    // Copies count words from source at byteOffset; the count is cut to the words that lie
    // inside source. Chips wider than 16 bits get no words.
    OptionWords(std::span<const std::uint8_t> source, std::size_t byteOffset, int count, int instructionWidth);

    int count() const { return count_; }
    bool wide() const { return wide_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    std::optional<std::uint16_t> word(int index) const;
    // False (and nothing changed) for an index outside the words.
    bool setWord(int index, std::uint16_t value);

    // Copies up to byteCount bytes into dest, never past either end; returns the bytes copied.
    std::size_t storeInto(std::span<std::uint8_t> dest, std::size_t byteCount) const;

private:
    std::vector<std::uint8_t> bytes_;
    int count_ = 0;
    bool wide_ = false;
};

// Decode rule: (word & mask) >> shift; nothing when the field's word is not in words.
std::optional<std::uint16_t> decodeOptionField(const OptionField& field, const OptionWords& words);

// Index of the first choice whose value the field holds; nothing when none matches.
std::optional<int> matchingChoice(const OptionField& field, const OptionWords& words);

// The text a field shows: its matching choice, or empty.
std::string_view optionFieldText(const OptionField& field, const OptionWords& words);

// Encode rule: word = (word & ~mask) | ((value << shift) & mask). False (nothing changed)
// when the field's word is not in words.
bool encodeOptionField(const OptionField& field, std::uint8_t value, OptionWords& words);

// Encodes choice number choiceIndex of the field; false for an index that names no choice.
bool applyOptionChoice(const OptionField& field, int choiceIndex, OptionWords& words);

// The drop-down preselection: the first choice whose text begins with cellText.
std::optional<int> choiceStartingWith(const OptionField& field, std::string_view cellText);

// Option-word text of the option-list dialog: 8-bit "%02XH:" then " %02X" per byte, 16 per
// line; 16-bit "%02XH: " then "%04X " per word, 8 per line; lines joined by "\r\n".
// count is cut to the words data holds.
std::string optionListWordsText(std::span<const std::uint8_t> data, int count, bool wide);

// The same for the option-bit dialog, whose 8-bit lines are "%02XH: " then "%02X " per byte.
std::string optionBitWordsText(std::span<const std::uint8_t> data, int count, bool wide);

} // namespace tarvix
