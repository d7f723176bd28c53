#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvix::test {

// Intel HEX text of an image in the firmware flash window: `parts` at their flash addresses,
// the version word at the end of a window of `windowSize` bytes, records of 16 bytes under
// extended linear addresses, CR LF line ends, and an end record when `complete`.
inline std::string FirmwareHex(const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>& parts,
                               std::uint32_t version, std::uint32_t windowSize, bool complete = true)
{
    std::string text;
    const auto record = [&](std::uint16_t address, std::uint8_t type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                        static_cast<std::uint8_t>(address), type};
        bytes.insert(bytes.end(), data.begin(), data.end());
        unsigned sum = 0;
        for (const std::uint8_t b : bytes)
            sum += b;
        bytes.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
        static constexpr char kDigits[] = "0123456789ABCDEF";
        text += ':';
        for (const std::uint8_t b : bytes) {
            text += kDigits[b >> 4];
            text += kDigits[b & 0xF];
        }
        text += "\r\n";
    };
    auto all = parts;
    all.push_back({0x08000000 + windowSize - 8,
                   {static_cast<std::uint8_t>(version), static_cast<std::uint8_t>(version >> 8),
                    static_cast<std::uint8_t>(version >> 16), static_cast<std::uint8_t>(version >> 24)}});
    std::uint32_t upper = 0xFFFFFFFF;
    for (const auto& [address, data] : all) {
        for (std::size_t offset = 0; offset < data.size(); offset += 16) {
            const std::uint32_t at = address + static_cast<std::uint32_t>(offset);
            if (at >> 16 != upper) {
                upper = at >> 16;
                record(0, 4, {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper)});
            }
            const auto first = data.begin() + static_cast<std::ptrdiff_t>(offset);
            record(static_cast<std::uint16_t>(at), 0, {first, first + std::min<std::ptrdiff_t>(16, data.end() - first)});
        }
    }
    if (complete)
        record(0, 1, {});
    return text;
}

// A small image for the 128 KB or 256 KB window: `fill` bytes at `at`, and its version.
inline std::string SmallFirmware(std::uint32_t windowSize, std::uint32_t version, std::uint8_t fill,
                                 std::uint32_t at = 0x08008400)
{
    return FirmwareHex({{at, std::vector<std::uint8_t>(32, fill)}}, version, windowSize);
}

} // namespace tarvix::test
