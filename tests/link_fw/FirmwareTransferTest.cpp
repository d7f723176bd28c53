#include "FirmwareTestSupport.h"

#include "link/ConnectionEvents.h"
#include "link/FirmwareDownload.h"
#include "link/FirmwareSelection.h"
#include "link/FirmwareUpdate.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

namespace tarvix {
namespace {

using sim::SimKind;
using Strings = std::vector<std::string>;
using Steps = std::vector<std::pair<int, int>>;

// Progress as a worker reports it; safe from any thread.
class ProgressRecorder final : public IProgressSink {
public:
    void ShowProgress() override {}
    void SetProgressRange(int count) override
    {
        std::lock_guard lock(mutex_);
        ranges.push_back(count);
    }
    void SetProgress(int position, int percent) override
    {
        std::lock_guard lock(mutex_);
        steps.emplace_back(position, percent);
    }

    std::vector<int> ranges;
    Steps steps;

private:
    std::mutex mutex_;
};

// The programmer's own patterned bytes, so a shifted or cut slice shows.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return bytes;
}

std::uint16_t Sum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (const std::uint8_t b : bytes)
        sum += b;
    return static_cast<std::uint16_t>(sum);
}

struct TransferRig : test::FirmwareRig {
    TransferRig(SimKind kind, std::uint16_t productId = 1) : device(bus.Add(kind, productId)) {}

    // Loads an image with patterned bytes over the whole slice.
    void LoadImage(const FirmwareSlice& slice)
    {
        const std::uint32_t window = slice.buffer == FirmwareBuffer::Image128K ? 0x20000 : 0x40000;
        const auto file = folder.write("image.hex", test::FirmwareHex({{0x08000000 + static_cast<std::uint32_t>(slice.first),
                                                                        Pattern(slice.length - 8)}},
                                                                      0x01020304, window));
        ASSERT_EQ(image.Load(file, slice.buffer, messages), FirmwareLoad::Loaded);
    }
    // Class and sub-command of the reports received, data reports as 0: a header, then its data.
    std::vector<int> Commands(std::size_t headers) const
    {
        std::vector<int> codes;
        for (const Report& r : device.Received())
            codes.push_back(codes.size() < headers ? r[1] << 8 | r[2] : 0);
        return codes;
    }

    sim::SimProgrammer& device;
    test::MessageRecorder messages;
    FirmwareImage image;
    ProgressRecorder progress;
};

// Reports of a header followed by `data` data reports.
std::vector<int> Transfer(std::vector<int> head, std::size_t data)
{
    head.insert(head.end(), data, 0);
    return head;
}

TEST(FirmwareDownload, GangImageContinuesTheProgramsProgressRun)
{
    TransferRig rig(SimKind::Viva4, 1);
    rig.StartUp();
    rig.LoadImage(kGangFirmwareSlice);
    const FirmwareDownloadJob job = FirmwareDownloadFor(*rig.connection, rig.image);
    ASSERT_TRUE(job.connected);
    ASSERT_EQ(job.image, rig.image.Slice(kGangFirmwareSlice));
    rig.device.ClearReceived();
    // A program download of 0x8000 bytes opened a run of 512 + 1520 reports.
    rig.connection->Link().SetProgressTotal(2032);

    const JobOutcome outcome = DownloadFirmware(rig.connection->Link(), job, rig.progress);
    EXPECT_EQ(outcome.result, PROG_OK);
    EXPECT_TRUE(outcome.log.empty());
    EXPECT_TRUE(rig.progress.ranges.empty());
    ASSERT_EQ(rig.progress.steps.size(), 1521u);
    EXPECT_EQ(rig.progress.steps.front(), (std::pair{511, 25}));
    EXPECT_EQ(rig.progress.steps[1519], (std::pair{2030, 99}));
    EXPECT_EQ(rig.progress.steps.back(), (std::pair{2030, 100}));
    EXPECT_EQ(rig.connection->Link().ProgressTotal(), 0);

    const std::uint16_t sum = Sum(std::span(job.image).first(0x17C00 / 1024 * 1024));
    const auto received = rig.device.Received();
    ASSERT_EQ(received.size(), 1521u);
    EXPECT_EQ(received[0], ReportOf({0, 0xF7, 0x01, 0x04, 0x00, 0x01, 0x7C, 0x00, static_cast<std::uint8_t>(sum >> 8),
                                   static_cast<std::uint8_t>(sum)}));
    EXPECT_EQ(rig.device.state.firmware.image, job.image);
}

