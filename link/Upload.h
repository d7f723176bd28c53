#pragma once

#include "link/CProgrammerLink.h"
#include "link/IProgressSink.h"

#include <cstdint>
#include <span>

namespace tarvix {

// Uploads of the job stored in the programmer. Each fills `into` (its size is the area's
// length) and nothing beyond it; pass scratch buffers and copy them into the chip only when
// every upload of the job succeeded, since a failed one leaves `into` partly filled.
// Results: PROG_OK, or PROG_COMM_ERROR when a report is not written or read, or the
// programmer does not acknowledge the request.

// Drives the progress bar.
int UploadProgram(CProgrammerLink& link, std::span<std::uint8_t> into, IProgressSink& progress);
// In the common layout the whole option area travels in one report, so it serves option
// areas of at most 64 bytes; a longer one is not requested. The 3.0 layout steps the bar.
int UploadOption(CProgrammerLink& link, std::span<std::uint8_t> into, IProgressSink& progress);
int UploadData(CProgrammerLink& link, std::span<std::uint8_t> into);

} // namespace tarvix
