#include "link/FirmwareDownload.h"

#include "link/AreaReports.h"
#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint8_t kSenderForm = 0x04;
constexpr std::size_t kSummedBlock = 1024;

// The firmware's part of a run the program download opened: the bar keeps the program's
// range and goes on from the program's last position.
class SharedRunProgress final : public IProgressSink {
public:
    SharedRunProgress(IProgressSink& sink, int base, int total) : sink_(sink), base_(base), total_(total) {}

    void ShowProgress() override { sink_.ShowProgress(); }
    void SetProgressRange(int) override {}
    void SetProgress(int position, int) override
    {
        const int shared = base_ + position;
        sink_.SetProgress(shared, static_cast<int>(std::int64_t{shared} * 100 / total_));
    }

private:
    IProgressSink& sink_;
    const int base_;
    const int total_;
};

// Keeps the last position a run stepped to.
class PositionTracker final : public IProgressSink {
public:
    PositionTracker(IProgressSink& sink, int& position) : sink_(sink), position_(position) {}

    void ShowProgress() override { sink_.ShowProgress(); }
    void SetProgressRange(int count) override { sink_.SetProgressRange(count); }
    void SetProgress(int position, int percent) override
    {
        position_ = position;
        sink_.SetProgress(position, percent);
    }

private:
    IProgressSink& sink_;
    int& position_;
};

} // namespace

FirmwareDownloadJob FirmwareDownloadFor(const ProgrammerConnection& connection, const FirmwareImage& image)
{
    FirmwareDownloadJob job;
    job.connected = connection.DeviceConnected() && connection.DeviceOpen();
    if (connection.IdentityContains("VIVA-4"))
        job.image = image.Slice(kGangFirmwareSlice);
    else if (connection.IdentityContains("PROGRAMER_3"))
        job.image = image.Slice(kFirmwareSlice128K);
    return job;
}

int SendFirmwareImage(CProgrammerLink& link, std::span<const std::uint8_t> image, IProgressSink& progress,
                      int& position)
{
    LinkCommand command(link);
    ReportPair& pair = command.Main();
    const std::uint16_t sum = ByteSum(image.first(image.size() / kSummedBlock * kSummedBlock));
    pair.out = MakeRequest(PROG_FIRMWARE_IMAGE);
    pair.out[3] = kSenderForm;
    PutBe32(pair.out, 4, static_cast<std::uint32_t>(image.size()));
    PutBe16(pair.out, 8, sum);
    if (!command.Write(pair.out))
        return PROG_COMM_ERROR;

    // The run is used up here, whatever becomes of the transfer, so no later job inherits it.
    const int reports = static_cast<int>(ReportCount(image.size()));
    const int total = link.ProgressTotal();
    link.SetProgressTotal(0);
    PositionTracker tracker(progress, position);
    // A run too short for this image was not opened for it: the image gets a run of its own.
    const bool shared = total >= reports;
    SharedRunProgress sharedRun(tracker, std::max(0, total - reports - 1), total);
    TransferProgress run(shared ? static_cast<IProgressSink&>(sharedRun) : tracker, static_cast<std::size_t>(reports));
    if (!SendAreaReports(command, pair.out, image, image.size(), &run))
        return PROG_COMM_ERROR;

    pair.in.fill(0);
    if (!command.Read(pair.in, command.Timeouts().firmwareReply))
        return PROG_COMM_ERROR;
    // Only the sum counts; class and echo are not looked at.
    return Be16(pair.in, 4) == sum ? PROG_OK : PROG_FAIL;
}

JobOutcome DownloadFirmware(CProgrammerLink& link, const FirmwareDownloadJob& job, IProgressSink& progress)
{
    JobOutcome outcome;
    outcome.result = PROG_OK;
    if (job.image.empty())
        return outcome;
    int position = 0;
    // A programmer gone before the image could go is the image's failure too: its line tells
    // that the model's firmware was not loaded.
    outcome.result = job.connected ? SendFirmwareImage(link, job.image, progress, position) : PROG_COMM_ERROR;
    if (job.connected)
        progress.SetProgress(position, 100);
    if (outcome.result == PROG_FAIL)
        outcome.log.emplace_back("下载固件CheckSum校验失败！");
    else if (outcome.result == PROG_COMM_ERROR)
        outcome.log.emplace_back("下载固件通信失败！");
    return outcome;
}

} // namespace tarvix
