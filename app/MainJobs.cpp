// The worker the main dialog's jobs run on, their job guard, and the status query between them.
#include "app/MainJobs.h"

#include "app/AreaPages.h"
#include "app/CpellucorDlg.h"
#include "app/MainChipHost.h"
#include "link/AreaJobs.h"
#include "link/FirmwareUpgradeProgram.h"
#include "link/JobTexts.h"
#include "link/ProgResult.h"
#include "link/ProgrammerConnection.h"
#include "link/StatusQuery.h"
#include "platform/hid/HidIds.h"
#include "platform/ui/Worker.h"

namespace tarvix {

namespace {

IUpgradeProgram& UpgradeProgram(IUpgradeProgram* given, std::unique_ptr<IUpgradeProgram>& own)
{
    if (given)
        return *given;
    own = std::make_unique<UpgradeProgramProcess>();
    return *own;
}

} // namespace

MainJobs::MainJobs(CpellucorDlg& dialog, IUpgradeProgram* upgrade)
    : m_Dialog(dialog)
    , m_Firmware(*dialog.m_Connection, *dialog.m_ChipHost, UpgradeProgram(upgrade, m_OwnUpgradeProgram))
    , m_Worker(std::make_unique<Worker>())
{
}

MainJobs::~MainJobs()
{
    // The window is going: nothing of the job is taken over, and a wait for the programmer's
    // restart gives up.
    m_Worker->disconnect();
    m_Dialog.m_Connection->Events().Cancel();
    waitForThread(*m_Worker);
}

void MainJobs::EnterJob()
{
    m_Dialog.m_Connection->BeginJob();
    m_Dialog.BeginJob();
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data}) {
        HEXVIEW::IHexView& view = m_Dialog.Page(area).View();
        if (view.HasData())
            view.SetWritable(false);
    }
}

void MainJobs::LeaveJob()
{
    m_Dialog.EndJob();
    if (!m_Dialog.isBusy()) {
        for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data}) {
            HEXVIEW::IHexView& view = m_Dialog.Page(area).View();
            if (view.HasData())
                view.SetWritable(m_Dialog.m_EditMode != 0);
        }
    }
    // Last: a programmer that arrived during the job is taken now, as any arrival.
    m_Dialog.m_Connection->EndJob();
}

bool MainJobs::RunJob(std::function<void()> work)
{
    Scope scope(*this);
    m_Dialog.m_ChipHost->CaptureForWorker();
    if (!m_Worker->start(std::move(work)))
        return false;
    waitForThread(*m_Worker);
    return !Closing();
}

bool MainJobs::StartJob(std::function<void()> work, std::function<void()> done)
{
    EnterJob();
    m_Dialog.m_ChipHost->CaptureForWorker();
    if (!m_Worker->start(std::move(work))) {
        LeaveJob();
        return false;
    }
    QObject::connect(
        m_Worker.get(), &Worker::finished, m_Worker.get(),
        [this, done = std::move(done)] {
            done();
            LeaveJob();
        },
        Qt::SingleShotConnection);
    return true;
}

bool MainJobs::Closing() const
{
    return m_Dialog.m_CloseRequested || m_Dialog.isEnded();
}

void MainJobs::ReportOutcome(const JobOutcome& outcome)
{
    for (const std::string& line : outcome.log)
        m_Dialog.AddLog(line);
    if (!outcome.message.empty())
        m_Dialog.Message(outcome.message, kChipParamsFailedCaption);
}

bool MainJobs::RunLinkCall(const std::function<void()>& call)
{
    if (Closing())
        return false;
    Scope scope(*this);
    Worker worker;
    if (!worker.start(call))
        return false;
    waitForThread(worker);
    return !Closing();
}

MainJobs::StatusQuery MainJobs::QueryProgrammerStatus(bool withExtraStatus)
{
    ProgrammerConnection& connection = *m_Dialog.m_Connection;
    const DeviceId& device = connection.Device();
    const bool extra = withExtraStatus && device.vendorId == kProgrammerVendorId && device.productId == 1;
    const ProgrammerConnection::ConnectionId takenOn = connection.Connection();
    CProgrammerLink& link = connection.Link();
    std::optional<StatusReading> reading;
    const bool goOn = RunJob([&] {
        std::array<std::uint32_t, 4> extraStatus{};
        const bool haveExtra = extra && link.ReadExtraStatus(extraStatus) == PROG_OK;
        reading = FetchProgrammerStatus(link);
        if (reading && haveExtra)
            reading->info.ExtraStatus = extraStatus;
    });
    const bool applied = reading && connection.ApplyStatus(*reading, takenOn);
    if (!goOn)
        return StatusQuery::Closing;
    return applied ? StatusQuery::Applied : StatusQuery::NotApplied;
}

void MainJobs::OnReadStatus()
{
    if (ProgrammerReady(kNotConnectedText) && QueryProgrammerStatus() == StatusQuery::NotApplied)
        m_Dialog.AddLog(kNotConnectedText);
}

void CpellucorDlg::OnDownload()
{
    m_Jobs->OnDownload();
}

void CpellucorDlg::OnReadChip()
{
    m_Jobs->OnReadChip();
}

void CpellucorDlg::OnUpload()
{
    m_Jobs->OnUpload();
}

void CpellucorDlg::OnDeleteProgram()
{
    m_Jobs->OnDeleteProgram();
}

void CpellucorDlg::OnRollingCode()
{
    m_Jobs->OnRollingCode();
}

void CpellucorDlg::OnWriterConfig()
{
    m_Jobs->OnWriterConfig();
}

void CpellucorDlg::OnOfflineAreaConfig()
{
    m_Jobs->OnOfflineAreaConfig();
}

void CpellucorDlg::OnFirmwareUpgrade()
{
    m_Jobs->OnFirmwareUpgrade();
}

void CpellucorDlg::OnReadStatus()
{
    m_Jobs->OnReadStatus();
}

} // namespace tarvix
