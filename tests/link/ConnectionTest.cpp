#include "FakeLinkHost.h"
#include "LinkTestSupport.h"

#include "link/DeviceText.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"
#include "sim/SimBus.h"

#include <gtest/gtest.h>

#include <climits>

#include <optional>

namespace tarvix {
namespace {

using sim::SimKind;
using Strings = std::vector<std::string>;

constexpr const char* kFirmwareLow = "烧录器固件版本低，无法更新后续固件，请及时联系供应商更换！";
constexpr const char* kFirmwareLowBox = "烧录器固件版本低，无法更新后续固件，\r\n请及时联系供应商更换！";

// The bus, the main dialog and the connection between them.
struct Rig {
    // The main dialog's start-up: connect, load the type list for the programmer's kind, then
    // query the status again so the programmer's model can be found.
    void StartUp()
    {
        connection = std::make_unique<ProgrammerConnection>(bus, bus.Watcher(), host, kShortTimeouts);
        connection->ConnectProgrammer();
        host.ReloadTypeList(connection->IdentityText().find("VIVA-4") != std::string::npos);
        connection->ReadProgrammerStatus();
    }
    int Pump() { return bus.Watcher().Pump(); }

    sim::SimBus bus;
    FakeLinkHost host;
    std::unique_ptr<ProgrammerConnection> connection;
};

// Class and sub-command of each report, as 0xCCSS.
std::vector<int> Commands(const std::vector<Report>& reports)
{
    std::vector<int> codes;
    for (const Report& r : reports)
        codes.push_back(r[1] << 8 | r[2]);
    return codes;
}

template <std::size_t N>
std::string Text(const std::array<char, N>& field)
{
    return FieldText(field);
}

TEST(Connection, StartUpWithoutProgrammer)
{
    Rig rig;
    rig.bus.Add(SimKind::Other, 0xC077, "/dev/hidraw0", 0x046D);
    sim::SimProgrammer& notOurs = rig.bus.Add(SimKind::V20, 2, "/dev/hidraw1");
    rig.bus.Add(SimKind::V20, 1, "/dev/hidraw2").FailOpen(true);  // no access rights
    rig.StartUp();
    EXPECT_EQ(rig.host.log, Strings{"设备未找到！"});
    EXPECT_TRUE(rig.host.connection.empty());
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_TRUE(rig.host.buttons.at(kCommandDeleteProgram));
    EXPECT_FALSE(rig.host.JobCommandsEnabled());
    EXPECT_EQ(rig.host.toolbarState, 0);
    EXPECT_FALSE(rig.connection->DeviceConnected());
    EXPECT_FALSE(rig.connection->DeviceOpen());
    EXPECT_TRUE(notOurs.Received().empty());
    EXPECT_TRUE(rig.bus.Watcher().Started());
}

TEST(Connection, StartUpWithEachKindOfProgrammer)
{
    struct Case {
        const char* name;
        SimKind kind;
        std::uint16_t productId;
        std::string identity;          // replaces the kind's identity when not empty
        Strings connection;            // the connection list
        std::uint8_t gangMode;
        std::optional<bool> deleteButton;
        Strings log;
        Strings messages;
        bool jobs;
        bool bootloader;
        bool connected;
        std::vector<int> reports;
    };
    const std::string connected = "设备已连接！";
    const Case cases[] = {
        {"PRO", SimKind::Pro, 1, "", {"一拖一烧录器已连接！！"}, 0, true, {connected, kFirmwareLow}, {kFirmwareLowBox},
         true, false, true, {0xF542, 0xF5C4, 0xF542, 0xF5C4}},
        {"2.0", SimKind::V20, 1, "", {"一拖一烧录器已连接！！"}, 0, true, {connected}, {}, true, false, true,
         {0xF542, 0xF666, 0xF542, 0xF666}},
        {"2.1", SimKind::V21, 4, "", {"一拖一烧录器已连接！！"}, 0, true, {connected}, {}, true, false, true,
         {0xF542, 0xF542}},
        {"3.0", SimKind::V30, 1, "", {"一拖一烧录器已连接！！"}, 0, true, {connected}, {}, true, false, true,
         {0xF542, 0xF542}},
        {"gang 1", SimKind::Viva4, 1, "", {"一拖四烧录器已连接！！"}, 1, false, {connected}, {}, true, false, true,
         {0xF542, 0xF666, 0xF542, 0xF666}},
        {"gang 4", SimKind::Viva4, 4, "", {"一拖四烧录器已连接！！"}, 2, false, {connected}, {}, true, false, true,
         {0xF542, 0xF666, 0xF542, 0xF666}},
        {"bootloader", SimKind::Bootloader, 1, "", {}, 1, true, {connected, "烧录器处于Bootloader模式！"}, {}, false,
         true, true, {0xF542, 0xF542}},
        {"no identity", SimKind::NoIdentity, 4, "", {}, 0, std::nullopt, {connected, kFirmwareLow}, {kFirmwareLowBox},
         false, true, true, {0xF542, 0xF5C4, 0xF542, 0xF5C4}},
        {"unknown identity", SimKind::V20, 1, "SOMETHING ELSE", {}, 1, std::nullopt,
         {connected, "烧录器硬件版本过低！"}, {"烧录器硬件版本过低！"}, false, false, false, {0xF542, 0xF542}},
        {"PRO V1", SimKind::Pro, 1, "", {"一拖一烧录器已连接！！"}, 0, true, {connected, "烧录器硬件版本过低！"},
         {"烧录器硬件版本过低！"}, false, false, false, {0xF542, 0xF5C4, 0xF542, 0xF5C4}},
    };
    for (const Case& c : cases) {
        Rig rig;
        sim::SimProgrammer& device = rig.bus.Add(c.kind, c.productId);
        if (!c.identity.empty())
            device.state.status.identity = c.identity;
        if (std::string_view(c.name) == "PRO V1")
            device.state.versionText = " V1.9";
        rig.StartUp();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rig.host.connection, c.connection);
        EXPECT_EQ(rig.connection->GangMode(), c.gangMode);
        if (c.deleteButton) {
            EXPECT_EQ(rig.host.buttons.at(kCommandDeleteProgram), *c.deleteButton);
        } else {
            EXPECT_EQ(rig.host.buttons.count(kCommandDeleteProgram), 0u);
        }
        EXPECT_EQ(rig.host.log, c.log);
        Strings messages;
        for (const auto& [text, caption] : rig.host.messages) {
            messages.push_back(text);
            EXPECT_EQ(caption, text == kFirmwareLowBox ? "提示！" : "错误！");
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(rig.host.JobCommandsEnabled(), c.jobs);
        EXPECT_EQ(rig.host.toolbarState, 0);
        EXPECT_EQ(rig.connection->BootloaderMode(), c.bootloader);
        EXPECT_EQ(rig.connection->DeviceConnected(), c.connected);
        EXPECT_TRUE(rig.connection->DeviceOpen());
        EXPECT_EQ(Commands(device.Received()), c.reports);
    }
}

TEST(Connection, StatusPreselectsTheProgrammersModelOnceTheTypeListIsLoaded)
{
    Rig rig;
    rig.bus.Add(SimKind::V21);
    rig.StartUp();
    const Strings preselections = [&] {
        Strings found;
        for (const std::string& call : rig.host.calls) {
            if (call.starts_with("PreselectModel") || call.starts_with("ReloadTypeList"))
                found.push_back(call);
        }
        return found;
    }();
    EXPECT_EQ(preselections, (Strings{"ReloadTypeList all", "PreselectModel FT60F011A"}));
    EXPECT_EQ(rig.host.selectedName, "FT60F011A");
    EXPECT_EQ(rig.host.areaSizes, Strings{"sizes of FT60F011A"});
    // The type table's codes replace the block's.
    EXPECT_EQ(rig.connection->Info().FwThird, 2);
    EXPECT_EQ(rig.connection->Info().FwInsWidth, 14);
    EXPECT_EQ(rig.connection->Info().FwOptionSize, 2);
}

TEST(Connection, StatusChangesNoModelTheUserChose)
{
    Rig rig;
    sim::SimProgrammer& device = rig.bus.Add(SimKind::V20);
    device.state.status.family = 99;
    rig.host.ReloadTypeList(false);
    rig.host.Choose("HT66F002");
    rig.StartUp();
    EXPECT_EQ(rig.host.selectedName, "HT66F002");
    for (const std::string& call : rig.host.calls)
        EXPECT_FALSE(call.starts_with("PreselectModel")) << call;
    EXPECT_EQ(rig.connection->Info().FwFamily, 5);  // still looked up
}

TEST(Connection, CommonLayoutStatusFillsEveryField)
{
    Rig rig;
    sim::SimProgrammer& device = rig.bus.Add(SimKind::V21);
    sim::SimStatus& s = device.state.status;
    s.rollingCount = 2;
    s.rollingIncrement = -1;
    s.rollingStartAddress = 0x12345;
    s.rollingStart = {0x10, 0x20, 0, 0};
    s.rollingEnd = {0xFF, 0xFF, 0, 0};
    s.rollingCurrent = {0x15, 0x20, 0, 0};
    s.successCount = 70000;
    rig.StartUp();
    const ProgrammerInfo& info = rig.connection->Info();
    EXPECT_EQ(rig.connection->IdentityText(), "MCUPROGRAMER_2.1");
    EXPECT_EQ(info.HardwareVersion, 201u);
    EXPECT_EQ(info.FirmwareVersion, 100100401u);
    EXPECT_EQ(Text(info.VersionText), "1105_3");
    EXPECT_EQ(info.DriverChipCode, 1105u);
    EXPECT_EQ(info.DriverSubCode, 3u);
    EXPECT_EQ(Text(info.FirmwareMcuName), "FT60F011A");
    EXPECT_EQ(Text(info.PackageName), "SOP8");
    EXPECT_EQ(info.OfflineFlags, 0x0814);
    EXPECT_EQ(info.ProgramChecksum, 0x1111u);
    EXPECT_EQ(info.OptionChecksum, 0x2222u);
    EXPECT_EQ(info.DataChecksum, 0x3333u);
    EXPECT_EQ(info.RollingIncrement, -1);
    EXPECT_EQ(info.RollingStartAddress, 0x12345u);
    EXPECT_EQ(info.RollingCurrent, (std::array<std::uint32_t, 4>{0x15, 0x20, 0, 0}));
    EXPECT_EQ(info.SuccessCount, 70000u);
    EXPECT_TRUE(rig.connection->StatusReady());
    const Strings expected{"硬件版本：2.0.1",
                           "固件版本：1105_3",
                           "MCU名称：FT60F011A",
                           "MCU封装：SOP8",
                           "程序校验和：0x1111",
                           "选项校验和：0x2222",
                           "滚动码：开    首地址：0x12345",
                           "地址个数：2    增量：-1",
                           "滚动码初始值：0x2010",
                           "滚动码当前值：0x2015",
                           "滚动码结束值：0xFFFF",
                           "当前烧录成功计数：70000"};
    EXPECT_EQ(rig.host.info, expected);
}

TEST(Connection, Layout30StatusReadsTheBlockHeadOnly)
{
    Rig rig;
    sim::SimProgrammer& device = rig.bus.Add(SimKind::V30);
    device.state.status.driverChipCode = 1105;  // beyond the head: never delivered
    rig.StartUp();
    EXPECT_EQ(rig.connection->Link().Identity(), "MCUPROGRAMER_3.0");
    EXPECT_EQ(Text(rig.connection->Info().VersionText), "0_0");
    EXPECT_EQ(Text(rig.connection->Info().FirmwareMcuName), "FT60F011A");
    EXPECT_EQ(Text(rig.connection->Info().PackageName), "");

    // Now in its own layout: an acknowledgement, then the block.
    device.state.statusStyle = sim::StatusStyle::AckThenBlock;
    device.state.status.hardwareVersion = 301;
    ASSERT_TRUE(rig.connection->ReadProgrammerStatus());
    EXPECT_EQ(rig.connection->Info().HardwareVersion, 301u);
    EXPECT_EQ(rig.host.info.front(), "硬件版本：3.0.1");
}

TEST(Connection, ProAndGangStatusFields)
{
    Rig pro;
    pro.bus.Add(SimKind::Pro);
    pro.StartUp();
    EXPECT_EQ(Text(pro.connection->Info().FirmwareMcuName), "SN8P2501B");
    EXPECT_EQ(pro.connection->Info().ProgramChecksum, 0x1234u);
    EXPECT_EQ(pro.connection->Info().OptionChecksum, 0x5678u);
    EXPECT_EQ(Text(pro.connection->Info().VersionText), " V2.1 20190301");
    EXPECT_EQ(pro.host.selectedName, "SN8P2501B");

    Rig gang;
    gang.bus.Add(SimKind::Viva4, 4);
    gang.StartUp();
    EXPECT_EQ(gang.host.combo, (Strings{"FT60F011A", "FT61F02"}));
    EXPECT_EQ(Text(gang.connection->Info().VersionText), "2.1.03 01501");
    EXPECT_EQ(gang.host.info.at(1), "固件芯片型号：5107");
}

TEST(Connection, ProWithoutRollingCodeDisablesTheRollingCodeCommand)
{
    Rig rig;
    rig.bus.Add(SimKind::Pro).state.versionText = " V2.0 20150101";
    rig.StartUp();
    EXPECT_FALSE(rig.host.enable.at(kCommandRollingCode));
    EXPECT_TRUE(rig.host.JobCommandsEnabled());
}

TEST(Connection, WatcherThatCannotStartIsReported)
{
    Rig with;
    with.bus.Watcher().FailStart(true);
    with.bus.Add(SimKind::V20);
    with.StartUp();
    EXPECT_EQ(with.host.log, (Strings{"注册设备未成功！", "设备已连接！"}));

    Rig without;
    without.bus.Watcher().FailStart(true);
    without.StartUp();
    EXPECT_EQ(without.host.log, (Strings{"设备未找到！", "注册设备未成功！"}));
}

TEST(Connection, ArrivalAndRemovalOfAOneToOneProgrammer)
{
    Rig rig;
    rig.StartUp();
    rig.host.log.clear();
    rig.host.calls.clear();
    sim::SimProgrammer& device = rig.bus.Plug(SimKind::V20, 1, "/dev/hidraw2");
    EXPECT_EQ(rig.Pump(), 1);
    EXPECT_EQ(rig.host.log, Strings{"设备已连接！"});
    EXPECT_EQ(rig.host.connection, Strings{"一拖一烧录器已连接！！"});
    EXPECT_EQ(rig.host.reloads.back(), false);
    EXPECT_EQ(Commands(device.Received()), (std::vector<int>{0xF542, 0xF666, 0xF542, 0xF666}));
    EXPECT_EQ(rig.host.selectedName, "FT60F011A");
    EXPECT_TRUE(rig.host.JobCommandsEnabled());
    EXPECT_EQ(rig.host.toolbarState, 0);
    EXPECT_EQ(rig.connection->Device(), (DeviceId{"/dev/hidraw2", 0x1D7F, 1}));
    EXPECT_FALSE(rig.host.info.empty());

    rig.host.calls.clear();
    rig.bus.Unplug("/dev/hidraw2");
    EXPECT_EQ(rig.Pump(), 1);
    EXPECT_EQ(rig.host.log, (Strings{"设备已连接！", "设备已拔出！"}));
    EXPECT_EQ(rig.host.connection, Strings{"一拖一烧录器已拔出！！"});
    EXPECT_TRUE(rig.host.info.empty());
    EXPECT_TRUE(rig.host.buttons.at(kCommandDeleteProgram));
    EXPECT_FALSE(rig.host.JobCommandsEnabled());
    EXPECT_EQ(rig.host.calls, (Strings{"ShowInfoLines", "AddLog 设备已拔出！", "SetLog 一拖一烧录器已拔出！！",
                                       "ReloadTypeList all", "ClearAreaSizes", "ReselectModel FT60F011A",
                                       "ShowAreaSizes", "SetToolbarState 0"}));
    EXPECT_FALSE(rig.connection->DeviceConnected());
    EXPECT_FALSE(rig.connection->DeviceOpen());
}

TEST(Connection, GangProgrammerArrivesAndLeavesWithAGangModelChosen)
{
    Rig rig;
    rig.StartUp();
    rig.host.Choose("FT61F02");
    rig.bus.Plug(SimKind::Viva4, 4, "/dev/hidraw3");
    rig.Pump();
    EXPECT_EQ(rig.host.connection, Strings{"一拖四烧录器已连接！！"});
    EXPECT_FALSE(rig.host.buttons.at(kCommandDeleteProgram));
    EXPECT_EQ(rig.connection->GangMode(), 2);
    EXPECT_EQ(rig.host.combo, (Strings{"FT60F011A", "FT61F02"}));
    EXPECT_EQ(rig.host.calls.back(), "SetToolbarState 0");
    EXPECT_EQ(rig.host.selectedRow, 1);
    EXPECT_TRUE(rig.host.messages.empty());

    rig.bus.Unplug("/dev/hidraw3");
    rig.Pump();
    EXPECT_EQ(rig.host.connection, Strings{"一拖四烧录器已拔出！！"});
    EXPECT_TRUE(rig.host.buttons.at(kCommandDeleteProgram));
    EXPECT_EQ(rig.host.combo.size(), 4u);
    EXPECT_EQ(rig.host.selectedName, "FT61F02");
    EXPECT_EQ(rig.host.selectedRow, 2);
}

TEST(Connection, ProgrammerThatDoesNotServeTheChosenModelDropsIt)
{
    Rig rig;
    rig.StartUp();
    rig.host.Choose("SN8P2501B");
    rig.host.calls.clear();
    rig.bus.Plug(SimKind::Viva4, 1, "/dev/hidraw3");
    rig.Pump();
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0], (std::pair<std::string, std::string>{"所选MCU与当前已连接烧录器不匹配！", "错误！"}));
    EXPECT_FALSE(rig.host.selected);
    EXPECT_FALSE(rig.host.chip);
    EXPECT_FALSE(rig.host.viewsAttached);
    EXPECT_TRUE(rig.host.areaSizes.empty());
    const auto message = std::find(rig.host.calls.begin(), rig.host.calls.end(), "Message 所选MCU与当前已连接烧录器不匹配！");
    ASSERT_NE(message, rig.host.calls.end());
    EXPECT_EQ(Strings(message + 1, message + 4), (Strings{"DetachViews", "ClearAreaSizes", "DropSelectedModel"}));
}

