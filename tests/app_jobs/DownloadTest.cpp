// The download end to end: settings, rolling code, areas and firmware on each kind of
// programmer, the configuration-only job, and every way a download can fail.
#include "JobsRig.h"

#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace tarvix::test {
namespace {

using sim::SimKind;

constexpr const char* LoadedText = "加载用户程序成功！请按烧录器按钮进行芯片烧录！";
constexpr const char* ConfiguredText = "配置烧录器成功！请打开烧录文件并下载至烧录器！";

std::vector<std::uint8_t> Bytes(const std::vector<std::uint8_t>& from, std::size_t at, std::size_t size)
{
    return {from.begin() + static_cast<std::ptrdiff_t>(at), from.begin() + static_cast<std::ptrdiff_t>(at + size)};
}

std::vector<std::uint8_t> Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

// ZK104 (C51, 8192 program bytes, 32 option bytes) with an image, option bytes of its own and a
// rolling code at 0x1000 from 0x12 to 0x99 in steps of 2.
void PrepareC51Job(JobsRig& rig)
{
    rig.StartUp();
    rig.OpenImage("ZK104", Ramp(300, 1, 3));
    const auto options = rig.Chip().GetOptionBuffer();
    for (std::size_t k = 0; k < 32; ++k)
        options[k] = static_cast<std::uint8_t>(0xA0 + k);
    rig.AnswerRollingCode("1000", "12", "99", "2");
    rig.Run(Cmd::RollingCode);
}

void ExpectIdleAfterJob(JobsRig& rig)
{
    EXPECT_FALSE(rig.dialog->isBusy());
    EXPECT_TRUE(rig.dialog->isItemEnabled(MainId::ModelCombo));
    EXPECT_TRUE(rig.modals.unexpected().empty());
    EXPECT_EQ(rig.modals.pending(), 0);
    EXPECT_TRUE(rig.boxes.unexpected().empty());
}

// A "PROGRAMER_2" programmer whose driver already serves ZK104: no firmware follows the areas.
TEST(Download, OneToOneProgrammerStoresTheWholeJob)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.status.driverChipCode = 5106;
    PrepareC51Job(rig);
    const int mark = rig.LogCount();
    rig.AnswerWriterConfig(0);
    rig.Run(Cmd::Download);

    ExpectIdleAfterJob(rig);
    EXPECT_EQ(rig.dialog->itemText(MainId::DownloadLabel), "  Ready  ");
    EXPECT_EQ(rig.LogSince(mark), StampedLines({LoadedText}));
    EXPECT_EQ(rig.dialog->itemText(MainId::Percentage), "100");
    const sim::SimJob& job = rig.Device().state.job;
    EXPECT_EQ(job.program, rig.Area(ChipArea::Program));
    EXPECT_EQ(Bytes(job.program, 0, 3), (std::vector<std::uint8_t>{1, 4, 7}));
    EXPECT_EQ(job.option, rig.Area(ChipArea::Option));
    EXPECT_EQ(job.option[5], 0xA5);
    // Rolling code, common layout: count, address, first start and end unit, increment.
    ASSERT_GE(job.rollingCode.size(), 33u);
    EXPECT_EQ(Bytes(job.rollingCode, 1, 8), (std::vector<std::uint8_t>{0xF5, 0x33, 28, 1, 0x10, 0x00, 0x00, 0x12}));
    EXPECT_EQ(Bytes(job.rollingCode, 15, 2), (std::vector<std::uint8_t>{0x00, 0x99}));
    EXPECT_EQ(job.rollingCode[31], 2);
    // Parameter block: model, codes, package and pins, rolling code.
    ASSERT_EQ(job.chipParams.size(), 128u);
    EXPECT_EQ(Bytes(job.chipParams, 0, 6), Text(std::string_view("ZK104\0", 6)));
    EXPECT_EQ(Bytes(job.chipParams, 14, 2), (std::vector<std::uint8_t>{51, 6}));
    EXPECT_EQ(Bytes(job.chipParams, 32, 6), Text("DIP20 "));
    EXPECT_EQ(Bytes(job.chipParams, 48, 6), (std::vector<std::uint8_t>{20, 10, 1, 2, 3, 0}));
    EXPECT_EQ(Bytes(job.chipParams, 78, 5), (std::vector<std::uint8_t>{1, 0x00, 0x10, 0, 0}));
    EXPECT_EQ(job.imageNumber, 0);
    EXPECT_EQ(rig.Device().state.firmware.images, 0);
}

