#include "support/TestWatchdog.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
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

// Starts a program found on PATH, its input from /dev/null and its output to `output` (its
// errors too with joinErrors, else to /dev/null). Nothing when it cannot be started.
std::optional<pid_t> Spawn(std::vector<std::string> args, int output, bool joinErrors)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output != STDOUT_FILENO)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (joinErrors)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    return child;
}

// Waits for the child to end, and kills it if it has not by `deadline`. Its wait status; nothing
// when it has not gone `grace` after the deadline either, or cannot be waited for.
std::optional<int> Await(pid_t child, Clock::time_point deadline, Clock::duration grace)
{
    bool killed = false;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return status;
        if (ended < 0 && errno != EINTR)
            return std::nullopt;
        const auto now = Clock::now();
        if (now > deadline + grace)
            return std::nullopt;
        if (now > deadline && !killed) {
            ::kill(child, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// gdb prints this line right after the stacks, with the number of the thread it has selected:
// 0 when it is not attached.
constexpr std::string_view kGdbMarker = "tarvix watchdog: gdb thread ";

// The whole content of the file.
std::string Contents(int file)
{
    std::string contents;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::pread(file, chunk, sizeof chunk, static_cast<off_t>(contents.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return contents;
        contents.append(chunk, static_cast<std::size_t>(got));
    }
}

// gdb attached to this process prints the stack of every thread; false when it could not be
// run, could not attach, did not get as far as the stacks, as its marker line tells (a gdb may
// crash after the stacks, or stall before them), or was cut off by its bound: asked to go in the
// middle of the stacks, gdb takes it as a Quit of that command, goes on to print the marker and
// detaches, and the rest of the stacks is lost. It stops every thread while it is attached, this
// one too, so this thread cannot bound it: a shell does, where `timeout` asks gdb to go (SIGTERM)
// and then kills it, and says so by its status. A gdb killed in the middle of its attach leaves
// this process stopped by the SIGSTOP it sent; the shell sends SIGCONT once gdb is gone.
// gdb gets the stretch's limit, at least half a minute (on a loaded machine it takes seconds to
// read the program's symbols) and at most a minute: a short limit asks for a quick verdict, and a
// stalled gdb costs that much more.
bool PrintStacksWithGdb(std::chrono::seconds limit)
{
    // Where the system lets only a process's ancestors trace it (Yama), its own children may too.
    ::prctl(PR_SET_PTRACER, static_cast<unsigned long>(::getpid()), 0, 0, 0);
    // gdb's output waits in memory until gdb has gone, and then goes to stderr without the marker:
    // a pipe could fill while gdb holds every thread, this one too.
    const int output = ::memfd_create("gdb output", MFD_CLOEXEC);
    if (output < 0)
        return false;
    const auto gdbLimit = std::clamp(limit, std::chrono::seconds(30), std::chrono::seconds(60));
    constexpr auto kGrace = 5s; // between gdb's SIGTERM and its SIGKILL
    const std::string script = "pid=$1 limit=$2 grace=$3; shift 3; timeout -k \"$grace\" \"$limit\" \"$@\"; "
                               "status=$?; kill -CONT \"$pid\"; exit $status";
    const auto started = Clock::now();
    // gdb goes on when its attach is refused: no stacks then, and the marker says thread 0.
    const auto supervisor = Spawn({"sh", "-c", script, "sh", std::to_string(::getpid()),
                                   std::to_string(gdbLimit.count()), std::to_string(kGrace.count()), "gdb", "-nx",
                                   "-q", "-batch", "-p", std::to_string(::getpid()), "-iex",
                                   "set debuginfod enabled off", "-ex", "set pagination off", "-ex",
                                   "thread apply all bt", "-ex",
                                   "printf \"" + std::string(kGdbMarker) + "%d\\n\", $_thread", "-ex", "detach"},
                                  output, true);
    // A backstop, should the shell itself hang.
    const auto status = supervisor ? Await(*supervisor, started + gdbLimit + kGrace + 10s, 10s) : std::nullopt;
    // timeout's own status when it cut gdb off: 124 once it asked gdb to go, 128 + SIGKILL once it
    // killed it. A gdb that crashed by itself ends with 128 + its signal: its marker holds.
    const bool ended = status && WIFEXITED(*status) && WEXITSTATUS(*status) != 124
        && WEXITSTATUS(*status) != 128 + SIGKILL;
    std::istringstream lines(Contents(output));
    ::close(output);
    std::string shown;
    bool attached = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kGdbMarker, 0) == 0)
            attached = std::atoi(line.c_str() + kGdbMarker.size()) > 0;
        else
            shown += line + "\n";
    }
    Say(shown);
    return attached && ended;
}

// The program's output; nothing when it could not be run, failed or took longer than `limit`.
std::optional<std::string> OutputOf(std::vector<std::string> args, std::chrono::seconds limit)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return std::nullopt;
    const auto child = Spawn(std::move(args), pipe[1], false);
    ::close(pipe[1]);
    std::string output;
    const auto deadline = Clock::now() + limit;
    bool whole = false;
    while (child) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{pipe[0], POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left, 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ::kill(*child, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t got = ::read(pipe[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    const auto status = child ? Await(*child, deadline, 10s) : std::nullopt;
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0 || !whole)
        return std::nullopt;
    return output;
}

// The signal handler's hand-over: the thread asked for its stack (its id; minus it while the
// thread writes its frames; 0 once they are written or nobody asks).
std::atomic<pid_t> g_asked{0};
void* g_frames[64];
int g_frameCount = 0;
void* g_stoppedAt = nullptr; // where the signal stopped the thread

void* StoppedAt(void* context)
{
    const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return reinterpret_cast<void*>(machine.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(machine.pc);
#else
    (void)machine;
    return nullptr;
#endif
}

void CaptureOwnStack(int, siginfo_t*, void* context)
{
    const int savedErrno = errno;
    const auto self = static_cast<pid_t>(::syscall(SYS_gettid));
    pid_t expected = self;
    // A late signal, for a request given up, writes nothing.
    if (g_asked.compare_exchange_strong(expected, -self)) {
        g_frameCount = ::backtrace(g_frames, static_cast<int>(std::size(g_frames)));
        g_stoppedAt = StoppedAt(context);
        g_asked.store(0);
    }
    errno = savedErrno;
}

struct ThreadStack {
    std::string heading;
    std::vector<void*> frames;
    std::string missing; // why there are no frames
};

// The frames of the thread, taken by a signal handler on that thread; none when the thread does
// not take the signal within two seconds.
std::vector<void*> FramesOf(pid_t thread, int signal)
{
    g_asked.store(thread);
    if (::syscall(SYS_tgkill, ::getpid(), thread, signal) != 0) {
        g_asked.store(0);
        return {};
    }
    const auto deadline = Clock::now() + 2s;
    while (g_asked.load() == thread && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    pid_t expected = thread;
    if (g_asked.compare_exchange_strong(expected, 0))
        return {};
    // The handler has the frames in hand.
    while (g_asked.load() != 0)
        std::this_thread::sleep_for(1ms);
    // From where the thread was stopped, past the handler and the signal's return to the kernel.
    void** const end = g_frames + std::max(g_frameCount, 0);
    void** const stopped = std::find(g_frames, end, g_stoppedAt);
    return std::vector<void*>(stopped != end ? stopped : g_frames, end);
}

std::string Demangled(const char* name)
{
    int status = -1;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

std::string Hex(std::uintptr_t value)
{
    char text[2 + 2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "0x%zx", static_cast<std::size_t>(value));
    return text;
}

// A place addr2line knows: "file:line".
bool Known(const std::string& place)
{
    return !place.empty() && place.front() != '?' && place.front() != ':';
}

// Each frame's lines, "function at file:line (module+offset)", one for each function inlined
// there, innermost first, as gdb shows them (addr2line reads the modules' line tables). A frame
// without line tables is named by the exported symbol that holds it, else only by its place.
std::map<void*, std::vector<std::string>> Describe(const std::vector<ThreadStack>& threads)
{
    struct Frame {
        std::string module; // as addr2line opens it
        std::string shown;  // as the stacks name it
        std::uintptr_t offset = 0; // as addr2line takes it
        std::string symbol;
        bool inProgram = false; // the executable rather than a library
        std::vector<std::pair<std::string, std::string>> functions; // name, file:line
    };
    Dl_info program{};
    ::dladdr(reinterpret_cast<void*>(&Say), &program);
    // The program's own name may be relative to where it was started, or a name found on PATH;
    // addr2line runs elsewhere, and its /proc/self is itself: name the program by this process.
    const std::string programFile = "/proc/" + std::to_string(::getpid()) + "/exe";
    std::map<void*, Frame> frames;
    std::map<std::string, std::vector<void*>> byModule;
    for (const ThreadStack& thread : threads) {
        for (void* address : thread.frames) {
            if (frames.count(address) != 0)
                continue;
            Frame& frame = frames[address];
            Dl_info info{};
            ElfW(Sym)* symbol = nullptr;
            if (::dladdr1(address, &info, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT) == 0
                || info.dli_fbase == nullptr)
                continue;
            const auto at = reinterpret_cast<std::uintptr_t>(address);
            const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            const bool fixed = reinterpret_cast<const ElfW(Ehdr)*>(info.dli_fbase)->e_type == ET_EXEC;
            // A return address lies after its call: one byte back is the call's line.
            frame.offset = (fixed ? at : at - base) - 1;
            frame.inProgram = info.dli_fbase == program.dli_fbase;
            const std::string file = info.dli_fname != nullptr ? info.dli_fname : "";
            frame.module = frame.inProgram || file.empty() ? programFile : file;
            frame.shown = std::filesystem::path(file.empty() ? frame.module : file).filename().string();
            // The nearest symbol only when the address lies inside it.
            const auto start = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
            if (info.dli_sname != nullptr && symbol != nullptr && at - start < symbol->st_size)
                frame.symbol = Demangled(info.dli_sname) + "+" + Hex(at - start);
            byModule[frame.module].push_back(address);
        }
    }
    for (const auto& [module, addresses] : byModule) {
        // With -i an address takes as many pairs of lines as functions are inlined there: -a heads
        // each address's pairs with the address.
        std::vector<std::string> args{"addr2line", "-a", "-f", "-i", "-C", "-e", module};
        for (void* address : addresses)
            args.push_back(Hex(frames[address].offset));
        const auto output = OutputOf(args, 60s);
        if (!output)
            continue;
        std::istringstream lines(*output);
        std::string line;
        Frame* frame = nullptr;
        std::size_t next = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("0x", 0) == 0) {
                frame = next < addresses.size() ? &frames[addresses[next++]] : nullptr;
                continue;
            }
            std::string place;
            if (frame == nullptr || !std::getline(lines, place))
                break;
            frame->functions.emplace_back(line, place);
        }
    }
    std::map<void*, std::vector<std::string>> described;
    for (const auto& [address, frame] : frames) {
        const std::string where = frame.module.empty()
            ? Hex(reinterpret_cast<std::uintptr_t>(address))
            : frame.shown + "+" + Hex(frame.offset + 1);
        std::vector<std::string>& text = described[address];
        if (!frame.functions.empty() && Known(frame.functions.front().second)) {
            for (const auto& [function, place] : frame.functions)
                text.push_back(function + " at " + place + (text.empty() ? " (" + where + ")" : std::string()));
            continue;
        }
        // Without line tables addr2line names the nearest symbol before the address, which is
        // right only where every function has a symbol: in the program itself, not stripped.
        std::string name = frame.symbol;
        if (name.empty() && frame.inProgram && !frame.functions.empty() && frame.functions.front().first != "??")
            name = frame.functions.front().first;
        text.push_back((name.empty() ? std::string("??") : name) + " (" + where + ")");
    }
    return described;
}

// Without gdb: each thread's name, state and kernel wait, and its stack, taken by a signal
// handler on that thread and named by addr2line where it can.
void PrintStacksBySignal()
{
    void* warm[1];
    ::backtrace(warm, 1); // loads the unwinder here, not inside a handler
    const int stackSignal = SIGRTMIN + 7;
    struct sigaction action {};
    action.sa_sigaction = CaptureOwnStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    ::sigaction(stackSignal, &action, nullptr);

    const auto own = static_cast<pid_t>(::syscall(SYS_gettid));
    std::vector<ThreadStack> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string tid = task.path().filename().string();
        const std::string stat = FileLine(task.path() / "stat");
        const std::size_t close = stat.rfind(')');
        const std::string state = close == std::string::npos ? "?" : stat.substr(close + 2, 1);
        ThreadStack thread;
        thread.heading = "\nthread " + tid + " (" + FileLine(task.path() / "comm") + ") state " + state
            + ", kernel wait " + FileLine(task.path() / "wchan") + "\n";
        const pid_t id = std::atoi(tid.c_str());
        if (id == own)
            thread.missing = "  the watchdog\n";
        else if (thread.frames = FramesOf(id, stackSignal); thread.frames.empty())
            thread.missing = "  (no backtrace: the thread does not take the signal)\n";
        threads.push_back(std::move(thread));
    }
    const auto described = Describe(threads);
    for (const ThreadStack& thread : threads) {
        Say(thread.heading + thread.missing);
        std::size_t number = 0;
        for (void* frame : thread.frames) {
            for (const std::string& line : described.at(frame))
                Say("  #" + std::to_string(number++) + "  " + line + "\n");
        }
    }
}

} // namespace

// Watches the stretch the listener names last, on a thread of its own. It is never destroyed:
// it watches the end of the run until the process has exited.
class TestWatchdog::Watch {
public:
    explicit Watch(std::chrono::seconds limit) : limit_(limit) { std::thread([this] { Run(); }).detach(); }

    // `what` runs from now on, with a limit of its own.
    void Start(std::string what)
    {
        {
            std::lock_guard lock(mutex_);
            what_ = std::move(what);
            deadline_ = Clock::now() + limit_;
            ++started_;
        }
        changed_.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ != 0; });
        for (;;) {
            const std::uint64_t started = started_;
            if (!changed_.wait_until(lock, deadline_, [&] { return started_ != started; }))
                Expire(what_); // with the lock held: the run ends here
        }
    }

    [[noreturn]] void Expire(const std::string& what) const
    {
        // What the tests printed so far, unless the hanging thread holds stdout.
        if (::ftrylockfile(stdout) == 0) {
            std::fflush(stdout);
            ::funlockfile(stdout);
        }
        const std::string verdict = what + " timed out after " + std::to_string(limit_.count()) + " s";
        Say("\n" + verdict + "; where each thread waits:\n");
        if (!PrintStacksWithGdb(limit_)) {
            Say("\n(gdb could not show the stacks)\n");
            PrintStacksBySignal();
        }
        Say("\n" + verdict + "\n");
        ::_exit(EXIT_FAILURE);
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string what_;
    Clock::time_point deadline_;
    std::uint64_t started_ = 0; // counts the stretches started, so a wait knows its own
};

std::chrono::seconds TestTimeLimit()
{
    const char* setting = std::getenv("TARVIX_TEST_TIMEOUT_S");
    if (!setting || !*setting)
        return kDefaultLimit;
    const std::string_view text(setting);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    const bool whole = end == text.data() + text.size();
    if (whole && error == std::errc::result_out_of_range && text.front() != '-')
        seconds = kLongestTimeLimit.count() + 1;
    else if (!whole || error != std::errc() || seconds <= 0) {
        Say("TARVIX_TEST_TIMEOUT_S=" + std::string(text) + " is not a number of seconds above 0: each test gets "
            + std::to_string(kDefaultLimit.count()) + " s\n");
        return kDefaultLimit;
    }
    if (seconds > kLongestTimeLimit.count()) {
        Say("TARVIX_TEST_TIMEOUT_S=" + std::string(text) + " is more than a year: each test gets a year ("
            + std::to_string(kLongestTimeLimit.count()) + " s)\n");
        return kLongestTimeLimit;
    }
    return std::chrono::seconds(seconds);
}

TestWatchdog::TestWatchdog(std::chrono::seconds limit)
    : watch_(*new Watch(std::clamp(limit, std::chrono::seconds(1), kLongestTimeLimit)))
{
}

void TestWatchdog::Install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog(TestTimeLimit()));
}

void TestWatchdog::OnTestProgramStart(const ::testing::UnitTest&)
{
    watch_.Start("the start of the run");
}

void TestWatchdog::OnEnvironmentsSetUpStart(const ::testing::UnitTest&)
{
    watch_.Start("the global set-up (environments)");
}

void TestWatchdog::OnTestSuiteStart(const ::testing::TestSuite& suite)
{
    watch_.Start(std::string(suite.name()) + "'s set-up (SetUpTestSuite)");
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    watch_.Start(std::string(test.test_suite_name()) + "." + test.name());
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo& test)
{
    watch_.Start("the end of " + std::string(test.test_suite_name()) + "." + test.name()
                 + " (its suite's tear-down)");
}

void TestWatchdog::OnTestSuiteEnd(const ::testing::TestSuite& suite)
{
    watch_.Start("the run after " + std::string(suite.name()));
}

void TestWatchdog::OnEnvironmentsTearDownStart(const ::testing::UnitTest&)
{
    watch_.Start("the global tear-down (environments)");
}

void TestWatchdog::OnTestProgramEnd(const ::testing::UnitTest&)
{
    watch_.Start("the end of the run (after the last test)");
}

} // namespace tarvix::test
