#include "FirmwareTestSupport.h"

#include "link/FirmwareSelection.h"
#include "link/ProgCommands.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

using sim::SimKind;
using test::MessageRecorder;
using test::SmallFirmware;
using Strings = std::vector<std::string>;

constexpr std::uint32_t k128K = 0x20000;
constexpr std::uint32_t k256K = 0x40000;
constexpr int kOk = 1;
constexpr int kCancel = 2;

const FirmwareTarget kZK101{"ZK101", "ZK101", 5101};

struct SelectionRig : test::FirmwareRig {
    SelectionRig(SimKind kind, std::uint16_t productId = 1)
    {
        device = &bus.Add(kind, productId);
    }
    FirmwareSelection& Selection()
    {
        if (!connection)
            StartUp();
        if (!selection)
            selection = std::make_unique<FirmwareSelection>(*connection, messages, upgrade);
        return *selection;
    }
    void WriteCwd(const std::string& file, const std::string& text) { folder.write(std::filesystem::path("cwd") / file, text); }
    void WriteBin(const std::string& file, const std::string& text) { folder.write(std::filesystem::path("bin") / file, text); }

    sim::SimProgrammer* device = nullptr;
    MessageRecorder messages;
    test::FakeUpgradeProgram upgrade;
    std::unique_ptr<FirmwareSelection> selection;
};

std::vector<int> Commands(const std::vector<Report>& reports)
{
    std::vector<int> codes;
    for (const Report& r : reports)
        codes.push_back(r[1] << 8 | r[2]);
    return codes;
}