TEST(Download, V30ProgrammerGetsTheModelFirmwareAfterTheAreas)
{
    JobsRig rig(SimKind::V30);
    rig.CopyFile("FW3/ZK101.hex", "FW3/ZK104.hex");
    PrepareC51Job(rig);
    const int mark = rig.LogCount();
    rig.AnswerWriterConfig(1);
    rig.Run(Cmd::Download);

    ExpectIdleAfterJob(rig);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({LoadedText}));
    const sim::SimState& state = rig.Device().state;
    EXPECT_EQ(state.job.program, rig.Area(ChipArea::Program));
    EXPECT_EQ(state.job.option, rig.Area(ChipArea::Option));
    // The 3.0 layout's rolling code: marker, count, address, first start and end unit, increment.
    ASSERT_GE(state.job.rollingCode.size(), 38u);
    EXPECT_EQ(Bytes(state.job.rollingCode, 9, 6), (std::vector<std::uint8_t>{1, 1, 0x10, 0x00, 0x00, 0x12}));
    EXPECT_EQ(Bytes(state.job.rollingCode, 21, 2), (std::vector<std::uint8_t>{0x00, 0x99}));
    EXPECT_EQ(state.job.rollingCode[37], 2);
    ASSERT_EQ(state.job.chipParams.size(), 128u);
    EXPECT_EQ(Bytes(state.job.chipParams, 32, 7), Text("ISP-5P "));
    ASSERT_EQ(state.firmware.images, 1);
    ASSERT_EQ(state.firmware.image.size(), 0x18000u);
    EXPECT_EQ(Bytes(state.firmware.image, 0, 4), (std::vector<std::uint8_t>{0x7C, 0x83, 0x8A, 0x91}));
    EXPECT_EQ(rig.dialog->itemText(MainId::Percentage), "100");
}

TEST(Download, GangProgrammerGetsItsSettingsAndFirmware)
{
    JobsRig rig(SimKind::Viva4);
    rig.CopyFile("Firmware/ZK101.hex", "Firmware/ZK104.hex");
    PrepareC51Job(rig);
    const int mark = rig.LogCount();
    rig.AnswerGangWriterConfig(5);
    rig.boxes.answer(IDCANCEL); // the offer of newer firmware
    rig.Run(Cmd::Download);

    ExpectIdleAfterJob(rig);
    ASSERT_EQ(rig.boxes.calls().size(), 2u);
    EXPECT_EQ(rig.boxes.calls()[1].text, "固件版本过低，即将更新为最新固件！");
    EXPECT_EQ(rig.LogSince(mark), StampedLines({LoadedText}));
    const sim::SimState& state = rig.Device().state;
    EXPECT_EQ(state.job.program, rig.Area(ChipArea::Program));
    EXPECT_EQ(state.job.imageNumber, 5);
    // Gang block of product 1: mode, speed, channels, voltage.
    ASSERT_EQ(state.job.chipParams.size(), 192u);
    EXPECT_EQ(Bytes(state.job.chipParams, 124, 4), (std::vector<std::uint8_t>{0x55, 0, 4, 0}));
    EXPECT_EQ(Bytes(state.job.chipParams, 32, 7), Text("ISP-5P "));
    EXPECT_EQ(state.job.rollingCode[4], 1);
    ASSERT_EQ(state.firmware.images, 1);
    ASSERT_EQ(state.firmware.image.size(), 0x17C00u);
    EXPECT_EQ(state.firmware.image[0], 0xBA);
    // The extra status of product 1 is read after the firmware.
    const auto received = rig.Device().Received();
    EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                            [](const Report& r) { return r[1] == 0xF7 && r[2] == 0x02; }));
}

TEST(Download, WithoutAnImageOnlyTheConfigurationIsSent)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.status.driverChipCode = 5106;
    rig.StartUp();
    rig.Choose("ZK104");
    rig.Chip().GetRomBuffer()[0] = 0x12; // not an image: the job sends the blank areas
    const int mark = rig.LogCount();
    rig.AnswerPackaging();
    rig.Run(Cmd::Download);

    ExpectIdleAfterJob(rig);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({ConfiguredText}));
    const sim::SimJob& job = rig.Device().state.job;
    EXPECT_EQ(job.program, rig.Area(ChipArea::Program));
    EXPECT_NE(job.program[0], 0x12);
    EXPECT_TRUE(job.rollingCode.empty());
    EXPECT_EQ(Bytes(job.chipParams, 32, 6), Text("DIP20 "));
    EXPECT_TRUE(rig.View(ChipArea::Program).HasData());
}

