#include "support/TestWatchdog.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvix::test {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::chrono::seconds kDefaultLimit{120};

// Straight to the file descriptor: stderr's buffer may belong to a thread that hangs.
void Say(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string FileLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// gdb attached to this process prints the stack of every thread; false when it could not be
// run or could not attach. It stops the threads while it reads them, this one included, and
// gets a minute before it is asked to detach and go.
bool PrintStacksWithGdb()
{
    const std::string pid = std::to_string(::getpid());
    std::vector<std::string> args{"gdb", "-nx", "-q", "-batch", "-p", pid,
                                  "-iex", "set debuginfod enabled off",
                                  "-ex", "set pagination off",
                                  "-ex", "thread apply all bt"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "gdb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;

    auto deadline = Clock::now() + 60s;
    int signal = SIGTERM;  // gdb detaches on it; SIGKILL would leave the threads stopped
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return false;
        if (Clock::now() > deadline) {
            ::kill(child, signal);
            if (signal == SIGKILL)
                return false;
            signal = SIGKILL;
            deadline = Clock::now() + 10s;
        }
        std::this_thread::sleep_for(50ms);
    }
}

std::atomic<bool> g_stackShown{false};

void ShowOwnStack(int)
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    g_stackShown = true;
}

// Without gdb: each thread's name, state and kernel wait, and its own backtrace, taken by a
// signal handler on that thread (addresses as module+offset for what the binary does not export).
void PrintStacksBySignal()
{
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder here, not inside a handler
    const int stackSignal = SIGRTMIN + 7;
    struct sigaction action {};
    action.sa_handler = ShowOwnStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(stackSignal, &action, nullptr);

    const auto own = static_cast<pid_t>(::syscall(SYS_gettid));
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string tid = task.path().filename().string();
        const std::string stat = FileLine(task.path() / "stat");
        const std::size_t close = stat.rfind(')');
        const std::string state = close == std::string::npos ? "?" : stat.substr(close + 2, 1);
        Say("\nthread " + tid + " (" + FileLine(task.path() / "comm") + ") state " + state + ", kernel wait "
            + FileLine(task.path() / "wchan") + "\n");
        const pid_t id = std::atoi(tid.c_str());
        if (id == own) {
            Say("  the watchdog\n");
            continue;
        }
        g_stackShown = false;
        if (::syscall(SYS_tgkill, ::getpid(), id, stackSignal) != 0)
            continue;
        const auto deadline = Clock::now() + 2s;
        while (!g_stackShown && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (!g_stackShown)
            Say("  (no backtrace: the thread does not take the signal)\n");
    }
}

} // namespace

std::chrono::seconds TestTimeLimit()
{
    const char* setting = std::getenv("TARVIX_TEST_TIMEOUT_S");
    if (!setting || !*setting)
        return kDefaultLimit;
    const std::string_view text(setting);
    long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds <= 0) {
        Say("TARVIX_TEST_TIMEOUT_S=" + std::string(text) + " is not a number of seconds above 0: each test gets "
            + std::to_string(kDefaultLimit.count()) + " s\n");
        return kDefaultLimit;
    }
    return std::chrono::seconds(seconds);
}

TestWatchdog::TestWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}

TestWatchdog::~TestWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TestWatchdog::Install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog(TestTimeLimit()));
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    {
        std::lock_guard lock(mutex_);
        test_ = std::string(test.test_suite_name()) + "." + test.name();
        deadline_ = Clock::now() + limit_;
        ++started_;
    }
    changed_.notify_all();
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo&)
{
    {
        std::lock_guard lock(mutex_);
        test_.clear();
    }
    changed_.notify_all();
}

void TestWatchdog::Watch()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !test_.empty(); });
        if (stopping_)
            return;
        const std::uint64_t started = started_;
        if (!changed_.wait_until(lock, deadline_, [&] { return stopping_ || test_.empty() || started_ != started; }))
            Expire(test_);  // with the lock held: the run ends here
    }
}

void TestWatchdog::Expire(const std::string& test)
{
    // What the tests printed so far, unless the hanging thread holds stdout.
    if (::ftrylockfile(stdout) == 0) {
        std::fflush(stdout);
        ::funlockfile(stdout);
    }
    const std::string verdict = test + " timed out after " + std::to_string(limit_.count()) + " s";
    Say("\n" + verdict + "; where each thread waits:\n");
    if (!PrintStacksWithGdb()) {
        Say("\n(gdb could not show the stacks)\n");
        PrintStacksBySignal();
    }
    Say("\n" + verdict + "\n");
    ::_exit(EXIT_FAILURE);
}

} // namespace tarvix::test
