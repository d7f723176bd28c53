#include "chips/families/tenx/TenxChecksums.h"

#include "chips/BaseChip.h"
#include "chips/ByteSum.h"
#include "chips/Crc.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvix::tenx {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t Blank = 0xFF;
// Even bytes a protected chip reports in place of their values.
constexpr std::uint8_t ProtectedEvenByte = 0x5A;
constexpr int ProtectedFirstBytes = 2048;

// ZK809: the reserved words before the option word, n - 16 .. n - 3, and the option bits of
// the last byte that count as set.
constexpr int Zk809ReservedFromEnd = 16;
constexpr int Zk809ReservedBytes = 14;
constexpr std::uint8_t Zk809LastByteSet = 0x3F;

// ZK807: bytes n - 10 .. n - 3 lie before the option word; the CRC blanks all of them, the
// sums blank n - 6 .. n - 3 and count the option word's low byte with bits 0..4 set.
constexpr int Zk807TailFromEnd = 10;
constexpr int Zk807BlankTailFromEnd = 6;
constexpr std::uint8_t Zk807LowByteSet = 0x1F;
constexpr std::uint16_t Zk807OptionWordMask = 0x3FE0;
constexpr unsigned Zk807BlankTail = 4 * Blank; // 1020

// ZK801 group: option bytes 12..15 hold the stored values.
constexpr int Zk801StoredFirst = 12;
constexpr int Zk801StoredBytes = 4;

// ZK804 group: the 16-byte option image.
constexpr std::size_t Zk804ImageBytes = 16;
constexpr int Zk804BlankFirst = 10;
constexpr int Zk804BlankBytes = 4;
constexpr int Zk804Byte7 = 7;
constexpr std::uint8_t Zk804Byte7Set = 0x10;

std::string text(unsigned value)
{
    return ChecksumText(static_cast<std::uint16_t>(value));
}

void blankRange(std::span<std::uint8_t> bytes, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        setByte(bytes, i, Blank);
}

bool protectedReadBack(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    return context.chipReadBack && isLocked(areas, traits.readBackLock);
}

int sizeOf(std::span<const std::uint8_t> bytes)
{
    return static_cast<int>(bytes.size());
}

// ---- ZK809

Bytes zk809ProgramImage(std::span<const std::uint8_t> program)
{
    Bytes copy(program.begin(), program.end());
    const int n = sizeOf(program);
    blankRange(copy, n - Zk809ReservedFromEnd, Zk809ReservedBytes);
    if (n > 0) copy.back() |= Zk809LastByteSet;
    return copy;
}

bool zk809ReservedUsed(const Areas& areas)
{
    for (int i = 0; i < Zk809ReservedBytes; ++i)
        if (byteAt(areas, programByte(-Zk809ReservedFromEnd + i)) != Blank) return true;
    return false;
}

// ---- ZK807

std::uint16_t zk807OptionWord(const Areas& areas)
{
    return static_cast<std::uint16_t>((byteAt(areas, programByte(-1)) << 8 | byteAt(areas, programByte(-2)))
                                      & Zk807OptionWordMask);
}

Bytes zk807ProgramImage(const Areas& areas)
{
    Bytes copy(areas.program.begin(), areas.program.end());
    const int n = sizeOf(copy);
    const std::uint16_t word = zk807OptionWord(areas);
    blankRange(copy, n - Zk807TailFromEnd, Zk807TailFromEnd - 2);
    setByte(copy, n - 2, static_cast<std::uint8_t>(word));
    setByte(copy, n - 1, static_cast<std::uint8_t>(word >> 8));
    return copy;
}

// The program under the new algorithm. How the sum of the program before its tail, the blank
// tail and the masked option word combine is this program's choice: both bytes of the word
// are added, as every other program checksum adds bytes.
std::uint16_t zk807NewRomChecksum(const Areas& areas)
{
    const auto head = areas.program.first(areas.program.size() - std::min<std::size_t>(areas.program.size(),
                                                                                        Zk807TailFromEnd));
    const std::uint16_t word = zk807OptionWord(areas);
    return static_cast<std::uint16_t>(ByteSum(head) + Zk807BlankTail + (word & 0xFF) + (word >> 8));
}

