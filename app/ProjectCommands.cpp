#include "app/ProjectCommands.h"

#include "app/CibjDlg.h"
#include "app/FolderKeys.h"
#include "app/Csaveas_ibjDlg.h"
#include "app/MainDialogTemplate.h"
#include "app/ProjectFile.h"
#include "app/ProjectHost.h"
#include "chips/BaseChip.h"
#include "chips/TypeDatabase.h"
#include "platform/Paths.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"

#include <QFileInfo>

#include <algorithm>

namespace tarvix {

namespace {

const QString ProjectFileFilter = QStringLiteral("ibj文件(*.ibj)|*.ibj||");
const QString ProjectFileExtension = QStringLiteral("ibj");
const QString OpenedFilePrefix = QStringLiteral("打开文件：");
constexpr std::string_view CrcWarning = "源文件CRC校验错误！请核对校验码并谨慎操作！";

void box(IProjectHost& host, const QString& text, const QString& caption, MsgIcon icon)
{
    MessageBoxService::show(host.window(), text, caption, MsgButtons::Ok, icon);
}

// Copies as much of `bytes` as the first `size` bytes of `buffer` take.
void copyArea(const std::vector<std::uint8_t>& bytes, std::span<std::uint8_t> buffer, int size)
{
    const auto count = std::min({bytes.size(), buffer.size(), static_cast<std::size_t>(std::max(size, 0))});
    std::copy_n(bytes.begin(), count, buffer.begin());
}

} // namespace

void ProjectCommands::dropOpenedModel()
{
    host_.setLoadFlags({});
    host_.setOpenedFile({}, {});
}

void ProjectCommands::OnSaveProject()
{
    if (!chipToSave()) {
        box(host_, QStringLiteral("试图保存空文件！"), {}, MsgIcon::Warning);
        return;
    }
    const auto path = FileDialogService::save(host_.window(), ProjectFileFilter, ProjectFileExtension,
                                              host_.nameToPropose(), FolderKey::Project);
    // The model may have been dropped while the dialog was open (a programmer came or went).
    const std::shared_ptr<BaseChip> chip = chipToSave();
    if (path && chip) {
        const auto image = EncodeProject(ProjectContentOf(*chip));
        if (image && SaveProjectBytes(Paths::fromQString(*path), *image))
            host_.chipHost().addLog("保存文件成功！");
        else
            box(host_, QStringLiteral("保存文件失败！"), QStringLiteral("错误！"), MsgIcon::Error);
    }
    host_.takeFocus();
}

std::shared_ptr<BaseChip> ProjectCommands::chipToSave()
{
    const LoadFlags flags = host_.loadFlags();
    return flags.imageLoaded || flags.imageUploaded || flags.chipReadBack ? host_.currentChip() : nullptr;
}

void ProjectCommands::OnOpenProject()
{
    const auto chosen = FileDialogService::open(host_.window(), ProjectFileFilter, FolderKey::Project);
    if (!chosen) {
        host_.takeFocus();
        return;
    }
    const QString path = *chosen;
    if (path.isEmpty()) {
        box(host_, QStringLiteral("文件路径不能为空！"), QStringLiteral("错误！"), MsgIcon::Error);
        return;
    }
    auto bytes = ReadProjectBytes(Paths::fromQString(path));
    if (!bytes) {
        box(host_, QStringLiteral("打开文件错误！"), QStringLiteral("错误！"), MsgIcon::Error);
        return;
    }
    const ProjectFile file = ParseProject(std::move(*bytes));
    const std::vector<int> rows = MatchProjectRows(file, host_.typeTable());
    if (rows.empty()) {
        box(host_, QStringLiteral("不支持的IC型号！"), QStringLiteral("提示"), MsgIcon::Information);
        host_.chipHost().addLog("不支持的IC型号！！");
        return;
    }

    int row = rows.front();
    if (rows.size() > 1) {
        std::vector<std::string> projectTypeNames;
        for (const int match : rows)
            projectTypeNames.push_back(host_.typeTable().rowAt(match)->text(TypeColumn::Model));
        CibjDlg choice(projectTypeNames, host_.window());
        if (choice.doModal() != IDOK || !choice.chosen())
            return;
        // The type list may have been reloaded while the dialog was open: find the name again.
        const std::string& name = projectTypeNames[static_cast<std::size_t>(*choice.chosen())];
        const auto again = MatchProjectRows(file, host_.typeTable());
        const auto found = std::ranges::find_if(
            again, [&](int match) { return host_.typeTable().rowAt(match)->text(TypeColumn::Model) == name; });
        if (found == again.end())
            return;
        row = *found;
    }

    // From here on the model is settled; the old chip is gone.
    const std::shared_ptr<BaseChip> chip = host_.adoptModel(row);
    if (!chip) {
        dropOpenedModel();
        return;
    }
    IChipHost& chipHost = host_.chipHost();
    lastProjectCodes_ = {file.family, file.type, file.third};
    const QString openedPath = OpenedFilePrefix + path;
    host_.setOpenedFile(openedPath, QFileInfo(path).fileName());
    host_.setLoadFlags({.imageLoaded = true, .projectLoaded = true});
    host_.enableCommand(Cmd::OptionConfig);

    ClearChecksumDisplay(chipHost);
    chip->BlankBuffers();
    // Blanking may ask for the fill value, and a device event behind that box may drop the model.
    if (host_.currentChip() != chip) {
        dropOpenedModel();
        return;
    }
    LoadProjectAreas(file, *chip);
    ClearChecksumDisplay(chipHost);
    chip->AttachHexViews(0);
    chip->UpdateChecksums(0);
    host_.enableCommand(Cmd::RollingCode);

    chipHost.appendRawLogLine(openedPath.toStdString());
    if (!file.crcIntact) {
        chipHost.addLog(CrcWarning);
        box(host_, fromUtf8(CrcWarning), QStringLiteral("警告！"), MsgIcon::Warning);
    }
    host_.takeFocus();
    host_.clearChangeMarks();
}

void ProjectCommands::OnSwitchProjectModel()
{
    std::shared_ptr<BaseChip> chip = host_.currentChip();
    if (!chip) {
        box(host_, QStringLiteral("没有选择MCU,请选择MCU !"), QStringLiteral("错误"), MsgIcon::Error);
        return;
    }
    TypeDatabase& table = host_.typeTable();
    Csaveas_ibjDlg choice(SeriesModelNames(chip->GetSeriesName(), lastProjectCodes_, table), host_.window());
    if (choice.doModal() != IDOK)
        return;
    // The model may have been dropped while the dialog was open (a programmer came or went).
    chip = host_.currentChip();
    if (!chip)
        return;
    const auto rows = table.rows();
    const auto target = std::ranges::find_if(
        rows, [&](const TypeRow& row) { return row.text(TypeColumn::Model) == choice.SwitchModelName(); });
    if (choice.SwitchModelName().empty() || target == rows.end())
        return;

    const ProjectContent kept = ProjectContentOf(*chip);
    const std::vector<std::uint8_t> program(kept.program.begin(), kept.program.end());
    const std::vector<std::uint8_t> option(kept.option.begin(), kept.option.end());
    const std::vector<std::uint8_t> data(kept.data.begin(), kept.data.end());

    const std::shared_ptr<BaseChip> next = host_.adoptModel(static_cast<int>(target - rows.begin()));
    if (!next) {
        dropOpenedModel();
        return;
    }
    // What the old model did not have stays blank, as after any model change.
    next->BlankBuffers();
    if (host_.currentChip() != next) {
        dropOpenedModel();
        return;
    }
    copyArea(program, next->GetRomBuffer(), next->GetRomByteSize());
    copyArea(option, next->GetOptionBuffer(), next->GetOptionByteSize());
    copyArea(data, next->GetEepromBuffer(), next->GetEepromSize());
    next->AttachHexViews(0);
    next->UpdateChecksums(0);
    host_.clearChangeMarks();
}

} // namespace tarvix
