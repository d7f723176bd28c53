// The programmer link's reply parsers, behind the transport seam: the input picks the
// programmer's identity and one command, then scripts what each read of the device returns (a
// report, a report cut short, silence, removal or an error). Every command ends with one of its results without
// waiting, stores nothing outside the buffers it fills, reports success only after the
// replies it needs, and an area it receives holds exactly the reports' payloads; the status
// shows as valid text.
#include "FuzzChips.h"

#include "link/AreaDownload.h"
#include "link/ChipParamBlock.h"
#include "link/ChipReadOut.h"
#include "link/ConnectionEvents.h"
#include "link/FirmwareDownload.h"
#include "link/FirmwareUpdate.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"
#include "link/ProgrammerInfoLines.h"
#include "link/RollingCode.h"
#include "link/StatusQuery.h"
#include "link/Upload.h"
#include "support/FakeChipHost.h"

#include <QString>

namespace tarvix::fuzz {
namespace {

// The device as the script has it: writes are taken, each read takes the script's next entry,
// and a script that has run out is a silent device. Nothing waits.
class ScriptedTransport final : public IHidTransport {
public:
    explicit ScriptedTransport(Input& script) : script_(script) {}

    const DeviceId& id() const override { return id_; }
    std::size_t inputReportLength() const override { return kReportSize; }
    std::size_t outputReportLength() const override { return kReportSize; }
    void flushInput() override {}
    HidIo write(const Report& report) override
    {
        FUZZ_CHECK(report[0] == 0);
        ++writes;
        return closed_ ? HidIo::Disconnected : HidIo::Ok;
    }
    HidIo read(Report& report, std::chrono::milliseconds) override
    {
        if (closed_ || script_.empty()) return closed_ ? HidIo::Disconnected : HidIo::Timeout;
        switch (script_.byte() % 7) {
        case 0: return HidIo::Timeout;
        case 1: closed_ = true; return HidIo::Disconnected;
        case 2: return HidIo::Error;
        case 3:
            // A report with fewer bytes than the device's: stored zero-filled, and said so.
            StoreInputReport(script_.take(script_.byte() % kReportPayload), report);
            return HidIo::Short;
        default: break;
        }
        StoreInputReport(script_.take(kReportPayload), report);
        payloads.insert(payloads.end(), report.begin() + 1, report.end());
        ++reads;
        return HidIo::Ok;
    }
    void close() override { closed_ = true; }

