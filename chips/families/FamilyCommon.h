#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Helpers every vendor family shares.
namespace tarvix {

class BaseChip;
class ChipInit;

// First raw log line of a refused HEX image; the family adds its reason below it.
inline constexpr std::string_view kHexFailedLine = "打开Hex文件失败：";

// A model class: its family's behaviour with the model's constant traits.
template <class Family, const auto& Traits>
class FamilyModel : public Family {
public:
    explicit FamilyModel(const ChipInit& init) : Family(init, Traits) {}
};

// The text after the last '.' of the file name, lower-cased (families compare extensions
// without case); "" when the name has no '.'.
std::string extensionOf(const std::filesystem::path& path);

// The byte at index; `outside` for an index outside the area.
std::uint8_t byteAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// The 16-bit little-endian word whose low byte is at index; outside bytes read as `outside`.
std::uint16_t littleWordAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// Writes one byte of an area; a write outside it is skipped.
void setByte(std::span<std::uint8_t> area, long long index, std::uint8_t value);

// Bits and bit fields of an option word.
constexpr bool bitOf(unsigned word, int bit)
{
    return (word >> bit & 1) != 0;
}
constexpr int fieldOf(unsigned word, int shift, int width)
{
    return static_cast<int>(word >> shift & ((1u << width) - 1));
}
template <class Word>
constexpr void setBit(Word& word, int bit, bool on)
{
    const auto mask = static_cast<Word>(1u << bit);
    word = static_cast<Word>(on ? word | mask : word & ~mask);
}
template <class Word>
constexpr void setField(Word& word, int shift, int width, int value)
{
    const auto mask = static_cast<Word>(((1u << width) - 1) << shift);
    word = static_cast<Word>((word & ~mask) | (static_cast<unsigned>(value) << shift & mask));
}

// The steps word with the lock step set or cleared.
std::uint16_t stepsWithLock(std::uint16_t steps, bool locked);

// After an option edit: the checksums and the pages, the pages first when attachFirst.
void refreshAfterOptionEdit(BaseChip& chip, bool attachFirst);

} // namespace tarvix
