#pragma once

#include "chips/ChipClass.h"
#include "chips/families/ht/HtModels.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"
#include "support/RegisteredChips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvix::test {

using Bytes = std::vector<std::uint8_t>;

// The sizes and codes of an HT type row.
struct HtRow {
    int rom = 8;     // words
    int option = 32; // words
    int eeprom = 0;  // bytes
    int type = 1;
};

inline TypeRow htRow(const HtRow& r)
{
    return typeRow(12, r.type, 14, r.rom, r.option, r.eeprom, "ZKHT");
}

// Builds the class registered for id, as the chip factory does.
inline std::unique_ptr<BaseChip> buildHt(ChipClassId id, IChipHost& host, const HtRow& r = {})
{
    return buildRegistered(&RegisterHtChips, id, htRow(r), host);
}

inline HTChip& asHt(BaseChip& chip)
{
    return static_cast<HTChip&>(chip);
}

// A ".otp" image: lead bytes, the marker, the program count (the program's size unless
// given), three bytes, the program, the option header with its count byte, the options, then
// whatever follows (a data block, or anything).
struct OtpImage {
    std::size_t lead = 0;
    Bytes program;
    std::optional<std::uint16_t> programCount;
    std::uint8_t optionCount = 0;
    Bytes option;
    Bytes after;

    std::string bytes() const
    {
        Bytes file(lead, 0x00);
        const std::uint16_t count = programCount.value_or(static_cast<std::uint16_t>(program.size()));
        for (const std::uint8_t b : {std::uint8_t{0x65}, std::uint8_t{0x05}, static_cast<std::uint8_t>(count >> 8),
                                     static_cast<std::uint8_t>(count), std::uint8_t{0}, std::uint8_t{0},
                                     std::uint8_t{0}})
            file.push_back(b);
        file.insert(file.end(), program.begin(), program.end());
        for (const std::uint8_t b : {std::uint8_t{0}, std::uint8_t{0}, optionCount, std::uint8_t{0}, std::uint8_t{0},
                                     std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
            file.push_back(b);
        file.insert(file.end(), option.begin(), option.end());
        file.insert(file.end(), after.begin(), after.end());
        return {file.begin(), file.end()};
    }
};

// A data block: its header (byte 1 the mark, byte 2 the count) and the data bytes.
inline Bytes dataBlock(std::uint8_t mark, std::uint8_t count, const Bytes& data)
{
    Bytes block{0x00, mark, count, 0x00, 0x00, 0x00, 0x00, 0x00};
    block.insert(block.end(), data.begin(), data.end());
    return block;
}

inline Bytes counting(std::size_t size, unsigned first, unsigned step = 1)
{
    Bytes bytes(size);
    fillCounting(bytes, first, step);
    return bytes;
}

// The image most checksum tests load: program 30, 33, 36, ..; 32 option bytes 13, 1A, 21, ..
inline OtpImage richImage()
{
    return {0, counting(16, 0x30, 3), std::nullopt, 0x20, counting(32, 0x13, 7), {}};
}

} // namespace tarvix::test
