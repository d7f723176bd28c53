#include "link/AreaDownload.h"

#include "chips/BaseChip.h"
#include "link/AreaReports.h"
#include "link/ChipParamBlock.h"
#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

#include <algorithm>

namespace tarvix {

namespace {

// Firmware image sizes that follow the program download of these programmers on one bar.
constexpr std::size_t kGangFirmwareBytes = 0x17C00;
constexpr std::size_t kDriverFirmwareBytes = 0x18000;

// Where the fields of the program header sit: in the 3.0 layout's second header report, and
// in the common layout's only one.
struct ProgramHeaderFields {
    std::size_t lengthLow;
    std::size_t family;
    std::size_t romChecksum;
    std::size_t modelName;
    std::size_t modelNameSize;
    std::size_t lengthHigh;
    std::size_t third;
    std::size_t romByteSum;
    std::size_t blanks;
    std::size_t pins;
};

constexpr ProgramHeaderFields kV30Header{1, 3, 5, 9, 16, 25, 27, 28, 32, 48};
constexpr ProgramHeaderFields kCommonHeader{4, 6, 8, 12, 14, 26, 28, 29, 33, 49};

void PutProgramHeader(Report& report, const ProgramHeaderFields& at, BaseChip& chip, std::uint32_t length,
                      std::string_view pinList)
{
    PutBe16(report, at.lengthLow, length);
    report[at.family] = static_cast<std::uint8_t>(chip.GetClass());
    report[at.family + 1] = static_cast<std::uint8_t>(chip.GetSubClass());
    PutBe16(report, at.romChecksum, chip.GetRomChecksum());
    PutBe16(report, at.romChecksum + 2, chip.GetOptionChecksum());
    PutText8(std::span(report).subspan(at.modelName, at.modelNameSize), chip.GetModelName(), 0);
    PutBe16(report, at.lengthHigh, length >> 16);
    report[at.third] = static_cast<std::uint8_t>(chip.GetThirdClass());
    PutBe16(report, at.romByteSum, chip.GetRomByteSum());
    PutBe16(report, at.romByteSum + 2, chip.GetOptionByteSum());
    std::fill_n(report.begin() + static_cast<std::ptrdiff_t>(at.blanks), 16, ' ');
    const PinNumbers pins = ParsePinList(pinList);
    std::copy_n(pins.pins.begin(), pins.count, report.begin() + static_cast<std::ptrdiff_t>(at.pins));
}

// Reports of the progress run that starts with a program download of `length` bytes.
std::size_t SharedProgressTotal(std::string_view identity, std::size_t length)
{
    if (identity.find("VIVA-4") != std::string_view::npos)
        return ReportCount(length + kGangFirmwareBytes);
    if (identity.find("PROGRAMER_3") != std::string_view::npos)
        return ReportCount(length + kDriverFirmwareBytes);
    return ReportCount(length);
}

std::size_t AreaLength(int bytes)
{
    return static_cast<std::size_t>(std::max(bytes, 0));
}

// The one reply that ends a download: a status byte in the 3.0 layout, the programmer's sum
// of what it received in the common one.
int TransferResult(LinkCommand& command, Report& in, std::uint16_t sum)
{
    in.fill(0);
    if (!command.Read(in, command.Timeouts().areaReply))
        return PROG_COMM_ERROR;
    if (command.Layout() == PacketLayout::V30)
        return in[3] == 0 ? PROG_OK : PROG_FAIL;
    return Be16(in, 4) == sum ? PROG_OK : PROG_FAIL;
}

} // namespace

int DownloadProgram(CProgrammerLink& link, BaseChip& chip, std::string_view pinList, IProgressSink& progress)
{
    LinkCommand command(link);
    ReportPair& pair = command.Main();
    const std::size_t length = AreaLength(chip.GetRomByteSize());
    const auto length32 = static_cast<std::uint32_t>(length);
    const std::span<const std::uint8_t> program = chip.GetRomBuffer();
    progress.ShowProgress();

    pair.out = MakeRequest(PROG_DOWNLOAD_PROGRAM);
    std::size_t runTotal = ReportCount(length);
    if (command.Layout() == PacketLayout::V30) {
        // The 3.0 firmware's image runs on its own bar: no run of an earlier job stays open.
        link.SetProgressTotal(0);
        PutBe32(pair.out, 3, length32);
        PutBe16(pair.out, 7, chip.GetRomChecksum());
        if (!command.Write(pair.out))
            return PROG_COMM_ERROR;
        pair.out.fill(0);
        PutProgramHeader(pair.out, kV30Header, chip, length32, pinList);
    } else {
        pair.out[3] = 0x18;
        PutProgramHeader(pair.out, kCommonHeader, chip, length32, pinList);
        runTotal = SharedProgressTotal(command.Identity(), length);
        link.SetProgressTotal(static_cast<int>(runTotal));
    }
    if (!command.Write(pair.out))
        return PROG_COMM_ERROR;
    TransferProgress run(progress, runTotal);
    if (!SendAreaReports(command, pair.out, program, length, &run))
        return PROG_COMM_ERROR;
    return TransferResult(command, pair.in, chip.GetRomByteSum());
}

int DownloadOption(CProgrammerLink& link, BaseChip& chip)
{
    LinkCommand command(link);
    ReportPair& pair = command.Option();
    const std::size_t length = AreaLength(chip.GetOptionByteSize());
    pair.out = MakeRequest(PROG_DOWNLOAD_OPTION);
    if (command.Layout() == PacketLayout::V30) {
        PutBe32(pair.out, 3, static_cast<std::uint32_t>(length));
        PutBe16(pair.out, 7, chip.GetOptionByteSum());
    } else {
        PutLe32(pair.out, 3, static_cast<std::uint32_t>(length));
    }
    if (!command.Write(pair.out) || !SendAreaReports(command, pair.out, chip.GetOptionBuffer(), length, nullptr))
        return PROG_COMM_ERROR;
    return TransferResult(command, pair.in, chip.GetOptionByteSum());
}

int DownloadData(CProgrammerLink& link, BaseChip& chip)
{
    LinkCommand command(link);
    ReportPair& pair = command.Data();
    const std::size_t length = AreaLength(chip.GetEepromSize());
    const std::span<const std::uint8_t> data = chip.GetEepromBuffer();
    const std::uint16_t sum = ByteSum(data.first(std::min(data.size(), length)));
    pair.out = MakeRequest(PROG_DOWNLOAD_DATA);
    if (command.Layout() == PacketLayout::V30) {
        PutBe32(pair.out, 3, static_cast<std::uint32_t>(length));
        PutBe16(pair.out, 7, sum);
    } else if (!PutShortLength(pair.out, length)) {
        return PROG_COMM_ERROR;
    }
    if (!command.Write(pair.out) || !SendAreaReports(command, pair.out, data, length, nullptr))
        return PROG_COMM_ERROR;
    return TransferResult(command, pair.in, sum);
}

} // namespace tarvix
