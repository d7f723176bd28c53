// Modification of the data: the frame of every write (undo record, redraw, change marks, the
// owner's notice), large jobs on a worker behind the progress dialog, undo and redo.
#include "hexview/CHexView.h"

#include "hexview/CHexDlgCallback.h"
#include "hexview/HexViewWnd.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <random>
#include <system_error>

namespace HEXVIEW::INTERNAL {
namespace {

std::uint32_t RandomSeed()
{
    try {
        return std::random_device{}();
    } catch (...) {
        // No random device on this system: the clock is the next best source of a seed.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

} // namespace

bool CHexView::ModifyBytes(const HEXMODIFYREQ& req)
{
    if (!IsWritable() || m_modifying)
        return false;
    // A request that would change nothing is refused before it costs the redo chain.
    auto plan = PlanModify(req, GetDataSize());
    if (!plan)
        return false;
    HexUndo::Snapshot snapshot = HexUndo::Take(m_data, plan->Touched(req));
    const std::uint64_t generation = m_dataGeneration;

    m_modifying = true;
    EnableRedraw(false);
    const ModifyOutcome outcome = RunModifyWorker(req, *plan);
    m_modifying = false;
    m_redraw = true;

    if (DestroyIfPending())
        return false;
    if (generation != m_dataGeneration || !m_created)
        return false; // the data went while the job ran: nothing of it is recorded
    if (outcome.written == 0) {
        Refresh();
        return false;
    }
    if (outcome.canceled && snapshot.kind == HexUndo::Snapshot::Kind::Kept) {
        // Too large to undo, so a cancel takes back what the job wrote: nothing has changed.
        HexUndo::PutBack(m_data, snapshot);
        Refresh();
        return false;
    }
    m_undo.Commit(std::move(snapshot));
    if (req.mode == ModifyMode::WriteOnce) {
        // The regions written become change marks, as far as the bytes written reach. Regions
        // all written whole (a Replace All's) are the marks as they stand, so a million of them
        // add their marks in one pass without another list.
        const std::span<const HEXREGION> asked = WrittenRegions(req);
        std::span<const HEXREGION> marks = asked;
        VecRegion cut;
        if (!plan->writesWhole || outcome.written < plan->total) {
            const std::span<const HEXREGION> touched = plan->Touched(req);
            std::uint64_t left = outcome.written;
            for (std::size_t i = 0; i < touched.size() && left != 0; ++i) {
                cut.push_back({touched[i].offset, std::min(touched[i].size, left), asked[i].flag});
                left -= cut.back().size;
            }
            marks = cut;
        }
        m_marks.AddAll(marks);
        m_sel.ShowChangeMarkList(&m_marks);
        Notify(HexNotifyCode::SelectionChanged);
    }
    Refresh();
    NotifyDataChanged();
    return outcome.complete;
}

ModifyOutcome CHexView::RunModifyWorker(const HEXMODIFYREQ& req, const ModifyPlan& plan)
{
    const bool random = req.mode == ModifyMode::RandomMt19937 || req.mode == ModifyMode::RandomFast;
    const std::uint32_t seed = random ? RandomSeed() : 0;
    const std::uint64_t total = plan.total;
    if (!plan.usesWorker || total <= kModifyWorkerThreshold) {
        ProgressState progress(0, total);
        return RunModify(m_data, req, progress, seed);
    }

    // Progress counts the bytes done, 0 to total, whatever the regions' offsets. The dialog
    // belongs to the window around the view, so it outlives the view's own window should that
    // go meanwhile; the guard sees it go with the window around.
    QPointer<CHexDlgCallback> dialog =
        new CHexDlgCallback(QStringLiteral("Modifying..."), 0, total, m_wnd->window());
    m_workerState = dialog->SharedState();
    ModifyOutcome outcome;
    try {
        // The worker gets its own copy of the data access: the view's may change meanwhile.
        m_worker = std::thread([data = m_data, &req, &outcome, state = m_workerState, seed] {
            outcome = RunModify(data, req, *state, seed);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the job runs here, without the dialog.
        delete dialog.data();
        outcome = RunModify(m_data, req, *m_workerState, seed);
        m_workerState.reset();
        return outcome;
    }
    dialog->doModal();
    StopModifyWorker(); // a dialog that ended any other way stops the job as well
    delete dialog.data();
    m_workerState.reset();
    return outcome;
}

void CHexView::StopModifyWorker()
{
    if (!m_worker.joinable())
        return;
    m_workerState->RequestClose();
    m_worker.join(); // the job polls after each block, so it ends at once
    m_workerState.reset();
}

void CHexView::SwapWordBytes()
{
    const std::uint64_t size = GetDataSize();
    if (size == 0 || m_modifying)
        return;
    // The swap goes ahead on read-only data too; the data keeps the writability it had.
    const bool writable = m_data.IsWritable();
    const std::uint64_t generation = m_dataGeneration;
    m_data.SetWritable(true);
    static constexpr std::uint8_t kNoOperand[8]{};
    HEXMODIFYREQ req;
    req.mode = ModifyMode::Operation;
    req.operation = DataOperation::SwapBytes;
    req.operandSize = 2;
    req.data = kNoOperand;
    req.regions = {{0, size, 0}};
    ModifyBytes(req);
    // Data the host attached while the job ran keeps the writability it came with.
    if (m_created && generation == m_dataGeneration)
        m_data.SetWritable(writable);
}

void CHexView::FillZeros()
{
    static constexpr std::uint8_t kZero = 0;
    HEXMODIFYREQ req;
    req.mode = ModifyMode::RepeatData;
    req.data = SpanCByte(&kZero, 1);
    req.regions = GetSelection();
    ModifyBytes(req);
    Refresh();
}

void CHexView::UndoOrRedo(bool redo)
{
    if (!(redo ? m_undo.Redo(m_data) : m_undo.Undo(m_data)))
        return;
    NotifyDataChanged();
    if (m_wnd)
        m_wnd->repaint();
}

} // namespace HEXVIEW::INTERNAL
