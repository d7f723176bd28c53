#pragma once

#include "chips/IChipHost.h"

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
    CpellucorDlg& m_Dialog;
    WorkerState m_ForWorker;
};

} // namespace tarvix