TEST(Download, CancelledSettingsSendNothing)
{
    JobsRig rig(SimKind::V21);
    PrepareC51Job(rig);
    rig.Device().ClearReceived();
    rig.modals.on(WriterConfigTemplate, [](DialogBase& d) { d.button(IDCANCEL)->click(); });
    rig.Run(Cmd::Download);
    EXPECT_TRUE(rig.Device().Received().empty());
    ExpectIdleAfterJob(rig);
}

TEST(Download, FailuresEndTheJobWithTheirLogLine)
{
    struct Case {
        const char* name;
        std::function<void(sim::SimProgrammer&)> fault;
        QStringList log;
        const char* box;
    };
    const Case cases[] = {
        {"rolling code refused", [](sim::SimProgrammer& d) { d.FailCommand(0x33); }, {"配置滚动码失败！"}, nullptr},
        {"silent at the rolling code", [](sim::SimProgrammer& d) { d.DropReplies(1); }, {"请检查设备是否连接！"},
         nullptr},
        {"parameter block refused", [](sim::SimProgrammer& d) { d.FailCommand(0xB1); }, {}, "配置烧录器错误！"},
        {"program checksum mismatch", [](sim::SimProgrammer& d) { d.FailCommand(0xB2); },
         {"下载程序区CheckSum校验失败！"}, nullptr},
        {"option checksum mismatch", [](sim::SimProgrammer& d) { d.FailCommand(0xB3); },
         {"下载选项区CheckSum校验失败！"}, nullptr},
        {"silent in the program", [](sim::SimProgrammer& d) { d.DropReplies(1, 2); }, {"下载程序区通信失败！"},
         nullptr},
        {"unplugged in the program", [](sim::SimProgrammer& d) { d.UnplugAfterReports(10); },
         {"下载程序区通信失败！", "设备已拔出！"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobsRig rig(SimKind::V21);
        rig.Device().state.status.driverChipCode = 5106;
        PrepareC51Job(rig);
        rig.AnswerWriterConfig(0);
        c.fault(rig.Device());
        if (c.box)
            rig.boxes.answer(IDOK);
        const int mark = rig.LogCount();
        const auto boxesBefore = rig.boxes.calls().size();
        rig.Run(Cmd::Download);
        rig.Pump();

        ExpectIdleAfterJob(rig);
        EXPECT_EQ(rig.LogSince(mark), StampedLines(c.log));
        const auto& calls = rig.boxes.calls();
        ASSERT_EQ(calls.size(), boxesBefore + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(calls.back().text, QString::fromUtf8(c.box));
            EXPECT_EQ(calls.back().caption, "错误！");
        }
        EXPECT_NE(rig.dialog->itemText(MainId::Percentage), "100");
    }
}

TEST(Download, WithoutProgrammerTheRollingCodeAttemptEndsIt)
{
    JobsRig rig(std::nullopt);
    PrepareC51Job(rig);
    const int mark = rig.LogCount();
    rig.AnswerWriterConfig(0);
    rig.Run(Cmd::Download);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"请检查设备是否连接！"}));
    ExpectIdleAfterJob(rig);
}

// While the programmer keeps the program area's reply back, the window handles a posted event
// with the commands off and the pages read-only; the silence ends the job and all comes back.
TEST(Download, TheWindowKeepsWorkingWhileTheProgrammerIsSilent)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.status.driverChipCode = 5106;
    PrepareC51Job(rig);
    rig.boxes.answer(IDOK);
    rig.Run(Cmd::AllowEdit);
    ASSERT_TRUE(rig.View(ChipArea::Program).IsWritable());
    rig.AnswerWriterConfig(0);
    bool checked = false;
    // The rolling code and the parameter block are answered.
    rig.WhenHeld(rig.Device(), 2, [&] {
        checked = true;
        EXPECT_TRUE(rig.dialog->isBusy());
        // Commands are off and the pages take no digit while the worker reads the buffers.
        EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::Download));
        EXPECT_FALSE(rig.dialog->isItemEnabled(MainId::ModelCombo));
        EXPECT_FALSE(rig.dialog->dispatchCommand(Cmd::OpenFile));
        EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
        EXPECT_FALSE(rig.View(ChipArea::Option).IsWritable());
        rig.Device().WithholdReplies();
    });
    const int mark = rig.LogCount();
    rig.Run(Cmd::Download);
    EXPECT_TRUE(checked);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"下载程序区通信失败！"}));
    EXPECT_TRUE(rig.dialog->isToolbarButtonEnabled(Cmd::Download));
    EXPECT_TRUE(rig.View(ChipArea::Program).IsWritable());
}

