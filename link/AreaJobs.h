#pragma once

#include "link/CProgrammerLink.h"
#include "link/IProgressSink.h"
#include "link/JobSnapshot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvix {

class BaseChip;

// How a job ended: PROG_OK, or the result of the step that stopped it, with the lines for
// the log and, when the chip parameter block was refused, the text of the message box
// (caption kChipParamsFailedCaption). Workers hand it to the UI thread as a whole.
struct JobOutcome {
    int result = 0;
    std::vector<std::string> log;
    std::string message;
};

// The worker's part of a download: the chip parameter block when `sendChipParams` (the
// programmer's hardware version is above 100), then the program area, the option area when
// the chip has one and the data area when it has one. Stops at the first failure.
JobOutcome DownloadJob(CProgrammerLink& link, BaseChip& chip, const JobSnapshot& job, bool sendChipParams,
                       IProgressSink& progress);

// The areas of a chip as an upload or read-out brings them back. The job fills these scratch
// buffers; the caller copies them into the chip only when the job succeeded, so a failed
// transfer never leaves a mix of old and new bytes in the chip.
struct AreaImages {
    std::vector<std::uint8_t> program;
    std::vector<std::uint8_t> option;  // empty: the chip has no option area
    std::vector<std::uint8_t> data;    // empty: the chip has no data area
};

// Zero-filled buffers of the chip's area lengths; taken on the UI thread.
AreaImages AreaImagesFor(const BaseChip& chip);
// Copies each area into the chip's buffer, never past its end.
void CopyAreasInto(const AreaImages& images, BaseChip& chip);

// Uploads the job stored in the programmer: program, then the option and data areas the
// images have. On success the log holds the closing line.
JobOutcome UploadJob(CProgrammerLink& link, AreaImages& images, IProgressSink& progress);

// Reads the chip of `family` and `type` in the programmer's socket, area by area as above.
JobOutcome ReadChipJob(CProgrammerLink& link, std::uint8_t family, std::uint8_t type, AreaImages& images,
                       IProgressSink& progress);

} // namespace tarvix
