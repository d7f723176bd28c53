#pragma once

#include "chips/HexText.h"
#include "chips/RecordResult.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix {

// A data record of an Intel HEX line whose data the line holds.
struct HexDataRecord {
    std::uint32_t count = 0;   // data bytes
    std::uint32_t address = 0; // the 16-bit address field
    std::string_view line;

    static constexpr std::size_t kDataStart = 9; // ':' nn aaaa tt

    std::uint8_t data(std::uint32_t i) const { return readHexByte(line, kDataStart + 2 * std::size_t{i}); }

    // All data bytes at once: out must hold exactly count bytes.
    void copyTo(std::span<std::uint8_t> out) const { readHexBytes(line, kDataStart, out); }
};

// Reads one Intel HEX record line: ':' at character 0, the byte count at 1..2, the address at
// 3..6, the type at 7..8, data byte i at 9 + 2i; the checksum after the data is not checked.
// A line that is no record or is shorter than its fields is refused; the end record (01) ends
// the image; types 02 and 04 set base to their value x 16 and x 65536; other types pass. A data
// record (00 or 20) goes to storeData, which returns Continue or a refusal. A refusal and the
// end record set base back to 0. The readers differ only in what their addresses count and in
// where they store data.
template <class StoreData>
RecordResult readHexRecord(std::string_view line, std::uint32_t& base, StoreData&& storeData)
{
    constexpr std::size_t kBaseValueChars = HexDataRecord::kDataStart + 4;
    const auto refuse = [&base](RecordResult why) {
        base = 0;
        return why;
    };
    if (line.size() < HexDataRecord::kDataStart || line[0] != ':') return refuse(RecordResult::RefusedInvalid);

    const std::uint32_t type = readHexByte(line, 7);
    switch (type) {
    case 0x00:
    case 0x20: {
        const HexDataRecord record{readHexByte(line, 1), readHexWord(line, 3), line};
        if (line.size() < HexDataRecord::kDataStart + 2 * std::size_t{record.count})
            return refuse(RecordResult::RefusedInvalid);
        const RecordResult result = storeData(record);
        return isRefusal(result) ? refuse(result) : result;
    }
    case 0x01:
        base = 0;
        return RecordResult::End;
    case 0x02:
    case 0x04:
        if (line.size() < kBaseValueChars) return refuse(RecordResult::RefusedInvalid);
        base = readHexWord(line, HexDataRecord::kDataStart) << (type == 0x02 ? 4 : 16);
        return RecordResult::Continue;
    default:
        return RecordResult::Continue;
    }
}

} // namespace tarvix