// Whatever firmware the programmer's kind takes, none follows areas it refused.
TEST(Download, NoFirmwareFollowsAFailedAreaDownload)
{
    for (const FirmwareKind& kind : FirmwareKinds()) {
        SCOPED_TRACE(kind.name);
        JobsRig rig(kind.kind);
        rig.StartFirmwareDownload(kind);
        rig.AnswerFirmwareDownload(kind);
        rig.Device().FailCommand(0xB2);
        const int mark = rig.LogCount();
        rig.Run(Cmd::Download);
        EXPECT_EQ(rig.LogSince(mark), StampedLines({"下载程序区CheckSum校验失败！"}));
        EXPECT_EQ(rig.Device().state.firmware.images, 0);
        const auto received = rig.Device().Received();
        EXPECT_TRUE(std::none_of(received.begin(), received.end(), [](const Report& r) {
            return (r[1] == 0xF7 && r[2] == 0x01) || (r[1] == 0xF2 && r[2] == 0x12);
        }));
        ExpectIdleAfterJob(rig);
    }
}

TEST(Download, AUsedReservedTailRefusesTheDownload)
{
    JobsRig rig(SimKind::V21);
    rig.StartUp();
    auto image = Ramp(8192, 0, 1);
    rig.OpenImage("ZK108", image);
    rig.Device().ClearReceived();
    rig.Run(Cmd::Download);
    ASSERT_FALSE(rig.boxes.calls().empty());
    EXPECT_EQ(rig.boxes.calls().back().text, "1FF8H-1FFEH地址为保留区域，请勿占用");
    EXPECT_EQ(rig.boxes.calls().back().caption, "提示");
    EXPECT_TRUE(rig.Device().Received().empty());
}

TEST(Download, TheReservedTailGoesWithItsModel)
{
    JobsRig rig(SimKind::V21);
    rig.StartUp();
    rig.OpenImage("ZK108", Ramp(8192, 0, 1));
    // A gang programmer takes the programmer's place: ZK108 goes, its own model ZK101 comes.
    rig.SwapInGangProgrammer().state.status.modelName = "ZK101";
    rig.Run(Cmd::ReadStatus);
    ASSERT_EQ(rig.dialog->SelectedMcuName(), "ZK101");
    rig.boxes.clear();
    rig.modals.on(PackagingTemplate, [](DialogBase& d) { d.dispatchCommand(IDCANCEL); });
    rig.Run(Cmd::Download);
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_EQ(rig.modals.pending(), 0);
}

TEST(JobStart, AModelDroppedBeforeTheJobStartsIsNeitherSentNorShown)
{
    // A gang programmer takes the one-to-one programmer's place while the last dialog or box
    // before a job is open: the chosen model, which it does not serve, is dropped, and the job
    // must not go on with it.
    enum class Job { ConfigOnly, Image, Upload };
    for (const Job kind : {Job::ConfigOnly, Job::Image, Job::Upload}) {
        SCOPED_TRACE(static_cast<int>(kind));
        JobsRig rig(SimKind::V21);
        rig.folder.write("cfg/ZK104.ini", "[DEFAULT]\r\nIsInfo=1\r\n"); // not a gang type here
        rig.Device().state.status.modelName = "ZK104";
        rig.StartUp();
        if (kind == Job::ConfigOnly)
            rig.Choose("ZK104");
        else
            rig.OpenImage("ZK104", Ramp(300, 1, 3));
        sim::SimProgrammer* gang = nullptr;
        const auto swap = [&] {
            gang = &rig.SwapInGangProgrammer();
            gang->ClearReceived();
        };
        if (kind == Job::ConfigOnly) {
            rig.modals.on(PackagingTemplate, [&](DialogBase& d) {
                swap();
                d.combo(JobId::PackagingCombo)->userSelect(0);
                d.button(JobId::PackagingConfirm)->click();
            });
            rig.Run(Cmd::Download);
        } else if (kind == Job::Image) {
            rig.modals.on(WriterConfigTemplate, [&](DialogBase& d) {
                swap();
                d.combo(JobId::WriterPackage)->userSelect(0);
                d.button(IDOK)->click();
            });
            rig.Run(Cmd::Download);
        } else {
            rig.boxes.answer(IDOK, swap); // the overwrite confirmation
            rig.Run(Cmd::Upload);
        }
        rig.WaitIdle();
        ASSERT_NE(gang, nullptr);
        EXPECT_TRUE(gang->Received().empty());
        EXPECT_EQ(rig.dialog->CurrentChip(), nullptr);
        for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
            EXPECT_FALSE(rig.View(area).HasData());
    }
}

} // namespace
} // namespace tarvix::test
