// Every job of the main dialog against every fault of the programmer, at each report in turn:
// silence from a reply on, a garbled reply, a refused request, removal after a report of the
// host, removal after a reply was read, another programmer swapped in before a request (once
// the window has seen the swap), a late copy of the previous reply waiting before a request.
// For each case the job ends, the window's commands come back, success is reported only when
// the programmer (or the window) really holds the result, anything else is reported as a
// failure, a failed upload or read-back leaves the areas as they were, the swapped-in
// programmer gets nothing of the job, a late copy changes nothing, and the same job succeeds
// once the programmer behaves again.
//
// Long jobs are tried at a sample of positions; TARVIX_FAULT_MATRIX=all tries every position.
// Each job and fault is a test of its own (the longest jobs share each fault's positions out
// over a few), so that no test runs long on a loaded machine.
// The simulator decides every time-out (a read's, a wait for the programmer's restart), so no
// case depends on the machine's speed.
#include "app_jobs/JobsRig.h"

#include "link/ProgCommands.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <set>
#include <string_view>

namespace tarvix::test {
namespace {

using sim::SimKind;

enum class Fault { Silence, Garbage, Refusal, RemovalAfterReport, RemovalAfterReply, Swap, LateReply };

constexpr std::array kFaults = {Fault::Silence,           Fault::Garbage, Fault::Refusal,  Fault::RemovalAfterReport,
                                Fault::RemovalAfterReply, Fault::Swap,    Fault::LateReply};

const char* NameOf(Fault fault)
{
    switch (fault) {
    case Fault::Silence:
        return "silence from reply";
    case Fault::Garbage:
        return "garbled reply";
    case Fault::Refusal:
        return "refused request";
    case Fault::RemovalAfterReport:
        return "removal after host report";
    case Fault::RemovalAfterReply:
        return "removal after reply";
    case Fault::Swap:
        return "programmer swapped after reply";
    case Fault::LateReply:
        return "late previous reply before report";
    }
    return "";
}

void Arm(sim::SimProgrammer& device, Fault fault, int position, sim::SimProgrammer& successor)
{
    switch (fault) {
    case Fault::Silence:
        device.DropReplies(INT_MAX, position);
        break;
    case Fault::Garbage:
        device.GarbleReply(position);
        break;
    case Fault::Refusal:
        device.RefuseReport(position);
        break;
    case Fault::RemovalAfterReport:
        device.UnplugAfterReports(position + 1);
        break;
    case Fault::RemovalAfterReply:
        device.UnplugAfterReplies(position + 1);
        break;
    case Fault::Swap:
        device.ReplaceAfterReplies(position, successor);
        break;
    case Fault::LateReply:
        device.LateCopy(position);
        break;
    }
}

// What a programmer that arrives is asked: its status, nothing of a job.
bool OnlyStatusQueries(const sim::SimProgrammer& device)
{
    constexpr std::array kQueries = {PROG_READ_STATUS, PROG_READ_VERSION, PROG_READ_FWCHIP, PROG_READ_EXTRA};
    const std::vector<sim::SimProgrammer::Request> requests = device.Requests();
    return std::all_of(requests.begin(), requests.end(), [&](const sim::SimProgrammer::Request& r) {
        return std::any_of(kQueries.begin(), kQueries.end(), [&](ProgCommand c) { return r.report[1] == c.cls && r.report[2] == c.sub; });
    });
}

constexpr const char* kDownloaded = "加载用户程序成功！请按烧录器按钮进行芯片烧录！";

// What the log and the boxes say about a failure.
bool ReportsFailure(const QStringList& log, const std::vector<std::string>& boxes, const QStringList& extra)
{
    const auto failed = [](const QString& line) {
        return line.contains(QStringLiteral("失败")) || line.contains(QStringLiteral("出错"))
            || line.contains(QStringLiteral("请检查设备是否连接"));
    };
    return std::any_of(log.begin(), log.end(), failed) || std::any_of(extra.begin(), extra.end(), failed)
        || std::find(boxes.begin(), boxes.end(), "配置烧录器错误！") != boxes.end();
}

// One job of the main dialog, from its start-up to its end.
struct Job {
    std::string name;
    SimKind kind;
    // Before start-up: the programmer and the runtime folder.
    std::function<void(JobsRig&)> prepare;
    // After start-up: the model and image the job works on.
    std::function<void(JobsRig&)> start;
    // Before each run: what a success must bring (the programmer's store emptied, new bytes
    // to fetch). `seed` differs from run to run.
    std::function<void(JobsRig&, int seed)> before;
    // Answers what the job asks and runs it to its end; lines of the job's own dialog (the
    // deletion list) go to `extra`.
    std::function<void(JobsRig&, QStringList& extra)> run;
    // The line that tells success, if the job has one.
    const char* successLine;
    // Whether the programmer or the window holds the job's result.
    std::function<bool(JobsRig&, int firmwareImagesBefore)> done;
    // Upload and read-back: a failure leaves the areas as they were.
    bool keepsAreasOnFailure = false;
    // The tests a fault's positions are shared out over: for a swap and a late reply, which are
    // tried before every request, and for the others, tried at six positions at most.
    int requestParts = 1;
    int sampleParts = 1;
};

bool AreasStored(JobsRig& rig)
{
    const sim::SimJob& job = rig.Device().state.job;
    return job.program == rig.Area(ChipArea::Program) && job.option == rig.Area(ChipArea::Option)
        && job.data == rig.Area(ChipArea::Data);
}

void ClearStore(JobsRig& rig, int)
{
    sim::SimJob& job = rig.Device().state.job;
    job.program.clear();
    job.option.clear();
    job.data.clear();
}

std::vector<Job> Jobs()
{
    std::vector<Job> jobs;
    jobs.push_back({"download to a driver that serves the model", SimKind::V21,
                    [](JobsRig& rig) { rig.Device().state.status.driverChipCode = 5106; },
                    [](JobsRig& rig) { rig.OpenImage("ZK104", Ramp(300, 1, 3)); }, ClearStore,
                    [](JobsRig& rig, QStringList&) {
                        rig.AnswerWriterConfig(0);
                        rig.Run(Cmd::Download);
                    },
                    kDownloaded, [](JobsRig& rig, int) { return AreasStored(rig); }});
    for (const FirmwareKind& kind : FirmwareKinds()) {
        jobs.push_back({std::string("download with the firmware of ") + kind.name, kind.kind, [&kind](JobsRig& rig) { rig.PrepareFirmwareDownload(kind); },
                        [](JobsRig& rig) { rig.OpenImage("ZK104", Ramp(300, 1, 3)); }, ClearStore,
                        [&kind](JobsRig& rig, QStringList&) {
                            rig.AnswerFirmwareDownload(kind);
                            rig.Run(Cmd::Download);
                        },
                        kDownloaded,
                        [](JobsRig& rig, int images) {
                            return AreasStored(rig) && rig.Device().state.firmware.images == images + 1;
                        }});
        // Through the gang firmware and through the bootloader: a dozen requests, and some
        // thousand reports each, the longest jobs.
        if (kind.kind == SimKind::Viva4 || kind.kind == SimKind::V20) {
            jobs.back().requestParts = 4;
            jobs.back().sampleParts = 2;
        }
    }
    jobs.push_back({"configuration-only download", SimKind::V21,
                    [](JobsRig& rig) { rig.Device().state.status.driverChipCode = 5106; },
                    [](JobsRig& rig) { rig.Choose("ZK104"); }, ClearStore,
                    [](JobsRig& rig, QStringList&) {
                        rig.AnswerPackaging();
                        rig.Run(Cmd::Download);
                    },
                    "配置烧录器成功！请打开烧录文件并下载至烧录器！", [](JobsRig& rig, int) { return AreasStored(rig); }});
    jobs.push_back({"upload of the stored job", SimKind::V21,
                    [](JobsRig& rig) { rig.Device().state.status.modelName = "ZK121"; },
                    [](JobsRig& rig) { rig.Choose("ZK121"); },
                    [](JobsRig& rig, int seed) {
                        sim::SimJob& job = rig.Device().state.job;
                        job.program = Ramp(8192, static_cast<std::uint8_t>(seed), 1);
                        job.option = Ramp(16, static_cast<std::uint8_t>(seed + 7), 1);
                        job.data = Ramp(256, static_cast<std::uint8_t>(seed + 9), 3);
                    },
                    [](JobsRig& rig, QStringList&) {
                        rig.boxes.answer(IDOK);
                        rig.Run(Cmd::Upload);
                        rig.WaitIdle();
                    },
                    "\r\n上传用户程序成功！", [](JobsRig& rig, int) { return AreasStored(rig); }, true});
    jobs.push_back({"read-back of the chip", SimKind::V21,
                    [](JobsRig& rig) { rig.Device().state.status.modelName = "ZK121"; },
                    [](JobsRig& rig) { rig.Choose("ZK121"); },
                    [](JobsRig& rig, int seed) {
                        rig.Device().state.socket = {Ramp(8192, static_cast<std::uint8_t>(seed), 5),
                                                     Ramp(16, static_cast<std::uint8_t>(seed + 3), 1),
                                                     Ramp(256, static_cast<std::uint8_t>(seed + 5), 7)};
                    },
                    [](JobsRig& rig, QStringList&) {
                        rig.boxes.answer(IDOK);
                        rig.Run(Cmd::ReadChip);
                    },
                    "\r\n读出芯片成功！",
                    [](JobsRig& rig, int) {
                        const sim::SimChip& socket = rig.Device().state.socket;
                        return socket.program == rig.Area(ChipArea::Program)
                            && socket.option == rig.Area(ChipArea::Option) && socket.data == rig.Area(ChipArea::Data);
                    },
                    true});
    jobs.push_back({"status query", SimKind::V21, [](JobsRig&) {}, [](JobsRig&) {},
                    [](JobsRig& rig, int seed) { rig.Device().state.status.successCount = static_cast<std::uint32_t>(seed); },
                    [](JobsRig& rig, QStringList&) { rig.Run(Cmd::ReadStatus); }, nullptr,
                    [](JobsRig& rig, int) {
                        const QString count =
                            QStringLiteral("当前烧录成功计数：%1").arg(rig.Device().state.status.successCount);
                        return rig.ListLines(MainId::InfoList).contains(count);
                    }});
    jobs.push_back({"deletion of a stored image", SimKind::V21, [](JobsRig&) {}, [](JobsRig&) {},
                    [](JobsRig& rig, int) { rig.Device().state.storedImages = 0x0003; },
                    [](JobsRig& rig, QStringList& extra) {
                        rig.modals.on(DeleteTemplate, [&rig, &extra](DialogBase& d) {
                            d.combo(JobId::DeleteImage)->userSelect(1);
                            d.button(JobId::DeleteButton)->click();
                            rig.WaitIdle();
                            for (int i = 0; i < d.list(JobId::DeleteList)->getCount(); ++i)
                                extra << d.list(JobId::DeleteList)->getText(i);
                            d.button(IDCANCEL)->click();
                        });
                        rig.Run(Cmd::DeleteProgram);
                    },
                    nullptr, [](JobsRig& rig, int) { return rig.Device().state.storedImages == 0x0001; }});
    jobs.push_back({"bootloader update at the model's choice", SimKind::Bootloader,
                    [](JobsRig& rig) { rig.CopyFile("FW3/ZK101.hex", "FW3/ZK104.hex"); }, [](JobsRig&) {},
                    [](JobsRig&, int) {}, [](JobsRig& rig, QStringList&) { rig.Choose("ZK104"); }, nullptr,
                    [](JobsRig& rig, int images) { return rig.Device().state.firmware.images == images + 1; }});
    return jobs;
}

// Where each fault is tried: every report or reply of a short job; for a long one the first
// and the last, a few requests spread over the job with the report that follows one, and the
// report just before the last request (the end of one step, before the next).
std::vector<int> Positions(int count, const std::vector<int>& marks, bool all)
{
    constexpr int kWhole = 6;
    std::vector<int> positions;
    if (all || count <= kWhole) {
        positions.resize(static_cast<std::size_t>(std::max(count, 0)));
        std::iota(positions.begin(), positions.end(), 0);
        return positions;
    }
    std::set<int> chosen{0, count - 1};
    if (!marks.empty()) {
        const std::size_t third = marks.size() / 3;
        chosen.insert(marks[third]);
        chosen.insert(marks[third] + 1);
        chosen.insert(marks[marks.size() - 1 - third]);
        chosen.insert(marks.back() - 1);
    }
    std::copy_if(chosen.begin(), chosen.end(), std::back_inserter(positions),
                 [count](int p) { return p >= 0 && p < count; });
    return positions;
}

// The waits for the programmer's restart into its bootloader, as the simulator decides them:
// removed with the reply that announced its restart (`restartReply`), it never comes back, and
// its return is not waited for.
BootloaderWaits WaitsFor(const sim::SimFirmware& firmware, Fault fault, int position, int restartReply)
{
    BootloaderWaits waits = SimulatedWaits(firmware);
    if (fault == Fault::RemovalAfterReply && position == restartReply)
        waits.arrival = std::chrono::milliseconds(0);
    return waits;
}

struct Outcome {
    QStringList log;
    QStringList extra;
    std::vector<std::string> boxes;
};

Outcome RunOnce(JobsRig& rig, const Job& job, int seed)
{
    rig.boxes.clear();
    // The log empties itself past 200 lines: each run starts with an empty one.
    rig.dialog->list(MainId::LogList)->resetContent();
    job.before(rig, seed);
    Outcome run;
    const int mark = rig.LogCount();
    job.run(rig, run.extra);
    run.log = rig.LogSince(mark);
    run.boxes = rig.BoxTexts();
    return run;
}

std::string Describe(const Outcome& run)
{
    std::string boxes;
    for (const std::string& box : run.boxes)
        boxes += " [" + box + "]";
    return (run.log + run.extra).join(" | ").toStdString() + boxes;
}

// A run that reports no failure: it said so, if the job says anything, and the result is there.
void ExpectResult(JobsRig& rig, const Job& job, const Outcome& run, int firmwareImagesBefore)
{
    if (job.successLine) {
        EXPECT_TRUE(run.log.contains(Stamped(QString::fromUtf8(job.successLine)))) << Describe(run);
    }
    EXPECT_TRUE(job.done(rig, firmwareImagesBefore)) << "success without the result: " << Describe(run);
}

void ExpectSucceeds(JobsRig& rig, const Job& job, int seed)
{
    rig.bootloaderWaits = SimulatedWaits(rig.Device().state.firmware);
    const int images = rig.Device().state.firmware.images;
    const Outcome run = RunOnce(rig, job, seed);
    EXPECT_FALSE(ReportsFailure(run.log, run.boxes, run.extra)) << Describe(run);
    ExpectResult(rig, job, run, images);
    EXPECT_FALSE(rig.dialog->isBusy());
}

// One test of the matrix: a job, a fault, and which share of the fault's positions it tries
// (every `parts`-th, from the `part`-th on).
struct Row {
    std::size_t job;
    Fault fault;
    int part;
    int parts;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    const std::vector<Job> jobs = Jobs();
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        for (const Fault fault : kFaults) {
            const int parts = fault == Fault::Swap || fault == Fault::LateReply ? jobs[j].requestParts : jobs[j].sampleParts;
            for (int part = 0; part < parts; ++part)
                rows.push_back({j, fault, part, parts});
        }
    }
    return rows;
}

std::string Identifier(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return text;
}

class FaultMatrix : public ::testing::TestWithParam<Row> {};

TEST_P(FaultMatrix, OneFaultAtEachPosition)
{
    const Row row = GetParam();
    const Job job = Jobs()[row.job];
    const Fault fault = row.fault;
    const char* all = std::getenv("TARVIX_FAULT_MATRIX");
    const bool everyPosition = all && std::string_view(all) == "all";

    JobsRig rig(job.kind);
    job.prepare(rig);
    rig.StartUp();
    rig.PumpEvents();
    job.start(rig);
    const sim::SimState initial = rig.Device().state;
    int seed = 1;

    // A run without faults: it succeeds and tells where the reports and replies are.
    rig.Device().ClearReceived();
    const int repliesBefore = rig.Device().RepliesSent();
    ExpectSucceeds(rig, job, seed++);
    const int reports = static_cast<int>(rig.Device().Received().size());
    const int replies = rig.Device().RepliesSent() - repliesBefore;
    std::vector<int> requestReports;
    std::vector<int> requestReplies;
    for (const sim::SimProgrammer::Request& request : rig.Device().Requests()) {
        requestReports.push_back(request.position);
        requestReplies.push_back(request.repliesBefore - repliesBefore);
    }
    ASSERT_GT(reports, 0);
    // The reply to the bootloader request, which may announce a restart.
    const int bootloaderRequest = rig.Device().RepliesBefore(PROG_ENTER_BOOTLOADER.cls, PROG_ENTER_BOOTLOADER.sub);
    const int restartReply = bootloaderRequest < 0 ? -1 : bootloaderRequest - repliesBefore;
    rig.RenewIfChanged(initial);
    // Step boundaries: the replies read before each request but the first.
    std::set<int> boundaries(requestReplies.begin(), requestReplies.end());
    boundaries.erase(0);
    // The same kind of programmer, under another node.
    sim::SimProgrammer& successor = rig.bus.Spare(job.kind, rig.Device().Id().productId, "/dev/hidraw7");

    const bool onReplies = fault == Fault::Silence || fault == Fault::Garbage || fault == Fault::RemovalAfterReply;
    std::vector<int> positions;
    if (fault == Fault::Swap) {
        positions.assign(boundaries.begin(), boundaries.end());
    } else if (fault == Fault::LateReply) {
        positions = requestReports;
    } else if (fault == Fault::Refusal) {
        // Only a request can be refused.
        for (const int k : Positions(static_cast<int>(requestReports.size()), {}, everyPosition))
            positions.push_back(requestReports[static_cast<std::size_t>(k)]);
    } else {
        positions = Positions(onReplies ? replies : reports, onReplies ? requestReplies : requestReports,
                              everyPosition);
    }
    std::vector<int> share;
    for (std::size_t i = static_cast<std::size_t>(row.part); i < positions.size(); i += static_cast<std::size_t>(row.parts))
        share.push_back(positions[i]);
    if (positions.empty())
        GTEST_SKIP() << "no position for a " << NameOf(fault) << " in this job";
    if (share.empty())
        GTEST_SKIP() << "no position left for this share of " << positions.size();

    for (const int position : share) {
        SCOPED_TRACE(job.name + ": " + NameOf(fault) + " " + std::to_string(position));
        rig.bootloaderWaits = WaitsFor(initial.firmware, fault, position, restartReply);
        const int images = rig.Device().state.firmware.images;
        std::vector<std::vector<std::uint8_t>> areas;
        if (job.keepsAreasOnFailure) {
            for (const ChipArea area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
                areas.push_back(rig.Area(area));
        }
        successor.state = initial;
        successor.ClearReceived();
        Arm(rig.Device(), fault, position, successor);
        const Outcome run = RunOnce(rig, job, seed++);
        const bool hit = rig.Device().FaultHit();

        // The commands came back, and a failure is said, or the result is really there.
        EXPECT_FALSE(rig.dialog->isBusy());
        if (fault == Fault::LateReply) {
            // A reply can only answer the command just sent.
            EXPECT_TRUE(hit);
            EXPECT_FALSE(ReportsFailure(run.log, run.boxes, run.extra)) << Describe(run);
            ExpectResult(rig, job, run, images);
        } else if (!ReportsFailure(run.log, run.boxes, run.extra)) {
            ExpectResult(rig, job, run, images);
        } else if (job.keepsAreasOnFailure) {
            EXPECT_EQ(rig.Area(ChipArea::Program), areas[0]);
            EXPECT_EQ(rig.Area(ChipArea::Option), areas[1]);
            EXPECT_EQ(rig.Area(ChipArea::Data), areas[2]);
        }
        if (fault == Fault::Swap) {
            EXPECT_TRUE(hit);
            EXPECT_TRUE(OnlyStatusQueries(successor)) << "the swapped-in programmer took part of the job: " << Describe(run);
            if (successor.Present()) {
                rig.bus.Unplug(successor.Id().path);
                rig.Pump();
            }
        }
        // A fault that never acted left a good run behind: nothing more to show.
        rig.Device().Behave();
        if (hit) {
            rig.Renew(initial);
            ExpectSucceeds(rig, job, seed++);
        }
        rig.RenewIfChanged(initial);
        if (::testing::Test::HasFailure())
            return;  // one failing case tells enough
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, FaultMatrix, ::testing::ValuesIn(Rows()), [](const ::testing::TestParamInfo<Row>& info) {
    const Row& row = info.param;
    std::string name = Identifier(Jobs()[row.job].name) + "__" + Identifier(NameOf(row.fault));
    if (row.parts > 1)
        name += "__" + std::to_string(row.part + 1) + "_of_" + std::to_string(row.parts);
    return name;
});

} // namespace
} // namespace tarvix::test
