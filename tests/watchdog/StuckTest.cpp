// A run with a test that never ends, for the check of the watchdog (ExpectTimeOut.cmake): run
// with a limit of a second, it must end failed, name that test and show both its threads.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Nothing ever notifies: the thread waits for ever.
[[gnu::noinline]] void WaitsForEver()
{
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
}

TEST(Watchdog, LetsATestWithinItsLimitPass)
{
    SUCCEED();
}

TEST(Watchdog, EndsTheRunOfATestThatNeverEnds)
{
    std::thread helper(WaitsForEver);
    helper.join();
}

TEST(Watchdog, RunsNoTestAfterTheOneThatTimedOut)
{
    ADD_FAILURE() << "ran after a test that never ends";
}

} // namespace
