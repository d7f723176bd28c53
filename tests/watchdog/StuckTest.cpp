// Runs that hang, for the checks of the watchdog (ExpectWatchdog.cmake): each ctest entry runs one
// suite with a limit of a second, and the run must end failed, naming what hung and showing
// where its threads wait.
#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <pthread.h>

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

// A suite whose set-up never returns: no test of it starts.
class StuckSuiteSetUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WaitsForEver(); }
};

TEST_F(StuckSuiteSetUp, NeverStarts)
{
    ADD_FAILURE() << "ran after a set-up that never ends";
}

// The library's constructor never returns: this thread holds the loader's lock for ever.
TEST(StuckLoader, WaitsInALibrarysConstructor)
{
    ::dlopen(TARVIX_STUCK_LIBRARY, RTLD_NOW);
    ADD_FAILURE() << "the library's constructor returned";
}

// Beside the stuck test, threads that block every signal and wait for ever: none of them can
// show its own stack.
TEST(StuckAmongDeafThreads, WaitsBesideThreadsThatBlockEverySignal)
{
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    std::vector<std::thread> deaf; // each born with the mask of its maker
    for (int count = 0; count < 100; ++count)
        deaf.emplace_back(WaitsForEver);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    for (std::thread& thread : deaf)
        thread.join();
}

// Every test passes, and then the process hangs on its way out.
TEST(StuckExit, PassesAndThenTheProcessHangsOnItsWayOut)
{
    // In a routine the application's destructor calls first: the hang comes before Qt's own
    // teardown, which may take longer than the limit (it loads the font configuration).
    qAddPostRoutine([] { WaitsForEver(); });
}

// The limit's setting: whole seconds above zero, at most a year; anything else is refused.
TEST(WatchdogLimit, IsReadInWholeSecondsUpToAYear)
{
    using std::chrono::seconds;
    const struct {
        const char* setting; // nullptr: not set
        seconds limit;
    } cases[] = {
        {nullptr, seconds(120)},
        {"", seconds(120)},
        {"1", seconds(1)},
        {"300", seconds(300)},
        {"31536000", tarvix::test::kLongestTimeLimit},
        {"31536001", tarvix::test::kLongestTimeLimit},
        {"10000000000", tarvix::test::kLongestTimeLimit},
        {"99999999999999999999999999", tarvix::test::kLongestTimeLimit},
        {"0", seconds(120)},
        {"-5", seconds(120)},
        {"-99999999999999999999999999", seconds(120)},
        {"2.5", seconds(120)},
        {"10s", seconds(120)},
        {"never", seconds(120)},
    };
    const char* before = std::getenv("TARVIX_TEST_TIMEOUT_S");
    const std::string kept = before ? before : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(not set)");
        if (c.setting)
            ::setenv("TARVIX_TEST_TIMEOUT_S", c.setting, 1);
        else
            ::unsetenv("TARVIX_TEST_TIMEOUT_S");
        EXPECT_EQ(tarvix::test::TestTimeLimit(), c.limit);
    }
    if (before)
        ::setenv("TARVIX_TEST_TIMEOUT_S", kept.c_str(), 1);
    else
        ::unsetenv("TARVIX_TEST_TIMEOUT_S");
}

} // namespace
