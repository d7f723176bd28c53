// A programmer that misbehaves, as the window meets it: a status that cannot be checked whole,
// a programmer gone while its status was read, link calls that must not stop the window, and
// firmware that could not follow the areas.
#include "JobsRig.h"

#include "link/ProgCommands.h"

#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

namespace tarvix::test {
namespace {

using sim::ReplyFault;
using sim::SimKind;

constexpr const char* NotConnectedText = "请检查设备是否连接！";

bool LastRequestIs(const sim::SimProgrammer& device, std::uint8_t cls, std::uint8_t sub)
{
    const std::vector<Report> received = device.Received();
    return !received.empty() && received.back()[1] == cls && received.back()[2] == sub;
}

// A garbled status is a failed one: what the window shows of the programmer stays, and the
// user's own query says that it brought nothing.
TEST(ProgrammerStatus, AGarbledStatusChangesNothingAndSaysSo)
{
    struct Case {
        const char* name;
        SimKind kind;
        void (*fault)(sim::SimProgrammer&);
    };
    const Case cases[] = {
        {"3.0 block under another header", SimKind::V30,
         [](sim::SimProgrammer& d) { d.SpoilNextReply(ReplyFault::WrongClass, 1); }},
        {"3.0 block cut short", SimKind::V30, [](sim::SimProgrammer& d) { d.GarbleReply(1); }},
        {"second report cut short", SimKind::V21, [](sim::SimProgrammer& d) { d.GarbleReply(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobsRig rig(c.kind);
        rig.StartUp();
        const QStringList info = rig.ListLines(MainId::InfoList);
        // What a reading taken over would show.
        rig.Device().state.status.modelName = "ZK101";
        c.fault(rig.Device());
        const int mark = rig.LogCount();
        rig.Run(Cmd::ReadStatus);
        EXPECT_TRUE(rig.Device().FaultHit());
        EXPECT_EQ(rig.ListLines(MainId::InfoList), info);
        EXPECT_EQ(rig.LogSince(mark), StampedLines({NotConnectedText}));

        rig.Device().Behave();
        rig.Run(Cmd::ReadStatus);
        EXPECT_TRUE(rig.ListLines(MainId::InfoList).join(' ').contains("ZK101"));
        EXPECT_EQ(rig.LogSince(mark), StampedLines({NotConnectedText}));
    }
}

// A status read from a programmer that went before the window took it over is dropped: the
// window never shows the removed programmer again, nor picks its model.
TEST(ProgrammerStatus, AReadingOfAProgrammerThatWentIsDropped)
{
    JobsRig rig(SimKind::V20);
    rig.Device().state.status.modelName = "";  // serves no model: nothing is chosen at start-up
    rig.StartUp();
    ASSERT_EQ(rig.dialog->CurrentChip(), nullptr);
    rig.Device().state.status.modelName = "ZK104";
    // The block comes in two replies; the firmware chip text, asked for afterwards, is held
    // while the programmer goes and the window handles its removal.
    rig.WhenHeld(rig.Device(), 2, [&] {
        rig.bus.Unplug("/dev/hidraw0");
        rig.Pump();
    });
    const int mark = rig.LogCount();
    rig.Run(Cmd::ReadStatus);
    EXPECT_EQ(rig.dialog->CurrentChip(), nullptr);
    EXPECT_EQ(rig.dialog->combo(MainId::ModelCombo)->getCurSel(), -1);
    EXPECT_TRUE(rig.ListLines(MainId::InfoList).isEmpty());
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"设备已拔出！", NotConnectedText}));
}

TEST(ProgrammerStatus, TheDownloadsClosingReadingOfAProgrammerThatWentIsDropped)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.status.driverChipCode = 5106;  // the driver serves ZK104: no firmware follows
    rig.StartUp();
    rig.OpenImage("ZK104", Ramp(300, 1, 3));
    rig.AnswerWriterConfig(0);
    const int before = rig.Device().RepliesSent();
    rig.Run(Cmd::Download);
    const int replies = rig.Device().RepliesSent() - before;

