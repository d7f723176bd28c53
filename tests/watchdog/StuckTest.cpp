// Runs that hang, for the checks of the watchdog (ExpectWatchdog.cmake): each ctest entry runs one
// suite with a limit of a second, and the run must end failed, naming what hung and showing
// where its threads wait.
#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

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

// The body waits itself: a thread it started could not have got as far as its wait by the time
// the watchdog looks, however long the machine takes to start one.
TEST(Watchdog, EndsTheRunOfATestThatNeverEnds)
{
    WaitsForEver();
    ADD_FAILURE() << "the wait ended";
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

// For the case that sets TARVIX_WATCHDOG_DEAF_THREADS, before the run, where no limit holds: that
// many threads that block every signal from their start and wait for ever, so that all of them
// are there when the watchdog looks however long the machine takes to start a thread, and one
// that waits for a signal's handler, the watchdog's.
std::atomic<bool> g_handlerRan{false};

bool StartThreadsBesideTheStuckTest()
{
    const char* count = std::getenv("TARVIX_WATCHDOG_DEAF_THREADS");
    if (count == nullptr)
        return false;
    std::thread([] {
        ::pause(); // ends once a handler has run on this thread
        g_handlerRan.store(true);
        WaitsForEver();
    }).detach();
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    for (int started = 0; started < std::atoi(count); ++started)
        std::thread(WaitsForEver).detach(); // born with the mask of its maker
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return true;
}

const bool g_deafThreads = StartThreadsBesideTheStuckTest();

// Beside the stuck test, threads that block every signal: none of them can show its own stack.
// The body blocks every signal while it runs, as a thread passing through pthread_create does,
// until the watchdog has asked another thread for its stack; then it waits with them unblocked,
// and must be looked at again and asked.
TEST(StuckAmongDeafThreads, WaitsBesideThreadsThatBlockEverySignal)
{
    ASSERT_TRUE(g_deafThreads) << "TARVIX_WATCHDOG_DEAF_THREADS is not set";
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    while (!g_handlerRan.load())
        std::this_thread::yield();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    WaitsForEver();
    ADD_FAILURE() << "the wait ended";
}

// The test damages its process before it hangs: SIGCHLD ignored, so that children reap
// themselves; the run's stderr made non-blocking, on the description the run shares, and
// replaced with /dev/null; and every descriptor the limit allows used up (at most 1024 of them).
TEST(DamagedProcess, WaitsWithItsStderrReplacedAndItsDescriptorsUsedUp)
{
    ::signal(SIGCHLD, SIG_IGN);
    ASSERT_EQ(::fcntl(STDERR_FILENO, F_SETFL, ::fcntl(STDERR_FILENO, F_GETFL) | O_NONBLOCK), 0);
    const int nothing = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(nothing, 0);
    ASSERT_EQ(::dup2(nothing, STDERR_FILENO), STDERR_FILENO);
    ::close(nothing);
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    files.rlim_cur = std::min<rlim_t>(files.rlim_cur, 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    ASSERT_EQ(errno, EMFILE);
    WaitsForEver();
    ADD_FAILURE() << "the wait ended";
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