TEST(FirmwareDownload, ImageForA30ProgrammerRunsOnItsOwn)
{
    TransferRig rig(SimKind::V30);
    rig.StartUp();
    rig.LoadImage(kFirmwareSlice128K);
    const FirmwareDownloadJob job = FirmwareDownloadFor(*rig.connection, rig.image);
    ASSERT_EQ(job.image.size(), 0x18000u);
    rig.device.ClearReceived();
    EXPECT_EQ(DownloadFirmware(rig.connection->Link(), job, rig.progress).result, PROG_OK);
    EXPECT_EQ(rig.progress.ranges, std::vector<int>{1536});
    EXPECT_EQ(rig.progress.steps.front(), (std::pair{0, 0}));
    EXPECT_EQ(rig.progress.steps[1535], (std::pair{1535, 99}));
    EXPECT_EQ(rig.progress.steps.back(), (std::pair{1535, 100}));
    EXPECT_EQ(rig.Commands(1), Transfer({0xF701}, 1536));
    EXPECT_EQ(rig.device.state.firmware.image, job.image);

    // Other programmers take no image this way.
    TransferRig other(SimKind::V21);
    other.StartUp();
    EXPECT_TRUE(FirmwareDownloadFor(*other.connection, other.image).image.empty());
}

TEST(FirmwareDownload, SumCoversWholeKilobytesOnly)
{
    TransferRig rig(SimKind::Viva4);
    rig.StartUp();
    rig.device.ClearReceived();
    const std::vector<std::uint8_t> image(1100, 0x01);
    int position = -1;
    EXPECT_EQ(SendFirmwareImage(rig.connection->Link(), image, rig.progress, position), PROG_OK);
    EXPECT_EQ(rig.device.Received().front(), ReportOf({0, 0xF7, 0x01, 0x04, 0x00, 0x00, 0x04, 0x4C, 0x04, 0x00}));
    EXPECT_EQ(rig.Commands(1), Transfer({0xF701}, 18));
    EXPECT_EQ(position, 17);
}

