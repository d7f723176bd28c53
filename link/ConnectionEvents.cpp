#include "link/ConnectionEvents.h"

#include "platform/Deadline.h"

namespace tarvix {

void ConnectionEvents::Notify(Kind kind)
{
    {
        std::lock_guard lock(mutex_);
        ++sequence_;
        kept_.push_back(kind);
        if (kept_.size() > kKept)
            kept_.pop_front();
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
    // Each event after `after` in the order they came, not only the latest of its kind: the
    // programmer may have come back and gone again by the time the worker looks, and the
    // removal that counts is the one before that arrival.
    Mark found = 0;
    Kind foundKind = kind;
    bool lost = false;
    const auto first = [&] {
        const Mark oldest = sequence_ - kept_.size() + 1;
        // An event after `after` is no longer kept: the one asked for may have been among them.
        if (after + 1 < oldest) {
            lost = true;
            return true;
        }
        for (Mark mark = after + 1; mark <= sequence_; ++mark) {
            const Kind k = kept_[static_cast<std::size_t>(mark - oldest)];
            if (k == kind || (unless && k == *unless)) {
                found = mark;
                foundKind = k;
                return true;
            }
        }
        return false;
    };
    if (!changed_.wait_until(lock, DeadlineAfter(timeout), [&] { return cancelled_ || first(); }) || cancelled_
        || lost || foundKind != kind)
        return std::nullopt;
    return found;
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
