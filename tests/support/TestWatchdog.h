#pragma once
// A run that hangs fails instead of holding it until ctest gives up. From the start of the run to
// the exit of the process, each stretch (a test, a suite's set-up, the end of the run after the
// last test) gets the limit; once one has run longer, the watchdog names it, prints where every
// thread of the process waits and ends the process with a failure. The rest of the executable
// does not run then, but the hang is seen at once, with its place.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace tarvix::test {

// The longest limit, for "never": a year, which the monotonic clock still holds.
inline constexpr std::chrono::seconds kLongestTimeLimit{365LL * 24 * 60 * 60};

// The limit of each stretch: TARVIX_TEST_TIMEOUT_S whole seconds when set to a positive number
// (cut to kLongestTimeLimit, with a message), else 120 s, well below ctest's 300 s for the whole
// executable.
std::chrono::seconds TestTimeLimit();

class TestWatchdog final : public ::testing::EmptyTestEventListener {
public:
    // The limit is cut to kLongestTimeLimit.
    explicit TestWatchdog(std::chrono::seconds limit);
    // The watch goes on to the exit of the process: a run can hang on its way out.
    ~TestWatchdog() override = default;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    void OnTestProgramStart(const ::testing::UnitTest& run) override;
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& run) override;
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override;
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override;
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& run) override;
    void OnTestProgramEnd(const ::testing::UnitTest& run) override;

    // Adds a watchdog with TestTimeLimit() to gtest's listeners, which own it.
    static void Install();

private:
    class Watch;
    Watch& watch_; // outlives the listener, to the exit of the process
};

// The pieces of the report that outlive a damaged process, driven directly by the watchdog's own
// checks.
namespace watchdog_parts {

using Clock = std::chrono::steady_clock;

// Writes the whole text to the file, waiting for room where the file is non-blocking (a test may
// make the description it shares with the run so); false when some of it is lost, or no room came
// for `patience`.
bool WriteWhole(int file, std::string_view text, std::chrono::milliseconds patience);

// Starts a program found on PATH in a process group of its own, with every signal's default
// action and none blocked, its input from /dev/null, its output to `output` (its errors too with
// joinErrors, else to /dev/null) and no other descriptor of this process. Nothing when it cannot
// be started.
std::optional<pid_t> Spawn(std::vector<std::string> args, int output, bool joinErrors);

// Waits for the child to end, and kills it with its process group if it has not by `deadline`
// (at once when the deadline has passed); whatever else is left of its group goes once it has
// ended. Its wait status; nothing when it has not gone `grace` after it was killed, or cannot be
// waited for.
std::optional<int> Await(pid_t child, Clock::time_point deadline, Clock::duration grace);

} // namespace watchdog_parts

} // namespace tarvix::test
