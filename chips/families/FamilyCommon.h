#pragma once

#include "chips/HexText.h"
#include "chips/BaseChip.h"
#include "chips/RecordResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {
class BaseChip;
class IChipHost;
class IOptionListView;
class TextLineReader;
struct OptionField;
} // namespace tarvix

// What the vendor families share: bytes at fixed places of the areas, read and written with
// guards; the ".hex"/".bin" program load; and how a checksum display rule reaches the fields.
namespace tarvix::family {

enum class Area : std::uint8_t { None, Program, Option };

// One byte at a fixed place of an area. A negative offset counts from the end of the area
// (-1 is its last byte), so positions such as R - 1 follow the size of the type row.
struct BytePos {
    Area area = Area::None;
    int offset = 0;
};

constexpr BytePos programByte(int offset)
{
    return {Area::Program, offset};
}

constexpr BytePos optionByte(int offset)
{
    return {Area::Option, offset};
}

// A protection bit: the chip counts as protected when the bit has the given state.
struct LockBit {
    BytePos byte;
    int bit = 0;
    bool lockedWhenSet = false;
};

constexpr LockBit lockedWhenClear(BytePos byte, int bit)
{
    return {byte, bit, false};
}

constexpr LockBit lockedWhenSet(BytePos byte, int bit)
{
    return {byte, bit, true};
}

// The three areas of a chip, each exactly as long as its type row says.
struct Areas {
    std::span<const std::uint8_t> program;
    std::span<const std::uint8_t> option;
    std::span<const std::uint8_t> data;
    std::span<const std::uint8_t> dataWords; // the data area rounded up to whole 32-bit words
};

// The areas of a chip as its type row sizes them (the buffers may hold more).
Areas areasOf(BaseChip& chip);

// The byte at pos; a byte outside its area counts as blank (0xFF).
std::uint8_t byteAt(const Areas& areas, BytePos pos);
// Two bytes from pos on, high byte first.
std::uint16_t wordAt(const Areas& areas, BytePos pos);
// False for a lock of area None.
bool isLocked(const Areas& areas, const LockBit& lock);
// The byte at index; `outside` for an index outside the area.
std::uint8_t byteAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// The 16-bit little-endian word whose low byte is at index; outside bytes read as `outside`.
std::uint16_t littleWordAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// Writes one byte of an area; a write outside it is skipped.
void setByte(std::span<std::uint8_t> area, long long index, std::uint8_t value);

// Writes a 16-bit word low byte first from index on; bytes outside the area are skipped.
void setLittleWord(std::span<std::uint8_t> area, int index, std::uint16_t value);

// Option bits: `count` bits of a word from `lowBit` on, and a word with them replaced by the
// low bits of value; a single bit, and a word with it set or cleared.
constexpr int bitsOf(unsigned word, int lowBit, int count)
{
    return static_cast<int>(word >> lowBit & ((1u << count) - 1));
}
template <class Word>
constexpr Word withBits(Word word, int lowBit, int count, unsigned value)
{
    const unsigned mask = ((1u << count) - 1) << lowBit;
    return static_cast<Word>((word & ~mask) | (value << lowBit & mask));
}
constexpr bool bitOf(unsigned word, int bit)
{
    return bitsOf(word, bit, 1) != 0;
}
template <class Word>
constexpr Word withBit(Word word, int bit, bool on)
{
    return withBits(word, bit, 1, on ? 1 : 0);
}

// Option words as the fixed option dialogs show them: each in `digits` hexadecimal digits
// followed by a blank.
template <class Words>
std::string spacedHexWords(const Words& words, int digits)
{
    std::string text;
    for (const auto word : words) {
        appendHex(text, word, digits);
        text += ' ';
    }
    return text;
}

// The steps word with the lock step set or cleared.
std::uint16_t stepsWithLock(std::uint16_t steps, bool locked);

// A family class: the common chip with the constant traits of its model, which the family's
// rules read.
template <class Traits>
class FamilyChip : public BaseChip {
public:
    const Traits& traits() const { return traits_; }

protected:
    FamilyChip(const ChipInit& init, const Traits& traits)
        : BaseChip(init, 0, 0)
        , traits_(traits)
    {
    }

