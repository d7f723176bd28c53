// Model selection: the model combo, the area sizes, the checksum algorithm radios.
#include "app/CpellucorDlg.h"

#include "app/AreaPages.h"
#include "app/MainChipHost.h"
#include "app/MainJobs.h"
#include "chips/TypeDatabase.h"
#include "link/ProgrammerConnection.h"
#include "platform/ChipSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxService.h"

#include <QLineEdit>

namespace tarvix {

namespace {

struct AlgorithmLabel {
    int id;
    const char* text;
};

// The texts of the checksum group; the old algorithm adds "（旧）" to each.
constexpr AlgorithmLabel AlgorithmLabels[] = {
    {MainId::ChecksumGroup, "校验和"}, {MainId::RomLabel, "程序区"},   {MainId::OptionLabel, "选项区"},
    {MainId::DataLabel, "数据区"},     {MainId::TotalLabel, "校验和"}, {MainId::CrcLabel, "校验码"},
};

constexpr const char* AdviceCaption = "提示！";

} // namespace

void CpellucorDlg::OnSelchangeMcuType()
{
    if (isBusy())
        return;
    m_Jobs->ResetImageNumber();
    ClearChangeMarks();
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        Page(area).detach();
    ClearChecksumDisplay(*m_ChipHost);
    m_State.ImageLoaded = false;
    m_State.ImageUploaded = false;
    m_State.ChipReadBack = false;

    ComboBox* models = combo(MainId::ModelCombo);
    const std::string chosen = models->getLBText(models->getCurSel()).toStdString();
    // The full list again, and the chosen name in it: the exact name before a longer one.
    FillModelCombo();
    m_State.OpenedFilePath.clear();
    if (!AdoptModelRow(FindModel(chosen, -1), chosen))
        return;

    if (!m_Connection->DeviceConnected())
        return;
    // A programmer in a bootloader that takes model firmware gets the model's firmware instead;
    // the pages stay empty.
    if (m_Connection->BootloaderMode()
        && std::string_view(m_Connection->Info().VersionText.data(), m_Connection->Info().VersionText.size())
                   .find("Bootloader 3")
               != std::string_view::npos) {
        m_Jobs->SendFirmwareToBootloader(ChipForCommand());
        return;
    }

    const std::shared_ptr<BaseChip> chip = ChipForCommand();
    ShowDownloadAdvice();
    chip->BlankBuffers();
    if (!KeepsChip(chip))
        return;
    ClearChecksumDisplay(*m_ChipHost);
    chip->UpdateChecksums(0);
    chip->AttachHexViews(0);
}

void CpellucorDlg::OnEditchangeMcuType()
{
    // The list shrinks to the models whose names contain the typed text; choosing one runs the
    // selection above, which brings the whole list back.
    ComboBox* models = combo(MainId::ModelCombo);
    const QString typed = models->lineEdit()->text();
    if (typed.isEmpty()) {
        models->showDropDown(false);
        FillModelCombo();
        return;
    }
    const QString wanted = typed.toUpper();
    while (models->getCount() != 0)
        models->deleteString(0);
    for (const TypeRow& row : McuTypeTable.rows()) {
        const QString model = QString::fromStdString(row.text(TypeColumn::Model));
        if (model.toUpper().contains(wanted))
            models->addString(model);
    }
    models->showDropDown(true);
    if (McuTypeTable.count() != 0)
        models->setEditTextSilently(wanted);
    models->lineEdit()->end(false);
}

void CpellucorDlg::ChooseTypedModel()
{
    ComboBox* models = combo(MainId::ModelCombo);
    const QString typed = models->lineEdit()->text();
    // Nothing typed since the last choice: the chosen model stays as it is.
    if (typed.isEmpty() || (models->getCurSel() >= 0 && models->getLBText(models->getCurSel()) == typed))
        return;
    // The list holds what the typed text left: the model it names, else the first that contains it.
    int index = models->findStringExact(-1, typed);
    if (index < 0 && models->getCount() != 0)
        index = 0;
    models->userSelect(index);
}

bool CpellucorDlg::AdoptModelRow(int row, const std::string& name)
{
    m_EditMode = 0;
    m_State.SelectedMcuName = name;
    m_State.PreviousMcuName = name;
    SelectModelRow(row);
    const bool built = BuildChip(row);

    const BaseChip* chip = CurrentChip();
    m_ShowInfoArea = (ReadChipIni(name) != 0 && chip && chip->GetOptionSize() != 0) ? 1 : 0;
    UpdatePageVisibility();

    m_State.McuSelected = built && !name.empty();
    if (m_State.McuSelected)
        ShowAreaSizes();
    return m_State.McuSelected;
}

bool CpellucorDlg::BuildChip(int row)
{
    // The reserved tail is the old image's; a new chip's checksums report it again.
    m_RomTailUsed = 0;
    SelectedMcuIndex = row;
    // An image load under way keeps its display back; the new chip's shows at once.
    m_ChipHost->EndStaging();
    if (m_Factory.CreateChip(McuTypeTable, row))
        return true;
    // The factory has said why in the log; nothing of the old chip stays on screen.
    ClearAreaSizes();
    return false;
}

void CpellucorDlg::SelectModelRow(int row)
{
    ComboBox* models = combo(MainId::ModelCombo);
    if (models->getCount() != McuTypeTable.count())
        FillModelCombo();
    models->setCurSel(row);
    SelectedMcuIndex = row;
}

void CpellucorDlg::UpdatePageVisibility()
{
    // The tab keeps its selection; a page the model cannot have leaves it empty.
    bool show = true;
    if (m_CurrentPage == 1)
        show = m_ShowInfoArea != 0;
    else if (m_CurrentPage == 2)
        show = CurrentChip() && CurrentChip()->GetEepromSize() != 0;
    else
        return;
    for (int i = 0; i < 3; ++i)
        m_Pages[static_cast<std::size_t>(i)]->setVisible(show && i == m_CurrentPage);
}

int CpellucorDlg::ReadChipIni(const std::string& modelName) const
{
    return readChipSettings(modelName).isInfo;
}

QFont CpellucorDlg::InfoListFont()
{
    return resourceFont(QStringLiteral("幼圆"), 15, QFont::Medium);
}

void CpellucorDlg::ShowAreaSizes()
{
    ListBox* sizes = list(MainId::SizeList);
    const BaseChip* chip = CurrentChip();
    sizes->resetContent();
    if (!chip)
        return;
    const QFont font = InfoListFont();
    list(MainId::InfoList)->setFont(font);
    sizes->setFont(font);
    sizes->addString(QStringLiteral("MCU 程序区大小：%1").arg(chip->GetRomSize()));
    sizes->addString(QStringLiteral("MCU 选项区大小：%1").arg(chip->GetOptionSize()));
    sizes->addString(QStringLiteral("MCU 数据区大小：%1").arg(chip->GetEepromSize()));
    checkDlgButton(MainId::ProgramRadio, 0);
    showItem(MainId::ProgramRadio, false);
    m_ChecksumMode = chip->GetEepromSize() != 0 ? 2 : chip->GetOptionSize() != 0 ? 1 : 0;
}

void CpellucorDlg::ShowDownloadAdvice()
{
    const TypeRow* row = McuTypeTable.rowAt(SelectedMcuIndex);
    if (!row)
        return;
    const int family = row->number(TypeColumn::Class);
    const int type = row->number(TypeColumn::SubClass);
    if (family == 11 && (type == 1 || type == 3))
        MessageBoxService::show(this, QStringLiteral("若使用机台烧录，需靠近芯片电源地之间加104电容！"),
                                QString::fromUtf8(AdviceCaption));
    if (family == 12 && type == 4)
        MessageBoxService::show(this, QStringLiteral("请使用K7M2烧录座！"), QString::fromUtf8(AdviceCaption));
}

void CpellucorDlg::OnChecksumAlgorithm()
{
    const bool old = isDlgButtonChecked(MainId::OldAlgorithm) == 1;
    if (!old && isDlgButtonChecked(MainId::NewAlgorithm) != 1)
        return;
    for (const AlgorithmLabel& label : AlgorithmLabels)
        setItemText(label.id, QString::fromUtf8(label.text) + (old ? QStringLiteral("（旧）") : QString()));
    if (BaseChip* chip = CurrentChip())
        chip->UpdateChecksums(0);
}

std::shared_ptr<BaseChip> CpellucorDlg::ChipForCommand() const
{
    return m_State.McuSelected ? m_Factory.CurrentChip() : nullptr;
}

std::shared_ptr<BaseChip> CpellucorDlg::ChipOrBox(const QString& text, const QString& caption)
{
    std::shared_ptr<BaseChip> chip = ChipForCommand();
    if (!chip)
        MessageBoxService::show(this, text, caption);
    return chip;
}

bool CpellucorDlg::KeepsChip(const std::shared_ptr<BaseChip>& chip)
{
    if (chip && chip == m_Factory.CurrentChip())
        return true;
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        Page(area).detach();
    return false;
}

QLineEdit* CpellucorDlg::ChecksumField(IChipHost::Field field) const
{
    switch (field) {
    case IChipHost::Field::Rom:
        return edit(MainId::RomChecksum);
    case IChipHost::Field::Option:
        return edit(MainId::OptionChecksum);
    case IChipHost::Field::Data:
        return edit(MainId::DataChecksum);
    case IChipHost::Field::Total:
        return edit(MainId::TotalChecksum);
    case IChipHost::Field::Crc:
        return edit(MainId::CrcEdit);
    }
    return nullptr;
}

} // namespace tarvix