// A message box runs the event loop, which may deliver the next device event: it is handled
// once the handler that shows the box has ended, so that handler never undoes it.
TEST(Connection, DeviceEventsDuringAMessageBoxWaitForTheRunningHandler)
{
    Rig pulled;
    pulled.StartUp();
    pulled.host.Choose("SN8P2501B");
    pulled.bus.Plug(SimKind::Viva4, 1, "/dev/hidraw3");
    pulled.host.duringMessage = [&] {
        pulled.bus.Unplug("/dev/hidraw3");
        pulled.Pump();
    };
    pulled.Pump();
    EXPECT_EQ(pulled.host.messages.size(), 1u);
    EXPECT_EQ(pulled.host.log, (Strings{"设备未找到！", "设备已连接！", "设备已拔出！"}));
    EXPECT_FALSE(pulled.connection->DeviceConnected());
    EXPECT_FALSE(pulled.host.JobCommandsEnabled());

    Rig replaced;
    replaced.bus.Add(SimKind::V20, 1, "/dev/hidraw0").state.status.identity = "OLD FIRMWARE";
    replaced.host.duringMessage = [&] {
        replaced.bus.Plug(SimKind::V21, 1, "/dev/hidraw1");
        replaced.Pump();
    };
    replaced.StartUp();
    EXPECT_EQ(replaced.host.messages.size(), 1u);
    EXPECT_TRUE(replaced.connection->DeviceConnected());
    EXPECT_EQ(replaced.connection->Device().path, "/dev/hidraw1");
    EXPECT_TRUE(replaced.host.JobCommandsEnabled());
}

