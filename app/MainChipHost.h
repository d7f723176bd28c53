#pragma once

#include "chips/IChipHost.h"
#include "chips/ImageLoadStage.h"

#include <atomic>

namespace tarvix {

class CpellucorDlg;

// The main dialog as the chip layer sees it. A worker never waits for the UI thread here: it
// reads the state captured when its job started, and what it shows is queued to the UI thread
// in order. A worker may hold the programmer while it asks, and the UI thread may be waiting
// for the programmer, so a blocking call could never be served.
class MainChipHost final : public IChipHost {
public:
    explicit MainChipHost(CpellucorDlg& dialog) : m_Dialog(dialog) {}

    // UI thread, before a worker starts: what the worker's chip calls will read.
    void CaptureForWorker();

    // While a Staging lives, what a chip shows from the UI thread is recorded instead of shown,
    // and the host answers as the state an image open starts from: no edit mode, no read-back,
    // no project. commit() ends the staging and shows the record. A model change ends it early
    // (EndStaging): the new chip shows its state at once, and commit shows nothing and says so.
    class Staging {
    public:
        explicit Staging(MainChipHost& host);
        ~Staging();
        Staging(const Staging&) = delete;
        Staging& operator=(const Staging&) = delete;
        bool commit();

    private:
        MainChipHost& m_Host;
        ChipDisplayRecord m_Record;
    };
    void EndStaging() { m_Record = nullptr; }

    int message(std::string_view text, std::string_view caption, int buttons) override;
    void setField(Field field, std::string_view text) override;
    void setLabel(Label label, std::string_view text) override;
    void setMergedChecksumText(std::string_view text) override;
    bool oldAlgorithm() const override;
    int checksumMode() const override;
    bool editMode() const override;
    bool chipReadBack() const override;
    bool projectLoaded() const override;
    void setReservedAreaUsed(bool used) override;
    void addLog(std::string_view text) override;
    void appendRawLogLine(std::string_view text) override;
    IAreaView& view(ChipArea area) override;
    IChipDialogs& dialogs() override;

private:
    struct WorkerState {
        std::atomic<bool> oldAlgorithm{false};
        std::atomic<int> checksumMode{0};
        std::atomic<bool> editMode{false};
        std::atomic<bool> chipReadBack{false};
        std::atomic<bool> projectLoaded{false};
    };

    bool LiveOldAlgorithm() const;
    ChipDisplayRecord* Recording() const;
    CpellucorDlg& m_Dialog;
    ChipDisplayRecord* m_Record = nullptr;
    WorkerState m_ForWorker;
};

} // namespace tarvix
