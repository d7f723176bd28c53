#include "chips/families/ht/HtChecksums.h"

#include "chips/ByteSum.h"
#include "chips/Crc.h"
#include "chips/families/FamilyCommon.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvix::ht {

namespace {

using Bytes = std::vector<std::uint8_t>;
using family::setByte;

constexpr std::uint8_t ProtectBit = 0x01;         // option byte 0
constexpr int TypeWithSecondProtect = 19;         // also bits 1..0 of option byte 16
constexpr int SecondProtectByte = 16;
constexpr std::uint8_t SecondProtectBits = 0x03;

constexpr int MaskedProgramByte = 0x1001;
constexpr std::uint8_t MaskedProgramBits = 0xEA;

constexpr std::size_t BlockBytes = 64;
constexpr int LastBlockByte = 63;
constexpr std::size_t DataCrcBytes = 64;

// ZK403's tag, with which every ZK403-based model's program checksum unpacks.
constexpr std::uint8_t ZK403Tag = 0x08;

// An option byte of the buffer; 0 past it, as the zeroed allocation would read.
std::uint8_t optionByteOf(const Areas& areas, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < areas.optionBuffer.size()
               ? areas.optionBuffer[static_cast<std::size_t>(index)]
               : 0;
}

void applyChanges(std::span<std::uint8_t> bytes, std::span<const ByteMask> changes)
{
    for (const ByteMask change : changes)
        if (change.byte >= 0 && static_cast<std::size_t>(change.byte) < bytes.size())
            bytes[static_cast<std::size_t>(change.byte)] &= change.mask;
}

// The program as the checksum and the CRC count it.
Bytes programImage(const ModelTraits& traits, const Areas& areas)
{
    Bytes copy(areas.program.begin(), areas.program.end());
    if (traits.programMask1001 && copy.size() > MaskedProgramByte) copy[MaskedProgramByte] &= MaskedProgramBits;
    return copy;
}

// The 64-byte block the CRC continues over: option bytes 0..blockOptionBytes - 1, changed.
std::array<std::uint8_t, BlockBytes> crcBlock(const ModelTraits& traits, const Areas& areas)
{
    std::array<std::uint8_t, BlockBytes> block{};
    const std::size_t copied = std::min({static_cast<std::size_t>(traits.blockOptionBytes), block.size(),
                                         areas.optionBuffer.size()});
    std::copy_n(areas.optionBuffer.begin(), copied, block.begin());
    applyChanges(block, traits.optionChanges);
    if (traits.blockEndsWithOptionByte63) block[LastBlockByte] = optionByteOf(areas, LastBlockByte);
    return block;
}

StoredWords unpackSixBit(const Areas& areas, std::uint8_t tag)
{
    const unsigned b41 = optionByteOf(areas, 41), b43 = optionByteOf(areas, 43), b45 = optionByteOf(areas, 45);
    const unsigned b47 = optionByteOf(areas, 47), b49 = optionByteOf(areas, 49), b51 = optionByteOf(areas, 51);
    return {static_cast<std::uint16_t>(((b41 - tag) & 3) << 14 | (b43 & 0x3F) << 8 | (b45 & 0x3F) << 2
                                       | (b47 & 0x30) >> 4),
            static_cast<std::uint16_t>((b47 & 0x0F) << 12 | (b49 & 0x3F) << 6 | (b51 & 0x3F))};
}

} // namespace

bool readBackProtected(const Areas& areas, bool chipReadBack)
{
    if (!chipReadBack) return false;
    return (optionByteOf(areas, 0) & ProtectBit) != 0
           || (areas.type == TypeWithSecondProtect && (optionByteOf(areas, SecondProtectByte) & SecondProtectBits) != 0);
}

std::uint16_t romChecksum(const ModelTraits& traits, const Areas& areas, bool chipReadBack)
{
    if (traits.rom == RomRule::StoredSixBit && chipReadBack && (optionByteOf(areas, 0) & ProtectBit) != 0)
        return unpackSixBit(areas, ZK403Tag).checksum;
    return ByteSum(programImage(traits, areas));
}

