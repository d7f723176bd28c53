#pragma once

#include "link/AreaJobs.h"
#include "link/FirmwareImage.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvix {

class CProgrammerLink;
class IProgressSink;
class ProgrammerConnection;

// The firmware that follows a download to a running gang or "PROGRAMER_3" programmer, taken
// on the UI thread when the job starts and handed to the worker whole.
struct FirmwareDownloadJob {
    bool connected = false;            // the programmer was connected and open
    std::vector<std::uint8_t> image;   // the slice for its kind; empty: it takes none
};

// The gang slice for an identity with "VIVA-4", the 128 KB slice for "PROGRAMER_3".
FirmwareDownloadJob FirmwareDownloadFor(const ProgrammerConnection& connection, const FirmwareImage& image);

// Sends an image to a running programmer (F7 01 04) and compares the sum it returns with the
// sum of the image's whole kilobytes. When a program download opened a progress run for this
// image, the bar runs on from where the program left it; else the image has a run of its
// own. `position` ends at the bar's last position. PROG_OK, PROG_FAIL or PROG_COMM_ERROR.
int SendFirmwareImage(CProgrammerLink& link, std::span<const std::uint8_t> image, IProgressSink& progress,
                      int& position);

// The firmware worker, started after a successful download: sends the job's image, sets the
// percentage to 100 and gives the log line of a failure ("下载固件CheckSum校验失败！",
// "下载固件通信失败！", also when the programmer was no longer connected). The caller
// disables the commands before and restores them after.
JobOutcome DownloadFirmware(CProgrammerLink& link, const FirmwareDownloadJob& job, IProgressSink& progress);

} // namespace tarvix
