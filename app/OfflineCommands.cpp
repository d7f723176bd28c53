// The settings a job takes with it (offline settings, package, operation areas, rolling code) and
// the programmer's store of images.
#include "app/MainJobs.h"

#include "app/CPackagingDlg.h"
#include "app/CRollDlg.h"
#include "app/CWriterConfigDlg.h"
#include "app/ChooseDelete.h"
#include "app/CpellucorDlg.h"
#include "app/OfflineConfigDlg.h"
#include "chips/BaseChip.h"
#include "chips/TypeDatabase.h"
#include "link/JobTexts.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"
#include "platform/ui/MessageBoxService.h"

namespace tarvix {

PackageSource MainJobs::Packages() const
{
    return {McuTypeTable, SelectedMcuIndex, m_Dialog.m_State.SelectedMcuName, m_Dialog.m_Connection->IdentityText()};
}

bool MainJobs::RunWriterConfig(const std::shared_ptr<BaseChip>& chip)
{
    // The erase boxes change this copy only: the programmer's own word comes with its next status.
    std::uint16_t programmerFlags = m_Dialog.m_Connection->Info().OfflineFlags;
    CWriterConfigDlg dialog({Packages(), m_Dialog.m_Connection->GangMode(), chip, programmerFlags,
                             m_Dialog.m_RollingCodeConfig, m_Dialog.m_WriterSettings, m_Job, m_OfflineMemory},
                            &m_Dialog);
    return dialog.doModal() == IDOK;
}

bool MainJobs::RunPackaging()
{
    CPackagingDlg dialog(Packages(), m_Dialog.m_WriterSettings, m_Job, &m_Dialog);
    return dialog.doModal() == IDOK;
}

void MainJobs::OnWriterConfig()
{
    if (const auto chip = m_Dialog.ChipOrBox(QStringLiteral("请选择MCU类型！"), QStringLiteral("错误")))
        RunWriterConfig(chip);
}

void MainJobs::OnRollingCode()
{
    const ShellState& state = m_Dialog.m_State;
    const std::shared_ptr<BaseChip> chip = m_Dialog.ChipForCommand();
    const TypeRow* row = McuTypeTable.rowAt(SelectedMcuIndex);
    if (!(state.ImageLoaded || state.ImageUploaded || state.ChipReadBack) || !chip || !row) {
        MessageBoxService::show(&m_Dialog, QStringLiteral("请打开文件后配置！"), QStringLiteral("提示！"));
        return;
    }
    CRollDlg dialog(m_Dialog.m_RollingCodeConfig, *chip, row->text(TypeColumn::InsWidth), &m_Dialog);
    dialog.doModal();
}

void MainJobs::OnOfflineAreaConfig()
{
    OfflineConfigDlg dialog(m_Dialog.m_WriterSettings, m_OfflineMemory, &m_Dialog);
    dialog.doModal();
}

void MainJobs::OnDeleteProgram()
{
    if (!ProgrammerReady(kNotConnectedText))
        return;
    const std::uint32_t version = m_Dialog.m_Connection->Info().FirmwareVersion;
    if (version < kModelFirmwareVersion || version == kAlwaysUpdateFirmwareVersion) {
        MessageBoxService::show(&m_Dialog, QStringLiteral("固件版本过低，请更新新版本固件！"), QStringLiteral("提示！"));
        return;
    }
    CProgrammerLink& link = m_Dialog.m_Connection->Link();
    ChooseDelete dialog(
        [this, &link](std::uint8_t number, std::function<void(bool)> done) {
            auto deleted = std::make_shared<bool>(false);
            return StartJob([&link, number, deleted] { *deleted = link.DeleteImage(number) == PROG_OK; },
                            [deleted, done = std::move(done)] { done(*deleted); });
        },
        &m_Dialog);
    dialog.doModal();
}

} // namespace tarvix