std::uint16_t optionChecksum(const ModelTraits& traits, const Areas& areas)
{
    const auto option = areas.option;
    if (option.empty()) return 0;
    Bytes source;
    if (traits.optionSumOverBlock) {
        const auto block = crcBlock(traits, areas);
        source.assign(block.begin(), block.end());
    } else {
        source.assign(option.begin(), option.end());
        applyChanges(source, traits.optionChanges);
    }
    const std::size_t bytes = traits.optionSumBytes != 0 ? static_cast<std::size_t>(traits.optionSumBytes)
                                                         : option.size() / 2;
    unsigned total = 0;
    for (std::size_t i = 0; i < std::min(bytes, source.size()); ++i)
        if (!traits.optionSumEvenOnly || i % 2 == 0) total += source[i];
    if (traits.optionSumPlusLastByte) total += option.back();
    return static_cast<std::uint16_t>(total);
}

std::uint32_t romCrc(const ModelTraits& traits, const Areas& areas)
{
    const std::uint16_t program = Crc16Bytes(programImage(traits, areas), 0);
    if (!traits.crcOverBlock) return program;
    const std::uint16_t block = Crc16Bytes(crcBlock(traits, areas), program);
    if (!traits.addsDataCrc) return block;
    // Up to 64 data bytes, none without a data area.
    const auto data = areas.data.first(std::min(areas.data.size(), DataCrcBytes));
    return std::uint32_t{block} + Crc16Bytes(data, block);
}

std::optional<StoredWords> unpackStoredWords(const ModelTraits& traits, const Areas& areas)
{
    const int at = traits.packingAt;
    switch (traits.packing) {
    case Packing::None: return std::nullopt;
    case Packing::SixBit: return unpackSixBit(areas, traits.sixBitTag);
    case Packing::Spread:
        return StoredWords{static_cast<std::uint16_t>(optionByteOf(areas, at + 2) << 8 | optionByteOf(areas, at)),
                           static_cast<std::uint16_t>(optionByteOf(areas, at + 6) << 8 | optionByteOf(areas, at + 4))};
    case Packing::ZK406: {
        const unsigned b50 = optionByteOf(areas, 50);
        return StoredWords{
            static_cast<std::uint16_t>(optionByteOf(areas, 44) + (optionByteOf(areas, 45) << 8) + ((b50 & 0x0F) << 12)),
            static_cast<std::uint16_t>(optionByteOf(areas, 46) + (optionByteOf(areas, 47) << 8) + ((b50 & 0xF0) << 8))};
    }
    }
    return std::nullopt;
}

void packStoredWords(const ModelTraits& traits, std::span<std::uint8_t> optionBuffer, StoredWords words)
{
    const unsigned a = words.checksum;
    const unsigned b = words.crc;
    const int at = traits.packingAt;
    const auto put = [optionBuffer](int index, unsigned value) {
        setByte(optionBuffer, index, static_cast<std::uint8_t>(value));
    };
    switch (traits.packing) {
    case Packing::None: return;
    case Packing::SixBit:
        put(41, ((a >> 14) & 3) + traits.sixBitTag);
        put(43, (a >> 8) & 0x3F);
        put(45, (a >> 2) & 0x3F);
        put(47, ((a & 3) << 4) + ((b >> 12) & 0x0F));
        put(49, (b >> 6) & 0x3F);
        put(51, b & 0x3F);
        return;
    case Packing::Spread:
        put(at, a & 0xFF);
        put(at + 2, a >> 8);
        put(at + 4, b & 0xFF);
        put(at + 6, b >> 8);
        return;
    case Packing::ZK406:
        put(44, a & 0xFF);
        put(45, (a >> 8) & 0x0F);
        put(46, b & 0xFF);
        put(47, (b >> 8) & 0x0F);
        put(50, (a >> 12) + ((b >> 12) << 4));
        return;
    }
}

} // namespace tarvix::ht
