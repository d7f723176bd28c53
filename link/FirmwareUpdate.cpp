#include "link/FirmwareUpdate.h"

#include "link/AreaReports.h"
#include "link/ConnectionEvents.h"
#include "link/FirmwareImage.h"
#include "link/FirmwareSelection.h"
#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

#include <optional>

namespace tarvix {

namespace {

constexpr std::uint8_t kRestarting = 0x22;
constexpr std::uint8_t kInBootloader = 0x12;

// Asks for the bootloader; `restarting` tells whether the programmer is about to restart
// into it (E2 22) rather than being there already (E2 12).
int AskForBootloader(LinkCommand& command, bool& restarting)
{
    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_ENTER_BOOTLOADER);
    pair.in.fill(0);
    if (!command.Write(pair.out) || !command.Read(pair.in))
        return PROG_COMM_ERROR;
    if (pair.in[1] != ReplyClass(PROG_CLASS_CHIP) || (pair.in[2] != kRestarting && pair.in[2] != kInBootloader))
        return PROG_UNEXPECTED;
    restarting = pair.in[2] == kRestarting;
    return PROG_OK;
}

// Removal, then arrival, then a status reading, each after the one before. A returning
// programmer whose status could not be read ends the wait at once.
bool WaitForReturn(ConnectionEvents& events, ConnectionEvents::Mark before, const BootloaderWaits& waits)
{
    using Kind = ConnectionEvents::Kind;
    const auto removed = events.WaitFor(Kind::Removal, before, waits.removal);
    const auto arrived = removed ? events.WaitFor(Kind::Arrival, *removed, waits.arrival) : std::nullopt;
    return arrived && events.WaitFor(Kind::Status, *arrived, waits.status, Kind::NoStatus);
}

} // namespace

std::vector<std::uint8_t> BootloaderUpdateImage(const ProgrammerConnection& connection, const FirmwareImage& image)
{
    return image.Slice(TakesLargeFirmware(connection) ? kFirmwareSlice256K : kFirmwareSlice128K);
}

int UpdateFirmware(CProgrammerLink& link, ConnectionEvents& events, std::span<const std::uint8_t> image,
                   IProgressSink& progress, const BootloaderWaits& waits)
{
    // Events from here on belong to this update, so a quick restart is not missed.
    const ConnectionEvents::Mark before = events.Now();
    std::optional<LinkCommand> command(std::in_place, link);
    const PacketLayout layout = command->Layout();
    bool restarting = false;
    if (const int result = AskForBootloader(*command, restarting); result != PROG_OK)
        return result;
    if (restarting) {
        // The UI thread queries the returning programmer meanwhile: the link must be free.
        command.reset();
        if (!WaitForReturn(events, before, waits))
            return PROG_COMM_ERROR;
        command.emplace(link);
        if (const int result = AskForBootloader(*command, restarting); result != PROG_OK)
            return result;
        if (restarting)
            return PROG_UNEXPECTED;
    }

    ReportPair& pair = command->Main();
    const auto length = static_cast<std::uint32_t>(image.size());
    const std::uint16_t sum = ByteSum(image);
    const bool v30 = layout == PacketLayout::V30;
    const ProgCommand header = v30 ? PROG_FIRMWARE_IMAGE : PROG_FIRMWARE_IMAGE_COMMON;
    pair.out = MakeRequest(header);
    if (v30) {
        PutBe32(pair.out, 3, length);
        PutBe16(pair.out, 7, sum);
    } else {
        // Only the low 16 bits of the length fit: the bootloader knows its image size.
        pair.out[3] = 0x04;
        PutBe16(pair.out, 4, length & 0xFFFF);
        PutBe16(pair.out, 6, sum);
    }
    if (!command->Write(pair.out))
        return PROG_COMM_ERROR;
    const std::size_t reports = ReportCount(image.size());
    TransferProgress run(progress, reports);
    if (!SendAreaReports(*command, pair.out, image, image.size(), &run))
        return PROG_COMM_ERROR;
    pair.in.fill(0);
    if (!command->Read(pair.in, command->Timeouts().firmwareReply))
        return PROG_COMM_ERROR;
    if (!IsReplyTo(pair.in, header))
        return PROG_FAIL;
    progress.SetProgress(static_cast<int>(reports), 100);
    return PROG_OK;
}

JobOutcome BootloaderUpdate(CProgrammerLink& link, ConnectionEvents& events, std::span<const std::uint8_t> image,
                            IProgressSink& progress, const BootloaderWaits& waits)
{
    JobOutcome outcome;
    outcome.result = UpdateFirmware(link, events, image, progress, waits);
    // Every failure is reported, an unexpected answer to the bootloader request included.
    if (outcome.result != PROG_OK)
        outcome.log.emplace_back("固件更新过程出错！");
    return outcome;
}

} // namespace tarvix
