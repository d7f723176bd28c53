#include "link/ProgrammerInfoLines.h"

#include "link/DeviceText.h"
#include "link/StatusParse.h"

#include <cinttypes>
#include <cstdio>

namespace tarvix {

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args)
{
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The three rolling values, each assembled from its four units. 16-bit programs take 16 bits
// per unit (family 19 excepted); all others 8 bits, the units' higher bits adding over.
void AddRollingValues(const ProgrammerInfo& info, std::vector<std::string>& lines)
{
    const bool wide = info.FwInsWidth == 16 && info.FwFamily != 19;
    const auto value = [&](const std::array<std::uint32_t, 4>& u) -> std::uint64_t {
        if (wide)
            return u[0] + (std::uint64_t{u[1]} << 16) + (std::uint64_t{u[2]} << 32) + (std::uint64_t{u[3]} << 48);
        return static_cast<std::uint32_t>(u[0] + (u[1] << 8) + (u[2] << 16) + (u[3] << 24));
    };
    lines.push_back(Format("滚动码初始值：0x%" PRIX64, value(info.RollingStart)));
    lines.push_back(Format("滚动码当前值：0x%" PRIX64, value(info.RollingCurrent)));
    lines.push_back(Format("滚动码结束值：0x%" PRIX64, value(info.RollingEnd)));
}

} // namespace

std::vector<std::string> ProgrammerInfoLines(const ProgrammerInfo& info, std::string_view identityText,
                                             bool bootloaderMode)
{
    std::vector<std::string> lines;
    lines.push_back("硬件版本：" + DottedVersion(info.HardwareVersion));
    if (identityText.find("VIVA-4") != std::string_view::npos)
        lines.push_back("固件芯片型号：" + FieldText(info.FirmwareChipText));
    lines.push_back("固件版本：" + FieldText(info.VersionText));
    if (bootloaderMode)
        return lines;
    lines.push_back("MCU名称：" + FieldText(info.FirmwareMcuName));
    lines.push_back("MCU封装：" + FieldText(info.PackageName));
    lines.push_back(Format("程序校验和：0x%04X", info.ProgramChecksum));
    if (info.FwOptionSize != 0)
        lines.push_back(Format("选项校验和：0x%04X", info.OptionChecksum));
    if (info.FwEepromSize != 0)
        lines.push_back(Format("数据校验和：0x%04X", info.DataChecksum));
    if (info.RollingCount != 0) {
        lines.push_back(Format("滚动码：开    首地址：0x%04X", info.RollingStartAddress));
        lines.push_back(Format("地址个数：%d    增量：%d", info.RollingCount, info.RollingIncrement));
        AddRollingValues(info, lines);
    } else {
        lines.push_back("滚动码：关");
    }
    lines.push_back(Format("当前烧录成功计数：%u", info.SuccessCount));
    return lines;
}

} // namespace tarvix
