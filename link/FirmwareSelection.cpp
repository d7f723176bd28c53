#include "link/FirmwareSelection.h"

#include "chips/IChipHost.h"
#include "chips/IMessageSink.h"
#include "link/DeviceText.h"
#include "link/FirmwareUpgradeProgram.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"
#include "link/StatusParse.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

namespace tarvix {

namespace {

constexpr std::string_view kHintCaption = "提示";
constexpr std::string_view kErrorBoxCaption = "错误！";

// One character of a name or pattern: an ASCII byte alone, any other byte with the UTF-8
// continuation bytes that follow it.
std::string_view CharacterAt(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    if (static_cast<unsigned char>(text[at]) >= 0x80) {
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(at, end - at);
}

bool SameCharacter(std::string_view a, std::string_view b)
{
    const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return folded(x) == folded(y);
           });
}

// The first file of `folder` whose name matches `pattern`, in name order, so the choice does
// not depend on the order the file system lists them in.
std::optional<std::filesystem::path> FindFirstMatch(const std::filesystem::path& folder, std::string_view pattern)
{
    std::vector<std::filesystem::path> matches;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && MatchesFirmwarePattern(it->path().filename().string(), pattern))
            matches.push_back(it->path());
    }
    if (matches.empty())
        return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

bool IsListed(const DriverChipList& drivers, std::int32_t code)
{
    for (const std::int32_t listed : drivers) {
        if (listed == 0)
            return false;
        if (listed == code)
            return true;
    }
    return false;
}

} // namespace

bool MatchesFirmwarePattern(std::string_view name, std::string_view pattern)
{
    // Wildcards are tested before letters, so a '*' or '?' in the name is matched like any other
    // character. Only the last '*' needs to be retried with a longer run.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        const std::string_view nameChar = CharacterAt(name, n);
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
            continue;
        }
        if (p < pattern.size()) {
            const std::string_view patternChar = CharacterAt(pattern, p);
            if (patternChar == "?" || SameCharacter(patternChar, nameChar)) {
                n += nameChar.size();
                p += patternChar.size();
                continue;
            }
        }
        if (starAt == std::string_view::npos)
            return false;
        resumeAt += CharacterAt(name, resumeAt).size();
        n = resumeAt;
        p = starAt + 1;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool TakesLargeFirmware(const ProgrammerConnection& connection)
{
    return connection.IdentityContains("PROGRAMER_2") || connection.IdentityContains("MCUBOOTLOADER   1");
}

FirmwareSelection::FirmwareSelection(ProgrammerConnection& connection, IMessageSink& messages,
                                     IUpgradeProgram& upgrade)
    : connection_(connection), messages_(messages), upgrade_(upgrade)
{
}

std::uint8_t FirmwareSelection::FindGangFirmware(const FirmwareTarget& target)
{
    constexpr std::uint8_t kFound = 0;
    constexpr std::uint8_t kNotFound = 255;
    const std::uint8_t gangMode = connection_.GangMode();
    if (gangMode != 1 && gangMode != 2)
        return kNotFound;
    const std::string folder = gangMode == 1 ? "Firmware" : "Firmware_GB";
    const auto file = Paths::locate(Paths::programDir(), folder + "\\" + target.selectedName + ".hex");
    switch (image_.Load(file, FirmwareBuffer::Image128K, messages_)) {
    case FirmwareLoad::Loaded:
        TakeVersion(FirmwareBuffer::Image128K);
        return kFound;
    case FirmwareLoad::Damaged:
        messages_.message("打开固件文件错误！", kErrorBoxCaption, kMessageOk);
        return kNotFound;
    case FirmwareLoad::Missing:
        break;
    }
    const auto shown = file.empty() ? Paths::programDir() / folder / target.selectedName : file;
    messages_.message("未能找到" + shown.string(), kHintCaption, kMessageOk);
    return kNotFound;
}

