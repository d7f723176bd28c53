#include "chips/ImageWriters.h"

#include <algorithm>
#include <string>

#include "chips/ByteSink.h"
#include "chips/HexText.h"

namespace tarvix {

namespace {

constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kSegmentBytes = 0x10000;
// Record addresses above this do not fit an extended linear address.
constexpr std::uint64_t kMaxHexBytes = 0x100000000ULL;

// One record line: ':' nn aaaa tt data cc CR LF; the checksum makes all bytes sum to 0.
std::string hexRecord(std::uint8_t type, std::uint16_t address, std::span<const std::uint8_t> data)
{
    std::string line = ":";
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    appendHex(line, data.size(), 2);
    appendHex(line, address, 4);
    appendHex(line, type, 2);
    for (std::uint8_t b : data) {
        appendHex(line, b, 2);
        sum += b;
    }
    appendHex(line, (256 - sum % 256) % 256, 2);
    line += "\r\n";
    return line;
}

} // namespace

bool WriteHexFile(std::span<const std::uint8_t> data, IByteSink& sink)
{
    if (data.size() > kMaxHexBytes) return false;
    for (std::size_t offset = 0; offset < data.size(); offset += kBytesPerLine) {
        if (offset != 0 && offset % kSegmentBytes == 0) {
            const auto upper = static_cast<std::uint16_t>(offset >> 16);
            const std::uint8_t value[] = {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper & 0xFF)};
            if (!sink.write(hexRecord(0x04, 0, value))) return false;
        }
        const std::size_t n = std::min(kBytesPerLine, data.size() - offset);
        if (!sink.write(hexRecord(0x00, static_cast<std::uint16_t>(offset & 0xFFFF), data.subspan(offset, n))))
            return false;
    }
    return sink.write(":00000001FF");
}

bool WriteHexDump(std::span<const std::uint8_t> data, IByteSink& sink)
{
    for (std::size_t offset = 0; offset < data.size(); offset += kBytesPerLine) {
        const std::size_t n = std::min(kBytesPerLine, data.size() - offset);
        std::string line;
        appendHex(line, offset, 4);
        line += ": ";
        for (std::uint8_t b : data.subspan(offset, n)) {
            appendHex(line, b, 2);
            line += ' ';
        }
        line += "\r\n";
        if (!sink.write(line)) return false;
    }
    return true;
}

} // namespace tarvix
