#include "chips/OptionWords.h"

#include <algorithm>

#include "chips/HexText.h"

namespace tarvix {

namespace {

constexpr int kMaxInstructionWidth = 16;

int bytesPerWord(bool wide)
{
    return wide ? 2 : 1;
}

// Words of data that count may cover without reading past its end.
std::size_t wordsInData(std::span<const std::uint8_t> data, int count, bool wide)
{
    if (count <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(count), data.size() / bytesPerWord(wide));
}

std::uint16_t wordAt(std::span<const std::uint8_t> data, std::size_t index, bool wide)
{
    if (!wide) return data[index];
    return static_cast<std::uint16_t>(data[2 * index] | (data[2 * index + 1] << 8));
}

// Lines of perLine words: prefix "%02XH" + separator, then each word with its spacing.
std::string wordsText(std::span<const std::uint8_t> data, int count, bool wide, std::string_view prefixEnd,
                      bool spaceBefore)
{
    const std::size_t words = wordsInData(data, count, wide);
    const std::size_t perLine = wide ? 8 : 16;
    const int digits = wide ? 4 : 2;
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        if (i % perLine == 0) {
            if (i != 0) text += "\r\n";
            appendHex(text, i, 2);
            text += 'H';
            text += prefixEnd;
        }
        if (spaceBefore) text += ' ';
        appendHex(text, wordAt(data, i, wide), digits);
        if (!spaceBefore) text += ' ';
    }
    return text;
}

} // namespace

OptionWords::OptionWords(std::span<const std::uint8_t> source, std::size_t byteOffset, int count,
                         int instructionWidth)
    : wide_(optionWordsAreWide(instructionWidth))
{
    if (instructionWidth > kMaxInstructionWidth || byteOffset > source.size()) return;
    const auto from = source.subspan(byteOffset);
    count_ = static_cast<int>(wordsInData(from, count, wide_));
    bytes_.assign(from.begin(), from.begin() + count_ * bytesPerWord(wide_));
}

std::optional<std::uint16_t> OptionWords::word(int index) const
{
    if (index < 0 || index >= count_) return std::nullopt;
    return wordAt(bytes_, static_cast<std::size_t>(index), wide_);
}

bool OptionWords::setWord(int index, std::uint16_t value)
{
    if (index < 0 || index >= count_) return false;
    if (wide_) {
        bytes_[2 * index] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[2 * index + 1] = static_cast<std::uint8_t>(value >> 8);
    } else {
        bytes_[index] = static_cast<std::uint8_t>(value);
    }
    return true;
}

std::size_t OptionWords::storeInto(std::span<std::uint8_t> dest, std::size_t byteCount) const
{
    const std::size_t n = std::min({byteCount, bytes_.size(), dest.size()});
    std::copy_n(bytes_.begin(), n, dest.begin());
    return n;
}

std::optional<std::uint16_t> decodeOptionField(const OptionField& field, const OptionWords& words)
{
    const auto word = words.word(field.wordIndex);
    if (!word || field.mask == 0) return std::nullopt;
    return static_cast<std::uint16_t>((*word & field.mask) >> optionShift(field.mask));
}

std::optional<int> matchingChoice(const OptionField& field, const OptionWords& words)
{
    const auto value = decodeOptionField(field, words);
    if (!value) return std::nullopt;
    for (std::size_t i = 0; i < field.choices.size(); ++i)
        if (field.choices[i].value == *value) return static_cast<int>(i);
    return std::nullopt;
}

std::string_view optionFieldText(const OptionField& field, const OptionWords& words)
{
    const auto choice = matchingChoice(field, words);
    return choice ? field.choices[static_cast<std::size_t>(*choice)].text : std::string_view{};
}

bool encodeOptionField(const OptionField& field, std::uint8_t value, OptionWords& words)
{
    const auto word = words.word(field.wordIndex);
    if (!word || field.mask == 0) return false;
    const auto shifted = static_cast<std::uint16_t>((unsigned{value} << optionShift(field.mask)) & field.mask);
    return words.setWord(field.wordIndex, static_cast<std::uint16_t>((*word & ~field.mask) | shifted));
}

bool applyOptionChoice(const OptionField& field, int choiceIndex, OptionWords& words)
{
    if (choiceIndex < 0 || static_cast<std::size_t>(choiceIndex) >= field.choices.size()) return false;
    return encodeOptionField(field, field.choices[static_cast<std::size_t>(choiceIndex)].value, words);
}

std::optional<int> choiceStartingWith(const OptionField& field, std::string_view cellText)
{
    for (std::size_t i = 0; i < field.choices.size(); ++i)
        if (field.choices[i].text.starts_with(cellText)) return static_cast<int>(i);
    return std::nullopt;
}

std::string optionListWordsText(std::span<const std::uint8_t> data, int count, bool wide)
{
    return wide ? wordsText(data, count, true, ": ", false) : wordsText(data, count, false, ":", true);
}

std::string optionBitWordsText(std::span<const std::uint8_t> data, int count, bool wide)
{
    return wordsText(data, count, wide, ": ", false);
}

} // namespace tarvix