// ---- sums over the program with replaced bytes

// The program with its even bytes below evenBytesAs5A counted as 0x5A; with zk807Tail, bytes
// n - 6 .. n - 3 count as blank and byte n - 2 with bits 0..4 set (the tail wins where the two
// meet).
unsigned replacedProgramSum(std::span<const std::uint8_t> program, int evenBytesAs5A, bool zk807Tail)
{
    const int n = sizeOf(program);
    unsigned total = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t b = program[static_cast<std::size_t>(i)];
        if (zk807Tail && i >= n - Zk807BlankTailFromEnd)
            total += i < n - 2 ? Blank : i == n - 2 ? static_cast<std::uint8_t>(b | Zk807LowByteSet) : b;
        else
            total += i < evenBytesAs5A && i % 2 == 0 ? ProtectedEvenByte : b;
    }
    return total;
}

// ---- option images

Bytes zk801OptionImage(std::span<const std::uint8_t> option)
{
    Bytes copy(option.begin(), option.end());
    blankRange(copy, Zk801StoredFirst, Zk801StoredBytes);
    return copy;
}

// Option bytes 0..15 (blank where the area ends) with bytes 10..13 blank and bit 4 of byte 7 set.
std::array<std::uint8_t, Zk804ImageBytes> zk804OptionImage(const Areas& areas)
{
    std::array<std::uint8_t, Zk804ImageBytes> image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = byteAt(areas, optionByte(static_cast<int>(i)));
    blankRange(image, Zk804BlankFirst, Zk804BlankBytes);
    image[Zk804Byte7] |= Zk804Byte7Set;
    return image;
}

Bytes zk808OptionImage(std::span<const std::uint8_t> option)
{
    Bytes copy(option.size(), Blank);
    for (const int kept : {2, 3})
        if (kept < sizeOf(option)) copy[static_cast<std::size_t>(kept)] = option[static_cast<std::size_t>(kept)];
    return copy;
}

unsigned sumWithBlankBytes(std::span<const std::uint8_t> option, std::uint32_t blankBytes)
{
    unsigned total = 0;
    for (std::size_t i = 0; i < option.size(); ++i)
        total += i < 32 && (blankBytes >> i & 1) != 0 ? Blank : option[i];
    return total;
}

// A part of a CRC: whole 32-bit words, the last one completed with zeros as the spare bytes of
// the chip's areas are.
std::uint32_t crcOverPart(std::span<const std::uint8_t> bytes, std::uint32_t crc)
{
    Bytes words(bytes.begin(), bytes.end());
    words.resize((words.size() + 3) / 4 * 4, 0x00);
    return Crc32Words(words, crc);
}

} // namespace

RomChecksum romChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    const bool storedShown = protectedReadBack(traits, areas, context);
    RomChecksum result;
    switch (traits.rules) {
    case Rules::ZK809:
        result.reservedAreaUsed = zk809ReservedUsed(areas);
        if (storedShown)
            result.value = wordAt(areas, traits.storedChecksum);
        else
            result.value = context.oldAlgorithm ? ByteSum(areas.program) : ByteSum(zk809ProgramImage(areas.program));
        return result;
    case Rules::ZK807:
        if (storedShown)
            result.value = wordAt(areas, traits.storedChecksum);
        else if (context.oldAlgorithm)
            result.value = static_cast<std::uint16_t>(replacedProgramSum(areas.program, 0, true));
        else
            result.value = zk807NewRomChecksum(areas);
        return result;
    case Rules::Family:
    case Rules::ZK801:
    case Rules::ZK804:
    case Rules::ZK808: break;
    }
    result.value = ByteSum(areas.program);
    return result;
}