TEST(Connection, OnlyTheOpenProgrammersRemovalCounts)
{
    Rig rig;
    rig.bus.Add(SimKind::V20, 1, "/dev/hidraw0");
    rig.bus.Add(SimKind::Other, 0xC077, "/dev/hidraw1", 0x046D);
    sim::SimProgrammer& second = rig.bus.Add(SimKind::V21, 4, "/dev/hidraw2");
    rig.StartUp();
    const Strings log = rig.host.log;

    // Another HID device and a second programmer come and go.
    rig.bus.Unplug("/dev/hidraw1");
    rig.bus.Plug(SimKind::Other, 0x0002, "/dev/hidraw4", 0x1D7F);
    rig.bus.Unplug("/dev/hidraw2");
    rig.bus.Replug(second, "/dev/hidraw5");
    EXPECT_EQ(rig.Pump(), 4);
    EXPECT_EQ(rig.host.log, log);
    EXPECT_EQ(rig.host.connection, Strings{"一拖一烧录器已连接！！"});
    EXPECT_TRUE(second.Received().empty());
    EXPECT_TRUE(rig.connection->DeviceConnected());
    EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw0");
    EXPECT_TRUE(rig.connection->ReadProgrammerStatus());
}

TEST(Connection, ProgrammerThatCannotBeOpenedIsReported)
{
    Rig rig;
    rig.StartUp();
    sim::SimProgrammer& device = rig.bus.Plug(SimKind::V20, 1, "/dev/hidraw1");
    device.FailOpen(true);
    rig.Pump();
    EXPECT_EQ(rig.host.log.back(), "无法打开设备！");
    EXPECT_FALSE(rig.connection->DeviceConnected());

    device.FailOpen(false);
    rig.bus.Unplug("/dev/hidraw1");
    rig.bus.Replug(device, "/dev/hidraw1");
    rig.Pump();
    EXPECT_EQ(rig.host.log.back(), "设备已连接！");
    EXPECT_TRUE(rig.connection->DeviceConnected());
}

