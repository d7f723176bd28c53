#include "link/ChipReadOut.h"

#include "link/AreaReports.h"
#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

namespace tarvix {

int ReadChipProgram(CProgrammerLink& link, std::uint8_t family, std::uint8_t type, std::span<std::uint8_t> into,
                    IProgressSink& progress)
{
    LinkCommand command(link);
    ReportPair& pair = command.Main();
    const auto length = static_cast<std::uint32_t>(into.size());
    progress.ShowProgress();
    pair.out = MakeRequest(PROG_READ_PROGRAM);
    pair.in.fill(0);
    pair.out[3] = 0x06;
    PutBe16(pair.out, 4, length);
    PutBe16(pair.out, 6, length >> 16);
    pair.out[8] = family;
    pair.out[9] = type;
    if (!command.Write(pair.out))
        return PROG_COMM_ERROR;
    TransferProgress run(progress, ReportCount(into.size()));
    return ReceiveAreaReports(command, pair.in, into, &run) ? PROG_OK : PROG_COMM_ERROR;
}

int ReadChipOption(CProgrammerLink& link, std::span<std::uint8_t> into)
{
    if (into.size() > kMaxShortLength)
        return PROG_COMM_ERROR;
    LinkCommand command(link);
    ReportPair& pair = command.Option();
    pair.out = MakeRequest(PROG_READ_OPTION);
    pair.in.fill(0);
    PutLe16(pair.out, 3, static_cast<std::uint32_t>(into.size()));
    if (!command.Write(pair.out))
        return PROG_COMM_ERROR;
    return ReceiveAreaReports(command, pair.in, into, nullptr) ? PROG_OK : PROG_COMM_ERROR;
}

int ReadChipData(CProgrammerLink& link, std::span<std::uint8_t> into)
{
    LinkCommand command(link);
    ReportPair& pair = command.Data();
    pair.out = MakeRequest(PROG_READ_DATA);
    if (!PutShortLength(pair.out, into.size()) || !command.Write(pair.out))
        return PROG_COMM_ERROR;
    return ReceiveAreaReports(command, pair.in, into, nullptr) ? PROG_OK : PROG_COMM_ERROR;
}

} // namespace tarvix
