#include "link/ConnectionEvents.h"

namespace tarvix {

void ConnectionEvents::Notify(Kind kind)
{
    {
        std::lock_guard lock(mutex_);
        latest_[static_cast<std::size_t>(kind)] = ++sequence_;
    }
    changed_.notify_all();
}

ConnectionEvents::Mark ConnectionEvents::Now() const
{
    std::lock_guard lock(mutex_);
    return sequence_;
}

std::optional<ConnectionEvents::Mark> ConnectionEvents::WaitFor(Kind kind, Mark after,
                                                                std::chrono::milliseconds timeout,
                                                                std::optional<Kind> unless)
{
    std::unique_lock lock(mutex_);
    const Mark& latest = latest_[static_cast<std::size_t>(kind)];
    const auto ended = [&] { return unless && latest_[static_cast<std::size_t>(*unless)] > after; };
    if (!changed_.wait_for(lock, timeout, [&] { return cancelled_ || latest > after || ended(); }) || cancelled_)
        return std::nullopt;
    // Both may have come by the time the wait wakes: the earlier one decides.
    if (latest <= after || (ended() && latest_[static_cast<std::size_t>(*unless)] < latest))
        return std::nullopt;
    return latest;
}

void ConnectionEvents::Cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
}

} // namespace tarvix
