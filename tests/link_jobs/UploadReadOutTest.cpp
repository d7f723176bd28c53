#include "JobTestSupport.h"

#include "link/AreaJobs.h"
#include "link/ChipReadOut.h"
#include "link/ProgResult.h"
#include "link/Upload.h"

#include <functional>

namespace tarvix {
namespace {

std::vector<std::uint8_t> Head(const Report& report, std::size_t bytes)
{
    return Slice(report, 0, bytes);
}

class UploadReadOut : public JobTest {};

TEST_F(UploadReadOut, WhatWasDownloadedComesBackEqualInEachLayout)
{
    const struct {
        Programmer programmer;
        std::vector<std::uint8_t> program, option, data;
        std::vector<std::string> progress;
    } cases[] = {
        {kCommon, {0, 0xF5, 0xC2, 0x04, 0, 100, 0, 0}, {0, 0xF5, 0xC3, 6}, {0, 0xF5, 0x34, 0x02, 0, 70}, {"show", "range 2"}},
        {kV30, {0, 0xF5, 0xC2, 0, 0, 0, 100, 0, 0, 0}, {0, 0xF5, 0xC3, 0, 0, 0, 6}, {0, 0xF5, 0x34, 0, 0, 0, 70},
         {"show", "range 2", "range 1"}},
        {kGang, {0, 0xF5, 0xC2, 0x04, 0, 100, 0, 0}, {0, 0xF5, 0xC3, 6}, {0, 0xF5, 0x34, 0x02, 0, 70}, {"show", "range 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programmer.name);
        sim::SimProgrammer& device = Open(c.programmer);
        ASSERT_EQ(DownloadJob(link, *chip, job, true, progress).result, PROG_OK);
        device.ClearReceived();
        progress = {};

        AreaImages images = AreaImagesFor(*chip);
        const JobOutcome outcome = UploadJob(link, images, progress);
        EXPECT_EQ(outcome.result, PROG_OK);
        EXPECT_EQ(outcome.log, std::vector<std::string>{"\r\n上传用户程序成功！"});
        EXPECT_EQ(images.program, Program());
        EXPECT_EQ(images.option, Option());
        EXPECT_EQ(images.data, Data());
        const auto sent = device.Received();
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(Head(sent[0], c.program.size()), c.program);
        EXPECT_EQ(Head(sent[1], c.option.size()), c.option);
        EXPECT_EQ(Head(sent[2], c.data.size()), c.data);
        EXPECT_EQ(progress.calls, c.progress);

        const std::unique_ptr<BaseChip> copy = MakeChip(FixtureRow());
        std::fill(copy->GetRomBuffer().begin(), copy->GetRomBuffer().end(), 0);
        CopyAreasInto(images, *copy);
        EXPECT_EQ(Area(copy->GetRomBuffer(), copy->GetRomByteSize()), Program());
    }
}

TEST_F(UploadReadOut, ReadOutBringsTheSocketedChip)
{
    sim::SimProgrammer& device = Open(kCommon);
    device.state.socket = {Pattern(100, 9, 5), Pattern(6, 0xA0, 3), Pattern(70, 1, 2)};
    AreaImages images = AreaImagesFor(*chip);
    const JobOutcome outcome = ReadChipJob(link, 5, 2, images, progress);
    EXPECT_EQ(outcome.result, PROG_OK);
    EXPECT_EQ(outcome.log, std::vector<std::string>{"\r\n读出芯片成功！"});
    EXPECT_EQ(images.program, device.state.socket.program);
    EXPECT_EQ(images.option, device.state.socket.option);
    EXPECT_EQ(images.data, device.state.socket.data);
    const auto sent = device.Received();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], ReportOf({0, 0xF2, 0x81, 0x06, 0, 100, 0, 0, 5, 2}));
    EXPECT_EQ(sent[1], ReportOf({0, 0xF2, 0x82, 6, 0}));
    EXPECT_EQ(sent[2], ReportOf({0, 0xF2, 0x83, 0x02, 0, 70}));
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"show", "range 2"}));
    EXPECT_EQ(progress.steps, (std::vector<std::pair<int, int>>{{0, 0}, {1, 50}}));
}

