#pragma once

#include "hexview/core/ProgressState.h"
#include "platform/ui/DialogBase.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace HEXVIEW::INTERNAL {

// The modal progress dialog of a long job on a worker thread ("Modifying...", "Searching...",
// "Replacing..."): the job's name, a bar, the speed, and Cancel. How to run a job with it:
//
//   CHexDlgCallback dlg(QStringLiteral("Searching..."), first, last, viewWindow);
//   std::thread worker([state = dlg.SharedState()] { ...; state->SetCurrent(pos); ...
//                                                     state->RequestClose(); });
//   dlg.doModal();   // ends at the first 100 ms tick after RequestClose or Cancel
//   dlg.RequestClose(); // a dialog ended any other way stops the job too
//   worker.join();
//
// The worker polls CancelRequested after each unit of work, stops when it is set, and ends
// with RequestClose whatever happens. The worker shares only the ProgressState with the
// dialog (atomics), so it may outlive the dialog object by holding SharedState(). A job small
// enough to run on the UI thread takes the same calls and never shows the dialog.
class CHexDlgCallback final : public tarvix::DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 9012;
    static constexpr int TextId = 9077;
    static constexpr int ProgressId = 9078;
    static constexpr int TimerId = 1;
    static constexpr int TickMs = 100;

    CHexDlgCallback(const QString& name, std::uint64_t min, std::uint64_t max, QWidget* parent);

    // Worker side; also usable with no window.
    void SetCurrent(std::uint64_t position) { m_state->SetCurrent(position); }
    [[nodiscard]] bool CancelRequested() const { return m_state->CancelRequested(); }
    void RequestClose() { m_state->RequestClose(); }
    [[nodiscard]] const std::shared_ptr<ProgressState>& SharedState() const { return m_state; }

    void onInitDialog() override;
    // Cancel, Esc and the close box only ask the job to stop; the dialog ends at the next tick.
    void onCancel() override;
    // Enter does not end the dialog behind the job's back.
    void onOK() override {}
    void onTimer(int id) override;

private:
    QString m_name;
    std::shared_ptr<ProgressState> m_state;
    std::uint64_t m_step{};
    std::uint64_t m_ticks{};
    int m_ticksPerSecond{};
};

} // namespace HEXVIEW::INTERNAL
