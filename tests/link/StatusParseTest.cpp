#include "link/ProgrammerInfoLines.h"
#include "link/StatusParse.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvix {
namespace {

template <std::size_t N>
void Put(std::array<char, N>& field, const char* text)
{
    field.fill(0);
    std::memcpy(field.data(), text, std::min(std::strlen(text), N));
}

TEST(VersionText, DotsAndBlankAreInsertedAtFixedPositions)
{
    struct Case {
        std::uint32_t version;
        const char* text;
    };
    for (const Case& c : {Case{100100401, "1.0.01 00401"}, Case{210301501, "2.1.03 01501"}, Case{312, "3.1.2 "},
                          Case{7, "7.. "}})
        EXPECT_EQ(VersionText(c.version), c.text) << c.version;
    EXPECT_EQ(DottedVersion(100), "1.0.0");
}

TEST(StatusParse, ABlockWithoutIdentityIsABootloader)
{
    StatusBlock block{};
    block[1] = 0x42;
    block[19] = 0x12;  // not read
    const StatusReading r = ParseStatusBlock(block);
    EXPECT_EQ(r.kind, StatusKind::NoIdentity);
    EXPECT_EQ(r.bootloaderMode, true);
    EXPECT_EQ(r.info.HardwareVersion, 100u);
    EXPECT_EQ(r.info.FirmwareVersion, 1u);
    EXPECT_EQ(IdentityText(r.info), "");
}

TEST(StatusParse, AnUnknownIdentityKeepsOnlyTheIdentity)
{
    StatusBlock block{};
    std::memcpy(&block[3], "SOMETHING ELSE", 14);
    block[19] = 1;
    block[24] = 5;
    const StatusReading r = ParseStatusBlock(block);
    EXPECT_EQ(r.kind, StatusKind::Unknown);
    EXPECT_FALSE(r.bootloaderMode.has_value());
    EXPECT_EQ(r.info.HardwareVersion, 0u);
    EXPECT_EQ(r.info.FirmwareVersion, 0u);
    EXPECT_EQ(IdentityText(r.info), "SOMETHING ELSE");
}

TEST(StatusParse, ProLevelComesFromTheVersionText)
{
    struct Case {
        const char* version;
        std::uint32_t level;
        bool rollingOff;
    };
    for (const Case& c : {Case{" V2.0 2016", 1, true}, Case{" V2.1", 1, false}, Case{" V1.9", 0, false}, Case{"", 0, false}}) {
        StatusReading r;
        Put(r.info.VersionText, c.version);
        ApplyProVersion(r);
        EXPECT_EQ(r.info.FirmwareVersion, c.level) << c.version;
        EXPECT_EQ(r.rollingCodeOff, c.rollingOff) << c.version;
    }
}

TEST(StatusParse, BootloaderVersionTextIsCutToItsField)
{
    StatusBlock block{};
    std::memcpy(&block[3], "MCUBOOTLOADER   ", 16);
    block[21] = 0x00;
    block[22] = 0x01;
    block[23] = 0x86;
    block[24] = 0xA0;  // 100000
    block[25] = '1';
    const StatusReading r = ParseStatusBlock(block);
    EXPECT_EQ(r.bootloaderMode, true);
    EXPECT_EQ(std::string(r.info.VersionText.data(), 16), "Bootloader 1.0.0");
    EXPECT_EQ(r.info.FirmwareChipText, (std::array<char, 16>{}));
    EXPECT_EQ(IdentityText(r.info), "MCUBOOTLOADER   1");
}

ProgrammerInfo JobInfo()
{
    ProgrammerInfo info;
    info.HardwareVersion = 201;
    Put(info.VersionText, "1.0.01 00401");
    Put(info.FirmwareMcuName, "FT60F011A");
    Put(info.PackageName, "SOP8");
    info.ProgramChecksum = 0x1111;
    info.OptionChecksum = 0x2222;
    info.DataChecksum = 0x3333;
    info.SuccessCount = 42;
    return info;
}

TEST(ProgrammerInfoLines, JobWithoutRollingCode)
{
    ProgrammerInfo info = JobInfo();
    info.FwOptionSize = 2;
    const std::vector<std::string> expected{
        "硬件版本：2.0.1", "固件版本：1.0.01 00401", "MCU名称：FT60F011A", "MCU封装：SOP8",
        "程序校验和：0x1111", "选项校验和：0x2222", "滚动码：关", "当前烧录成功计数：42"};
    EXPECT_EQ(ProgrammerInfoLines(info, "MCUPROGRAMER_2.0", false), expected);
}

TEST(ProgrammerInfoLines, GangProgrammerShowsItsFirmwareChipAndBootloaderOnlyVersions)
{
    ProgrammerInfo info = JobInfo();
    Put(info.FirmwareChipText, "5107");
    info.FwEepromSize = 128;
    const auto gang = ProgrammerInfoLines(info, "VIVA-4", false);
    ASSERT_GE(gang.size(), 3u);
    EXPECT_EQ(gang[1], "固件芯片型号：5107");
    EXPECT_EQ(gang[6], "数据校验和：0x3333");

    const std::vector<std::string> bootloader{"硬件版本：2.0.1", "固件版本：1.0.01 00401"};
    EXPECT_EQ(ProgrammerInfoLines(info, "MCUBOOTLOADER   3", true), bootloader);
}

TEST(ProgrammerInfoLines, RollingValuesByInstructionWidth)
{
    struct Case {
        std::uint8_t width;
        std::int8_t family;
        const char* start;
    };
    // 16-bit programs (family 19 excepted) take a whole 16-bit unit per step; the others 8 bits.
    for (const Case& c : {Case{16, 12, "滚动码初始值：0x56781234"}, Case{16, 19, "滚动码初始值：0x568A34"},
                          Case{14, 5, "滚动码初始值：0x568A34"}}) {
        ProgrammerInfo info = JobInfo();
        info.FwInsWidth = c.width;
        info.FwFamily = c.family;
        info.RollingCount = 2;
        info.RollingIncrement = -3;
        info.RollingStartAddress = 0x1FE0;
        info.RollingStart = {0x1234, 0x5678, 0, 0};
        info.RollingCurrent = {0x01, 0x02, 0x03, 0x04};
        info.RollingEnd = {0xFF, 0, 0, 0};
        const auto lines = ProgrammerInfoLines(info, "MCUPROGRAMER_2.1", false);
        const std::vector<std::string> rolling(lines.begin() + 5, lines.end());
        const std::vector<std::string> expected{
            "滚动码：开    首地址：0x1FE0", "地址个数：2    增量：-3", c.start,
            c.width == 16 && c.family != 19 ? "滚动码当前值：0x4000300020001" : "滚动码当前值：0x4030201",
            "滚动码结束值：0xFF", "当前烧录成功计数：42"};
        EXPECT_EQ(rolling, expected) << int(c.width) << " " << int(c.family);
    }
}

} // namespace
} // namespace tarvix
