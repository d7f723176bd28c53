// Bringing data back from the programmer: reading the chip in its socket (after configuring the
// programmer for the model when it serves another) and uploading the job it stores. The worker
// fills scratch buffers; only a complete transfer replaces the chip's areas, on the UI thread.
#include "app/MainJobs.h"

#include "app/CpellucorDlg.h"
#include "app/MainChipHost.h"
#include "chips/BaseChip.h"
#include "link/AreaJobs.h"
#include "link/DeviceText.h"
#include "link/JobTexts.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"
#include "platform/Text.h"
#include "platform/ui/MessageBoxService.h"

namespace tarvix {

namespace {

const QString PromptCaption = QStringLiteral("提示");

bool ServesOtherModel(const ProgrammerInfo& info, const BaseChip& chip)
{
    return info.FwFamily != static_cast<std::int8_t>(chip.GetClass())
        || info.FwType != static_cast<std::int8_t>(chip.GetSubClass());
}

} // namespace

void MainJobs::OnReadChip()
{
    if (!ProgrammerReady(kNotConnectedText))
        return;
    const std::shared_ptr<BaseChip> chip = m_Dialog.ChipOrBox(QStringLiteral("请选择MCU类型！"), PromptCaption);
    if (!chip)
        return;
    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    Scope scope(*this);
    if (QueryProgrammerStatus() == StatusQuery::Closing)
        return;
    if (connection.IdentityContains("VIVA-4")
        && leadingInt(FieldText(connection.Info().FirmwareChipText)) != chip->GetClass() * 100 + chip->GetSubClass()) {
        MessageBoxService::show(&m_Dialog, QStringLiteral("固件芯片型号与所选MCU类型中不同，请先执行下载操作！"),
                                PromptCaption);
        return;
    }
    if (ServesOtherModel(connection.Info(), *chip)) {
        if (MessageBoxService::show(&m_Dialog, QStringLiteral("选择型号与烧录器中不同，是否更新固件！"), PromptCaption,
                                    MsgButtons::OkCancel)
                != IDOK
            || PrepareReadChip(chip) == -1 || Closing())
            return;
    }
    if (ServesOtherModel(connection.Info(), *chip)) {
        MessageBoxService::show(&m_Dialog, QStringLiteral("选择型号与烧录器中不同，请先执行下载操作！"), PromptCaption);
        return;
    }
    if (!ConfirmOverwrite(*chip))
        return;
    ReadChipFromProgrammer(chip);
}

int MainJobs::PrepareReadChip(const std::shared_ptr<BaseChip>& chip)
{
    m_ConfigOnly = true;
    if (!RunPackaging())
        return -1;
    const ProgrammerConnection& connection = *m_Dialog.m_Connection;
    if (connection.IdentityContains("VIVA-4")) {
        RunGangJob(chip, false);
        return 0;
    }
    if (connection.IdentityContains("PROGRAMER_2") || connection.IdentityContains("MCUBOOTLOADER   1")) {
        const int choice = RunDriverJob(chip);
        if (choice != 1 && choice != 2)
            return -1;
        if (!Closing())
            QueryProgrammerStatus();
        return 0;
    }
    return SendFirmwareToBootloader(chip) ? 0 : -1;
}

void MainJobs::ReadChipFromProgrammer(const std::shared_ptr<BaseChip>& chip)
{
    m_Dialog.SetDownloadLabel(QStringLiteral("ReadChip:"));
    AreaImages images = AreaImagesFor(*chip);
    const auto family = static_cast<std::uint8_t>(chip->GetClass());
    const auto type = static_cast<std::uint8_t>(chip->GetSubClass());
    CProgrammerLink& link = m_Dialog.m_Connection->Link();
    JobOutcome outcome;
    RunJob([&] { outcome = ReadChipJob(link, family, type, images, m_Dialog); });
    // Edit mode ends before the pages are attached again, so they come back read-only.
    LeaveEditMode();
    if (outcome.result == PROG_OK) {
        CopyAreasInto(images, *chip);
        ShellState& state = m_Dialog.m_State;
        state.ChipReadBack = true;
        state.ImageUploaded = false;
        state.ImageLoaded = false;
        chip->UpdateChecksums(1);
        chip->AttachHexViews(0);
    }
    ReportOutcome(outcome);
    if (outcome.result == PROG_OK)
        m_Dialog.setItemText(MainId::Percentage, QStringLiteral("100"));
}

void MainJobs::OnUpload()
{
    if (!ProgrammerReady(kNotConnectedText))
        return;
    const std::shared_ptr<BaseChip> chip =
        m_Dialog.ChipOrBox(QStringLiteral("没有选择MCU,请选择MCU !"), QStringLiteral("错误"));
    if (!chip)
        return;
    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    if (ServesOtherModel(connection.Info(), *chip)) {
        MessageBoxService::show(&m_Dialog, QStringLiteral("上位机中的MCU与烧录器的MCU类型不一致 !"),
                                QStringLiteral("错误"));
        return;
    }
    // A device event behind the box may have dropped the model.
    if (!ConfirmOverwrite(*chip) || !m_Dialog.KeepsChip(chip))
        return;

    auto images = std::make_shared<AreaImages>(AreaImagesFor(*chip));
    auto outcome = std::make_shared<JobOutcome>();
    CProgrammerLink& link = connection.Link();
    const auto upload = [this, &link, images, outcome] { *outcome = UploadJob(link, *images, m_Dialog); };
    const auto takeOver = [this, chip, images, outcome] {
        if (outcome->result == PROG_OK) {
            CopyAreasInto(*images, *chip);
            ClearChecksumDisplay(*m_Dialog.m_ChipHost);
            ShellState& state = m_Dialog.m_State;
            state.ImageUploaded = true;
            state.ImageLoaded = false;
            state.ChipReadBack = false;
            chip->UpdateChecksums(0);
            chip->AttachHexViews(0);
        }
        ReportOutcome(*outcome);
        if (outcome->result == PROG_OK)
            m_Dialog.setItemText(MainId::Percentage, QStringLiteral("100"));
    };
    if (StartJob(upload, takeOver))
        LeaveEditMode();
}

bool MainJobs::ConfirmOverwrite(const BaseChip& chip)
{
    const QString text = QStringLiteral("MCU类型：") + QString::fromStdString(chip.GetModelName())
                       + QStringLiteral("\r\n此操作将覆盖已打开的代码数据！");
    return MessageBoxService::show(&m_Dialog, text, PromptCaption, MsgButtons::OkCancel) == IDOK;
}

void MainJobs::LeaveEditMode()
{
    m_Dialog.ClearChangeMarks();
    m_Dialog.m_EditMode = 0;
}

} // namespace tarvix
