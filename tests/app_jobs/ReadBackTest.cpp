// Reading the chip in the socket and uploading the stored job: both come back whole into the
// chip and the pages, or not at all.
#include "JobsRig.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace tarvix::test {
namespace {

using sim::SimKind;

const QString OverwriteText = QStringLiteral("MCU类型：ZK104\r\n此操作将覆盖已打开的代码数据！");

// A one-to-one programmer whose firmware serves ZK104, the window started and ZK104 chosen.
void StartWithZK104(JobsRig& rig)
{
    rig.Device().state.status.modelName = "ZK104";
    rig.StartUp();
    rig.Choose("ZK104");
}

TEST(ReadChip, TheChipInTheSocketReplacesTheAreas)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.socket = {Ramp(8192, 9, 5), Ramp(32, 0x40, 1), {}};
    StartWithZK104(rig);
    const int mark = rig.LogCount();
    rig.boxes.answer(IDOK);
    rig.Run(Cmd::ReadChip);

    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, OverwriteText);
    EXPECT_EQ(rig.boxes.calls()[0].caption, "提示");
    EXPECT_EQ(rig.Area(ChipArea::Program), rig.Device().state.socket.program);
    EXPECT_EQ(rig.Area(ChipArea::Option), rig.Device().state.socket.option);
    EXPECT_TRUE(rig.dialog->State().ChipReadBack);
    EXPECT_FALSE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"\r\n读出芯片成功！"}));
    EXPECT_EQ(rig.dialog->itemText(MainId::Percentage), "100");
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({1, 1, 0})[0], 14);
    EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
    EXPECT_FALSE(rig.dialog->edit(MainId::RomChecksum)->text().isEmpty());
    EXPECT_FALSE(rig.dialog->isBusy());
    EXPECT_EQ(rig.dialog->itemText(MainId::DownloadLabel), "  Ready  ");
}

TEST(ReadChip, AFailedOrCancelledReadKeepsTheImage)
{
    struct Case {
        const char* name;
        int answer;
        void (*fault)(sim::SimProgrammer&);
        QStringList log;
    };
    // The status query takes two replies, the program 128. A data report carries nothing to
    // check but its length.
    const Case cases[] = {
        {"silent in the program", IDOK, [](sim::SimProgrammer& d) { d.DropReplies(1000, 2); }, {"读取IC程序区通信失败！"}},
        {"silent in the options", IDOK, [](sim::SimProgrammer& d) { d.DropReplies(1000, 130); }, {"读取IC选项区通信失败！"}},
        {"a program report cut short", IDOK, [](sim::SimProgrammer& d) { d.GarbleReply(70); }, {"读取IC程序区通信失败！"}},
        {"the option report cut short", IDOK, [](sim::SimProgrammer& d) { d.GarbleReply(130); }, {"读取IC选项区通信失败！"}},
        {"cancelled", IDCANCEL, [](sim::SimProgrammer&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobsRig rig(SimKind::V21);
        rig.Device().state.socket = {Ramp(8192, 9, 5), Ramp(32, 0x40, 1), {}};
        rig.Device().state.status.modelName = "ZK104";
        rig.StartUp();
        const auto image = Ramp(200, 3, 1);
        rig.OpenImage("ZK104", image);
        const auto program = rig.Area(ChipArea::Program);
        const QString checksum = rig.dialog->edit(MainId::RomChecksum)->text();
        c.fault(rig.Device());
        const int mark = rig.LogCount();
        rig.boxes.answer(c.answer);
        rig.Run(Cmd::ReadChip);

        EXPECT_EQ(rig.LogSince(mark), StampedLines(c.log));
        EXPECT_EQ(rig.Area(ChipArea::Program), program);
        EXPECT_TRUE(rig.dialog->State().ImageLoaded);
        EXPECT_FALSE(rig.dialog->State().ChipReadBack);
        EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), checksum);
        EXPECT_FALSE(rig.dialog->isBusy());
    }
}

