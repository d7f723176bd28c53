#pragma once
// Data-area (EEPROM) files: raw bytes (.bin), a hex dump (.txt) or Intel HEX (.hex), chosen by
// the text after the last '.' of the path, in any case.
#include <cstdint>
#include <filesystem>
#include <span>

namespace tarvix {

class IMessageSink;

// Reads the file into data. True when the file's contents are in data; a refused file shows its
// message box through boxes and leaves data all 0xFF. A file that cannot be read or whose type
// is unknown shows its box and leaves data as it was.
bool ReadDataAreaFile(const std::filesystem::path& path, std::span<std::uint8_t> data, IMessageSink& boxes);

// Writes data in the file's format, replacing the file only once it is complete. False when
// nothing was written: the type is unknown or the write failed.
bool WriteDataAreaFile(const std::filesystem::path& path, std::span<const std::uint8_t> data);

} // namespace tarvix
