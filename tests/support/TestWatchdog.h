#pragma once
// A test that hangs fails its run instead of holding it until ctest gives up: once a test has
// run longer than the limit, the watchdog names it, prints where every thread of the process
// waits and ends the process with a failure. The rest of the executable does not run then, but
// the hang is seen at once, with its place.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tarvix::test {

// The limit each test gets: TARVIX_TEST_TIMEOUT_S whole seconds when set to a positive number,
// else 120 s, well below ctest's 300 s for the whole executable.
std::chrono::seconds TestTimeLimit();

class TestWatchdog final : public ::testing::EmptyTestEventListener {
public:
    explicit TestWatchdog(std::chrono::seconds limit);
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

    // Adds a watchdog with TestTimeLimit() to gtest's listeners, which own it.
    static void Install();

private:
    void Watch();
    [[noreturn]] void Expire(const std::string& test);

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string test_;  // the running test; empty between tests
    std::chrono::steady_clock::time_point deadline_;
    std::uint64_t started_ = 0;  // counts the tests started, so a wait knows its own
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace tarvix::test
