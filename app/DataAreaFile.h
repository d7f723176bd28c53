#pragma once
// Data-area (EEPROM) files: raw bytes (.bin), a hex dump (.txt) or Intel HEX (.hex), chosen by
// the text after the last '.' of the path, in any case.
#include <cstdint>
#include <filesystem>
#include <span>

namespace tarvix {

class IMessageSink;

// Reads the file into data, the bytes it does not fill 0xFF. True when the file's contents are
// in data; a file that is refused, cannot be read or whose type is unknown shows its message
// box through boxes and leaves data as it was.
bool ReadDataAreaFile(const std::filesystem::path& path, std::span<std::uint8_t> data, IMessageSink& boxes);

// Writes data in the file's format, replacing the file only once it is complete. False when
// nothing was written: the type is unknown or the write failed.
bool WriteDataAreaFile(const std::filesystem::path& path, std::span<const std::uint8_t> data);

} // namespace tarvix