TEST(ReadChip, RefusalsBeforeAnythingIsRead)
{
    {
        SCOPED_TRACE("no programmer");
        JobsRig rig(std::nullopt);
        rig.StartUp();
        rig.Choose("ZK104");
        for (const int command : {Cmd::ReadChip, Cmd::Upload}) {
            const int mark = rig.LogCount();
            rig.Run(command);
            EXPECT_EQ(rig.LogSince(mark), StampedLines({"请检查设备是否连接！"}));
        }
        EXPECT_TRUE(rig.boxes.calls().empty());
    }
    {
        SCOPED_TRACE("gang programmer serving another model");
        JobsRig rig(SimKind::Viva4);
        rig.Device().state.status.modelName = "ZK104";
        rig.StartUp();
        rig.Choose("ZK104");
        rig.Device().ClearReceived();
        rig.Run(Cmd::ReadChip);
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, "固件芯片型号与所选MCU类型中不同，请先执行下载操作！");
        const auto received = rig.Device().Received();
        EXPECT_TRUE(std::none_of(received.begin(), received.end(), [](const Report& r) { return r[1] == 0xF2; }));
    }
    {
        SCOPED_TRACE("programmer serving another model, update declined");
        JobsRig rig(SimKind::V21);
        rig.StartUp();
        rig.Choose("ZK104");
        rig.boxes.answer(IDCANCEL);
        rig.Run(Cmd::ReadChip);
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, "选择型号与烧录器中不同，是否更新固件！");
        EXPECT_EQ(rig.boxes.calls()[0].buttons, MsgButtons::OkCancel);
        EXPECT_TRUE(rig.modals.unexpected().empty());
    }
}

TEST(Upload, TheStoredJobComesBackAfterTheCommandReturned)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.status.driverChipCode = 5106;
    rig.Device().state.status.modelName = "ZK104";
    rig.StartUp();
    rig.OpenImage("ZK104", Ramp(500, 7, 11));
    const auto options = rig.Chip().GetOptionBuffer();
    for (std::size_t k = 0; k < 32; ++k)
        options[k] = static_cast<std::uint8_t>(0x30 + k);
    const auto program = rig.Area(ChipArea::Program);
    const auto option = rig.Area(ChipArea::Option);
    rig.AnswerWriterConfig(0);
    rig.Run(Cmd::Download);

    rig.Choose("ZK104"); // blank areas again
    ASSERT_NE(rig.Area(ChipArea::Program), program);
    const int mark = rig.LogCount();
    rig.boxes.answer(IDOK);
    rig.Run(Cmd::Upload);
    // The command has returned; the job still holds the commands.
    EXPECT_TRUE(rig.dialog->isBusy());
    EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::Upload));
    EXPECT_FALSE(rig.dialog->dispatchCommand(Cmd::Download));
    rig.WaitIdle();

    EXPECT_EQ(rig.boxes.calls().back().text, OverwriteText);
    EXPECT_EQ(rig.Area(ChipArea::Program), program);
    EXPECT_EQ(rig.Area(ChipArea::Option), option);
    EXPECT_TRUE(rig.dialog->State().ImageUploaded);
    EXPECT_FALSE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"\r\n上传用户程序成功！"}));
    EXPECT_EQ(rig.dialog->itemText(MainId::Percentage), "100");
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0, 1, 0})[0], 7);
    EXPECT_TRUE(rig.dialog->isToolbarButtonEnabled(Cmd::Upload));
}

