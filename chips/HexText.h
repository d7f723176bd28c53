#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvix {

// Reads the hexadecimal field at [pos, pos + width) of a record line: leading blanks are
// skipped, then digits of either case are taken up to the first non-digit. A field without
// digits, or one that lies past the end of the line, reads as 0.
std::uint32_t readHexField(std::string_view line, std::size_t pos, std::size_t width);

// Appends value in upper-case hexadecimal, at least minDigits wide (more when it needs them).
void appendHex(std::string& out, std::uint64_t value, int minDigits);

} // namespace tarvix