// A programmer that does not answer its first status query must not show the values of the
// one before it: the log says the programmer does not answer (not that it is too old), it stays
// unconnected, and its removal is handled silently.
TEST(Connection, SilentArrivalIsACommunicationFailure)
{
    Rig rig;
    rig.bus.Add(SimKind::V21);
    rig.StartUp();
    rig.bus.Unplug("/dev/hidraw0");
    rig.Pump();
    rig.host.log.clear();
    rig.host.messages.clear();

    sim::SimProgrammer& silent = rig.bus.Plug(SimKind::V20, 1, "/dev/hidraw1");
    silent.DropReplies(2);
    rig.Pump();
    EXPECT_EQ(rig.host.log, (Strings{"设备已连接！", "请检查设备是否连接！"}));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.host.connection, Strings{"一拖一烧录器已拔出！！"});
    EXPECT_EQ(rig.connection->Info().HardwareVersion, 0u);
    EXPECT_EQ(rig.connection->IdentityText(), "");
    EXPECT_FALSE(rig.connection->DeviceConnected());
    EXPECT_TRUE(rig.connection->DeviceOpen());
    EXPECT_FALSE(rig.host.JobCommandsEnabled());

    // Its removal releases it without a word; the same programmer plugged in again connects.
    rig.host.log.clear();
    rig.bus.Unplug("/dev/hidraw1");
    rig.Pump();
    EXPECT_TRUE(rig.host.log.empty());
    EXPECT_FALSE(rig.connection->DeviceOpen());
    rig.bus.Replug(silent, "/dev/hidraw2");
    rig.Pump();
    EXPECT_EQ(rig.host.connection, Strings{"一拖一烧录器已连接！！"});
    EXPECT_TRUE(rig.connection->DeviceConnected());
    EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw2");
}

