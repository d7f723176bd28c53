#pragma once

#include "link/CProgrammerLink.h"
#include "link/IProgressSink.h"

#include <cstdint>
#include <span>

namespace tarvix {

// Read-out of the chip in the programmer's socket. Each fills `into` (its size is the area's
// length) and nothing beyond it; the programmer sends no acknowledgement and no sum, so
// whatever arrives is stored. Pass scratch buffers and copy them into the chip only when the
// whole read-out succeeded. Results: PROG_OK, or PROG_COMM_ERROR when a report is not written
// or read.

// The program area of a chip of `family` and `type`; drives the progress bar.
int ReadChipProgram(CProgrammerLink& link, std::uint8_t family, std::uint8_t type, std::span<std::uint8_t> into,
                    IProgressSink& progress);
int ReadChipOption(CProgrammerLink& link, std::span<std::uint8_t> into);
int ReadChipData(CProgrammerLink& link, std::span<std::uint8_t> into);

} // namespace tarvix