void FirmwareSelection::CheckFirmwareVersion(const FirmwareTarget& target)
{
    CProgrammerLink& link = connection_.Link();
    // The version text is queried as before every offer; the decision rests on the version
    // number of the programmer's status. Both queries run on a worker, in their order, so a
    // silent programmer never stops the window.
    const std::uint32_t version = connection_.Info().FirmwareVersion;
    const bool alwaysUpdate = version == kAlwaysUpdateFirmwareVersion;
    const bool newer = newestVersion_ > version || alwaysUpdate;
    std::array<char, 16> chipText = connection_.Info().FirmwareChipText;
    const bool open = connection_.RunLinkCall([&] {
        std::array<char, 16> versionText{};
        link.ReadFirmwareVersion(versionText);
        if (newer)
            link.ReadFirmwareChip(chipText);
    });
    if (!open || !newer)
        return;

    const bool servesModel =
        leadingInt(FieldBytes(chipText)) == target.chipCode || FieldBytes(chipText) == target.selectedName;
    if (!servesModel && version >= kModelFirmwareVersion && !alwaysUpdate)
        return;

    firmwareUpdated_ = false;
    const bool old = version < kModelFirmwareVersion || alwaysUpdate;
    const std::string_view offer = old ? "固件版本过低，即将更新为最新固件！" : "检测到新版本固件，即将更新固件！";
    if (messages_.message(offer, kHintCaption, kMessageOkCancel) != IChipHost::IDOK)
        return;
    if (!upgrade_.Start()) {
        ShowProgramMissing();
        return;
    }
    // The program may take its time to answer, or never answer: the window keeps going meanwhile.
    UpgradeHandOver handOver = UpgradeHandOver::NoWindow;
    if (!connection_.RunLinkCall([&] { handOver = upgrade_.HandOver(target.selectedName); }))
        return;
    switch (handOver) {
    case UpgradeHandOver::NoWindow:
        messages_.message("无法找到“" + std::string(UpgradeProgramName) + "”！" + std::string(UpgradeWindowTitle) + "窗口",
                          "", kMessageOk);
        break;
    case UpgradeHandOver::Refused:
        break;
    case UpgradeHandOver::Taken:
        firmwareUpdated_ = true;
        break;
    }
}

int FirmwareSelection::LoadFirmwareImage(std::string_view name)
{
    return LoadImage(name) == FirmwareLoad::Loaded ? 0 : -1;
}

FirmwareLoad FirmwareSelection::LoadImage(std::string_view name)
{
    const bool large = TakesLargeFirmware(connection_);
    const auto folder = Paths::findInFolder(Paths::currentDir(), large ? "FW" : "FW3");
    const auto file = folder ? FindFirstMatch(*folder, name) : std::nullopt;
    if (!file)
        return FirmwareLoad::Missing;
    const FirmwareBuffer buffer = large ? FirmwareBuffer::Image256K : FirmwareBuffer::Image128K;
    const FirmwareLoad load = image_.Load(*file, buffer, messages_);
    if (load == FirmwareLoad::Loaded && large)
        TakeVersion(buffer);
    return load;
}

int FirmwareSelection::SelectDriverFirmware(const FirmwareTarget& target, const DriverChipList& drivers)
{
    constexpr int kSend = 1;
    constexpr int kCurrent = 2;
    constexpr int kNone = -1;
    const std::uint32_t driver = connection_.Info().DriverChipCode;
    const bool listed = IsListed(drivers, target.chipCode);
    // The model's own driver, or the common firmware for models without one.
    const std::string name = listed ? target.modelName + ".hex" : "MCU2.0*.hex";
    const bool loaded = listed ? driver == static_cast<std::uint32_t>(target.chipCode) : driver == 0;
    const FirmwareLoad load = LoadImage(name);
    if (load == FirmwareLoad::Loaded)
        return !loaded || newestVersion_ > connection_.Info().FirmwareVersion ? kSend : kCurrent;
    // The programmer already runs the right firmware: without an image there is nothing newer,
    // and an image read for another model must not be taken for it.
    if (load == FirmwareLoad::Missing && loaded)
        return kCurrent;
    ShowNoFirmware(target);
    return kNone;
}

bool FirmwareSelection::OnFirmwareUpgrade()
{
    if (upgrade_.Start())
        return true;
    ShowProgramMissing();
    return false;
}

void FirmwareSelection::TakeVersion(FirmwareBuffer buffer)
{
    newestVersion_ = image_.Version(buffer);
    newestVersionText_ = VersionText(newestVersion_);
}

void FirmwareSelection::ShowNoFirmware(const FirmwareTarget& target)
{
    messages_.message("没有找到" + target.selectedName + "芯片对应固件！", "", kMessageOk);
}

void FirmwareSelection::ShowProgramMissing()
{
    const std::string name(UpgradeProgramName);
    messages_.message("无法打开<" + name + ">！\r\n请将<" + name + ">放在同一目录下！", kErrorBoxCaption, kMessageOk);
}

} // namespace tarvix
