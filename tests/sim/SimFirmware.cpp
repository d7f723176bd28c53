// The device side of the firmware commands: the switch to the bootloader with its restart,
// the image sent to a running programmer, and the image sent through the bootloader.
#include "sim/SimProgrammer.h"

#include "sim/SimBus.h"
#include "sim/SimBytes.h"

namespace tarvix::sim {

namespace {

constexpr std::size_t kMaxImage = 0x40000;
constexpr std::uint8_t kSenderForm = 0x04;

std::size_t ImageLength(const Report& header)
{
    // Byte 3 tells the two F7 01 forms apart: 0x04 for the image of a running programmer,
    // else it is the top byte of the 3.0 bootloader form's length.
    return header[3] == kSenderForm ? Be32(header, 4) : Be32(header, 3);
}

// Sum and status in one reply: the sender compares bytes 4..5, the bootloader forms look at
// class and echo; a refusal fails both.
Report FirmwareReply(const Report& header, std::uint16_t sum, bool accepted)
{
    Report reply = ReplyTo(header);
    if (!accepted)
        reply[2] = 0xFF;
    PutBe16(reply, 4, accepted ? sum : static_cast<std::uint16_t>(~sum));
    return reply;
}

} // namespace

bool SimProgrammer::InBootloader() const
{
    return state.status.identity.empty() || state.status.identity == "MCUBOOTLOADER   ";
}

void SimProgrammer::OnEnterBootloader(const Report& request)
{
    Report reply = ReplyTo(request);
    if (!InBootloader()) {
        reply[2] = 0x22;
        restartPending_ = state.firmware.restarts;
    }
    Send(reply);
}

void SimProgrammer::Restart()
{
    restartPending_ = false;
    bus_.UnplugLocked(*this);
    state.status = Preset(SimKind::Bootloader).status;
    state.status.suffix = state.firmware.bootloaderSuffix;
    state.versionText.clear();
    state.firmwareChipText.clear();
    // The first status query after the return still uses the host's previous layout.
    state.statusStyle = StatusStyle::DuplicateHead;
    if (state.firmware.returns)
        bus_.ReplugLocked(*this, state.firmware.returnPath);
}

void SimProgrammer::OnFirmwareImage(const Report& request)
{
    const std::size_t length = ImageLength(request);
    if (length == 0 || length > kMaxImage) {
        Send(FirmwareReply(request, 0, false));
        return;
    }
    ExpectData(request, (length + kReportPayload - 1) / kReportPayload, &SimProgrammer::FirmwareImageDone);
}

void SimProgrammer::FirmwareImageDone(const Report& header, std::span<const std::uint8_t> payload)
{
    const bool sender = header[3] == kSenderForm;
    const auto image = payload.first(ImageLength(header));
    // The running programmer sums whole kilobytes only.
    const std::uint16_t sum = ByteSum(sender ? image.first(image.size() / 1024 * 1024) : image);
    const bool accepted = !RefusesWhole(header) && sum == Be16(header, sender ? 8 : 7);
    if (accepted) {
        state.firmware.image.assign(image.begin(), image.end());
        ++state.firmware.images;
    }
    Send(FirmwareReply(header, sum, accepted));
}

void SimProgrammer::OnBootloaderImage(const Report& request)
{
    // The header carries only the low 16 bits of the length: the bootloader knows its size.
    const std::size_t length = state.status.suffix.starts_with('1') ? 0x30000 : 0x18000;
    ExpectData(request, length / kReportPayload, &SimProgrammer::BootloaderImageDone);
}

void SimProgrammer::BootloaderImageDone(const Report& header, std::span<const std::uint8_t> payload)
{
    const std::uint16_t sum = ByteSum(payload);
    const bool accepted = !RefusesWhole(header) && sum == Be16(header, 6) && Be16(header, 4) == (payload.size() & 0xFFFF);
    if (accepted) {
        state.firmware.image.assign(payload.begin(), payload.end());
        ++state.firmware.images;
    }
    Send(FirmwareReply(header, sum, accepted));
}

} // namespace tarvix::sim
