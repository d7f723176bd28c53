// The firmware the jobs send by the programmer's kind: through a bootloader (on model selection,
// after a driver download, before a read-back), and the gang programmer's firmware check.
#include "JobsRig.h"
#include "link_fw/FakeUpgradeWindow.h"

#include <QMetaObject>

#include <gtest/gtest.h>

#include <optional>

namespace tarvix::test {
namespace {

using sim::SimKind;

TEST(BootloaderFirmware, ChoosingAModelSendsItsFirmware)
{
    JobsRig rig(SimKind::Bootloader);
    rig.CopyFile("FW3/ZK101.hex", "FW3/ZK104.hex");
    rig.StartUp();
    rig.Choose("ZK104");

    const sim::SimFirmware& firmware = rig.Device().state.firmware;
    ASSERT_EQ(firmware.images, 1);
    ASSERT_EQ(firmware.image.size(), 0x18000u);
    EXPECT_EQ(firmware.image[0], 0x7C);
    EXPECT_FALSE(rig.View(ChipArea::Program).HasData());
    EXPECT_FALSE(rig.dialog->isBusy());
    EXPECT_EQ(rig.dialog->itemText(MainId::DownloadLabel), "  Ready  ");
    EXPECT_TRUE(rig.boxes.calls().empty());

    rig.Choose("ZK103");
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "没有找到ZK103芯片对应固件！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, MessageBoxService::kDefaultCaption);
    EXPECT_EQ(firmware.images, 1);
}

TEST(BootloaderFirmware, ADriverFollowsTheAreasThroughTheProgrammersRestart)
{
    JobsRig rig(SimKind::V20);
    rig.Device().state.firmware.bootloaderSuffix = "1";
    rig.CopyFile("FW/ZK101.hex", "FW/ZK104.hex");
    rig.StartUp();
    rig.OpenImage("ZK104", Ramp(100, 1, 1));
    const auto program = rig.Area(ChipArea::Program);
    const int mark = rig.LogCount();
    rig.AnswerWriterConfig(0);
    rig.PumpEvents();
    rig.Run(Cmd::Download);
    rig.StopPumping();

    const sim::SimState& state = rig.Device().state;
    EXPECT_EQ(state.job.program, program);
    ASSERT_EQ(state.firmware.images, 1);
    EXPECT_EQ(state.firmware.image.size(), 0x30000u);
    // The programmer left, came back as its bootloader and took the driver without complaint.
    EXPECT_EQ(rig.LogSince(mark), StampedLines({"加载用户程序成功！请按烧录器按钮进行芯片烧录！", "设备已拔出！",
                                                "设备已连接！", "烧录器处于Bootloader模式！"}));
    EXPECT_FALSE(rig.dialog->isBusy());
    EXPECT_TRUE(rig.boxes.unexpected().empty());
}

TEST(BootloaderFirmware, AReadForAnotherModelConfiguresTheProgrammerFirst)
{
    JobsRig rig(SimKind::V30);
    rig.CopyFile("FW3/ZK101.hex", "FW3/ZK104.hex");
    rig.StartUp();
    rig.Choose("ZK104");
    rig.boxes.answer(IDOK); // update the firmware
    rig.AnswerPackaging();
    rig.PumpEvents();
    rig.Run(Cmd::ReadChip);
    rig.StopPumping();

    EXPECT_EQ(rig.Device().state.firmware.images, 1);
    // Back as a bootloader, the programmer serves no model yet.
    std::vector<std::string> expected{"选择型号与烧录器中不同，是否更新固件！", "选择型号与烧录器中不同，请先执行下载操作！"};
    EXPECT_EQ(rig.BoxTexts(), expected);
    EXPECT_TRUE(rig.modals.unexpected().empty());
    EXPECT_FALSE(rig.dialog->State().ChipReadBack);
    EXPECT_FALSE(rig.dialog->isBusy());
}

TEST(GangFirmware, MissingOrJustUpdatedFirmwareStoresNothing)
{
    struct Case {
        const char* name;
        bool firmwareFile;
        std::vector<int> answers;
        std::vector<std::string> boxes;
        int upgrades;
    };
    const Case cases[] = {
        {"missing", false, {IDOK, IDCANCEL}, {"未能找到", "固件版本过低，即将更新为最新固件！"}, 0},
        {"updated", true, {IDOK, IDOK}, {"固件版本过低，即将更新为最新固件！", "已更新为最新版本固件，请重新点击下载！"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobsRig rig(SimKind::Viva4);
        if (c.firmwareFile)
            rig.CopyFile("Firmware/ZK101.hex", "Firmware/ZK104.hex");
        rig.StartUp();
        rig.OpenImage("ZK104", Ramp(64, 1, 1));
        rig.AnswerGangWriterConfig(0);
        rig.boxes.clear();
        for (const int answer : c.answers)
            rig.boxes.answer(answer);
        rig.Run(Cmd::Download);

        std::vector<std::string> shown = rig.BoxTexts();
        if (!c.firmwareFile && !shown.empty())
            shown[0] = shown[0].substr(0, std::string("未能找到").size());
        EXPECT_EQ(shown, c.boxes);
        EXPECT_TRUE(rig.Device().state.job.program.empty());
        EXPECT_EQ(rig.Device().state.firmware.images, 0);
        EXPECT_EQ(rig.upgrade.starts, c.upgrades);
        EXPECT_TRUE(rig.boxes.unexpected().empty());
        EXPECT_FALSE(rig.dialog->isBusy());
    }
}

// The upgrade program may keep the hand-over waiting: meanwhile the window handles its events,
// its commands held off, and the answer, whenever it comes, is taken.
TEST(GangFirmware, TheWindowHandlesEventsWhileTheUpgradeProgramKeepsItWaiting)
{
    JobsRig rig(SimKind::Viva4);
    rig.CopyFile("Firmware/ZK101.hex", "Firmware/ZK104.hex");
    rig.StartUp();
    rig.OpenImage("ZK104", Ramp(64, 1, 1));
    rig.AnswerGangWriterConfig(0);
    rig.boxes.clear();
    rig.boxes.answer(IDOK);
    rig.boxes.answer(IDOK);

    FakeFolder runtime;
    const QString path = QString::fromStdString((runtime.path() / "window").string());
    bool handled = false;
    bool busy = false;
    std::optional<FakeUpgradeWindow> window;
    // Once the window holds the model it posts an event to the UI thread and answers only when
    // that event has been handled.
    window.emplace(path, '\1', [&] {
        QMetaObject::invokeMethod(
            rig.dialog.get(),
            [&] {
                handled = true;
                busy = rig.dialog->isBusy();
                window->Answer();
            },
            Qt::QueuedConnection);
    });
    ASSERT_TRUE(window->Listening());
    UpgradeProgramProcess::Options options;
    options.serverName = path.toStdString();
    options.replyTimeout = kUnbounded; // the window answers once the event is handled
    UpgradeProgramProcess program(options);
    rig.upgrade.handOverTo = &program;

    rig.Run(Cmd::Download);
    window->Close();
    EXPECT_TRUE(handled);
    EXPECT_TRUE(busy);
    EXPECT_EQ(window->Received(), QByteArray("ZK104", 6));
    EXPECT_EQ(rig.BoxTexts(),
              (std::vector<std::string>{"固件版本过低，即将更新为最新固件！", "已更新为最新版本固件，请重新点击下载！"}));
    EXPECT_TRUE(rig.Device().state.job.program.empty());
    EXPECT_FALSE(rig.dialog->isBusy());
}

TEST(FirmwareUpgrade, TheWindowClosesOnlyWhenTheUpgradeProgramRuns)
{
    for (const bool runs : {true, false}) {
        SCOPED_TRACE(runs);
        JobsRig rig(SimKind::V21);
        rig.upgrade.startResult = runs;
        rig.StartUp();
        rig.Run(Cmd::FirmwareUpgrade);
        EXPECT_EQ(rig.dialog->isEnded(), runs);
        EXPECT_EQ(rig.boxes.calls().size(), runs ? 0u : 1u);
    }
}

} // namespace
} // namespace tarvix::test
