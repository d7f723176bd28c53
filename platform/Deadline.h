#pragma once

#include <chrono>

namespace tarvix {

// The point `timeout` after `now` on the monotonic clock, or the clock's last point where that
// lies beyond it: a wait given "for ever" (milliseconds::max()) must not overflow into one that
// ends at once. A timeout below zero is none.
inline std::chrono::steady_clock::time_point DeadlineAfter(
    std::chrono::milliseconds timeout, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now())
{
    using namespace std::chrono;
    if (timeout <= milliseconds::zero())
        return now;
    if (timeout >= duration_cast<milliseconds>(steady_clock::time_point::max() - now))
        return steady_clock::time_point::max();
    return now + timeout;
}

} // namespace tarvix