    const Traits& traits_;
};

// A model class: its family's behaviour with the model's constant traits, and the area
// minimums the traits name, if any.
template <class Family, const auto& Traits>
class FamilyModel : public Family {
public:
    static constexpr AreaMinimums Minimums = [] {
        if constexpr (requires { Traits.minimums; })
            return Traits.minimums;
        else
            return Family::Minimums;
    }();

    explicit FamilyModel(const ChipInit& init) : Family(init, Traits) {}
};

// The text after the last '.' of the file name, lower-cased (families compare extensions
// without case); "" when the name has no '.'.
std::string extensionOf(const std::filesystem::path& path);

inline constexpr std::string_view HexFailedLine = "打开Hex文件失败：";
// The reason most families log below it.
inline constexpr std::string_view HexFailedFlashReason = "打开Hex文件错误或Hex文件的长度超出了所选芯片的flash范围！";
inline constexpr std::string_view BinTooLongText = "bin文件大小超出范围！";

// The raw log lines of a refused HEX image: "打开Hex文件失败：" and the family's reason.
void logRefusedImage(IChipHost& host, std::string_view reason);

// Loads a ".hex" or ".bin" program image (the extension compared without case). Another
// extension, or a file that cannot be read, gives 0 before anything changes. Otherwise the
// checksum fields are emptied and the chip blanks its areas; readHex then reads the lines
// into them and returns the reader's last result, or a ".bin" file is copied to the start of
// the program. A refused line adds the log lines "打开Hex文件失败：" and hexFailedReason and
// gives -1; a ".bin" longer than the program shows "bin文件大小超出范围！" and gives -1 (no
// more than one byte past the program is read of it); both leave the checksums and views alone. A loaded image refreshes the checksums, attaches the
// views and gives 1.
int loadHexOrBinImage(BaseChip& chip, IChipHost& host, const std::filesystem::path& path,
                      std::string_view hexFailedReason, const std::function<RecordResult(TextLineReader&)>& readHex);

// Reads a record image (HEX or S-record text) from a file, a buffer at a time. A file that
// cannot be opened gives 0 before anything changes; otherwise blank prepares the chip and
// readLines feeds the lines to the family's reader (readRecordLines). A file that stops being
// readable part way gives 0; a refused line adds the raw log lines "打开Hex文件失败：" and
// failedReason and gives -1; the end record refreshes the checksums and views and gives 1.
int loadRecordImage(BaseChip& chip, IChipHost& host, const std::filesystem::path& path, std::string_view failedReason,
                    const std::function<void()>& blank, const std::function<RecordResult(TextLineReader&)>& readLines);
// After an option edit: the checksums and the pages, the pages first when attachFirst.
void refreshAfterOptionEdit(BaseChip& chip, bool attachFirst);

// Hands the chip its option-field table and its row count.
void setOptionTable(BaseChip& chip, std::span<const OptionField> fields);

// Runs the option-list dialog on the chip's option words: GetOptionByteCount words at the
// option address inside the program when the options live there (nothing happens when that
// address lies outside the program), else the option area's GetOptionWordCount words. On OK
// they are stored back (optionWriteBack bytes of the option area, all of it when none) and
// the result is true.
bool editOptionListWords(BaseChip& chip, IChipHost& host, std::optional<std::size_t> optionWriteBack = std::nullopt);

// A value change in the option-list dialog: the table rule on the working words, which are
// then shown again: the words in the program, or the option word count of the option area.
void applyOptionListChange(BaseChip& chip, IOptionListView& dialog, std::span<const OptionField> fields);

// A program checksum and, for the rules that test the reserved tail, whether it is used.
struct RomChecksum {
    std::uint16_t value = 0;
    std::optional<bool> reservedAreaUsed; // none: the flag is left as it is
};

// Passes the reserved-area flag on to the host; the checksum's value.
std::uint16_t reportRomChecksum(IChipHost& host, const RomChecksum& sum);

// What the checksum fields show after a family's display rule, "" for an empty field.
struct ChecksumDisplay {
    std::string rom, option, data, total, crc;
    std::optional<bool> reservedAreaUsed;
    bool thenBaseDisplay = false;   // the common display follows over the emptied fields
    bool clearCrcAfterBase = false; // and its CRC text is emptied again
};

// Writes the five fields and the reserved-area flag, then runs the common display when the
// rule asks for it.
void showChecksumDisplay(BaseChip& chip, IChipHost& host, const ChecksumDisplay& shown, int readBack);

} // namespace tarvix::family