TEST_F(UploadReadOut, AFailureAtAnyReportEndsTheJobWithTheAreasText)
{
    using Job = std::function<JobOutcome(AreaImages&)>;
    const Job upload = [this](AreaImages& images) { return UploadJob(link, images, progress); };
    const Job readOut = [this](AreaImages& images) { return ReadChipJob(link, 5, 2, images, progress); };
    const std::vector<std::string> uploadTexts{"上传程序区通信失败！", "上传选项区通信失败！", "上传数据区通信失败！"};
    const std::vector<std::string> readTexts{"读取IC程序区通信失败！", "读取IC选项区通信失败！", "读取IC数据区通信失败！"};
    const struct {
        const char* name;
        Programmer programmer;
        Job job;
        const std::vector<std::string>& texts;
        std::vector<int> areaOfReply;  // which area each reply the device sends belongs to
    } cases[] = {
        {"common upload", kCommon, upload, uploadTexts, {0, 0, 1, 2, 2}},
        // 3.0: the program acknowledgement; a report and the acknowledgement before the option
        // and data areas.
        {"3.0 upload", kV30, upload, uploadTexts, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2}},
        {"read-out", kCommon, readOut, readTexts, {0, 0, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        for (std::size_t k = 0; k < c.areaOfReply.size(); ++k) {
            SCOPED_TRACE(std::string(c.name) + " reply " + std::to_string(k));
            sim::SimProgrammer& device = Open(c.programmer);
            device.state.job.program = Program();
            device.state.job.option = Option();
            device.state.job.data = Data();
            device.DropReplies(1, static_cast<int>(k));
            AreaImages images = AreaImagesFor(*chip);
            const JobOutcome outcome = c.job(images);
            EXPECT_EQ(outcome.result, PROG_COMM_ERROR);
            EXPECT_EQ(outcome.log, std::vector<std::string>{c.texts[static_cast<std::size_t>(c.areaOfReply[k])]});
        }
    }
}

TEST_F(UploadReadOut, The30AcknowledgementsAreChecked)
{
    std::vector<std::uint8_t> program(100), data(70);
    const auto upload = [&](sim::SimProgrammer& device) {
        device.state.job.program = Program();
        device.state.job.data = Data();
        return std::pair{UploadProgram(link, program, progress), UploadData(link, data)};
    };

    // A program upload acknowledged as the option upload fails before any data is stored.
    sim::SimProgrammer& device = Open(kV30);
    device.SpoilNextReply(sim::ReplyFault::WrongEcho);  // E5 C2 becomes E5 C3
    EXPECT_EQ(upload(device).first, PROG_COMM_ERROR);
    EXPECT_EQ(program, std::vector<std::uint8_t>(100, 0));

    const struct {
        std::uint8_t echo;
        int result;
    } acks[] = {{0x34, PROG_OK}, {0xC3, PROG_OK}, {0x35, PROG_COMM_ERROR}};
    for (const auto& ack : acks) {
        sim::SimProgrammer& next = Open(kV30);
        next.state.dataUploadAck = ack.echo;
        std::fill(data.begin(), data.end(), 0);
        EXPECT_EQ(upload(next).second, ack.result) << int(ack.echo);
        EXPECT_EQ(data == Data(), ack.result == PROG_OK) << int(ack.echo);
    }
}

TEST_F(UploadReadOut, RequestsALengthFieldCannotNameAreNotSent)
{
    chip = MakeChip(FixtureRow("TX61F02A", "5", "50", "40"));  // 80 option bytes
    sim::SimProgrammer& device = Open(kCommon);
    std::vector<std::uint8_t> option(80), big(0x10000);
    EXPECT_EQ(UploadOption(link, option, progress), PROG_COMM_ERROR);
    EXPECT_EQ(UploadData(link, big), PROG_COMM_ERROR);
    EXPECT_EQ(ReadChipOption(link, big), PROG_COMM_ERROR);
    EXPECT_EQ(ReadChipData(link, big), PROG_COMM_ERROR);
    EXPECT_TRUE(device.Received().empty());
}

TEST_F(UploadReadOut, ACommonOptionUploadTakesOneReport)
{
    chip = MakeChip(FixtureRow("TX61F02A", "5", "50", "8"));  // 16 option bytes
    sim::SimProgrammer& device = Open(kCommon);
    device.state.job.option = Pattern(16, 0x40, 1);
    std::vector<std::uint8_t> option(16);
    EXPECT_EQ(UploadOption(link, option, progress), PROG_OK);
    EXPECT_EQ(option, device.state.job.option);
    EXPECT_EQ(device.Received(), std::vector<Report>{ReportOf({0, 0xF5, 0xC3, 16})});
}

} // namespace
} // namespace tarvix
