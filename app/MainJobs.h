#pragma once
// The main dialog's jobs with the programmer: the download, the chip read-back, the upload of the
// stored job and the deletion of a stored image, the firmware each needs by the programmer's kind,
// and the settings commands that feed them. One worker runs the programmer's side of a job at a
// time, under the main dialog's job guard; it never touches a widget, and what it brings back is
// taken over on the UI thread once it has ended.
#include "app/OfflineSettingsContext.h"
#include "link/FirmwareSelection.h"
#include "link/JobSnapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tarvix {

class BaseChip;
class CpellucorDlg;
class IUpgradeProgram;
class Worker;
struct JobOutcome;

class MainJobs {
public:
    // upgrade: the firmware-upgrade program; null: the one beside the application.
    MainJobs(CpellucorDlg& dialog, IUpgradeProgram* upgrade);
    // Waits for a running job; what it brings back is dropped.
    ~MainJobs();
    MainJobs(const MainJobs&) = delete;
    MainJobs& operator=(const MainJobs&) = delete;

    void OnDownload();
    void OnReadChip();
    void OnUpload();
    void OnDeleteProgram();
    void OnRollingCode();
    void OnWriterConfig();
    void OnOfflineAreaConfig();
    void OnFirmwareUpgrade();
    // The status query on the worker, so a silent programmer never stops the window; a query
    // that brings nothing says so.
    void OnReadStatus();
    // The link's own calls (ILinkHost::RunLinkCall): on a worker of their own, since one may
    // come while a job's worker waits for the programmer to return, under the job guard.
    bool RunLinkCall(const std::function<void()>& call);

    // The model's firmware through the programmer's bootloader, then its status; false, after
    // the box, when the model has no firmware image.
    bool SendFirmwareToBootloader(const std::shared_ptr<BaseChip>& chip);
    // A new model starts with stored image 0.
    void ResetImageNumber() { m_Job.imageNumber = 0; }

private:
    // The job guard, with the pages read-only so that no typed digit changes a buffer a worker
    // reads; the pages follow edit mode again when the last job ends.
    void EnterJob();
    void LeaveJob();

    // The job guard for as long as a command's workers run.
    class Scope {
    public:
        explicit Scope(MainJobs& jobs) : m_Jobs(jobs) { m_Jobs.EnterJob(); }
        ~Scope() { m_Jobs.LeaveJob(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MainJobs& m_Jobs;
    };

    // Runs work on the worker while the window keeps processing events. False when the window
    // is closing (or the work could not start): the command stops.
    bool RunJob(std::function<void()> work);
    // Starts work and returns; done runs on the UI thread after it, inside the job guard.
    bool StartJob(std::function<void()> work, std::function<void()> done);
    bool Closing() const;
    void ReportOutcome(const JobOutcome& outcome);
    // Whether a programmer is there to take the job; else missingText goes to the log.
    bool ProgrammerReady(std::string_view missingText);
    // How a status query ended: taken over; not (it failed, or the programmer went meanwhile);
    // or the window is closing.
    enum class StatusQuery { Applied, NotApplied, Closing };
    // Queries the status on the worker and applies it; with the extra status first for the
    // gang programmer of product 1.
    StatusQuery QueryProgrammerStatus(bool withExtraStatus = false);

    // Download.
    void RunImageJob(const std::shared_ptr<BaseChip>& chip);
    void RunConfigOnlyJob(const std::shared_ptr<BaseChip>& chip);
    // The areas on the worker ("Download:"); m_DownloadOk tells how it went. False when it
    // failed or the window is closing.
    bool DownloadToProgrammer(const std::shared_ptr<BaseChip>& chip);
    JobSnapshot Snapshot() const;
    PackageSource Packages() const;
    bool RunWriterConfig(const std::shared_ptr<BaseChip>& chip);
    bool RunPackaging();

    // Firmware by programmer kind.
    FirmwareTarget TargetOf(const BaseChip& chip) const;
    // Gang: whether the model's firmware was found; nullopt when the upgrade program took the
    // model and the command must be run again.
    std::optional<bool> FindGangFirmware(const BaseChip& chip);
    // Gang: the areas (only when the firmware was found, if areasNeedFirmware), the firmware
    // after a good area download, the extra status and the status.
    void RunGangJob(const std::shared_ptr<BaseChip>& chip, bool areasNeedFirmware);
    // "PROGRAMER_2": the driver choice, the areas for 1 and 2, the driver through the
    // bootloader for 1 after a good area download. Returns the choice.
    int RunDriverJob(const std::shared_ptr<BaseChip>& chip);
    // "PROGRAMER_3": the model's firmware after a good area download.
    void RunModelFirmwareJob(const std::shared_ptr<BaseChip>& chip);
    // The model's own firmware image; the box when there is none.
    bool LoadModelFirmware(const BaseChip& chip);
    bool SendFirmware();
    bool UpdateThroughBootloader();

    // Read-back.
    int PrepareReadChip(const std::shared_ptr<BaseChip>& chip);
    void ReadChipFromProgrammer(const std::shared_ptr<BaseChip>& chip);
    bool ConfirmOverwrite(const BaseChip& chip);
    void LeaveEditMode();

    CpellucorDlg& m_Dialog;
    std::unique_ptr<IUpgradeProgram> m_OwnUpgradeProgram;
    FirmwareSelection m_Firmware;
    std::unique_ptr<Worker> m_Worker;
    OfflineJobChoice m_Job;
    OfflineDialogMemory m_OfflineMemory;
    bool m_ConfigOnly = false;
    bool m_DownloadOk = false;
};

} // namespace tarvix
