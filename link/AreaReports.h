#pragma once

#include "link/LinkCommand.h"
#include "link/TransferProgress.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvix {

// The longest area a 16-bit length field of a request can name; a longer one is never
// requested or sent under a length cut short.
inline constexpr std::size_t kMaxShortLength = 0xFFFF;

// The common layout's length of a data-area request: 0x02 in byte 3, then the length in
// bytes 4..5, big-endian. False, with nothing set, for a length longer than that names.
bool PutShortLength(Report& request, std::size_t length);

// Writes the first `length` bytes of an area in data reports of 64 bytes, each built from
// zero: bytes past the area's end, or past `area` when it is shorter, are sent as 0. After
// report i the progress run, when given, steps to i.
bool SendAreaReports(LinkCommand& command, Report& out, std::span<const std::uint8_t> area, std::size_t length,
                     TransferProgress* progress);

// Reads the data reports of `into.size()` bytes and stores from each only the bytes still
// missing, so no report is stored past `into`. After report i the progress run, when given,
// steps to i.
bool ReceiveAreaReports(LinkCommand& command, Report& in, std::span<std::uint8_t> into, TransferProgress* progress);

} // namespace tarvix
