// The pieces of the watchdog's report that must hold in a process a stuck test has damaged,
// driven directly: the writer of the report and the keeper of its children.
#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace parts = tarvix::test::watchdog_parts;
using namespace std::chrono_literals;

// A pipe whose writing end is non-blocking, as a test may leave the run's stderr.
struct NonBlockingPipe {
    NonBlockingPipe()
    {
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        EXPECT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    }
    ~NonBlockingPipe()
    {
        for (const int end : ends) {
            if (end >= 0)
                ::close(end);
        }
    }
    NonBlockingPipe(const NonBlockingPipe&) = delete;
    NonBlockingPipe& operator=(const NonBlockingPipe&) = delete;

    int ends[2] = {-1, -1};
};

// The reader takes nothing until the pipe is full, so the writer is sure to meet it full: all
// of the text arrives, in order.
TEST(WatchdogParts, TheReportWaitsForRoomInANonBlockingPipe)
{
    NonBlockingPipe pipe;
    const int capacity = ::fcntl(pipe.ends[0], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    std::string text;
    for (int line = 0; text.size() < 16 * static_cast<std::size_t>(capacity); ++line)
        text += "frame " + std::to_string(line) + "\n";
    std::string received;
    std::thread reader([&] {
        for (int held = 0; held < capacity;)
            ::ioctl(pipe.ends[0], FIONREAD, &held);
        char chunk[4096];
        for (ssize_t got; (got = ::read(pipe.ends[0], chunk, sizeof chunk)) != 0;) {
            if (got > 0)
                received.append(chunk, static_cast<std::size_t>(got));
            else if (errno != EINTR)
                break;
        }
    });
    EXPECT_TRUE(parts::WriteWhole(pipe.ends[1], text, 60s));
    ::close(pipe.ends[1]);
    pipe.ends[1] = -1;
    reader.join();
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);
}

// Nobody reads: the writer gives up instead of waiting for ever.
TEST(WatchdogParts, TheReportGivesUpOnAPipeNobodyReads)
{
    NonBlockingPipe pipe;
    const int capacity = ::fcntl(pipe.ends[0], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    EXPECT_FALSE(parts::WriteWhole(pipe.ends[1], std::string(static_cast<std::size_t>(capacity) + 1, 'x'), 10ms));
}

// A child first waited for after its deadline and grace is killed, with whatever it started and
// left in its group, stopped or not: none of them is left running.
TEST(WatchdogParts, AChildAwaitedLateIsKilledWithItsGroup)
{
    // Orphans come to this process, so that it can see them go.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const struct {
        const char* name;
        const char* script; // prints the process it leaves behind, if any, and waits
        bool leaves;
    } cases[] = {
        {"a child that waits", "exec sleep 600", false},
        {"a child that leaves a program running", "sleep 600 & echo $!; wait", true},
        {"a child that leaves a program stopped", "sleep 600 & kill -STOP $!; echo $!; wait", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int output[2];
        ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
        const auto child = parts::Spawn({"sh", "-c", c.script}, output[1], false);
        ::close(output[1]);
        ASSERT_TRUE(child.has_value());
        std::string left;
        while (c.leaves && left.find('\n') == std::string::npos) {
            char chunk[64];
            const ssize_t got = ::read(output[0], chunk, sizeof chunk);
            if (got > 0)
                left.append(chunk, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        ::close(output[0]);
        const auto status = parts::Await(*child, parts::Clock::now() - 2h, 30s);
        ASSERT_TRUE(status.has_value()) << "given up without a kill";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
        if (c.leaves) {
            ASSERT_GT(std::atoi(left.c_str()), 0) << left;
            int leftStatus = 0;
            ASSERT_EQ(::waitpid(std::atoi(left.c_str()), &leftStatus, 0), std::atoi(left.c_str()));
            EXPECT_TRUE(WIFSIGNALED(leftStatus) && WTERMSIG(leftStatus) == SIGKILL);
        }
    }
}

} // namespace