TEST(FirmwareSelection, ImageFolderFollowsTheProgrammerKind)
{
    struct Case {
        const char* name;
        SimKind kind;
        std::string suffix;  // a bootloader's suffix
        bool large;          // "fw/" and the 256 KB image
    };
    const Case cases[] = {
        {"2.0", SimKind::V20, "", true},
        {"2.1", SimKind::V21, "", true},
        {"3.0", SimKind::V30, "", false},
        {"gang", SimKind::Viva4, "", false},
        {"bootloader 1", SimKind::Bootloader, "1A", true},
        {"bootloader 3", SimKind::Bootloader, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionRig rig(c.kind);
        if (!c.suffix.empty())
            rig.device->state.status.suffix = c.suffix;
        // Folder and file names in another case, as on a Windows installation.
        rig.WriteCwd("fw/zk101.HEX", SmallFirmware(k256K, 100100555, 0x11, 0x08010000));
        rig.WriteCwd("Fw3/Zk101.hex", SmallFirmware(k128K, 300100101, 0x22, 0x08008000));
        FirmwareSelection& selection = rig.Selection();
        ASSERT_EQ(selection.LoadFirmwareImage("ZK101.hex"), 0);
        if (c.large) {
            EXPECT_EQ(selection.Image().Slice(kFirmwareSlice256K).front(), 0x11);
            EXPECT_EQ(selection.NewestFirmwareVersion(), 100100555u);
            EXPECT_EQ(selection.NewestVersionText(), "1.0.01 00555");
        } else {
            EXPECT_EQ(selection.Image().Slice(kFirmwareSlice128K).front(), 0x22);
            EXPECT_EQ(selection.NewestFirmwareVersion(), 0u);  // only "FW/" images carry the version on
        }
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

TEST(FirmwareSelection, PatternTakesTheFirstNameAndMissesGiveMinusOne)
{
    SelectionRig rig(SimKind::V20);
    rig.WriteCwd("FW/MCU2.0_b.hex", SmallFirmware(k256K, 2, 0xBB, 0x08010000));
    rig.WriteCwd("FW/MCU2.0_a.hex", SmallFirmware(k256K, 1, 0xAA, 0x08010000));
    rig.WriteCwd("FW/MCU2.1.hex", SmallFirmware(k256K, 3, 0x21, 0x08010000));
    FirmwareSelection& selection = rig.Selection();
    EXPECT_EQ(selection.LoadFirmwareImage("MCU2.0*.hex"), 0);
    EXPECT_EQ(selection.NewestFirmwareVersion(), 1u);
    EXPECT_EQ(selection.LoadFirmwareImage("MCU2.?_?.HEX"), 0);
    EXPECT_EQ(selection.NewestFirmwareVersion(), 1u);

    EXPECT_EQ(selection.LoadFirmwareImage("ZK999.hex"), -1);
    EXPECT_EQ(selection.LoadFirmwareImage("MCU3*.hex"), -1);
    EXPECT_EQ(selection.LoadFirmwareImage("../FW/MCU2.1.hex"), -1);
    EXPECT_EQ(selection.NewestFirmwareVersion(), 1u);
    EXPECT_EQ(selection.Image().Slice(kFirmwareSlice256K).front(), 0xAA);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(FirmwareSelection, WildcardsMatchAnyCharacterTheNameHolds)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"MCU2.0*x.hex", "MCU2.0*.hex", true}, // a '*' in the name is a character like any other
        {"MCU2.0?.hex", "MCU2.0?.hex", true},
        {"a*b", "a?b", true},
        {"mcu2.0_a.HEX", "MCU2.0*.hex", true},
        {"MCU2.1.hex", "MCU2.0*.hex", false},
        {"x.hex.bak", "*.hex", false},
        {"aaaaaaaaab", "*a*a*a*b", true},
        {"aaaaaaaaaa", "*a*a*b", false},
        {"", "*", true},
        {"", "?", false},
        {"\xE8\x8A\xAF.hex", "?.hex", true}, // one character of three bytes
        {"\xE8\x8A\xAF\xE7\x89\x87.hex", "?.hex", false},
        {"\xC3\x84.hex", "\xC3\xA4.hex", false}, // only ASCII letters fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.pattern);
        EXPECT_EQ(MatchesFirmwarePattern(c.name, c.pattern), c.matches);
    }
}

TEST(FirmwareSelection, DriverFirmwareByDriverListCode)
{
    // The driver list as the main dialog reads it; ZK101 (5101) has a driver of its own, E53 (1101) not.
    const DriverChipList drivers = parseDriverList("; drivers\r\ndrv1=5101,5102,1001\r\n");
    const FirmwareTarget kE53{"E53", "E53", 1101};
    const std::string noZK101 = "没有找到ZK101芯片对应固件！";
    const std::string noE53 = "没有找到E53芯片对应固件！";
    struct Case {
        const char* name;
        FirmwareTarget target;
        std::uint16_t driverCode;   // the driver the programmer runs (0: the common firmware)
        std::string modelFile;      // text of FW/ZK101.hex or FW/E53.hex; empty: none
        std::string commonFile;     // text of FW/MCU2.0_x.hex; empty: none
        int result;
        Strings boxes;
        std::uint8_t sliceByte;     // first byte of the 256 KB slice afterwards
    };
    const std::string newer = SmallFirmware(k256K, 100100402, 0x51, 0x08010000);
    const std::string same = SmallFirmware(k256K, 100100401, 0x52, 0x08010000);
    const std::string common = SmallFirmware(k256K, 100100402, 0xC0, 0x08010000);
    const std::string oldCommon = SmallFirmware(k256K, 100100400, 0xC1, 0x08010000);
    const std::string broken = newer.substr(0, newer.rfind(":00000001FF"));  // cut short
    // Every case first loads a newer image of another model: it must never count as this one's.
    const Case cases[] = {
        {"own driver, another loaded", kZK101, 1105, same, "", 1, {}, 0x52},
        {"own driver, another loaded, no file", kZK101, 1105, "", "", -1, {noZK101}, 0xEE},
        {"own driver loaded, file newer", kZK101, 5101, newer, "", 1, {}, 0x51},
        {"own driver loaded, file same", kZK101, 5101, same, "", 2, {}, 0x52},
        {"own driver loaded, no file", kZK101, 5101, "", "", 2, {}, 0xEE},
        {"own driver loaded, file damaged", kZK101, 5101, broken, "", -1, {noZK101}, 0xEE},
        {"common firmware loaded, newer", kE53, 0, "", common, 1, {}, 0xC0},
        {"common firmware loaded, older", kE53, 0, "", oldCommon, 2, {}, 0xC1},
        {"common firmware loaded, no file", kE53, 0, "", "", 2, {}, 0xEE},
        {"a driver loaded, common wanted", kE53, 5101, "", oldCommon, 1, {}, 0xC1},
        {"a driver loaded, no common file", kE53, 5101, "", "", -1, {noE53}, 0xEE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionRig rig(SimKind::V21);
        rig.device->state.status.driverChipCode = c.driverCode;
        rig.WriteCwd("FW/other.hex", SmallFirmware(k256K, 999999999, 0xEE, 0x08010000));
        if (!c.modelFile.empty())
            rig.WriteCwd("FW/" + c.target.modelName + ".hex", c.modelFile);
        if (!c.commonFile.empty())
            rig.WriteCwd("FW/MCU2.0_x.hex", c.commonFile);
        FirmwareSelection& selection = rig.Selection();
        ASSERT_EQ(rig.connection->Info().DriverChipCode, c.driverCode);
        ASSERT_EQ(selection.LoadFirmwareImage("other.hex"), 0);
        EXPECT_EQ(selection.SelectDriverFirmware(c.target, drivers), c.result);
        EXPECT_EQ(rig.messages.Texts(), c.boxes);
        for (const test::ShownBox& box : rig.messages.shown)
            EXPECT_EQ(box.caption, "");
        EXPECT_EQ(selection.Image().Slice(kFirmwareSlice256K).front(), c.sliceByte);
    }
}


TEST(FirmwareSelection, GangFirmwareComesFromBesideTheProgram)
{
    struct Case {
        const char* name;
        std::uint16_t productId;
        std::string file;     // below the program directory; empty: none
        std::string text;
        std::uint8_t result;
        std::string missing;  // the folder the not-found message names; empty: no such message
        bool damaged;
    };
    const std::string image = SmallFirmware(k128K, 210401601, 0x61);
    const std::string cut = image.substr(0, image.rfind(":00000001FF"));
    const Case cases[] = {
        {"gang 1", 1, "Firmware/ZK101.hex", image, 0, "", false},
        {"gang 2, folder in another case", 4, "firmware_gb/zk101.hex", image, 0, "", false},
        {"gang 1, file only for gang 2", 1, "Firmware_GB/ZK101.hex", image, 255, "Firmware", false},
        {"gang 2, none", 4, "", "", 255, "Firmware_GB", false},
        {"gang 1, cut short", 1, "Firmware/ZK101.hex", cut, 255, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionRig rig(SimKind::Viva4, c.productId);
        if (!c.file.empty())
            rig.WriteBin(c.file, c.text);
        rig.WriteCwd("Firmware/ZK101.hex", image);  // the working directory does not count
        FirmwareSelection& selection = rig.Selection();
        ASSERT_EQ(rig.connection->GangMode(), c.productId == 1 ? 1 : 2);
        EXPECT_EQ(selection.FindGangFirmware(kZK101), c.result);
        std::vector<test::ShownBox> boxes;
        if (!c.missing.empty())
            boxes.push_back({"未能找到" + (rig.Bin() / c.missing / "ZK101.hex").string(), "提示", kMessageOk});
        if (c.damaged)
            boxes.push_back({"打开固件文件错误！", "错误！", kMessageOk});
        EXPECT_EQ(rig.messages.shown, boxes);
        EXPECT_EQ(selection.NewestFirmwareVersion(), c.result == 0 ? 210401601u : 0u);
        EXPECT_EQ(selection.NewestVersionText(), c.result == 0 ? "2.1.04 01601" : "");
        EXPECT_EQ(selection.Image().Slice(kGangFirmwareSlice).front(), c.result == 0 ? 0x61 : 0xFF);
    }

    SelectionRig single(SimKind::V20);
    EXPECT_EQ(single.Selection().FindGangFirmware(kZK101), 255);
    EXPECT_TRUE(single.messages.shown.empty());
}

TEST(FirmwareSelection, GangVersionCheckOffersTheUpgradeProgram)
{
    const std::string lowText = "固件版本过低，即将更新为最新固件！";
    const std::string newText = "检测到新版本固件，即将更新固件！";
    const test::ShownBox missing{"无法打开<固件升级>！\r\n请将<固件升级>放在同一目录下！", "错误！", kMessageOk};
    const test::ShownBox noWindow{"无法找到“固件升级”！固件更新V4.0.3窗口", "", kMessageOk};
    struct Case {
        const char* name;
        std::uint32_t version;   // the programmer's firmware
        std::uint32_t newest;    // the image found
        std::string chipText;    // the model the firmware serves
        int answer;
        bool starts;
        UpgradeHandOver handOver;
        std::vector<test::ShownBox> boxes;
        bool updated;
    };
    const auto offer = [](const std::string& text) { return test::ShownBox{text, "提示", kMessageOkCancel}; };
    const Case cases[] = {
        {"current", 210401601, 210401601, "5101", kOk, true, UpgradeHandOver::Taken, {}, false},
        {"always-update version, older image, other model", 210301501, 100, "5107", kOk, true, UpgradeHandOver::Taken,
         {offer(lowText)}, true},
        {"newer for this model", 210401601, 210401700, "5101", kOk, true, UpgradeHandOver::Taken, {offer(newText)}, true},
        {"newer, model named", 210401601, 210401700, "ZK101", kOk, true, UpgradeHandOver::Taken, {offer(newText)}, true},
        {"newer, serves another model", 210401601, 210401700, "5107", kOk, true, UpgradeHandOver::Taken, {}, false},
        {"old firmware, another model", 100000001, 100100401, "5107", kOk, true, UpgradeHandOver::Taken,
         {offer(lowText)}, true},
        {"cancelled", 210401601, 210401700, "5101", kCancel, true, UpgradeHandOver::Taken, {offer(newText)}, false},
        {"program missing", 210401601, 210401700, "5101", kOk, false, UpgradeHandOver::Taken,
         {offer(newText), missing}, false},
        {"window never opens", 210401601, 210401700, "5101", kOk, true, UpgradeHandOver::NoWindow,
         {offer(newText), noWindow}, false},
        {"program declines", 210401601, 210401700, "5101", kOk, true, UpgradeHandOver::Refused, {offer(newText)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionRig rig(SimKind::Viva4, 1);
        rig.device->state.status.firmwareVersion = c.version;
        rig.device->state.firmwareChipText = c.chipText;
        rig.WriteBin("Firmware/ZK101.hex", SmallFirmware(k128K, c.newest, 0x61));
        rig.messages.answers = {c.answer};
        rig.upgrade.startResult = c.starts;
        rig.upgrade.answer = c.handOver;
        FirmwareSelection& selection = rig.Selection();
        ASSERT_EQ(selection.FindGangFirmware(kZK101), 0);
        rig.device->ClearReceived();
        selection.CheckFirmwareVersion(kZK101);
        EXPECT_EQ(rig.messages.shown, c.boxes);
        EXPECT_EQ(selection.FirmwareUpdated(), c.updated);
        const bool offered = !c.boxes.empty();
        EXPECT_EQ(rig.upgrade.starts, offered && c.answer == kOk ? 1 : 0);
        EXPECT_EQ(rig.upgrade.models, offered && c.answer == kOk && c.starts ? Strings{"ZK101"} : Strings{});
        const bool asked = c.newest > c.version || c.version == kAlwaysUpdateFirmwareVersion;
        EXPECT_EQ(Commands(rig.device->Received()),
                  (asked ? std::vector<int>{0xF5C4, 0xF666} : std::vector<int>{0xF5C4}));
    }
}

TEST(FirmwareSelection, UpdatedFlagStaysUntilReset)
{
    SelectionRig rig(SimKind::Viva4, 1);
    rig.WriteBin("Firmware/ZK101.hex", SmallFirmware(k128K, 1, 0x61));
    FirmwareSelection& selection = rig.Selection();
    ASSERT_EQ(selection.FindGangFirmware(kZK101), 0);
    selection.CheckFirmwareVersion(kZK101);
    ASSERT_TRUE(selection.FirmwareUpdated());
    // The next offer starts from "not updated", whatever the user answers.
    rig.messages.answers = {kCancel};
    selection.CheckFirmwareVersion(kZK101);
    EXPECT_FALSE(selection.FirmwareUpdated());
    selection.CheckFirmwareVersion(kZK101);
    selection.ResetFirmwareUpdated();
    EXPECT_FALSE(selection.FirmwareUpdated());
}

TEST(FirmwareSelection, FirmwareUpgradeCommand)
{
    SelectionRig rig(SimKind::Viva4, 1);
    EXPECT_TRUE(rig.Selection().OnFirmwareUpgrade());
    EXPECT_TRUE(rig.messages.shown.empty());
    rig.upgrade.startResult = false;
    EXPECT_FALSE(rig.Selection().OnFirmwareUpgrade());
    EXPECT_EQ(rig.messages.Texts(), Strings{"无法打开<固件升级>！\r\n请将<固件升级>放在同一目录下！"});
    EXPECT_EQ(rig.upgrade.starts, 2);
    EXPECT_TRUE(rig.upgrade.models.empty());
}

} // namespace
} // namespace tarvix
