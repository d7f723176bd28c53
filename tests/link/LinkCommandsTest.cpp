#include "LinkTestSupport.h"

#include "link/ProgCommands.h"
#include "link/ProgResult.h"
#include "sim/SimBus.h"

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <ostream>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvix {

[[maybe_unused]] static void PrintTo(HidIo io, std::ostream* out)
{
    constexpr const char* kNames[] = {"Ok", "Timeout", "Disconnected", "Error", "Short"};
    *out << kNames[static_cast<int>(io)];
}

namespace {

using sim::ReplyFault;
using sim::SimKind;
using sim::StatusStyle;

std::string_view BlockText(const StatusBlock& block, std::size_t at, std::size_t size)
{
    const auto* begin = reinterpret_cast<const char*>(block.data() + at);
    return std::string_view(begin, size);
}

bool AllZero(const StatusBlock& block, std::size_t from)
{
    return std::all_of(block.begin() + static_cast<std::ptrdiff_t>(from), block.end(), [](auto b) { return b == 0; });
}

class LinkCommands : public ::testing::Test {
protected:
    // Puts a programmer on the bus and opens it; `identityCopy` picks the layout.
    sim::SimProgrammer& Open(SimKind kind, std::string identityCopy = "", std::string path = "/dev/hidraw0")
    {
        sim::SimProgrammer& device = bus.Add(kind, 1, std::move(path));
        link.Attach(bus.open(device.Id()));
        link.SetIdentity(std::move(identityCopy));
        return device;
    }

    sim::SimBus bus;
    CProgrammerLink link{kShortTimeouts};
    StatusBlock block{};
};

TEST(PacketLayout, OnlyTheExact30IdentitySelectsThe30Layout)
{
    EXPECT_EQ(CProgrammerLink::LayoutFor("MCUPROGRAMER_3.0"), PacketLayout::V30);
    for (const char* identity : {"MCUPROGRAMER_3.0X", "mcuprogramer_3.0", "", "MCUPROGRAMER_2.1", "VIVA-4"})
        EXPECT_EQ(CProgrammerLink::LayoutFor(identity), PacketLayout::Common) << identity;
}

TEST(ReportCount, SixtyFourBytesPerReport)
{
    EXPECT_EQ(ReportCount(0), 0u);
    EXPECT_EQ(ReportCount(64), 1u);
    EXPECT_EQ(ReportCount(65), 2u);
    EXPECT_EQ(ReportCount(0x18000), 1536u);
}

TEST_F(LinkCommands, CommonStatusFollowsTheBlockLengthOverSeveralReports)
{
    sim::SimProgrammer& device = Open(SimKind::V21);
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    EXPECT_EQ(device.Received(), std::vector<Report>{ReportOf({0x00, 0xF5, 0x42})});
    EXPECT_EQ(block[0], 0xE5);
    EXPECT_EQ(block[2], 126);
    EXPECT_EQ(BlockText(block, 3, 16), "MCUPROGRAMER_2.1");
    EXPECT_EQ(block[122], 1105 & 0xFF);  // from the second report
    EXPECT_EQ(block[123], 1105 >> 8);
    EXPECT_TRUE(AllZero(block, 128));
}

TEST_F(LinkCommands, Layout30TakesTheReportAfterTheAcknowledgement)
{
    sim::SimProgrammer& device = Open(SimKind::V30, "MCUPROGRAMER_3.0");
    device.state.statusStyle = StatusStyle::AckThenBlock;
    device.state.status.length = 126;
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    EXPECT_EQ(device.Received(), std::vector<Report>{ReportOf({0x00, 0xF5, 0x42})});
    EXPECT_EQ(BlockText(block, 3, 16), "MCUPROGRAMER_3.0");
    EXPECT_EQ(block[19] << 8 | block[20], 300);
    EXPECT_TRUE(AllZero(block, 64));
}

TEST_F(LinkCommands, DuplicatedHeadReadsAlikeInBothLayouts)
{
    Open(SimKind::V30);
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    const StatusBlock common = block;
    link.SetIdentity("MCUPROGRAMER_3.0");
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    EXPECT_EQ(block, common);
    EXPECT_EQ(BlockText(block, 3, 16), "MCUPROGRAMER_3.0");
    EXPECT_EQ(block[2], 64);
}

TEST_F(LinkCommands, NoByteOfAnEarlierQueryRemainsInTheBlock)
{
    Open(SimKind::V21);
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    ASSERT_NE(block[122], 0);
    sim::SimProgrammer& other = Open(SimKind::V30, "MCUPROGRAMER_3.0", "/dev/hidraw1");
    other.state.statusStyle = StatusStyle::AckThenBlock;
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    EXPECT_TRUE(AllZero(block, 64));
}

TEST_F(LinkCommands, WithoutADeviceEveryCommandFailsAndNothingIsWritten)
{
    sim::SimProgrammer& device = Open(SimKind::V20);
    link.Detach();
    std::array<char, 16> text{};
    std::array<std::uint32_t, 4> values{};
    EXPECT_EQ(link.ReadStatusBlock(block), PROG_COMM_ERROR);
    EXPECT_EQ(link.ReadFirmwareVersion(text), PROG_COMM_ERROR);
    EXPECT_EQ(link.ReadFirmwareChip(text), PROG_COMM_ERROR);
    EXPECT_EQ(link.ReadExtraStatus(values), PROG_COMM_ERROR);
    EXPECT_EQ(link.DeleteImage(0), PROG_COMM_ERROR);
    EXPECT_TRUE(device.Received().empty());
}

// A status that cannot be checked whole is no status: its header, its echo and the length of
// every report it takes must hold.
TEST_F(LinkCommands, StatusFaultsGiveCommunicationErrors)
{
    struct Case {
        const char* name;
        SimKind kind;
        void (*spoil)(sim::SimProgrammer&);
    };
    const Case cases[] = {
        {"silence", SimKind::V21, [](sim::SimProgrammer& d) { d.DropReplies(1); }},
        {"silent continuation", SimKind::V21, [](sim::SimProgrammer& d) { d.DropReplies(1, 1); }},
        {"wrong class", SimKind::V21, [](sim::SimProgrammer& d) { d.SpoilNextReply(ReplyFault::WrongClass); }},
        {"wrong echo", SimKind::V21, [](sim::SimProgrammer& d) { d.SpoilNextReply(ReplyFault::WrongEcho); }},
        {"unplugged", SimKind::V21, [](sim::SimProgrammer& d) { d.UnplugAfterReports(1); }},
        {"first report cut short", SimKind::V21, [](sim::SimProgrammer& d) { d.ShortenNextReply(10); }},
        {"continuation is noise", SimKind::V21, [](sim::SimProgrammer& d) { d.GarbleReply(1); }},
        {"3.0 block without its header", SimKind::V30,
         [](sim::SimProgrammer& d) { d.SpoilNextReply(ReplyFault::WrongClass, 1); }},
        {"3.0 block with another echo", SimKind::V30,
         [](sim::SimProgrammer& d) { d.SpoilNextReply(ReplyFault::WrongEcho, 1); }},
        {"3.0 block is noise", SimKind::V30, [](sim::SimProgrammer& d) { d.GarbleReply(1); }},
    };
    for (const Case& c : cases) {
        sim::SimBus caseBus;
        CProgrammerLink caseLink(kShortTimeouts);
        sim::SimProgrammer& device = caseBus.Add(c.kind);
        caseLink.Attach(caseBus.open(device.Id()));
        if (c.kind == SimKind::V30)
            caseLink.SetIdentity("MCUPROGRAMER_3.0");
        c.spoil(device);
        EXPECT_EQ(caseLink.ReadStatusBlock(block), PROG_COMM_ERROR) << c.name;
        EXPECT_TRUE(device.FaultHit()) << c.name;  // the fault was there to be seen
        caseLink.Detach();
    }
}

TEST_F(LinkCommands, StrayReportIsDroppedBeforeTheRequest)
{
    sim::SimProgrammer& device = Open(SimKind::V20);
    device.QueueStray(ReportOf({0x00, 0xE5, 0x42, 64, 'S', 'T', 'R', 'A', 'Y'}));
    ASSERT_EQ(link.ReadStatusBlock(block), PROG_OK);
    EXPECT_EQ(BlockText(block, 3, 16), "MCUPROGRAMER_2.0");
}

TEST_F(LinkCommands, VersionTextComesFromEachLayoutsPlace)
{
    sim::SimProgrammer& device = Open(SimKind::Pro);
    device.state.versionText = "V2.5 ABCDEFGHIJK";
    std::array<char, 16> text{};
    ASSERT_EQ(link.ReadFirmwareVersion(text), PROG_OK);
    EXPECT_EQ(std::string_view(text.data(), 16), "V2.5 ABCDEFGHIJK");
    EXPECT_EQ(device.Received().back(), ReportOf({0x00, 0xF5, 0xC4}));

    device.state.replyLayout = sim::ReplyLayout::V30;
    device.state.versionText = "3.0 version text";
    link.SetIdentity("MCUPROGRAMER_3.0");
    ASSERT_EQ(link.ReadFirmwareVersion(text), PROG_OK);
    EXPECT_EQ(std::string_view(text.data(), 16), "3.0 version text");

    device.SpoilNextReply(ReplyFault::WrongEcho);
    EXPECT_EQ(link.ReadFirmwareVersion(text), PROG_COMM_ERROR);
}

TEST_F(LinkCommands, ExtraStatusResultsByLayout)
{
    struct Case {
        std::string identity;
        bool spoil;
        int result;
        std::uint8_t requestByte3;
    };
    const Case cases[] = {
        {"", false, PROG_OK, 0x04},
        {"MCUPROGRAMER_3.0", false, PROG_OK, 0x00},
        {"", true, PROG_COMM_ERROR, 0x04},
        {"MCUPROGRAMER_3.0", true, PROG_UNEXPECTED, 0x00},
    };
    sim::SimProgrammer& device = Open(SimKind::V20);
    device.state.extraStatus = {7, 8, 9, 10};
    for (const Case& c : cases) {
        link.SetIdentity(c.identity);
        device.state.replyLayout = c.identity.empty() ? sim::ReplyLayout::Common : sim::ReplyLayout::V30;
        if (c.spoil)
            device.SpoilNextReply(ReplyFault::WrongClass);
        std::array<std::uint32_t, 4> values{};
        EXPECT_EQ(link.ReadExtraStatus(values), c.result) << c.identity << c.spoil;
        EXPECT_EQ(device.Received().back(), ReportOf({0x00, 0xF7, 0x02, c.requestByte3}));
        if (c.result == PROG_OK) {
            EXPECT_EQ(values, (std::array<std::uint32_t, 4>{7, 8, 9, 10}));
        }
    }
}

TEST_F(LinkCommands, FirmwareChipText)
{
    sim::SimProgrammer& device = Open(SimKind::Viva4);
    std::array<char, 16> text{};
    ASSERT_EQ(link.ReadFirmwareChip(text), PROG_OK);
    EXPECT_STREQ(text.data(), "5107");
    EXPECT_EQ(device.Received().back(), ReportOf({0x00, 0xF6, 0x66}));
    device.SpoilNextReply(ReplyFault::WrongEcho);
    EXPECT_EQ(link.ReadFirmwareChip(text), PROG_COMM_ERROR);
}

TEST_F(LinkCommands, DeleteImageNeedsTheProgrammersConfirmation)
{
    sim::SimProgrammer& device = Open(SimKind::V20);
    device.state.storedImages = 0x0021;
    EXPECT_EQ(link.DeleteImage(5), PROG_OK);
    EXPECT_EQ(device.Received().back(), ReportOf({0x00, 0xF5, 0xD2, 0x05}));
    EXPECT_EQ(device.state.storedImages, 0x0001);
    EXPECT_EQ(link.DeleteImage(5), PROG_FAIL);

    // A silent programmer after a confirmed deletion: the old confirmation does not count.
    EXPECT_EQ(link.DeleteImage(0), PROG_OK);
    device.state.storedImages = 0x0001;
    device.DropReplies(1);
    EXPECT_EQ(link.DeleteImage(0), PROG_COMM_ERROR);

    device.state.storedImages = 0x0001;
    device.ShortenNextReply(3);  // the confirmation is cut after 01
    EXPECT_EQ(link.DeleteImage(0), PROG_COMM_ERROR);
    device.state.storedImages = 0x0001;
    device.FailCommands(true);
    EXPECT_EQ(link.DeleteImage(0), PROG_FAIL);
}

// The transport it wraps, with the outcome of every read made through it.
class ReadOutcomes final : public IHidTransport {
public:
    explicit ReadOutcomes(std::shared_ptr<IHidTransport> inner) : inner_(std::move(inner)) {}

    const DeviceId& id() const override { return inner_->id(); }
    std::size_t inputReportLength() const override { return inner_->inputReportLength(); }
    std::size_t outputReportLength() const override { return inner_->outputReportLength(); }
    void flushInput() override { inner_->flushInput(); }
    HidIo write(const Report& report) override { return inner_->write(report); }
    HidIo read(Report& report, std::chrono::milliseconds timeout) override
    {
        const HidIo outcome = inner_->read(report, timeout);
        std::lock_guard lock(mutex_);
        reads_.push_back(outcome);
        return outcome;
    }
    void close() override { inner_->close(); }

    std::vector<HidIo> Reads() const
    {
        std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    std::shared_ptr<IHidTransport> inner_;
    mutable std::mutex mutex_;
    std::vector<HidIo> reads_;
};

// A command waiting for the programmer's reply ends as soon as the device goes: by the removal
// handling closing it, or by the device leaving the bus. The reply is held back, so nothing
// else could end the wait; once the device has gone the reply is withheld, so a read still
// waiting then times out, and a command that went on reading makes more reads: either fails.
TEST_F(LinkCommands, DeviceGoneUnderARunningCommandFailsItAtOnce)
{
    for (const bool unplug : {false, true}) {
        SCOPED_TRACE(unplug ? "unplugged" : "detached");
        sim::SimBus caseBus;
        CProgrammerLink caseLink(kShortTimeouts);
        sim::SimProgrammer& device = caseBus.Add(SimKind::V20);
        const auto transport = std::make_shared<ReadOutcomes>(caseBus.open(device.Id()));
        caseLink.Attach(transport);
        device.HoldReplies();
        auto running = std::async(std::launch::async, [&] {
            StatusBlock b;
            return caseLink.ReadStatusBlock(b);
        });
        device.WaitHolding();
        if (unplug)
            caseBus.Unplug("/dev/hidraw0");
        else
            caseLink.Detach();
        device.WithholdReplies();
        EXPECT_EQ(running.get(), PROG_COMM_ERROR);
        EXPECT_EQ(transport->Reads(), std::vector<HidIo>{HidIo::Disconnected});
    }
}

// A job belongs to the connection it started on: once that has gone, no command of the job
// reaches a programmer attached since, unless the job takes the newcomer over (the programmer
// it restarted came back); after the job, commands go to the programmer attached.
TEST_F(LinkCommands, AJobsCommandsGoOnlyToItsOwnConnection)
{
    for (const bool joins : {false, true}) {
        SCOPED_TRACE(joins);
        sim::SimBus caseBus;
        CProgrammerLink jobLink{kShortTimeouts};
        sim::SimProgrammer& first = caseBus.Add(SimKind::V20, 1, "/dev/hidraw0");
        sim::SimProgrammer& second = caseBus.Add(SimKind::V20, 1, "/dev/hidraw1");
        jobLink.Attach(caseBus.open(first.Id()));
        jobLink.BeginJob();
        jobLink.BeginJob();  // jobs nest: the inner one ends first
        EXPECT_EQ(jobLink.ReadStatusBlock(block), PROG_OK);
        jobLink.EndJob();
        jobLink.Detach();
        jobLink.Attach(caseBus.open(second.Id()), joins);
        EXPECT_EQ(jobLink.ReadStatusBlock(block), joins ? PROG_OK : PROG_COMM_ERROR);
        EXPECT_EQ(second.Received().size(), joins ? 1u : 0u);
        // A returning programmer that is not the one the job waited for gets nothing more.
        jobLink.LeaveJobConnection();
        EXPECT_EQ(jobLink.ReadStatusBlock(block), PROG_COMM_ERROR);
        jobLink.EndJob();
        EXPECT_FALSE(jobLink.JobRunning());
        EXPECT_EQ(jobLink.ReadStatusBlock(block), PROG_OK);
        EXPECT_EQ(second.Received().size(), joins ? 2u : 1u);
        EXPECT_EQ(first.Received().size(), 1u);
    }
}

TEST_F(LinkCommands, CommandsFromTwoThreadsNeverInterleave)
{
    Open(SimKind::Viva4);
    constexpr int kRounds = 2000;
    std::latch start(2);
    auto statusLoop = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        int failures = 0;
        for (int i = 0; i < kRounds; ++i) {
            StatusBlock b;
            failures += link.ReadStatusBlock(b) != PROG_OK || b[2] != 114;
        }
        return failures;
    });
    start.arrive_and_wait();
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
        std::array<char, 16> text{};
        failures += link.ReadFirmwareChip(text) != PROG_OK || std::string_view(text.data()) != "5107";
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(statusLoop.get(), 0);
}

} // namespace
} // namespace tarvix
