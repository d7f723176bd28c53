#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Helpers every vendor family shares.
namespace tarvix {

// First raw log line of a refused HEX image; the family adds its reason below it.
inline constexpr std::string_view kHexFailedLine = "打开Hex文件失败：";

// The text after the last '.' of the file name, lower-cased (families compare extensions
// without case); "" when the name has no '.'.
std::string extensionOf(const std::filesystem::path& path);

// The byte at index; `outside` for an index outside the area.
std::uint8_t byteAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// The 16-bit little-endian word whose low byte is at index; outside bytes read as `outside`.
std::uint16_t littleWordAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside = 0xFF);
// Writes one byte of an area; a write outside it is skipped.
void setByte(std::span<std::uint8_t> area, long long index, std::uint8_t value);

} // namespace tarvix
