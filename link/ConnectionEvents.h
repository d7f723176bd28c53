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
// of one sequence, and the latest kKept events are kept with theirs, so a worker that remembers
// a number sees each later event in turn, however late it looks, as long as no more than kKept
// events have come since. A wait from a number older than that cannot know what it missed: it
// ends at once with nothing, as for a programmer that never came back.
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
    // within `timeout` (milliseconds::max(): no limit), an event of `unless` came after `after`
    // first, events after `after` are no longer kept, or the waits were cancelled. Blocks
    // without spinning.
    std::optional<Mark> WaitFor(Kind kind, Mark after, std::chrono::milliseconds timeout,
                                std::optional<Kind> unless = std::nullopt);
    // Ends every wait, now and later (the programmer's owner goes away).
    void Cancel();

    // The events kept. A restart brings a handful; a wait from further back ends at once.
    static constexpr std::size_t kKept = 256;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Mark sequence_ = 0;
    // The latest kKept events, oldest first; event `sequence_` is the last.
    std::deque<Kind> kept_;
    bool cancelled_ = false;
};

} // namespace tarvix
