// The firmware a job needs by the programmer's kind: the gang firmware after the areas, the driver
// of a "PROGRAMER_2" programmer through its bootloader, the model's firmware of a "PROGRAMER_3"
// programmer, and the model's firmware for a programmer waiting in its bootloader.
#include "app/MainJobs.h"

#include "app/CpellucorDlg.h"
#include "chips/BaseChip.h"
#include "link/AreaJobs.h"
#include "link/FirmwareDownload.h"
#include "link/FirmwareUpdate.h"
#include "link/ProgrammerConnection.h"
#include "platform/ui/MessageBoxService.h"

namespace tarvix {

FirmwareTarget MainJobs::TargetOf(const BaseChip& chip) const
{
    return {m_Dialog.m_State.SelectedMcuName, chip.GetModelName(), chip.GetClass() * 100 + chip.GetSubClass()};
}

std::optional<bool> MainJobs::FindGangFirmware(const BaseChip& chip)
{
    const FirmwareTarget target = TargetOf(chip);
    const bool found = m_Firmware.FindGangFirmware(target) == 0;
    m_Firmware.CheckFirmwareVersion(target);
    if (!m_Firmware.FirmwareUpdated())
        return found;
    MessageBoxService::show(&m_Dialog, QStringLiteral("已更新为最新版本固件，请重新点击下载！"), QStringLiteral("提示！"));
    m_Firmware.ResetFirmwareUpdated();
    return std::nullopt;
}

void MainJobs::RunGangJob(const std::shared_ptr<BaseChip>& chip, bool areasNeedFirmware)
{
    Scope scope(*this);
    const std::optional<bool> found = FindGangFirmware(*chip);
    if (!found)
        return;
    if ((*found || !areasNeedFirmware) && DownloadToProgrammer(chip) && *found && !SendFirmware())
        return;
    if (!Closing())
        QueryProgrammerStatus(true);
}

int MainJobs::RunDriverJob(const std::shared_ptr<BaseChip>& chip)
{
    Scope scope(*this);
    const int choice = m_Firmware.SelectDriverFirmware(TargetOf(*chip), m_Dialog.m_DriverChipList);
    if ((choice == 1 || choice == 2) && DownloadToProgrammer(chip) && choice == 1)
        UpdateThroughBootloader();
    return choice;
}

void MainJobs::RunModelFirmwareJob(const std::shared_ptr<BaseChip>& chip)
{
    if (!LoadModelFirmware(*chip))
        return;
    Scope scope(*this);
    if (DownloadToProgrammer(chip))
        SendFirmware();
}

bool MainJobs::LoadModelFirmware(const BaseChip& chip)
{
    if (m_Firmware.LoadFirmwareImage(chip.GetModelName() + ".hex") != -1)
        return true;
    MessageBoxService::show(&m_Dialog, QStringLiteral("没有找到%1芯片对应固件！")
                                           .arg(QString::fromStdString(m_Dialog.m_State.SelectedMcuName)));
    return false;
}

bool MainJobs::SendFirmware()
{
    m_Dialog.SetDownloadLabel(QStringLiteral("Load FW:"));
    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    const FirmwareDownloadJob job = FirmwareDownloadFor(connection, m_Firmware.Image());
    CProgrammerLink& link = connection.Link();
    JobOutcome outcome;
    const bool goOn = RunJob([&] { outcome = DownloadFirmware(link, job, m_Dialog); });
    ReportOutcome(outcome);
    return goOn;
}

bool MainJobs::UpdateThroughBootloader()
{
    m_Dialog.SetDownloadLabel(QStringLiteral("Load FW:"));
    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    const std::vector<std::uint8_t> image = BootloaderUpdateImage(connection, m_Firmware.Image());
    CProgrammerLink& link = connection.Link();
    ConnectionEvents& events = connection.Events();
    const BootloaderWaits* given = m_Dialog.m_Services.bootloaderWaits;
    const BootloaderWaits waits = given ? *given : BootloaderWaits{};
    JobOutcome outcome;
    connection.FollowRestart(true);
    const bool goOn = RunJob([&] { outcome = BootloaderUpdate(link, events, image, m_Dialog, waits); });
    connection.FollowRestart(false);
    ReportOutcome(outcome);
    return goOn;
}

bool MainJobs::SendFirmwareToBootloader(const std::shared_ptr<BaseChip>& chip)
{
    if (!chip || !LoadModelFirmware(*chip))
        return false;
    Scope scope(*this);
    if (UpdateThroughBootloader())
        QueryProgrammerStatus();
    return true;
}

void MainJobs::OnFirmwareUpgrade()
{
    if (m_Firmware.OnFirmwareUpgrade())
        m_Dialog.CloseWindow();
}

} // namespace tarvix
