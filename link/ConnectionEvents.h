#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace tarvix {

// The programmer's removals, arrivals and status readings as the UI thread handles them, for a
// worker that must follow the programmer through a restart. Every event gets the next number
// of one sequence and is kept with it, so a worker that remembers a number never misses a later
// event, however quickly the events follow one another and however late the worker looks.
class ConnectionEvents {
public:
    // NoStatus: a programmer arrived, but its status could not be read.
    enum class Kind { Removal, Arrival, Status, NoStatus };
    using Mark = std::uint64_t;

    // UI thread: the event has been handled.
    void Notify(Kind kind);
    // The number of the latest event; a wait from it sees only events after this call.
    Mark Now() const;
    // Waits for the first event of `kind` after `after`; its number, or nullopt when none came
    // within `timeout`, an event of `unless` came after `after` first, or the waits were
    // cancelled. Blocks without spinning.
    std::optional<Mark> WaitFor(Kind kind, Mark after, std::chrono::milliseconds timeout,
                                std::optional<Kind> unless = std::nullopt);
    // Ends every wait, now and later (the programmer's owner goes away).
    void Cancel();

private:
    // The latest events, oldest first; event `sequence_` is the last. A restart brings a handful,
    // so no wait ever starts further back.
    static constexpr std::size_t kKept = 256;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Mark sequence_ = 0;
    std::deque<Kind> kept_;
    bool cancelled_ = false;
};

} // namespace tarvix
