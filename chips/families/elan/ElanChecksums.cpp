#include "chips/families/elan/ElanChecksums.h"

#include "chips/BaseChip.h"
#include "chips/families/FamilyCommon.h"

namespace tarvix::elan {

using family::byteAt;

namespace {

constexpr std::uint8_t ProtectBits = 0x07;
// Words 3 and 4 at their erased value 0x1FFF: 0xFF + 0x1F twice.
constexpr unsigned ErasedWords3And4 = 0x23C;

std::uint8_t protectBits(std::span<const std::uint8_t> option, int byte)
{
    return byteAt(option, byte) & ProtectBits;
}

std::uint16_t storedChecksum(const ReadBackChecksum& readBack, std::span<const std::uint8_t> option)
{
    return static_cast<std::uint16_t>(byteAt(option, readBack.lowByte) | byteAt(option, readBack.highByte) << 8);
}

} // namespace

bool unprotected(std::span<const std::uint8_t> option)
{
    return protectBits(option, 0) == ProtectBits;
}

std::optional<std::uint16_t> storedRomChecksum(const ModelTraits& traits, std::span<const std::uint8_t> option,
                                               bool chipReadBack)
{
    if (!chipReadBack) return std::nullopt;
    const ReadBackChecksum& readBack = traits.readBack;
    const std::uint8_t bits = protectBits(option, readBack.protectByte);
    const bool isProtected = readBack.protectedWhen == ProtectedWhen::AllZeros ? bits == 0 : bits != ProtectBits;
    if (!isProtected) return std::nullopt;
    return storedChecksum(readBack, option);
}

std::uint16_t blockChecksum(const ModelTraits& traits, std::span<const std::uint8_t> option)
{
    const int b = traits.blockOffset;
    unsigned sum = ErasedWords3And4;
    for (int i = 0; i < 6; ++i)
        sum += byteAt(option, b + i);
    if (traits.option == OptionRule::MaskedBlock) {
        sum += (byteAt(option, b + 2) | 0x80u) - byteAt(option, b + 2);
        sum += (byteAt(option, b + 3) | 0x1Fu) - byteAt(option, b + 3);
    }
    return static_cast<std::uint16_t>(sum);
}

RomDisplay romDisplay(const ModelTraits& traits, std::span<const std::uint8_t> option, std::uint16_t romChecksum,
                      std::uint16_t wordSum, int readBack)
{
    if (traits.display == Display::Sums || readBack != 1 || unprotected(option))
        return {ChecksumText(romChecksum), ChecksumText(wordSum)};
    return {ChecksumText(storedChecksum(traits.readBack, option)), std::nullopt};
}

} // namespace tarvix::elan
