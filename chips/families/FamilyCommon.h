#pragma once

#include "chips/HexText.h"
#include "chips/IChipHost.h"
#include "chips/RecordLines.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// Helpers every vendor family shares.
namespace tarvix {

class BaseChip;

// First raw log line of a refused HEX image; the family adds its reason below it.
inline constexpr std::string_view kHexFailedLine = "打开Hex文件失败：";
// The reason most families give.
inline constexpr std::string_view kHexFailedFlashReason = "打开Hex文件错误或Hex文件的长度超出了所选芯片的flash范围！";
// A raw image longer than the area it is read into.
inline constexpr std::string_view kBinTooLongText = "bin文件大小超出范围！";

// The text after the last '.' of the file name, lower-cased (families compare extensions
// without case); "" when the name has no '.'.
std::string extensionOf(const std::filesystem::path& path);

// The byte at index; `outside` for an index outside the area.
std::uint8_t byteAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// The 16-bit little-endian word whose low byte is at index; outside bytes read as `outside`.
std::uint16_t littleWordAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// Writes one byte of an area; a write outside it is skipped.
void setByte(std::span<std::uint8_t> area, long long index, std::uint8_t value);

// Option bits: `count` bits of a word from `lowBit` on, and a word with them replaced by the
// low bits of value; a single bit, and a word with it set or cleared.
constexpr unsigned bitsOf(unsigned word, int lowBit, int count)
{
    return word >> lowBit & ((1u << count) - 1);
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

// The program area as the type row sizes it (the buffer may hold more).
std::span<std::uint8_t> programAreaOf(BaseChip& chip);

// Feeds the lines of an image to a record reader until its end record (true). A refused line
// shows its box and adds the raw log lines "打开Hex文件失败：" and reason (false).
template <class Reader>
bool readImageRecords(TextLineReader& lines, Reader& reader, IChipHost& host,
                      std::string_view reason = kHexFailedFlashReason)
{
    if (!isRefusal(readRecordLines(lines, reader, host))) return true;
    host.appendRawLogLine(kHexFailedLine);
    host.appendRawLogLine(reason);
    return false;
}

// Loads a ".hex" or ".bin" program image (the extension compared without case). Another
// extension, or a file that cannot be read, gives 0 before anything changes. Otherwise the
// checksum fields are emptied and the chip blanks its areas; readHex then reads the lines into
// the program (readImageRecords) and says whether they were taken, or a ".bin" file is copied
// to the start of the program. Refused records, or a ".bin" longer than the program ("bin文件
// 大小超出范围！"), give -1 and leave the checksums and views alone. A loaded image refreshes the
// checksums, attaches the views and gives 1.
int loadHexOrBinImage(BaseChip& chip, IChipHost& host, const std::filesystem::path& path,
                      const std::function<bool(TextLineReader&)>& readHex);

} // namespace tarvix
