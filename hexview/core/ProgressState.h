#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace HEXVIEW::INTERNAL {

// What a long job on a worker thread and its progress dialog share: the position the worker
// has reached and one flag that asks the job to stop (set by Cancel) or tells the dialog that
// the job is over (set by the worker). Both are atomic, so either thread may touch them at any
// time; the worker's calls are a load or a store each, cheap enough for every block of work.
class ProgressState {
public:
    ProgressState(std::uint64_t min, std::uint64_t max)
        : m_min(min)
        , m_max(max)
        , m_current(min)
    {
    }

    [[nodiscard]] std::uint64_t Min() const { return m_min; }
    [[nodiscard]] std::uint64_t Max() const { return m_max; }

    // Worker: the position reached, between Min() and Max().
    void SetCurrent(std::uint64_t position) { m_current.store(position, std::memory_order_relaxed); }
    [[nodiscard]] std::uint64_t Current() const { return m_current.load(std::memory_order_relaxed); }

    // Worker: polled after each block of work; the job stops when it is set.
    [[nodiscard]] bool CancelRequested() const { return m_cancel.load(std::memory_order_acquire); }
    // Cancel, and the worker when its job has ended (normally or not): the dialog closes.
    void RequestClose() { m_cancel.store(true, std::memory_order_release); }

private:
    const std::uint64_t m_min;
    const std::uint64_t m_max;
    std::atomic<std::uint64_t> m_current;
    std::atomic<bool> m_cancel{false};
};

// The progress bar of the dialog runs from 0 to kProgressBarEnd.
inline constexpr int kProgressBarEnd = 1000;

// Positions per bar unit: (max - min) / 1000, or 1 when max - min is below 1000.
[[nodiscard]] std::uint64_t ProgressStep(std::uint64_t min, std::uint64_t max);
// The bar position of `done` positions past the minimum, never beyond the end of the bar.
[[nodiscard]] int ProgressBarPos(std::uint64_t done, std::uint64_t step);
// Whole megabytes per second after `ticks` timer ticks at `ticksPerSecond`.
[[nodiscard]] std::uint64_t ProgressMBps(std::uint64_t done, std::uint64_t ticks, int ticksPerSecond);
// "< 1 MB/s", "{} MB/s", or "{:.2f} GB/s" above 1024 MB/s.
[[nodiscard]] std::string ProgressSpeedText(std::uint64_t mbps);

} // namespace HEXVIEW::INTERNAL
