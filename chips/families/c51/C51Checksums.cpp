#include "chips/families/c51/C51Checksums.h"

#include "chips/BaseChip.h"
#include "chips/Crc.h"

#include <algorithm>
#include <vector>

namespace tarvix::c51 {

namespace {

constexpr int ReservedFromEnd = 8; // R - 8 .. R - 2
constexpr int ReservedBytes = 7;
constexpr unsigned BlankReserved = ReservedBytes * 0xFF; // 0x6F9
constexpr unsigned BlankPair = 2 * 0xFF;                 // 0x1FE

unsigned sum(std::span<const std::uint8_t> bytes)
{
    unsigned total = 0;
    for (const std::uint8_t b : bytes)
        total += b;
    return total;
}

// The seven reserved bytes; none when the program is shorter than 8 bytes.
std::span<const std::uint8_t> reserved(const Areas& areas)
{
    if (areas.program.size() < ReservedFromEnd) return {};
    return areas.program.subspan(areas.program.size() - ReservedFromEnd, ReservedBytes);
}

BytePos next(BytePos pos)
{
    return {pos.area, pos.offset + 1};
}

std::string text(unsigned value)
{
    return ChecksumText(static_cast<std::uint16_t>(value));
}

std::uint16_t eepromChecksum(const Areas& areas)
{
    return static_cast<std::uint16_t>(sum(areas.data));
}

std::uint32_t continueOverData(std::uint32_t crc, const Areas& areas)
{
    return areas.data.empty() ? crc : Crc32Words(areas.dataWords, crc);
}

std::uint32_t tailCrc(const Areas& areas)
{
    std::vector<std::uint8_t> copy(areas.program.begin(), areas.program.end());
    if (copy.size() >= ReservedFromEnd)
        std::fill_n(copy.end() - ReservedFromEnd, ReservedBytes, 0xFF);
    return continueOverData(Crc32Words(copy, Crc32Start), areas);
}

std::uint32_t optionByteCrc(const Areas& areas)
{
    std::uint32_t crc = Crc32Words(areas.program, Crc32Start);
    if (!areas.option.empty()) {
        // One word holding option byte 0; the word is fed from its highest address down.
        const std::uint8_t word[4] = {areas.option[0], 0, 0, 0};
        crc = Crc32Words(word, crc);
    }
    return continueOverData(crc, areas);
}

// Rules T and F.
ChecksumDisplay tailDisplay(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    const bool showCrc = traits.display == Display::F || !context.oldAlgorithm;
    ChecksumDisplay shown;
    if (context.chipReadBack && isLocked(areas, traits.readBackLock)) {
        shown.total = text(wordAt(areas, traits.storedChecksum));
        if (showCrc) shown.crc = text(wordAt(areas, traits.storedCheckCode));
        return shown;
    }
    const RomChecksum rom = romChecksum(traits, areas, context);
    const unsigned total = rom.value + eepromChecksum(areas);
    shown.rom = text(rom.value);
    if (!areas.option.empty()) shown.option = text(optionChecksum(traits, areas, context));
    if (!areas.data.empty()) shown.data = text(eepromChecksum(areas));
    shown.total = text(total);
    if (showCrc) shown.crc = text(ownImageCrc(traits, areas));
    shown.reservedAreaUsed = rom.reservedAreaUsed;
    if (context.projectLoaded) {
        const BytePos stored = traits.storedChecksum;
        const bool blank = byteAt(areas, stored) == 0xFF && byteAt(areas, next(stored)) == 0xFF;
        shown.reservedAreaUsed = !blank && static_cast<std::uint16_t>(total) != wordAt(areas, stored);
    }
    return shown;
}

// Rules Z and Y: their own display under the new algorithm, the common one under the old.
ChecksumDisplay ownDisplay(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    ChecksumDisplay shown;
    if (context.chipReadBack && isLocked(areas, traits.readBackLock)) {
        shown.total = text(wordAt(areas, traits.storedChecksum));
        shown.crc = text(wordAt(areas, traits.storedCheckCode));
        return shown;
    }
    if (context.oldAlgorithm) {
        shown.thenBaseDisplay = true;
        return shown;
    }
    const std::uint16_t rom = romChecksum(traits, areas, context).value;
    unsigned total = rom + eepromChecksum(areas);
    shown.rom = text(rom);
    if (traits.display == Display::Y && !areas.option.empty()) {
        const std::uint16_t option = optionChecksum(traits, areas, context);
        shown.option = text(option);
        total += option;
    }
    if (!areas.data.empty()) shown.data = text(eepromChecksum(areas));
    shown.total = text(total);
    shown.crc = text(ownImageCrc(traits, areas));
    return shown;
}

} // namespace

std::uint16_t optionChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    switch (traits.option) {
    case OptionRule::Bytes30And31:
        return static_cast<std::uint16_t>(byteAt(areas, optionByte(30)) + byteAt(areas, optionByte(31)));
    case OptionRule::Bytes20And27:
        return static_cast<std::uint16_t>(byteAt(areas, optionByte(20)) + byteAt(areas, optionByte(27)));
    case OptionRule::FirstByteOrSum:
        if (!context.oldAlgorithm) return areas.option.empty() ? 0 : areas.option[0];
        break;
    case OptionRule::Sum: break;
    }
    return static_cast<std::uint16_t>(sum(areas.option));
}

RomChecksum romChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    const unsigned s = sum(areas.program);
    const bool protectedReadBack = context.chipReadBack && isLocked(areas, traits.readBackLock);
    RomChecksum result;
    switch (traits.rom) {
    case RomRule::Sum:
        result.value = static_cast<std::uint16_t>(s);
        return result;
    case RomRule::ReadBack:
        result.value = protectedReadBack ? wordAt(areas, traits.storedChecksum) : static_cast<std::uint16_t>(s);
        return result;
    case RomRule::Tail:
    case RomRule::FixedTail: break;
    }
    const auto tail = reserved(areas);
    if (!context.projectLoaded)
        result.reservedAreaUsed = std::any_of(tail.begin(), tail.end(), [](std::uint8_t b) { return b != 0xFF; });
    if (protectedReadBack) {
        result.value = wordAt(areas, traits.storedChecksum);
    } else if (traits.rom == RomRule::FixedTail || !context.oldAlgorithm) {
        // The reserved bytes count as blank, whatever they hold.
        result.value = static_cast<std::uint16_t>(tail.empty() ? s : s - sum(tail) + BlankReserved);
    } else {
        const BytePos a = traits.oldAlgorithmAddress;
        result.value = static_cast<std::uint16_t>(s - byteAt(areas, a) - byteAt(areas, next(a)) + BlankPair);
    }
    return result;
}

std::uint32_t ownImageCrc(const ModelTraits& traits, const Areas& areas)
{
    return traits.crc == CrcRule::OptionByte ? optionByteCrc(areas) : tailCrc(areas);
}

ChecksumDisplay checksumDisplay(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context)
{
    if (traits.display == Display::Z || traits.display == Display::Y) return ownDisplay(traits, areas, context);
    return tailDisplay(traits, areas, context);
}

} // namespace tarvix::c51
