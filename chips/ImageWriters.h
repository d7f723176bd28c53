#pragma once

#include <cstdint>
#include <span>

namespace tarvix {

class IByteSink;

// Intel HEX text of data from address 0: 16-byte data records with CR LF, then ":00000001FF"
// without a line end. Data beyond 64 KiB gets an extended linear address record at each 64 KiB
// boundary, so it reads back at the same addresses. False when the sink failed.
bool WriteHexFile(std::span<const std::uint8_t> data, IByteSink& sink);

// Hex dump of data: per 16 bytes "%04X: " (wider past 0xFFFF), then "%02X " per byte, CR LF.
// Empty data writes nothing. False when the sink failed.
bool WriteHexDump(std::span<const std::uint8_t> data, IByteSink& sink);

} // namespace tarvix
