#include "JobTestSupport.h"

#include "link/AreaDownload.h"
#include "link/AreaJobs.h"
#include "link/ProgResult.h"

#include <functional>

namespace tarvix {
namespace {

// A report from zero with `bytes` from byte `at` on.
struct ReportBuilder {
    Report report{};
    ReportBuilder& Put(std::size_t at, std::initializer_list<std::uint8_t> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), report.begin() + static_cast<std::ptrdiff_t>(at));
        return *this;
    }
    ReportBuilder& Text(std::size_t at, std::string_view text)
    {
        std::copy(text.begin(), text.end(), report.begin() + static_cast<std::ptrdiff_t>(at));
        return *this;
    }
};

std::vector<Report> DataReports(const std::vector<std::uint8_t>& area)
{
    std::vector<Report> reports;
    for (std::size_t offset = 0; offset < area.size(); offset += 64) {
        Report r{};
        std::copy(area.begin() + static_cast<std::ptrdiff_t>(offset),
                  area.begin() + static_cast<std::ptrdiff_t>(std::min(area.size(), offset + 64)), r.begin() + 1);
        reports.push_back(r);
    }
    return reports;
}

std::uint8_t Hi(std::uint16_t v)
{
    return static_cast<std::uint8_t>(v >> 8);
}

std::uint8_t Lo(std::uint16_t v)
{
    return static_cast<std::uint8_t>(v);
}

class AreaDownload : public JobTest {
protected:
    AreaDownload() { job.writer.pinList = "1,2,20"; }

    // The header reports of the fixture chip's program download.
    std::vector<Report> ProgramHeaders(bool v30)
    {
        const std::uint16_t rom = Sum(Program()), option = Sum(Option());
        if (v30) {
            ReportBuilder first;
            first.Put(1, {0xF5, 0xB2, 0, 0, 0, 100, 0xA1, 0xB2});
            ReportBuilder second;
            second.Put(1, {0, 100, 5, 2, 0xA1, 0xB2, 0xC3, 0xD4}).Text(9, "TX61F02A");
            second.Put(25, {0, 0, 1, Hi(rom), Lo(rom), Hi(option), Lo(option)}).Text(32, "                ");
            second.Put(48, {1, 2, 20});
            return {first.report, second.report};
        }
        ReportBuilder header;
        header.Put(1, {0xF5, 0xB2, 0x18, 0, 100, 5, 2, 0xA1, 0xB2, 0xC3, 0xD4}).Text(12, "TX61F02A");
        header.Put(26, {0, 0, 1, Hi(rom), Lo(rom), Hi(option), Lo(option)}).Text(33, "                ");
        header.Put(49, {1, 2, 20});
        return {header.report};
    }
};

TEST_F(AreaDownload, ProgramHeadersAndDataInEachLayout)
{
    for (const Programmer& programmer : {kCommon, kV30, kGang}) {
        SCOPED_TRACE(programmer.name);
        sim::SimProgrammer& device = Open(programmer);
        ASSERT_EQ(DownloadProgram(link, *chip, job.writer.pinList, progress), PROG_OK);
        std::vector<Report> expected = ProgramHeaders(programmer.kind == sim::SimKind::V30);
        for (const Report& r : DataReports(Program()))
            expected.push_back(r);
        EXPECT_EQ(device.Received(), expected);
        EXPECT_EQ(device.state.job.program, Program());
    }
}

TEST_F(AreaDownload, OptionAndDataHeadersInEachLayout)
{
    const std::uint16_t option = Sum(Option()), data = Sum(Data());
    const struct {
        Programmer programmer;
        Report optionHeader;
        Report dataHeader;
    } cases[] = {
        {kCommon, ReportBuilder().Put(1, {0xF5, 0xB3, 6, 0, 0, 0}).report, ReportBuilder().Put(1, {0xF5, 0xB4, 0x02, 0, 70}).report},
        {kV30, ReportBuilder().Put(1, {0xF5, 0xB3, 0, 0, 0, 6, Hi(option), Lo(option)}).report,
         ReportBuilder().Put(1, {0xF5, 0xB4, 0, 0, 0, 70, Hi(data), Lo(data)}).report},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programmer.name);
        sim::SimProgrammer& device = Open(c.programmer);
        ASSERT_EQ(DownloadOption(link, *chip), PROG_OK);
        ASSERT_EQ(DownloadData(link, *chip), PROG_OK);
        std::vector<Report> expected{c.optionHeader};
        for (const Report& r : DataReports(Option()))
            expected.push_back(r);
        expected.push_back(c.dataHeader);
        for (const Report& r : DataReports(Data()))
            expected.push_back(r);
        EXPECT_EQ(device.Received(), expected);
        EXPECT_EQ(device.state.job.option, Option());
        EXPECT_EQ(device.state.job.data, Data());
    }
}