    // Again, the programmer leaving once the last reply of the worker's closing status is read
    // (the command's own status query after the job takes two more); its removal reaches the
    // window before the job's end does.
    rig.PumpEvents();
    rig.Device().UnplugAfterReplies(replies - 2);
    rig.AnswerWriterConfig(0);
    const int mark = rig.LogCount();
    rig.Run(Cmd::Download);
    rig.StopPumping();
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"设备已拔出！", "加载用户程序成功！请按烧录器按钮进行芯片烧录！"}));
    EXPECT_TRUE(rig.ListLines(MainId::InfoList).isEmpty());
    EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::Download));
}

// The link calls that the window once made itself run on a worker: while the programmer keeps
// the reply, the call is still waiting for it, the window handles a posted event and holds its
// commands off.
TEST(LinkCalls, TheWindowKeepsHandlingEventsWhileTheProgrammerIsSilent)
{
    struct Case {
        const char* name;
        std::uint8_t cls;
        std::uint8_t sub;
    };
    {
        const Case c{"the status query of an arrival", 0xF5, 0x42};
        SCOPED_TRACE(c.name);
        JobsRig rig(std::nullopt);
        rig.StartUp();
        sim::SimProgrammer& arrived = rig.bus.Plug(SimKind::V21, 1, "/dev/hidraw0");
        bool checked = false;
        rig.WhenHeld(arrived, 0, [&] {
            checked = true;
            EXPECT_TRUE(LastRequestIs(arrived, c.cls, c.sub));
            EXPECT_TRUE(rig.dialog->isBusy());
            EXPECT_FALSE(rig.dialog->isItemEnabled(MainId::ModelCombo));
            arrived.WithholdReplies();
        });
        const int mark = rig.LogCount();
        rig.Pump();
        EXPECT_TRUE(checked);
        EXPECT_EQ(rig.LogSince(mark), StampedLines({"设备已连接！", NotConnectedText}));
        EXPECT_FALSE(rig.dialog->isBusy());
        EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::Download));
    }
    {
        const Case c{"the gang firmware's version check", 0xF5, 0xC4};
        SCOPED_TRACE(c.name);
        JobsRig rig(SimKind::Viva4);
        rig.CopyFile("Firmware/ZK101.hex", "Firmware/ZK104.hex");
        rig.StartUp();
        rig.OpenImage("ZK104", Ramp(64, 1, 1));
        rig.AnswerGangWriterConfig(0);
        rig.boxes.answer(IDCANCEL);  // no upgrade now
        bool checked = false;
        // After the rolling code.
        rig.WhenHeld(rig.Device(), 1, [&] {
            checked = true;
            EXPECT_TRUE(LastRequestIs(rig.Device(), c.cls, c.sub));
            EXPECT_TRUE(rig.dialog->isBusy());
            rig.Device().WithholdReplies();
        });
        rig.Run(Cmd::Download);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(rig.dialog->isBusy());
    }
}

// A programmer gone just before the firmware step: the log says that the model's firmware was
// not loaded, after the areas' success.
TEST(Download, FirmwareThatCouldNotFollowTheAreasSaysSo)
{
    for (const FirmwareKind& kind : FirmwareKinds()) {
        SCOPED_TRACE(kind.name);
        JobsRig rig(kind.kind);
        rig.StartFirmwareDownload(kind);
        const sim::SimState initial = rig.Device().state;
        rig.PumpEvents();
        rig.AnswerFirmwareDownload(kind);
        rig.Device().ClearReceived();
        const int before = rig.Device().RepliesSent();
        rig.Run(Cmd::Download);
        ASSERT_EQ(rig.Device().state.firmware.images, 1);
        const int beforeFirmware = rig.Device().RepliesBefore(kind.firmwareClass, kind.firmwareSub) - before;

        // Again, as it was when it came; this time it leaves once the last reply before the
        // firmware step is read.
        rig.RenewIfChanged(initial);
        rig.Device().UnplugAfterReplies(beforeFirmware);
        rig.AnswerFirmwareDownload(kind);
        const int images = rig.Device().state.firmware.images;
        const int mark = rig.LogCount();
        rig.Run(Cmd::Download);
        rig.StopPumping();
        const QStringList log = rig.LogSince(mark);
        EXPECT_TRUE(log.contains(Stamped("加载用户程序成功！请按烧录器按钮进行芯片烧录！"))) << log.join('\n').toStdString();
        EXPECT_TRUE(log.contains(Stamped(kind.firmwareFailure))) << log.join('\n').toStdString();
        EXPECT_EQ(rig.Device().state.firmware.images, images);
        EXPECT_FALSE(rig.dialog->isBusy());
    }
}

