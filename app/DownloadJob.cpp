// The download: the offline settings or the package, the rolling code, the areas on the worker and
// the firmware that follows them by the programmer's kind.
#include "app/MainJobs.h"

#include "app/CpellucorDlg.h"
#include "app/MainChipHost.h"
#include "chips/BaseChip.h"
#include "link/AreaJobs.h"
#include "link/JobTexts.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"
#include "link/RollingCode.h"
#include "link/StatusQuery.h"
#include "platform/ui/MessageBoxService.h"

namespace tarvix {

void MainJobs::OnDownload()
{
    const std::shared_ptr<BaseChip> chip = m_Dialog.ChipForCommand();
    if (m_Dialog.m_RomTailUsed == 1 && chip) {
        const int words = chip->GetRomSize();
        MessageBoxService::show(&m_Dialog,
                                QString::asprintf("%04XH-%04XH", words - 8, words - 2)
                                    + QStringLiteral("地址为保留区域，请勿占用"),
                                QStringLiteral("提示"));
        return;
    }
    if (!chip) {
        MessageBoxService::show(&m_Dialog, QStringLiteral("请先选择MCU类型！"), QStringLiteral("提示"));
        return;
    }
    const ShellState& state = m_Dialog.m_State;
    if (state.ImageLoaded || state.ImageUploaded || state.ChipReadBack)
        RunImageJob(chip);
    else
        RunConfigOnlyJob(chip);
}

void MainJobs::RunImageJob(const std::shared_ptr<BaseChip>& chip)
{
    if (!RunWriterConfig(chip))
        return;
    m_Dialog.ShowDownloadAdvice();
    // A device event behind the dialog or the boxes may have dropped the model.
    if (!m_Dialog.KeepsChip(chip))
        return;

    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    Scope scope(*this);
    int result = PROG_COMM_ERROR;
    const RollingCodeConfig rollingCode = m_Dialog.m_RollingCodeConfig;
    CProgrammerLink& link = connection.Link();
    if (!RunJob([&] { result = SetRollingCode(link, rollingCode); }))
        return;
    if (result == PROG_FAIL)
        m_Dialog.AddLog("配置滚动码失败！");
    else if (result == PROG_COMM_ERROR)
        m_Dialog.AddLog(kNotConnectedText);
    if (result != PROG_OK)
        return;

    m_ConfigOnly = false;
    if (connection.IdentityContains("VIVA-4")) {
        RunGangJob(chip, true);
    } else if (connection.IdentityContains("PROGRAMER_2")) {
        const int choice = RunDriverJob(chip);
        if ((choice == 1 || choice == 2) && !m_DownloadOk)
            return;
        if (!Closing())
            QueryProgrammerStatus();
    } else if (connection.IdentityContains("PROGRAMER_3")) {
        RunModelFirmwareJob(chip);
    }
}

void MainJobs::RunConfigOnlyJob(const std::shared_ptr<BaseChip>& chip)
{
    m_Dialog.m_State.OpenedFilePath.clear();
    if (!RunPackaging())
        return;
    if (!ProgrammerReady(kNotConnectedText))
        return;
    m_ConfigOnly = true;
    m_Dialog.ShowDownloadAdvice();
    if (!m_Dialog.KeepsChip(chip))
        return;
    chip->BlankBuffers();
    // Blanking may ask for the fill value; a device event behind that box may drop the model.
    if (!m_Dialog.KeepsChip(chip))
        return;
    ClearChecksumDisplay(*m_Dialog.m_ChipHost);
    chip->AttachHexViews(0);
    chip->UpdateChecksums(0);

    const ProgrammerConnection& connection = *m_Dialog.m_Connection;
    if (connection.IdentityContains("VIVA-4"))
        RunGangJob(chip, false);
    else if (connection.IdentityContains("PROGRAMER_3"))
        RunModelFirmwareJob(chip);
    else
        RunDriverJob(chip);
}

bool MainJobs::DownloadToProgrammer(const std::shared_ptr<BaseChip>& chip)
{
    m_Dialog.SetDownloadLabel(QStringLiteral("Download:"));
    m_DownloadOk = false;
    // The worker's own text, without the commands' "！".
    if (!ProgrammerReady("请检查设备是否连接"))
        return false;
    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    const JobSnapshot job = Snapshot();
    const bool sendChipParams = connection.Info().HardwareVersion > 100;
    const ProgrammerConnection::ConnectionId takenOn = connection.Connection();
    CProgrammerLink& link = connection.Link();
    JobOutcome outcome;
    std::optional<StatusReading> status;
    const bool goOn = RunJob([&] {
        outcome = DownloadJob(link, *chip, job, sendChipParams, m_Dialog);
        if (outcome.result == PROG_OK)
            status = FetchProgrammerStatus(link);
    });
    ReportOutcome(outcome);
    if (outcome.result != PROG_OK)
        return false;
    m_DownloadOk = true;
    if (status)
        connection.ApplyStatus(*status, takenOn);
    m_Dialog.AddLog(m_ConfigOnly ? "配置烧录器成功！请打开烧录文件并下载至烧录器！"
                                 : "加载用户程序成功！请按烧录器按钮进行芯片烧录！");
    m_Dialog.setItemText(MainId::Percentage, QStringLiteral("100"));
    return goOn;
}

bool MainJobs::ProgrammerReady(std::string_view missingText)
{
    const ProgrammerConnection& connection = *m_Dialog.m_Connection;
    if (connection.DeviceConnected() && connection.DeviceOpen())
        return true;
    m_Dialog.AddLog(missingText);
    return false;
}

JobSnapshot MainJobs::Snapshot() const
{
    JobSnapshot job;
    job.writer = m_Dialog.m_WriterSettings;
    job.rollingCode = m_Dialog.m_RollingCodeConfig;
    job.imageNumber = static_cast<std::uint16_t>(m_Job.imageNumber);
    job.openedFilePath = m_Dialog.m_State.OpenedFilePath;
    job.gangMode = m_Dialog.m_Connection->GangMode();
    return job;
}

} // namespace tarvix