std::uint16_t optionChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    const auto option = areas.option;
    if (option.empty()) return 0;
    const bool storedShown = protectedReadBack(traits, areas, context);
    const bool old = context.oldAlgorithm;
    switch (traits.rules) {
    case Rules::ZK801:
        if (storedShown) return wordAt(areas, traits.storedChecksum);
        return old ? ByteSum(option) : ByteSum(zk801OptionImage(option));
    case Rules::ZK804: {
        if (storedShown) return wordAt(areas, traits.storedChecksum);
        if (old) return static_cast<std::uint16_t>(sumWithBlankBytes(option, traits.oldBlankOptionBytes));
        const auto image = zk804OptionImage(areas);
        return ByteSum(std::span(image).first(std::min(image.size(), option.size())));
    }
    case Rules::ZK808: {
        if (storedShown) return wordAt(areas, traits.storedChecksum);
        if (old) return ByteSum(option);
        // Every byte but 2 and 3 counts as blank; those two are taken off.
        const long long m = sizeOf(option);
        return static_cast<std::uint16_t>(Blank * (m - 2) - byteAt(areas, optionByte(2)) - byteAt(areas, optionByte(3)));
    }
    case Rules::Family:
    case Rules::ZK809:
    case Rules::ZK807: break;
    }
    return ByteSum(option);
}

std::uint16_t protectedChecksum(const ModelTraits& traits, const Areas& areas)
{
    const int n = sizeOf(areas.program);
    switch (traits.protectedChecksum) {
    case ProtectedRule::None: return 0;
    case ProtectedRule::First2048:
        return static_cast<std::uint16_t>(replacedProgramSum(areas.program, ProtectedFirstBytes, false));
    case ProtectedRule::FirstHalf: return static_cast<std::uint16_t>(replacedProgramSum(areas.program, 2 * (n / 4), false));
    case ProtectedRule::First2048WithTail:
        return static_cast<std::uint16_t>(replacedProgramSum(areas.program, ProtectedFirstBytes, true));
    }
    return 0;
}

std::uint32_t imageCrc(const ModelTraits& traits, const Areas& areas)
{
    std::uint32_t crc = 0;
    switch (traits.rules) {
    case Rules::ZK809: crc = Crc32Words(zk809ProgramImage(areas.program), Crc32Start); break;
    case Rules::ZK807: crc = Crc32Words(zk807ProgramImage(areas), Crc32Start); break;
    default: crc = Crc32Words(areas.program, Crc32Start); break;
    }
    if (const auto option = areas.option; !option.empty()) {
        switch (traits.rules) {
        case Rules::ZK801: crc = crcOverPart(zk801OptionImage(option), crc); break;
        case Rules::ZK804: {
            // Half the option bytes' worth of whole words, at most the image's four.
            const auto image = zk804OptionImage(areas);
            const std::size_t words = std::min<std::size_t>((option.size() / 2 + 3) / 4, image.size() / 4);
            crc = Crc32Words(std::span(image).first(4 * words), crc);
            break;
        }
        case Rules::ZK808: crc = crcOverPart(zk808OptionImage(option), crc); break;
        default: crc = crcOverPart(option, crc); break;
        }
    }
    if (!areas.data.empty()) crc = Crc32Words(areas.dataWords, crc);
    return crc;
}

ChecksumDisplay checksumDisplay(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    ChecksumDisplay shown;
    if (protectedReadBack(traits, areas, context)) {
        shown.total = text(wordAt(areas, traits.storedChecksum));
        shown.crc = text(wordAt(areas, traits.storedCheckCode));
        return shown;
    }
    if (context.oldAlgorithm) {
        shown.thenBaseDisplay = true;
        shown.clearCrcAfterBase = !traits.keepsCrcUnderOld;
        return shown;
    }
    const RomChecksum rom = romChecksum(traits, areas, context);
    const std::uint16_t option = optionChecksum(traits, areas, context);
    const std::uint16_t data = ByteSum(areas.data);
    shown.rom = text(rom.value);
    if (!areas.option.empty()) shown.option = text(option);
    if (!areas.data.empty()) shown.data = text(data);
    shown.total = text(unsigned{rom.value} + option + data);
    shown.crc = text(imageCrc(traits, areas));
    shown.reservedAreaUsed = rom.reservedAreaUsed;
    return shown;
}

} // namespace tarvix::tenx