    int writes = 0;
    int reads = 0;                       // reports delivered
    std::vector<std::uint8_t> payloads;  // their payloads, one after the other

private:
    Input& script_;
    DeviceId id_{"scripted", 0x1D7F, 1};
    bool closed_ = false;
};

class NoProgress final : public IProgressSink {
public:
    void ShowProgress() override {}
    void SetProgressRange(int) override {}
    void SetProgress(int, int) override {}
};

constexpr const char* kIdentities[] = {"MCUPROGRAMER_3.0", "MCUPROGRAMER_2.1", "MCUPROGRAMER_2.0", "VIVA-4",
                                       "MCUPROGRAMER_PRO"};
constexpr std::size_t kAreaSizes[] = {0, 1, 63, 64, 65, 200};

bool isResult(int result)
{
    return result == PROG_OK || result == PROG_FAIL || result == PROG_COMM_ERROR || result == PROG_UNEXPECTED;
}

// A small chip of the sample types for the downloads.
const TypeRow& downloadRow()
{
    static const TypeRow row = [] {
        for (const TypeRow& r : SampleChips::get().rows())
            if (r.number(TypeColumn::RomSize) <= 1024 && r.number(TypeColumn::OptionSize) > 0) return r;
        std::abort();
    }();
    return row;
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tarvix::fuzz::downloadRow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const std::string identity = input.pick(kIdentities);
    const std::size_t command = input.pick(18);
    const std::size_t areaSize = input.pick(kAreaSizes);

    auto transport = std::make_shared<ScriptedTransport>(input);
    CProgrammerLink link(LinkTimeouts{});
    link.Attach(transport);
    link.SetIdentity(identity);
    const bool v30 = CProgrammerLink::LayoutFor(identity) == PacketLayout::V30;
    NoProgress progress;
    GuardedArea area(areaSize);
    test::FakeChipHost host;
    const auto chip = SampleChips::get().build(downloadRow(), host);

    int result = PROG_OK;
    // Replies that come before the area's data reports.
    int leadingReplies = -1; // -1: the command receives no area
    switch (command) {
    case 0: {
        const auto reading = FetchProgrammerStatus(link);
        result = reading ? PROG_OK : PROG_COMM_ERROR;
        if (reading) {
            // What the information list shows of it: the device's bytes as text.
            const std::string identityText = IdentityText(reading->info);
            FUZZ_CHECK(QString::fromStdString(identityText).toStdString() == identityText);
            for (const std::string& line :
                 ProgrammerInfoLines(reading->info, identityText, reading->bootloaderMode.value_or(false)))
                FUZZ_CHECK(QString::fromStdString(line).toStdString() == line);
        }
        break;
    }
    case 1: {
        std::array<char, 16> text{};
        result = link.ReadFirmwareVersion(text);
        break;
    }
    case 2: {
        std::array<char, 16> text{};
        result = link.ReadFirmwareChip(text);
        break;
    }
    case 3: {
        std::array<std::uint32_t, 4> values{};
        result = link.ReadExtraStatus(values);
        break;
    }
    case 4: result = link.DeleteImage(static_cast<std::uint8_t>(areaSize)); break;
    case 5: {
        RollingCodeConfig config;
        config.addressCount = 2;
        config.increment = 1;
        result = SetRollingCode(link, config);
        break;
    }
    case 6:
        result = UploadProgram(link, area.area(), progress);
        leadingReplies = v30 ? 1 : 0;
        break;
    case 7:
        result = UploadOption(link, area.area(), progress);
        leadingReplies = v30 ? 2 : 0;
        break;
    case 8:
        result = UploadData(link, area.area());
        leadingReplies = v30 ? 2 : 0;
        break;
    case 9:
        result = ReadChipProgram(link, 51, 1, area.area(), progress);
        leadingReplies = 0;
        break;
    case 10:
        result = ReadChipOption(link, area.area());
        leadingReplies = 0;
        break;
    case 11:
        result = ReadChipData(link, area.area());
        leadingReplies = 0;
        break;
    case 12: result = DownloadProgram(link, *chip, "1,2,3", progress); break;
    case 13: result = DownloadOption(link, *chip); break;
    case 14: result = DownloadData(link, *chip); break;
    case 15: {
        JobSnapshot job;
        job.writer.pinList = "1,8";
        result = SetChipParams(link, *chip, job);
        break;
    }
    case 16: {
        int position = 0;
        result = SendFirmwareImage(link, std::vector<std::uint8_t>(areaSize * 20, 0x5A), progress, position);
        break;
    }
    default: {
        ConnectionEvents events;
        // The programmer never comes back: the waits end at once.
        events.Cancel();
        result = UpdateFirmware(link, events, std::vector<std::uint8_t>(areaSize * 20, 0xA5), progress);
        break;
    }
    }

    FUZZ_CHECK(isResult(result));
    FUZZ_CHECK(area.guardsIntact());
    // Every command needs at least one reply before it may succeed.
    if (result == PROG_OK && !(command >= 6 && command <= 11 && areaSize == 0))
        FUZZ_CHECK(transport->reads > 0);
    if (leadingReplies >= 0 && result == PROG_OK) {
        const auto reports = static_cast<int>(ReportCount(areaSize));
        const bool oneReport = command == 7 && !v30; // the common layout's option area comes in the reply itself
        FUZZ_CHECK(transport->reads >= leadingReplies + (oneReport ? 1 : reports));
        const auto from = transport->payloads.begin() + static_cast<std::ptrdiff_t>(leadingReplies * kReportPayload);
        FUZZ_CHECK(std::equal(area.area().begin(), area.area().end(), from));
    }
    return 0;
}
