// The device side of the job commands: rolling code, chip parameter block, area downloads,
// uploads of the stored job and the read-out of the chip in the socket.
#include "sim/SimProgrammer.h"

#include "sim/SimBytes.h"

#include <algorithm>

namespace tarvix::sim {

namespace {

// Largest area the device takes or gives; a longer length in a request is refused.
constexpr std::size_t kMaxArea = 16 * 1024 * 1024;
constexpr std::size_t kMaxParamBlock = 256;

std::size_t Reports(std::size_t bytes)
{
    return (bytes + kReportPayload - 1) / kReportPayload;
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// What a refusing device answers where only a class and echo are looked at.
Report Refusal(const Report& request)
{
    Report reply = ReplyTo(request);
    reply[2] = 0xFF;
    return reply;
}

} // namespace

void SimProgrammer::ExpectData(const Report& header, std::size_t reports, TransferDone done)
{
    if (reports == 0) {
        (this->*done)(header, {});
        return;
    }
    inbound_ = Inbound{header, reports, {}, done};
}

void SimProgrammer::TakeData(const Report& report)
{
    inbound_->payload.insert(inbound_->payload.end(), report.begin() + 1, report.end());
    if (--inbound_->reports != 0)
        return;
    const Inbound whole = std::move(*inbound_);
    inbound_.reset();
    (this->*whole.done)(whole.header, whole.payload);
}

void SimProgrammer::SendArea(std::span<const std::uint8_t> area, std::size_t length)
{
    for (std::size_t offset = 0; offset < length; offset += kReportPayload) {
        Report report{};
        for (std::size_t k = 0; k < kReportPayload && offset + k < length; ++k)
            report[1 + k] = offset + k < area.size() ? area[offset + k] : 0;
        Send(report);
    }
}

void SimProgrammer::SendTransferReply(const Report& header, std::uint16_t sum, bool accepted)
{
    // Status in byte 3 for the 3.0 layout, the sum in bytes 4..5 for the common one: one reply
    // serves both. A refusal fails both checks.
    Report reply = ReplyTo(header);
    reply[3] = accepted ? 0 : 1;
    PutBe16(reply, 4, accepted ? sum : static_cast<std::uint16_t>(~sum));
    Send(reply);
}

void SimProgrammer::OnSetRollingCode(const Report& request)
{
    if (Refuses(request)) {
        Send(Refusal(request));
        return;
    }
    state.job.rollingCode = Bytes(request);
    Send(ReplyTo(request));
}

void SimProgrammer::OnSetChipParams(const Report& request)
{
    const std::size_t length = RepliesV30() ? Be32(request, 3) : Le16(request, 4);
    if (length == 0 || length > kMaxParamBlock || length % kReportPayload != 0) {
        SendTransferReply(request, 0, false);
        return;
    }
    ExpectData(request, length / kReportPayload, &SimProgrammer::ChipParamsDone);
}

void SimProgrammer::ChipParamsDone(const Report& header, std::span<const std::uint8_t> payload)
{
    const bool v30 = RepliesV30();
    const std::uint32_t declared = v30 ? Be16(header, 7) : Le16(header, 6);
    const std::uint16_t sum = ByteSum(payload);
    const bool accepted = !Refuses(header) && sum == declared;
    if (accepted) {
        state.job.chipParams = Bytes(payload);
        state.job.imageNumber = v30 ? 0 : static_cast<std::uint16_t>(Le16(header, 8));
    }
    SendTransferReply(header, sum, accepted);
}

void SimProgrammer::OnDownloadProgram(const Report& request)
{
    const bool v30 = RepliesV30();
    const std::size_t length = v30 ? Be32(request, 3) : (Be16(request, 26) << 16 | Be16(request, 4));
    // The 3.0 layout sends a second header report before the data.
    ExpectArea(request, length, &SimProgrammer::ProgramDone, v30 ? 1 : 0);
}

void SimProgrammer::ProgramDone(const Report& header, std::span<const std::uint8_t> payload)
{
    const bool v30 = RepliesV30();
    std::size_t length = 0;
    std::uint32_t declared = 0;
    bool consistent = true;
    Report second{};
    if (v30) {
        std::copy_n(payload.begin(), kReportPayload, second.begin() + 1);
        payload = payload.subspan(kReportPayload);
        length = Be32(header, 3);
        declared = Be16(second, 28);
        // Both headers name the same length and program checksum.
        consistent = (Be16(second, 25) << 16 | Be16(second, 1)) == length && Be16(second, 5) == Be16(header, 7);
    } else {
        second = header;
        length = Be16(header, 26) << 16 | Be16(header, 4);
        declared = Be16(header, 29);
    }
    const auto data = payload.first(length);
    const std::uint16_t sum = ByteSum(data);
    const bool accepted = !Refuses(header) && consistent && sum == declared;
    if (accepted) {
        state.job.programHeader = Bytes(second);
        state.job.program = Bytes(data);
    }
    SendTransferReply(header, sum, accepted);
}

std::size_t SimProgrammer::OptionLength(const Report& header) const
{
    return RepliesV30() ? Be32(header, 3) : (Le16(header, 5) << 16 | Le16(header, 3));
}

std::size_t SimProgrammer::DataLength(const Report& header) const
{
    return RepliesV30() ? Be32(header, 3) : Be16(header, 4);
}

void SimProgrammer::ExpectArea(const Report& request, std::size_t length, TransferDone done, std::size_t headers)
{
    if (length > kMaxArea)
        SendTransferReply(request, 0, false);
    else
        ExpectData(request, headers + Reports(length), done);
}

void SimProgrammer::StoreArea(const Report& header, std::span<const std::uint8_t> payload, std::size_t length,
                              std::vector<std::uint8_t>& area)
{
    const auto bytes = payload.first(length);
    const std::uint16_t sum = ByteSum(bytes);
    // Only the 3.0 header carries the sum; the common layout leaves the comparison to the host.
    const bool accepted = !Refuses(header) && (!RepliesV30() || sum == Be16(header, 7));
    if (accepted)
        area = Bytes(bytes);
    SendTransferReply(header, sum, accepted);
}

void SimProgrammer::OnDownloadOption(const Report& request)
{
    ExpectArea(request, OptionLength(request), &SimProgrammer::OptionDone);
}

void SimProgrammer::OptionDone(const Report& header, std::span<const std::uint8_t> payload)
{
    StoreArea(header, payload, OptionLength(header), state.job.option);
}

void SimProgrammer::OnDownloadData(const Report& request)
{
    ExpectArea(request, DataLength(request), &SimProgrammer::DataDone);
}

void SimProgrammer::DataDone(const Report& header, std::span<const std::uint8_t> payload)
{
    StoreArea(header, payload, DataLength(header), state.job.data);
}

void SimProgrammer::OnUploadProgram(const Report& request)
{
    const bool v30 = RepliesV30();
    const std::size_t length = v30 ? Be32(request, 3) : (Be16(request, 6) << 16 | Be16(request, 4));
    if (v30) {
        // A refusing 3.0 device answers with another acknowledgement and sends nothing more.
        Send(Refuses(request) ? Refusal(request) : ReplyTo(request));
        if (Refuses(request))
            return;
    } else if (Refuses(request)) {
        return;
    }
    SendArea(state.job.program, std::min(length, kMaxArea));
}

void SimProgrammer::OnUploadOption(const Report& request)
{
    if (!RepliesV30()) {
        if (Refuses(request))
            return;
        const std::size_t length = std::min<std::size_t>(request[3], kReportPayload);
        Report report{};
        for (std::size_t k = 0; k < length && k < state.job.option.size(); ++k)
            report[1 + k] = state.job.option[k];
        Send(report);
        return;
    }
    Send(ReplyTo(request));  // a report the host does not look at
    Send(Refuses(request) ? Refusal(request) : ReplyTo(request));
    if (!Refuses(request))
        SendArea(state.job.option, std::min<std::size_t>(Be32(request, 3), kMaxArea));
}

void SimProgrammer::OnUploadData(const Report& request)
{
    if (!RepliesV30()) {
        if (!Refuses(request))
            SendArea(state.job.data, Be16(request, 4));
        return;
    }
    Send(ReplyTo(request));  // a report the host does not look at
    Report ack = ReplyTo(request);
    ack[2] = state.dataUploadAck;
    Send(Refuses(request) ? Refusal(request) : ack);
    if (!Refuses(request))
        SendArea(state.job.data, std::min<std::size_t>(Be32(request, 3), kMaxArea));
}

void SimProgrammer::OnReadChipProgram(const Report& request)
{
    // No acknowledgement: a failing read-out simply sends nothing.
    if (!Refuses(request))
        SendArea(state.socket.program, std::min<std::size_t>(Be16(request, 6) << 16 | Be16(request, 4), kMaxArea));
}

void SimProgrammer::OnReadChipOption(const Report& request)
{
    if (!Refuses(request))
        SendArea(state.socket.option, Le16(request, 3));
}

void SimProgrammer::OnReadChipData(const Report& request)
{
    if (!Refuses(request))
        SendArea(state.socket.data, Be16(request, 4));
}

} // namespace tarvix::sim