TEST_F(AreaDownload, ProgressRunsOnToTheFirmwareThatFollows)
{
    const Programmer driver3{"PROGRAMER_3", sim::SimKind::V21, "MCUPROGRAMER_3.1", 0};
    const struct {
        Programmer programmer;
        const char* romWords;
        int total;
        std::pair<int, int> last;
    } cases[] = {
        {kCommon, "50", 2, {1, 50}},
        {kV30, "50", 0, {1, 50}},
        {kGang, "16384", 2032, {511, 25}},
        {driver3, "16384", 2048, {511, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programmer.name);
        chip = MakeChip(FixtureRow("TX61F02A", "5", c.romWords));
        Open(c.programmer);
        // A run an earlier job opened and never used (its firmware was not sent) ends here.
        link.SetProgressTotal(4000);
        progress = {};
        ASSERT_EQ(DownloadProgram(link, *chip, "", progress), PROG_OK);
        const int range = c.total == 0 ? 2 : c.total;
        EXPECT_EQ(progress.calls, (std::vector<std::string>{"show", "range " + std::to_string(range)}));
        EXPECT_EQ(progress.steps.front(), (std::pair{0, 0}));
        EXPECT_EQ(progress.steps.back(), c.last);
        EXPECT_EQ(link.ProgressTotal(), c.total);
    }
}

TEST_F(AreaDownload, ATwoByteOptionAreaTravelsInOneReport)
{
    chip = MakeChip(FixtureRow("TX61F02A", "5", "50", "1"));
    sim::SimProgrammer& device = Open(kCommon);
    ASSERT_EQ(DownloadOption(link, *chip), PROG_OK);
    const auto sent = device.Received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], ReportBuilder().Put(1, {0x11, 0x22}).report);
}

TEST_F(AreaDownload, RepliesGiveTheirResultsOnlyAfterTheWholeArea)
{
    const struct {
        const char* area;
        std::function<int()> run;
        std::size_t reports;  // reports the host writes in the common layout
    } areas[] = {
        {"program", [this] { return DownloadProgram(link, *chip, "", progress); }, 3},
        {"option", [this] { return DownloadOption(link, *chip); }, 2},
        {"data", [this] { return DownloadData(link, *chip); }, 3},
    };
    const struct {
        const char* name;
        std::function<void(sim::SimProgrammer&)> fault;
        int result;
    } faults[] = {
        {"accepted", [](auto&) {}, PROG_OK},
        {"refused", [](auto& d) { d.FailCommands(true); }, PROG_FAIL},
        {"echo not examined", [](auto& d) { d.SpoilNextReply(sim::ReplyFault::WrongEcho); }, PROG_OK},
        {"silence", [](auto& d) { d.DropReplies(1); }, PROG_COMM_ERROR},
        {"unplugged", [](auto& d) { d.UnplugAfterReports(2); }, PROG_COMM_ERROR},
    };
    for (const Programmer& programmer : {kCommon, kV30}) {
        for (const auto& area : areas) {
            for (const auto& fault : faults) {
                SCOPED_TRACE(std::string(programmer.name) + " " + area.area + " " + fault.name);
                sim::SimProgrammer& device = Open(programmer);
                fault.fault(device);
                EXPECT_EQ(area.run(), fault.result);
                // The 3.0 program download has a second header report.
                const bool secondHeader = programmer.kind == sim::SimKind::V30 && area.area == std::string_view("program");
                if (fault.result != PROG_COMM_ERROR) {
                    EXPECT_EQ(device.Received().size(), area.reports + (secondHeader ? 1 : 0));
                }
            }
        }
    }
}