// At start-up too: a programmer that does not answer is not taken for one that is too old.
TEST(Connection, SilentProgrammerAtStartUpIsACommunicationFailure)
{
    Rig rig;
    rig.bus.Add(SimKind::V21).DropReplies(INT_MAX);
    rig.StartUp();
    EXPECT_EQ(rig.host.log, (Strings{"设备已连接！", "请检查设备是否连接！"}));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_FALSE(rig.connection->DeviceConnected());
    EXPECT_TRUE(rig.connection->DeviceOpen());
    EXPECT_FALSE(rig.host.JobCommandsEnabled());
}

// A level-0 programmer stays open; the next programmer to arrive takes its place.
TEST(Connection, ArrivalReplacesALevelZeroProgrammer)
{
    Rig rig;
    rig.bus.Add(SimKind::V20, 1, "/dev/hidraw0").state.status.identity = "OLD FIRMWARE";
    rig.StartUp();
    ASSERT_FALSE(rig.connection->DeviceConnected());
    rig.bus.Plug(SimKind::V21, 1, "/dev/hidraw1");
    rig.Pump();
    EXPECT_TRUE(rig.connection->DeviceConnected());
    EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw1");
    // The old one's removal is no longer ours.
    rig.bus.Unplug("/dev/hidraw0");
    rig.Pump();
    EXPECT_TRUE(rig.connection->DeviceConnected());
}