TEST(FirmwareDownload, FailuresAreLogged)
{
    struct Case {
        const char* name;
        void (*fault)(sim::SimProgrammer&);
        bool connected;
        int result;
        Strings log;
        int stored;  // images the programmer took
    };
    const Case cases[] = {
        {"sum differs", [](sim::SimProgrammer& d) { d.FailCommands(true); }, true, PROG_FAIL, {"下载固件CheckSum校验失败！"}, 0},
        {"unplugged midway", [](sim::SimProgrammer& d) { d.UnplugAfterReports(100); }, true, PROG_COMM_ERROR,
         {"下载固件通信失败！"}, 0},
        {"no reply", [](sim::SimProgrammer& d) { d.DropReplies(1); }, true, PROG_COMM_ERROR, {"下载固件通信失败！"}, 1},
        {"not connected", [](sim::SimProgrammer&) {}, false, PROG_COMM_ERROR, {"下载固件通信失败！"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(SimKind::Viva4);
        rig.StartUp();
        FirmwareDownloadJob job = FirmwareDownloadFor(*rig.connection, rig.image);
        job.connected = c.connected;
        rig.device.ClearReceived();
        c.fault(rig.device);
        const JobOutcome outcome = DownloadFirmware(rig.connection->Link(), job, rig.progress);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.log, c.log);
        EXPECT_EQ(rig.device.state.firmware.images, c.stored);
        if (!c.connected) {
            EXPECT_TRUE(rig.device.Received().empty());
        }
    }
}

TEST(ConnectionEvents, WaitsSeeOnlyLaterEventsInTheirOrder)
{
    using Kind = ConnectionEvents::Kind;
    constexpr std::chrono::milliseconds kNoWait{0};
    ConnectionEvents events;
    events.Notify(Kind::Removal);
    const auto before = events.Now();
    EXPECT_FALSE(events.WaitFor(Kind::Removal, before, std::chrono::milliseconds(1)));
    events.Notify(Kind::Arrival);
    events.Notify(Kind::Removal);
    const auto removed = events.WaitFor(Kind::Removal, before, kNoWait);
    ASSERT_TRUE(removed);
    EXPECT_EQ(*removed, before + 2);
    // The arrival came before that removal: it does not count after it.
    EXPECT_FALSE(events.WaitFor(Kind::Arrival, *removed, kNoWait));
    // A status that could not be read ends a wait for one; the earlier of the two decides.
    const auto arrived = events.Now();
    events.Notify(Kind::NoStatus);
    EXPECT_FALSE(events.WaitFor(Kind::Status, arrived, std::chrono::hours(1), Kind::NoStatus));
    events.Notify(Kind::Status);
    EXPECT_FALSE(events.WaitFor(Kind::Status, arrived, kNoWait, Kind::NoStatus));
    const auto failed = events.Now();
    events.Notify(Kind::Status);
    events.Notify(Kind::NoStatus);
    EXPECT_EQ(events.WaitFor(Kind::Status, failed, kNoWait, Kind::NoStatus), failed + 1);

    events.Cancel();
    events.Notify(Kind::Arrival);
    EXPECT_FALSE(events.WaitFor(Kind::Arrival, *removed, std::chrono::hours(1)));
}

// A worker that looks only once the returning programmer has gone again, its status unread,
// still follows each transition in turn: the removal, the arrival after it, and that arrival's
// failed status, which ends the wait. The latest removal alone would leave it waiting for an
// arrival that never comes.
TEST(ConnectionEvents, ALateWaitFollowsEachTransitionInTurn)
{
    using Kind = ConnectionEvents::Kind;
    constexpr std::chrono::milliseconds kNoWait{0};
    ConnectionEvents events;
    const auto before = events.Now();
    for (const Kind kind : {Kind::Removal, Kind::Arrival, Kind::NoStatus, Kind::Removal})
        events.Notify(kind);
    const auto removed = events.WaitFor(Kind::Removal, before, kNoWait);
    EXPECT_EQ(removed, before + 1);
    const auto arrived = events.WaitFor(Kind::Arrival, removed.value_or(before), kNoWait);
    EXPECT_EQ(arrived, before + 2);
    EXPECT_FALSE(events.WaitFor(Kind::Status, arrived.value_or(before), kNoWait, Kind::NoStatus));
}

// A wait from a mark whose next events are no longer kept cannot tell whether the one it asks
// for was among them: it ends at once with nothing, as for a programmer that never came back,
// and does not sit out its time-out. A wait from a mark still kept finds its event.
TEST(ConnectionEvents, AWaitFromBeyondTheKeptEventsEndsAtOnce)
{
    using Kind = ConnectionEvents::Kind;
    constexpr std::chrono::milliseconds kForEver = std::chrono::hours(24);
    static_assert(ConnectionEvents::kKept == 256);
    // Events after the mark: a removal, statuses, an arrival.
    for (const std::size_t count : {std::size_t{255}, std::size_t{256}, std::size_t{257}, std::size_t{10000}}) {
        SCOPED_TRACE(count);
        ConnectionEvents events;
        events.Notify(Kind::Status);
        const auto before = events.Now();
        events.Notify(Kind::Removal);
        for (std::size_t i = 2; i < count; ++i)
            events.Notify(Kind::Status);
        events.Notify(Kind::Arrival);
        const auto arrival = before + count;
        if (count <= ConnectionEvents::kKept) {
            EXPECT_EQ(events.WaitFor(Kind::Removal, before, kForEver), before + 1);
            EXPECT_EQ(events.WaitFor(Kind::Arrival, before + 1, kForEver), arrival);
        } else {
            EXPECT_FALSE(events.WaitFor(Kind::Removal, before, kForEver));
            EXPECT_FALSE(events.WaitFor(Kind::Arrival, before, kForEver));
        }
        // The oldest event kept is still followed.
        const auto oldestKept = arrival - ConnectionEvents::kKept + 1;
        EXPECT_EQ(events.WaitFor(Kind::Arrival, oldestKept - 1, kForEver), arrival);
        EXPECT_EQ(events.WaitFor(Kind::Status, arrival - 2, kForEver), arrival - 1);
    }
}

// A wait with no limit (milliseconds::max()) waits for its event instead of overflowing into a
// deadline that has already passed.
TEST(ConnectionEvents, AWaitWithoutLimitWaitsForItsEvent)
{
    using Kind = ConnectionEvents::Kind;
    ConnectionEvents events;
    const auto before = events.Now();
    std::optional<ConnectionEvents::Mark> arrived;
    std::thread worker([&] { arrived = events.WaitFor(Kind::Arrival, before, std::chrono::milliseconds::max()); });
    events.Notify(Kind::Removal);
    events.Notify(Kind::Arrival);
    worker.join();
    EXPECT_EQ(arrived, before + 2);
}

TEST(BootloaderUpdate, BootloaderTakesTheImageAtOnce)
{
    struct Case {
        std::string suffix;
        FirmwareSlice slice;
        Report header;  // without the sum
        std::size_t reports;
    };
    const Case cases[] = {
        {"1", kFirmwareSlice256K, ReportOf({0, 0xF2, 0xB2, 0x04, 0x00, 0x00}), 3072},
        {"3", kFirmwareSlice128K, ReportOf({0, 0xF2, 0xB2, 0x04, 0x80, 0x00}), 1536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        TransferRig rig(SimKind::Bootloader);
        rig.device.state.status.suffix = c.suffix;
        rig.StartUp();
        rig.LoadImage(c.slice);
        const auto image = BootloaderUpdateImage(*rig.connection, rig.image);
        ASSERT_EQ(image, rig.image.Slice(c.slice));
        rig.device.ClearReceived();

        const JobOutcome outcome = BootloaderUpdate(rig.connection->Link(), rig.connection->Events(), image,
                                                    rig.progress, test::SimulatedWaits(rig.device.state.firmware));
        EXPECT_EQ(outcome.result, PROG_OK);
        EXPECT_TRUE(outcome.log.empty());
        EXPECT_EQ(rig.Commands(2), Transfer({0xF212, 0xF2B2}, c.reports));
        Report header = c.header;
        const std::uint16_t sum = Sum(image);
        header[6] = static_cast<std::uint8_t>(sum >> 8);
        header[7] = static_cast<std::uint8_t>(sum);
        EXPECT_EQ(rig.device.Received()[1], header);
        EXPECT_EQ(rig.device.state.firmware.image, image);
        EXPECT_EQ(rig.progress.ranges, std::vector<int>{static_cast<int>(c.reports)});
        EXPECT_EQ(rig.progress.steps.back(), (std::pair{static_cast<int>(c.reports), 100}));
        EXPECT_EQ(rig.progress.steps[c.reports - 1], (std::pair{static_cast<int>(c.reports) - 1, 99}));
    }
}

TEST(BootloaderUpdate, RunningProgrammerIsFollowedThroughItsRestart)
{
    struct Case {
        const char* name;
        SimKind kind;
        std::string suffix;
        FirmwareSlice slice;
        std::vector<int> head;   // the reports before the data
        Report header;           // without the sum
        std::size_t sumAt;
    };
    const Case cases[] = {
        {"2.1, common layout", SimKind::V21, "1", kFirmwareSlice256K, {0xF212, 0xF542, 0xF212, 0xF2B2},
         ReportOf({0, 0xF2, 0xB2, 0x04, 0x00, 0x00}), 6},
        // The 3.0 layout holds for the whole update, though the bootloader's identity asks for
        // the common one.
        {"3.0 layout", SimKind::V30, "3", kFirmwareSlice128K, {0xF212, 0xF542, 0xF212, 0xF701},
         ReportOf({0, 0xF7, 0x01, 0x00, 0x01, 0x80, 0x00}), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(c.kind);
        rig.device.state.firmware.bootloaderSuffix = c.suffix;
        rig.StartUp();
        rig.LoadImage(c.slice);
        const auto image = BootloaderUpdateImage(*rig.connection, rig.image);
        ASSERT_EQ(image.size(), c.slice.length);
        rig.device.ClearReceived();
        rig.host.log.clear();

        const BootloaderWaits waits = test::SimulatedWaits(rig.device.state.firmware);
        const JobOutcome outcome = rig.RunWithUi([&] {
            return BootloaderUpdate(rig.connection->Link(), rig.connection->Events(), image, rig.progress, waits);
        });
        EXPECT_EQ(outcome.result, PROG_OK);
        EXPECT_TRUE(outcome.log.empty());
        EXPECT_EQ(rig.host.log, (Strings{"设备已拔出！", "设备已连接！", "烧录器处于Bootloader模式！"}));
        EXPECT_EQ(rig.connection->IdentityText(), "MCUBOOTLOADER   " + c.suffix);
        EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw9");
        EXPECT_TRUE(rig.connection->DeviceConnected());
        EXPECT_EQ(rig.Commands(4), Transfer(c.head, ReportCount(c.slice.length)));
        Report header = c.header;
        const std::uint16_t sum = Sum(image);
        header[c.sumAt] = static_cast<std::uint8_t>(sum >> 8);
        header[c.sumAt + 1] = static_cast<std::uint8_t>(sum);
        EXPECT_EQ(rig.device.Received()[3], header);
        EXPECT_EQ(rig.device.state.firmware.image, image);
    }
}

// The bootloader request after the restart is a request like the first; only the reply to the
// image, which the programmer sends once it has written its flash, has the firmware's class.
TEST(BootloaderUpdate, ReadsAcrossTheRestartAreGivenTheirClasses)
{
    using Read = sim::SimProgrammer::Read;
    const LinkTimeouts classes{};
    TransferRig rig(SimKind::V21);
    rig.timeouts = classes;
    rig.StartUp();
    rig.device.ClearReceived();
    const std::vector<std::uint8_t> image(0x18000, 0x5A);
    const BootloaderWaits waits = test::SimulatedWaits(rig.device.state.firmware);
    ASSERT_EQ(rig.RunWithUi([&] {
        return UpdateFirmware(rig.connection->Link(), rig.connection->Events(), image, rig.progress, waits);
    }),
              PROG_OK);
    // Between the two requests the window reads the returning bootloader's status.
    EXPECT_EQ(rig.device.Reads(), (std::vector<Read>{{0xF2, 0x12, classes.reply},
                                                     {0xF5, 0x42, classes.reply},
                                                     {0xF2, 0x12, classes.reply},
                                                     {0xF2, 0xB2, classes.firmwareReply}}));
}

TEST(BootloaderUpdate, ProgrammerThatDoesNotComeBackEndsTheUpdate)
{
    struct Case {
        const char* name;
        void (*setUp)(sim::SimProgrammer&);
        Strings uiLog;
    };
    const Case cases[] = {
        {"never leaves", [](sim::SimProgrammer& d) { d.state.firmware.restarts = false; }, {}},
        {"never returns", [](sim::SimProgrammer& d) { d.state.firmware.returns = false; }, {"设备已拔出！"}},
        // Back, but its status never comes: no status reading, so the update does not go on.
        {"returns silent", [](sim::SimProgrammer& d) { d.DropReplies(2, 1); },
         {"设备已拔出！", "设备已连接！", "请检查设备是否连接！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(SimKind::V21);
        rig.StartUp();
        c.setUp(rig.device);
        rig.device.ClearReceived();
        rig.host.log.clear();
        const std::vector<std::uint8_t> image(0x30000, 0x5A);
        const BootloaderWaits waits = test::SimulatedWaits(rig.device.state.firmware);
        const JobOutcome outcome = rig.RunWithUi([&] {
            return BootloaderUpdate(rig.connection->Link(), rig.connection->Events(), image, rig.progress, waits);
        });
        EXPECT_EQ(outcome.result, PROG_COMM_ERROR);
        EXPECT_EQ(outcome.log, Strings{"固件更新过程出错！"});
        EXPECT_EQ(rig.host.log, c.uiLog);
        EXPECT_EQ(rig.Commands(2).size(), c.uiLog.size() > 1 ? 2u : 1u);  // the request, and the returning one's status
        EXPECT_EQ(rig.device.state.firmware.images, 0);
    }
}

TEST(BootloaderUpdate, CancelEndsTheWait)
{
    TransferRig rig(SimKind::V21);
    rig.StartUp();
    rig.device.state.firmware.restarts = false;
    const std::vector<std::uint8_t> image(0x30000, 0x5A);
    // Counted before the job starts, which may send its request at once.
    const std::size_t sent = rig.device.Received().size();
    auto job = std::async(std::launch::async, [&] {
        return UpdateFirmware(rig.connection->Link(), rig.connection->Events(), image, rig.progress,
                              BootloaderWaits{test::kUnbounded, test::kUnbounded, test::kUnbounded});
    });
    rig.device.WaitReceived(sent + 1);
    // What the main dialog does before it closes with an update running.
    rig.connection->Events().Cancel();
    EXPECT_EQ(job.get(), PROG_COMM_ERROR);
}

TEST(BootloaderUpdate, FailuresAreLogged)
{
    struct Case {
        const char* name;
        void (*fault)(sim::SimProgrammer&);
        int result;
        int stored;  // images the programmer took
    };
    const Case cases[] = {
        {"unexpected answer to the request", [](sim::SimProgrammer& d) { d.SpoilNextReply(sim::ReplyFault::WrongEcho); },
         PROG_UNEXPECTED, 0},
        {"image refused", [](sim::SimProgrammer& d) { d.FailCommands(true); }, PROG_FAIL, 0},
        {"unplugged midway", [](sim::SimProgrammer& d) { d.UnplugAfterReports(50); }, PROG_COMM_ERROR, 0},
        {"no final reply", [](sim::SimProgrammer& d) { d.DropReplies(1, 1); }, PROG_COMM_ERROR, 1},
        {"no answer to the request", [](sim::SimProgrammer& d) { d.DropReplies(1); }, PROG_COMM_ERROR, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(SimKind::Bootloader);
        rig.StartUp();
        c.fault(rig.device);
        const std::vector<std::uint8_t> image(0x18000, 0x5A);
        const JobOutcome outcome = BootloaderUpdate(rig.connection->Link(), rig.connection->Events(), image,
                                                    rig.progress, test::SimulatedWaits(rig.device.state.firmware));
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.log, Strings{"固件更新过程出错！"});
        EXPECT_EQ(rig.device.state.firmware.images, c.stored);
    }
}

} // namespace
} // namespace tarvix