class DownloadJobs : public AreaDownload {};

TEST_F(DownloadJobs, SendsTheBlockAndTheAreasTheChipHas)
{
    const auto commands = [](const std::vector<Report>& sent) {
        std::vector<int> headers;
        for (const Report& r : sent) {
            if (r[1] == 0xF5)
                headers.push_back(r[2]);
        }
        return headers;
    };
    sim::SimProgrammer& device = Open(kCommon);
    JobOutcome outcome = DownloadJob(link, *chip, job, true, progress);
    EXPECT_EQ(outcome.result, PROG_OK);
    EXPECT_TRUE(outcome.log.empty());
    EXPECT_EQ(commands(device.Received()), (std::vector<int>{0xB1, 0xB2, 0xB3, 0xB4}));

    chip = MakeChip(FixtureRow("TX61F02A", "5", "50", "0", "0"));
    sim::SimProgrammer& plain = Open(kCommon);
    outcome = DownloadJob(link, *chip, job, false, progress);
    EXPECT_EQ(outcome.result, PROG_OK);
    EXPECT_EQ(commands(plain.Received()), (std::vector<int>{0xB2}));
}

TEST_F(DownloadJobs, TheFirstFailureStopsTheJobWithItsText)
{
    const struct {
        const char* name;
        Programmer programmer;
        std::function<void(sim::SimProgrammer&)> fault;
        int result;
        std::vector<std::string> log;
        std::string message;
        std::uint8_t lastCommand;
    } cases[] = {
        {"block refused", kCommon, [](auto& d) { d.FailCommand(0xB1); }, PROG_FAIL, {}, "配置烧录器错误！", 0xB1},
        {"block not answered", kV30, [](auto& d) { d.DropReplies(1); }, PROG_COMM_ERROR, {}, "配置烧录器错误！", 0xB1},
        {"program sum", kCommon, [](auto& d) { d.FailCommand(0xB2); }, PROG_FAIL, {"下载程序区CheckSum校验失败！"}, "", 0xB2},
        {"program silence", kV30, [](auto& d) { d.DropReplies(1, 1); }, PROG_COMM_ERROR, {"下载程序区通信失败！"}, "", 0xB2},
        {"option status", kV30, [](auto& d) { d.FailCommand(0xB3); }, PROG_FAIL, {"下载选项区CheckSum校验失败！"}, "", 0xB3},
        {"option silence", kCommon, [](auto& d) { d.DropReplies(1, 2); }, PROG_COMM_ERROR, {"下载选项区通信失败！"}, "", 0xB3},
        {"data sum", kGang, [](auto& d) { d.FailCommand(0xB4); }, PROG_FAIL, {"下载数据区CheckSum校验失败！"}, "", 0xB4},
        {"data silence", kCommon, [](auto& d) { d.DropReplies(1, 3); }, PROG_COMM_ERROR, {"下载数据区通信失败！"}, "", 0xB4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimProgrammer& device = Open(c.programmer);
        c.fault(device);
        const JobOutcome outcome = DownloadJob(link, *chip, job, true, progress);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.log, c.log);
        EXPECT_EQ(outcome.message, c.message);
        std::uint8_t last = 0;
        for (const Report& r : device.Received()) {
            if (r[1] == 0xF5)
                last = r[2];
        }
        EXPECT_EQ(last, c.lastCommand);
    }
}

TEST_F(DownloadJobs, PinsPastTheSixteenthAreDroppedWithALogLine)
{
    job.writer.pinList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17";
    sim::SimProgrammer& device = Open(kCommon);
    const JobOutcome outcome = DownloadJob(link, *chip, job, true, progress);
    EXPECT_EQ(outcome.result, PROG_OK);
    EXPECT_EQ(outcome.log, std::vector<std::string>{"封装引脚超过16个，只发送前16个！"});
    EXPECT_EQ(device.state.job.chipParams[63], 16);
    EXPECT_EQ(device.state.job.chipParams[64], 0xB2);
}

} // namespace
} // namespace tarvix