// After a 3.0 programmer the first query of the next arrival still uses the 3.0 layout: here
// the programmer restarted as its bootloader under a new node.
TEST(Connection, ReEnumeratedAsBootloaderAfterA30Programmer)
{
    Rig rig;
    sim::SimProgrammer& device = rig.bus.Add(SimKind::V30);
    rig.StartUp();
    rig.bus.Unplug("/dev/hidraw0");
    rig.Pump();
    rig.host.calls.clear();

    device.state = sim::Preset(SimKind::Bootloader);
    device.state.statusStyle = sim::StatusStyle::AckThenBlock;
    rig.bus.Replug(device, "/dev/hidraw6");
    rig.Pump();
    EXPECT_EQ(rig.host.log.back(), "烧录器处于Bootloader模式！");
    EXPECT_TRUE(rig.connection->BootloaderMode());
    EXPECT_EQ(Text(rig.connection->Info().VersionText), "Bootloader 3.1.2");
    EXPECT_EQ(rig.connection->Link().Identity(), "MCUBOOTLOADER   3");
    EXPECT_FALSE(rig.host.JobCommandsEnabled());
    // A bootloader may be serving a running firmware update: the toolbar is left alone.
    for (const std::string& call : rig.host.calls)
        EXPECT_FALSE(call.starts_with("SetToolbarState")) << call;
    EXPECT_EQ(rig.host.info, (Strings{"硬件版本：2.0.0", "固件版本：Bootloader 3.1.2"}));
}

