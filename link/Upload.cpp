#include "link/Upload.h"

#include "link/AreaReports.h"
#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

#include <algorithm>

namespace tarvix {

namespace {

// The 3.0 layout's option and data uploads answer with a report nobody looks at, then with
// their acknowledgement.
bool ReadSecondAcknowledgement(LinkCommand& command, Report& first, Report& ack,
                               std::initializer_list<ProgCommand> accepted)
{
    if (!command.Read(first) || !command.Read(ack))
        return false;
    return std::any_of(accepted.begin(), accepted.end(), [&](ProgCommand c) { return IsReplyTo(ack, c); });
}

} // namespace

int UploadProgram(CProgrammerLink& link, std::span<std::uint8_t> into, IProgressSink& progress)
{
    LinkCommand command(link);
    ReportPair& pair = command.Main();
    const auto length = static_cast<std::uint32_t>(into.size());
    progress.ShowProgress();
    pair.out = MakeRequest(PROG_UPLOAD_PROGRAM);
    pair.in.fill(0);
    const bool v30 = command.Layout() == PacketLayout::V30;
    if (v30) {
        PutBe32(pair.out, 3, length);
    } else {
        pair.out[3] = 0x04;
        PutBe16(pair.out, 4, length);
        PutBe16(pair.out, 6, length >> 16);
    }
    if (!command.Write(pair.out))
        return PROG_COMM_ERROR;
    if (v30 && (!command.Read(pair.in) || !IsReplyTo(pair.in, PROG_UPLOAD_PROGRAM)))
        return PROG_COMM_ERROR;
    TransferProgress run(progress, ReportCount(into.size()));
    return ReceiveAreaReports(command, pair.in, into, &run) ? PROG_OK : PROG_COMM_ERROR;
}

int UploadOption(CProgrammerLink& link, std::span<std::uint8_t> into, IProgressSink& progress)
{
    LinkCommand command(link);
    ReportPair& pair = command.Option();
    pair.out = MakeRequest(PROG_UPLOAD_OPTION);
    pair.in.fill(0);
    if (command.Layout() != PacketLayout::V30) {
        if (into.size() > kReportPayload)
            return PROG_COMM_ERROR;
        pair.out[3] = static_cast<std::uint8_t>(into.size());
        if (!command.Write(pair.out) || !command.Read(pair.in))
            return PROG_COMM_ERROR;
        std::copy_n(pair.in.begin() + 1, into.size(), into.begin());
        return PROG_OK;
    }
    PutBe32(pair.out, 3, static_cast<std::uint32_t>(into.size()));
    ReportPair& main = command.Main();
    main.in.fill(0);
    if (!command.Write(pair.out) || !ReadSecondAcknowledgement(command, pair.in, main.in, {PROG_UPLOAD_OPTION}))
        return PROG_COMM_ERROR;
    TransferProgress run(progress, ReportCount(into.size()));
    return ReceiveAreaReports(command, main.in, into, &run) ? PROG_OK : PROG_COMM_ERROR;
}

int UploadData(CProgrammerLink& link, std::span<std::uint8_t> into)
{
    LinkCommand command(link);
    ReportPair& pair = command.Data();
    pair.out = MakeRequest(PROG_UPLOAD_DATA);
    pair.in.fill(0);
    if (command.Layout() == PacketLayout::V30) {
        PutBe32(pair.out, 3, static_cast<std::uint32_t>(into.size()));
        // The acknowledgement comes second, as in the option upload, whose echo (C3) is
        // taken as well as the data upload's own.
        const auto accepted = {PROG_UPLOAD_DATA, PROG_UPLOAD_OPTION};
        if (!command.Write(pair.out) || !ReadSecondAcknowledgement(command, command.Option().in, pair.in, accepted))
            return PROG_COMM_ERROR;
    } else if (!PutShortLength(pair.out, into.size()) || !command.Write(pair.out)) {
        return PROG_COMM_ERROR;
    }
    return ReceiveAreaReports(command, pair.in, into, nullptr) ? PROG_OK : PROG_COMM_ERROR;
}

} // namespace tarvix
