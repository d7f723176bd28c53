#pragma once

#include "link/AreaJobs.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvix {

class CProgrammerLink;
class ConnectionEvents;
class FirmwareImage;
class IProgressSink;
class ProgrammerConnection;

// How long a programmer that restarts into its bootloader may take for each step.
struct BootloaderWaits {
    std::chrono::milliseconds removal{10000};  // to leave the bus after agreeing to restart
    std::chrono::milliseconds arrival{20000};  // to come back as its bootloader
    std::chrono::milliseconds status{10000};   // for the UI thread to read its status
};

// The slice for the bootloader of the connected programmer: 256 KB images for "PROGRAMER_2"
// and "MCUBOOTLOADER   1", else 128 KB. Taken on the UI thread and handed to the worker whole.
std::vector<std::uint8_t> BootloaderUpdateImage(const ProgrammerConnection& connection, const FirmwareImage& image);

// Sends an image through the programmer's bootloader. A running programmer that answers the
// bootloader request by restarting is followed through its removal, its return and the UI
// thread's status query (`events`), each within its wait; the image then goes to the
// bootloader. The packet layout is the one of the programmer that received the request.
// PROG_OK; PROG_FAIL when the bootloader refuses the image; PROG_UNEXPECTED for another
// answer to the request; PROG_COMM_ERROR for a failed report and for a programmer that does
// not come back in time.
int UpdateFirmware(CProgrammerLink& link, ConnectionEvents& events, std::span<const std::uint8_t> image,
                   IProgressSink& progress, const BootloaderWaits& waits = {});

// The bootloader update worker: UpdateFirmware, with "固件更新过程出错！" in the log for every
// result but PROG_OK.
JobOutcome BootloaderUpdate(CProgrammerLink& link, ConnectionEvents& events, std::span<const std::uint8_t> image,
                            IProgressSink& progress, const BootloaderWaits& waits = {});

} // namespace tarvix