TEST(Connection, SecondProgrammerWhileConnectedIsIgnored)
{
    Rig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    const Strings log = rig.host.log;
    sim::SimProgrammer& second = rig.bus.Plug(SimKind::Viva4, 4, "/dev/hidraw1");
    rig.Pump();
    EXPECT_EQ(rig.host.log, log);
    EXPECT_TRUE(second.Received().empty());
    EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw0");
}

// A programmer that arrives while a job runs is taken only once the job has ended, as any
// arrival; one that leaves again before that is never opened.
TEST(Connection, ArrivalDuringAJobWaitsForItsEnd)
{
    Rig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.connection->BeginJob();
    rig.bus.Unplug("/dev/hidraw0");
    sim::SimProgrammer& early = rig.bus.Plug(SimKind::V21, 1, "/dev/hidraw1");
    sim::SimProgrammer& later = rig.bus.Plug(SimKind::V21, 1, "/dev/hidraw2");
    rig.bus.Unplug("/dev/hidraw1");
    rig.host.log.clear();
    rig.Pump();
    // The removal is handled at once, the arrivals wait.
    EXPECT_EQ(rig.host.log, Strings{"设备已拔出！"});
    EXPECT_FALSE(rig.connection->DeviceOpen());
    EXPECT_TRUE(later.Received().empty());

    rig.connection->BeginJob();
    rig.connection->EndJob();
    EXPECT_TRUE(later.Received().empty());  // an inner job's end is not the job's
    rig.connection->EndJob();
    EXPECT_EQ(rig.host.log, (Strings{"设备已拔出！", "设备已连接！"}));
    EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw2");
    EXPECT_TRUE(rig.connection->DeviceConnected());
    EXPECT_FALSE(later.Received().empty());
    EXPECT_TRUE(early.Received().empty());
}

// A job waiting for its programmer to restart takes the bootloader that arrives; another
// programmer arriving then ends the wait, and the job's commands never reach it.
TEST(Connection, ARestartingJobTakesOnlyABootloader)
{
    for (const SimKind returning : {SimKind::Bootloader, SimKind::V21}) {
        SCOPED_TRACE(static_cast<int>(returning));
        Rig rig;
        rig.bus.Add(SimKind::V21);
        rig.StartUp();
        rig.connection->BeginJob();
        rig.connection->FollowRestart(true);
        const ConnectionEvents::Mark before = rig.connection->Events().Now();
        rig.bus.Unplug("/dev/hidraw0");
        sim::SimProgrammer& newcomer = rig.bus.Plug(returning, 1, "/dev/hidraw3");
        rig.Pump();
        const bool bootloader = returning == SimKind::Bootloader;
        ConnectionEvents& events = rig.connection->Events();
        EXPECT_EQ(events.WaitFor(ConnectionEvents::Kind::Status, before, std::chrono::milliseconds(0),
                                 ConnectionEvents::Kind::NoStatus).has_value(),
                  bootloader);
        const std::size_t asked = newcomer.Received().size();
        EXPECT_GT(asked, 0u);  // its status
        StatusBlock block{};
        EXPECT_EQ(rig.connection->Link().ReadStatusBlock(block), bootloader ? PROG_OK : PROG_COMM_ERROR);
        EXPECT_EQ(newcomer.Received().size(), asked + (bootloader ? 1 : 0));
        rig.connection->FollowRestart(false);
        rig.connection->EndJob();
        EXPECT_EQ(rig.connection->Device().path, "/dev/hidraw3");
    }
}

} // namespace
} // namespace tarvix
