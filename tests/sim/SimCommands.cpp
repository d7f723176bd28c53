#include "sim/SimProgrammer.h"

#include "sim/SimBytes.h"

#include <algorithm>
#include <string_view>

namespace tarvix::sim {

std::span<const SimProgrammer::CommandRow> SimProgrammer::Commands()
{
    static constexpr CommandRow kRows[] = {
        {0xF5, 0x42, &SimProgrammer::OnReadStatus},
        {0xF5, 0xC4, &SimProgrammer::OnReadVersion},
        {0xF5, 0xD2, &SimProgrammer::OnDeleteImage},
        {0xF6, 0x66, &SimProgrammer::OnReadFirmwareChip},
        {0xF7, 0x02, &SimProgrammer::OnReadExtra},
        {0xF5, 0x33, &SimProgrammer::OnSetRollingCode},
        {0xF5, 0xB1, &SimProgrammer::OnSetChipParams},
        {0xF5, 0xB2, &SimProgrammer::OnDownloadProgram},
        {0xF5, 0xB3, &SimProgrammer::OnDownloadOption},
        {0xF5, 0xB4, &SimProgrammer::OnDownloadData},
        {0xF5, 0xC2, &SimProgrammer::OnUploadProgram},
        {0xF5, 0xC3, &SimProgrammer::OnUploadOption},
        {0xF5, 0x34, &SimProgrammer::OnUploadData},
        {0xF2, 0x81, &SimProgrammer::OnReadChipProgram},
        {0xF2, 0x82, &SimProgrammer::OnReadChipOption},
        {0xF2, 0x83, &SimProgrammer::OnReadChipData},
        {0xF2, 0x12, &SimProgrammer::OnEnterBootloader},
        {0xF7, 0x01, &SimProgrammer::OnFirmwareImage},
        {0xF2, 0xB2, &SimProgrammer::OnBootloaderImage},
    };
    return kRows;
}

std::array<std::uint8_t, 256> SimProgrammer::StatusBlock() const
{
    const SimStatus& s = state.status;
    std::array<std::uint8_t, 256> b{};
    b[0] = 0xE5;
    b[1] = 0x42;
    b[2] = s.length;
    PutText(b, 3, s.identity, 16);
    PutBe16(b, 19, s.hardwareVersion);
    if (s.identity == "MCUPROGRAMER_PRO") {
        PutText(b, 27, s.modelName, 14);
        PutBe16(b, 55, s.programChecksum);
        PutBe16(b, 57, s.optionChecksum);
        return b;
    }
    PutBe16(b, 21, s.firmwareVersion >> 16);
    PutBe16(b, 23, s.firmwareVersion);
    PutText(b, 25, s.suffix, 12);
    PutText(b, 37, s.modelName, 14);
    b[51] = s.family;
    b[52] = s.type;
    PutBe16(b, 53, s.offlineFlags);
    PutBe16(b, 55, s.programChecksum);
    PutBe16(b, 57, s.optionChecksum);
    PutBe16(b, 59, s.dataChecksum);
    b[61] = s.third;
    PutText(b, 64, s.packageName, 16);
    b[80] = s.rollingCount;
    b[81] = static_cast<std::uint8_t>(s.rollingIncrement);
    PutLe16(b, 82, s.rollingStartAddress);
    PutLe16(b, 84, s.rollingStartAddress >> 16);
    for (std::size_t k = 0; k < 4; ++k) {
        PutLe16(b, 86 + 2 * k, s.rollingStart[k]);
        PutLe16(b, 94 + 2 * k, s.rollingEnd[k]);
        PutLe16(b, 102 + 2 * k, s.rollingCurrent[k]);
    }
    PutLe16(b, 110, s.successCount);
    PutLe16(b, 112, s.successCount >> 16);
    PutLe16(b, 122, s.driverChipCode);
    PutLe16(b, 124, s.driverSubCode);
    return b;
}

void SimProgrammer::OnReadStatus(const Report& request)
{
    const auto block = StatusBlock();
    const auto piece = [&](std::size_t offset) {
        Report report{};
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), kReportPayload, report.begin() + 1);
        return report;
    };
    switch (state.statusStyle) {
    case StatusStyle::Stream: {
        const std::size_t reports = std::max<std::size_t>(1, (state.status.length + kReportPayload - 1) / kReportPayload);
        for (std::size_t k = 0; k < reports; ++k)
            Send(piece(k * kReportPayload));
        break;
    }
    case StatusStyle::AckThenBlock:
        Send(ReplyTo(request));
        Send(piece(0));
        break;
    case StatusStyle::DuplicateHead: {
        Report head = piece(0);
        head[3] = std::min<std::uint8_t>(state.status.length, kReportPayload);
        Send(head);
        Send(head);
        break;
    }
    }
}

void SimProgrammer::OnReadVersion(const Report& request)
{
    Report reply = ReplyTo(request);
    if (RepliesV30()) {
        reply[9] = 1;
        PutText(reply, 10, state.versionText, 16);
    } else {
        PutText(reply, 4, state.versionText, 16);
    }
    Send(reply);
}

void SimProgrammer::OnReadFirmwareChip(const Report& request)
{
    Report reply = ReplyTo(request);
    PutText(reply, 4, state.firmwareChipText, 16);
    Send(reply);
}

void SimProgrammer::OnReadExtra(const Report& request)
{
    Report reply = ReplyTo(request);
    const std::size_t at = RepliesV30() ? 10 : 4;
    if (RepliesV30())
        reply[9] = 1;
    std::copy(state.extraStatus.begin(), state.extraStatus.end(), reply.begin() + static_cast<std::ptrdiff_t>(at));
    Send(reply);
}

void SimProgrammer::OnDeleteImage(const Report& request)
{
    Report reply = ReplyTo(request);
    const std::uint8_t number = request[3];
    if (!RefusesWhole(request) && number < 16 && (state.storedImages >> number & 1) != 0) {
        state.storedImages = static_cast<std::uint16_t>(state.storedImages & ~(1u << number));
        reply[3] = 0x01;
        reply[4] = 0xFE;
    }
    Send(reply);
}

} // namespace tarvix::sim
