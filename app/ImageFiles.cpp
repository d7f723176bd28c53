// Opening a program image, the option words, and the data-area files.
#include "app/CpellucorDlg.h"

#include "app/AreaPages.h"
#include "app/DataAreaFile.h"
#include "app/FolderKeys.h"
#include "app/MainChipHost.h"
#include "chips/ImageFileFilter.h"
#include "chips/TypeDatabase.h"
#include "platform/Paths.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/MessageBoxService.h"

#include <QFileInfo>

namespace tarvix {

namespace {

const QString PromptCaption = QStringLiteral("提示");
const QString ErrorCaption = QStringLiteral("错误！");
const QString NoModelText = QStringLiteral("请选择MCU类型！");
const QString DataFileFilter = QStringLiteral("bin文件(*.bin)|*.bin|文本文件(*.txt)|*.txt||");

} // namespace

void CpellucorDlg::OnOpenFile()
{
    const std::shared_ptr<BaseChip> chip = ChipOrBox(NoModelText, PromptCaption);
    if (!chip)
        return;
    const TypeRow* row = McuTypeTable.rowAt(SelectedMcuIndex);
    const std::string_view filter = GetImageFileFilter(row ? row->number(TypeColumn::Class) : chip->GetClass());
    const auto path =
        FileDialogService::open(this, QString::fromUtf8(filter.data(), qsizetype(filter.size())), FolderKey::Image);
    if (!path)
        return;

    // The file is read into the chip with its old areas kept aside and what it shows held back:
    // a refused file leaves the image, its checksums, its pages and the load state as they were.
    const AreaSnapshot before(*chip);
    MainChipHost::Staging staging(*m_ChipHost);
    const int result = chip->LoadImageFile(Paths::fromQString(*path));
    if (!CountsAsLoaded(result)) {
        before.restore();
        for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data}) {
            if (Page(area).IsBuilt())
                Page(area).View().Refresh();
        }
        switch (result) {
        case -1:
            MessageBoxService::show(this, QStringLiteral("文件长度与芯片型号不符！"), ErrorCaption);
            break;
        case -3:
            MessageBoxService::show(this, QStringLiteral("请先转码！"), ErrorCaption);
            break;
        case -4:
            MessageBoxService::show(this, QStringLiteral("解析LST文件错误！"), ErrorCaption);
            break;
        default:
            AddLog("打开文件错误！");
            break;
        }
        return;
    }

    m_State.ImageLoaded = false;
    m_State.ChipReadBack = false;
    m_State.ImageUploaded = false;
    m_State.ProjectLoaded = false;
    // Edit mode goes before the pages take the image, so they come back read-only: a writable
    // page beside a switched-off edit mode would take edits that never reach the chip.
    m_EditMode = 0;
    enableToolbarButton(Cmd::RollingCode, true);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        Page(area).detach();
    // A device event during the load's boxes may have dropped the model: the image went with it.
    if (!KeepsChip(chip) || !staging.commit())
        return;
    m_OpenedPath = QStringLiteral("打开文件：") + *path;
    m_State.OpenedFilePath = QFileInfo(*path).fileName().toStdString();
    m_State.ImageLoaded = true;
    AddLog(m_OpenedPath.toStdString());
    enableToolbarButton(Cmd::OptionConfig, true);

    // Each box and dialog below lets device events through; the model they drop ends the command.
    const auto ask = [this](const QString& text) {
        return MessageBoxService::show(this, text, PromptCaption, MsgButtons::OkCancel) == IDOK;
    };
    if (chip->GetEepromSize() != 0 && ask(QStringLiteral("是否打开EEPROM数据文件？")) && KeepsChip(chip))
        OnOpenEepromFile();
    const bool offerOptions = !chip->GetOptionBuffer().empty() && chip->GetClass() != 10 && chip->GetClass() != 12;
    if (offerOptions && KeepsChip(chip) && ask(QStringLiteral("是否对选项进行设定？")) && KeepsChip(chip)) {
        chip->EditOptions();
        KeepsChip(chip);
    }
    ClearChangeMarks();
}

void CpellucorDlg::OnOptionConfig()
{
    if (!m_State.ImageLoaded && !m_State.ImageUploaded && !m_State.ChipReadBack) {
        MessageBoxService::show(this, QStringLiteral("请打开文件后配置！"), QStringLiteral("提示！"));
        return;
    }
    const std::shared_ptr<BaseChip> chip = ChipOrBox(NoModelText, PromptCaption);
    if (!chip)
        return;
    chip->EditOptions();
    KeepsChip(chip);
}

void CpellucorDlg::OnOpenEepromFile()
{
    const std::shared_ptr<BaseChip> chip = ChipOrBox(NoModelText, PromptCaption);
    if (!chip)
        return;
    m_State.ChipReadBack = false;
    if (!m_State.ImageLoaded) {
        MessageBoxService::show(this, QStringLiteral("请先打开程序区，再打开数据区！"), PromptCaption);
        return;
    }
    if (chip->GetEepromSize() == 0) {
        MessageBoxService::show(this, QStringLiteral("当前MCU类型无数据区，请重新选择MCU类型！"),
                                QStringLiteral("错误"));
        return;
    }
    const auto path = FileDialogService::open(this, DataFileFilter, FolderKey::Data);
    if (!path || !KeepsChip(chip))
        return;

    const auto data = chip->GetEepromBuffer().first(static_cast<std::size_t>(chip->GetEepromSize()));
    const bool read = ReadDataAreaFile(Paths::fromQString(*path), data, *m_ChipHost);
    // Its boxes let device events through: a model dropped meanwhile takes the data with it.
    // A refused file changed nothing: the page keeps its caret and undo.
    if (!KeepsChip(chip) || !read)
        return;
    AreaPage& page = Page(ChipArea::Data);
    page.setCapacity(16);
    page.setGroupSize(1);
    page.attach(data, m_EditMode == 1);
    chip->UpdateChecksums(0);
}

void CpellucorDlg::OnSaveEepromFile()
{
    const std::shared_ptr<BaseChip> chip = ChipOrBox(NoModelText, PromptCaption);
    if (!chip)
        return;
    const auto path = FileDialogService::save(this, DataFileFilter, QStringLiteral("txt"),
                                              QString::fromStdString(m_State.NameToPropose()), FolderKey::Data);
    if (path) {
        const auto data = chip->GetEepromBuffer().first(static_cast<std::size_t>(chip->GetEepromSize()));
        if (WriteDataAreaFile(Paths::fromQString(*path), data))
            AddLog("保存文件成功！");
        else
            MessageBoxService::show(this, QStringLiteral("保存文件失败！"), ErrorCaption);
    }
    activateWindow();
    setFocus();
}

} // namespace tarvix