TEST(Upload, AFailedUploadKeepsTheImageAndItsState)
{
    struct Case {
        const char* name;
        void (*fault)(sim::SimProgrammer&);
        const char* log;
    };
    // The program comes in 128 replies.
    const Case cases[] = {
        {"silent in the program", [](sim::SimProgrammer& d) { d.DropReplies(1000, 3); }, "上传程序区通信失败！"},
        {"silent in the options", [](sim::SimProgrammer& d) { d.DropReplies(1000, 128); }, "上传选项区通信失败！"},
        {"a program report cut short", [](sim::SimProgrammer& d) { d.GarbleReply(127); }, "上传程序区通信失败！"},
        {"the option report cut short", [](sim::SimProgrammer& d) { d.GarbleReply(128); }, "上传选项区通信失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobsRig rig(SimKind::V21);
        rig.Device().state.status.modelName = "ZK104";
        rig.Device().state.job.program = Ramp(8192, 1, 1);
        rig.Device().state.job.option = Ramp(32, 1, 1);
        rig.StartUp();
        rig.OpenImage("ZK104", Ramp(64, 0x50, 1));
        const auto program = rig.Area(ChipArea::Program);
        c.fault(rig.Device());
        const int mark = rig.LogCount();
        rig.boxes.answer(IDOK);
        rig.Run(Cmd::Upload);
        rig.WaitIdle();
        EXPECT_EQ(rig.LogSince(mark), StampedLines({c.log}));
        EXPECT_EQ(rig.Area(ChipArea::Program), program);
        EXPECT_TRUE(rig.dialog->State().ImageLoaded);
        EXPECT_FALSE(rig.dialog->State().ImageUploaded);
    }
}

TEST(Upload, AModelDroppedAfterwardsTakesItsUploadedStateWithIt)
{
    JobsRig rig(SimKind::V21);
    rig.folder.write("cfg/ZK104.ini", "[DEFAULT]\r\nIsInfo=1\r\n"); // not a gang type here
    rig.Device().state.status.modelName = "ZK104";
    StartWithZK104(rig);
    rig.boxes.answer(IDOK);
    rig.Run(Cmd::Upload);
    rig.WaitIdle();
    ASSERT_TRUE(rig.dialog->State().ImageUploaded);

    // A gang programmer takes its place: ZK104 goes, and the gang programmer's own model is
    // chosen with empty areas.
    rig.SwapInGangProgrammer().state.status.modelName = "ZK101";
    rig.Run(Cmd::ReadStatus);
    ASSERT_EQ(rig.dialog->SelectedMcuName(), "ZK101");
    EXPECT_FALSE(rig.dialog->State().ImageUploaded);
    EXPECT_FALSE(rig.dialog->State().ChipReadBack);
    // So a download sends the configuration only, never the empty areas as an image.
    rig.modals.on(PackagingTemplate, [](DialogBase& d) { d.dispatchCommand(IDCANCEL); });
    rig.Run(Cmd::Download);
    EXPECT_TRUE(rig.modals.unexpected().empty());
    EXPECT_EQ(rig.modals.pending(), 0);
}

TEST(Upload, AProgrammerOfAnotherModelIsRefused)
{
    JobsRig rig(SimKind::V21);
    rig.StartUp();
    rig.Choose("ZK104");
    rig.Device().ClearReceived();
    rig.Run(Cmd::Upload);
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "上位机中的MCU与烧录器的MCU类型不一致 !");
    EXPECT_EQ(rig.boxes.calls()[0].caption, "错误");
    EXPECT_TRUE(rig.Device().Received().empty());
}

TEST(Upload, ClosingTheWindowWaitsForTheJob)
{
    JobsRig rig(SimKind::V21);
    StartWithZK104(rig);
    rig.Device().state.job.program = Ramp(8192, 2, 1);
    rig.boxes.answer(IDOK);
    rig.Run(Cmd::Upload);
    rig.Run(Cmd::Exit);
    EXPECT_FALSE(rig.dialog->isEnded());
    rig.WaitIdle();
    EXPECT_TRUE(rig.dialog->isEnded());
    EXPECT_EQ(rig.Area(ChipArea::Program), rig.Device().state.job.program);
}

} // namespace
} // namespace tarvix::test
