#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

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

// What is left of a wait until `deadline`, in whole milliseconds rounded up, for calls that take
// an int: never below 0 nor above `most`. A caller whose wait ends before its deadline waits again.
inline int MillisecondsLeft(std::chrono::steady_clock::time_point deadline,
                            std::chrono::milliseconds most = std::chrono::milliseconds(std::numeric_limits<int>::max()),
                            std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now())
{
    using namespace std::chrono;
    most = std::clamp(most, milliseconds::zero(), milliseconds(std::numeric_limits<int>::max()));
    if (deadline <= now)
        return 0;
    return static_cast<int>(std::min(ceil<milliseconds>(deadline - now), most).count());
}

} // namespace tarvix