// Another programmer swapped in between two steps of a job (the window has seen the swap before
// the next step): the job fails with its communication failure, the newcomer is taken only
// after the job, and it is asked for its status only.
TEST(ProgrammerSwap, TheJobFailsAndTheNewcomerGetsNothingOfIt)
{
    struct Case {
        const char* name;
        int command;
        ProgCommand nextStep;
        QStringList log;
    };
    const Case cases[] = {
        {"download, rolling code then areas", Cmd::Download, PROG_SET_CHIPPARAM,
         {"设备已拔出！", "请检查设备是否连接", "设备已连接！"}},
        {"download, program then option", Cmd::Download, PROG_DOWNLOAD_OPTION,
         {"设备已拔出！", "下载选项区通信失败！", "设备已连接！"}},
        {"upload, option then data", Cmd::Upload, PROG_UPLOAD_DATA, {"设备已拔出！", "上传数据区通信失败！", "设备已连接！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobsRig rig(SimKind::V21);
        rig.Device().state.status.driverChipCode = 5106;  // the driver serves ZK104: no firmware follows
        const bool upload = c.command == Cmd::Upload;
        // ZK121 has all three areas to upload.
        rig.Device().state.status.modelName = upload ? "ZK121" : "ZK104";
        sim::SimJob& stored = rig.Device().state.job;
        stored.program = Ramp(8192, 1, 1);
        stored.option = Ramp(16, 2, 1);
        stored.data = Ramp(256, 3, 1);
        rig.StartUp();
        if (upload)
            rig.Choose("ZK121");
        else
            rig.OpenImage("ZK104", Ramp(300, 1, 3));
        rig.PumpEvents();
        const auto answer = [&] {
            if (upload)
                rig.boxes.answer(IDOK);
            else
                rig.AnswerWriterConfig(0);
        };
        // A good run tells where the step starts.
        answer();
        const int before = rig.Device().RepliesSent();
        rig.Device().ClearReceived();
        rig.Run(c.command);
        rig.WaitIdle();
        const int boundary = rig.Device().RepliesBefore(c.nextStep.cls, c.nextStep.sub) - before;
        ASSERT_GT(boundary, 0);

        sim::SimProgrammer& newcomer = rig.bus.Spare(SimKind::V21, 1, "/dev/hidraw5");
        newcomer.state = rig.Device().state;
        newcomer.state.job = {};
        const auto areas = [&] {
            return std::array{rig.Area(ChipArea::Program), rig.Area(ChipArea::Option), rig.Area(ChipArea::Data)};
        };
        const auto areasBefore = areas();
        rig.Device().ReplaceAfterReplies(boundary, newcomer);
        answer();
        const int mark = rig.LogCount();
        rig.Run(c.command);
        rig.WaitIdle();
        rig.StopPumping();
        EXPECT_EQ(rig.LogSince(mark), StampedLines(c.log));
        EXPECT_EQ(areas(), areasBefore);
        constexpr std::array kStatusQueries = {PROG_READ_STATUS, PROG_READ_VERSION, PROG_READ_FWCHIP, PROG_READ_EXTRA};
        ASSERT_FALSE(newcomer.Requests().empty());
        for (const sim::SimProgrammer::Request& request : newcomer.Requests()) {
            EXPECT_TRUE(std::any_of(kStatusQueries.begin(), kStatusQueries.end(), [&](ProgCommand q) {
                return request.report[1] == q.cls && request.report[2] == q.sub;
            })) << std::hex << int(request.report[1]) << ' ' << int(request.report[2]);
        }
    }
}

// Without a programmer the status and deletion commands say so, as the other programmer
// commands do.
TEST(ProgrammerCommands, WithoutAProgrammerTheStatusAndDeletionSaySo)
{
    JobsRig rig(std::nullopt);
    rig.StartUp();
    const int mark = rig.LogCount();
    rig.Run(Cmd::ReadStatus);
    rig.Run(Cmd::DeleteProgram);
    EXPECT_EQ(rig.LogSince(mark), StampedLines({NotConnectedText, NotConnectedText}));
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_EQ(rig.modals.pending(), 0);
    EXPECT_TRUE(rig.modals.unexpected().empty());
}

} // namespace
} // namespace tarvix::test
