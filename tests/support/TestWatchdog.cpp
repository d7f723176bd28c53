#include "support/TestWatchdog.h"

#include <algorithm>
#include <array>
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
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace tarvix::test {

namespace watchdog_parts {

using namespace std::chrono_literals;

bool WriteWhole(int file, std::string_view text, std::chrono::milliseconds patience)
{
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        pollfd entry{file, POLLOUT, 0};
        int ready = 0;
        do
            ready = ::poll(&entry, 1, static_cast<int>(patience.count()));
        while (ready < 0 && errno == EINTR);
        if (ready <= 0 || (entry.revents & (POLLERR | POLLNVAL)) != 0)
            return false;
    }
    return true;
}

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
    // A stuck test may have opened every descriptor it could, without O_CLOEXEC.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // Its own group, so that what it starts goes with it; and not what the stuck test made of
    // the signals (an ignored TERM, a blocked CHLD), which a program would inherit.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    return child;
}

std::optional<int> Await(pid_t child, Clock::time_point deadline, Clock::duration grace)
{
    std::optional<Clock::time_point> giveUp;
    for (;;) {
        // Seen to end before it is reaped, so that its group cannot have been taken by another.
        siginfo_t info{};
        const int waited = ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && info.si_pid == child) {
            ::kill(-child, SIGKILL);
            int status = 0;
            while (::waitpid(child, &status, 0) < 0) {
                if (errno != EINTR)
                    return std::nullopt;
            }
            return status;
        }
        if (waited < 0 && errno != EINTR)
            return std::nullopt;
        const auto now = Clock::now();
        // Killed before any giving up: a child first awaited late must not be left running.
        if (!giveUp && now >= deadline) {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            giveUp = now + grace;
        }
        if (giveUp && now > *giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace watchdog_parts

namespace {

using namespace watchdog_parts;
using namespace std::chrono_literals;

constexpr std::chrono::seconds kDefaultLimit{120};

// Where the report goes: the stderr the run started with, which a stuck test may have replaced
// (GoogleTest's CaptureStderr puts a file there) or closed since.
int g_report = STDERR_FILENO;

// Straight to the file descriptor: stderr's buffer may belong to a thread that hangs. A reader
// that takes nothing for 10 s is given up.
void Say(std::string_view text)
{
    WriteWhole(g_report, text, 10s);
}

std::string FileLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The ids of this process's threads, in the kernel's order: the main thread first.
std::vector<pid_t> Threads()
{
    std::vector<pid_t> threads;
    std::error_code error;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error))
        threads.push_back(std::atoi(task->path().filename().c_str()));
    return threads;
}

std::filesystem::path TaskFolder(pid_t thread)
{
    return "/proc/self/task/" + std::to_string(thread);
}

// gdb prints this line right after the stacks, with the number of the thread it has selected:
// 0 when it is not attached.
constexpr std::string_view kGdbMarker = "tarvix watchdog: gdb thread ";

// At most this much of gdb's output is kept: a gdb gone wild is cut off there.
constexpr std::size_t kGdbOutputLimit = 8 << 20;

// What gdb's output says once it has been shown: whether gdb was attached, and which threads it
// showed a stack of (a header that names the thread, "Thread 2 (Thread 0x… (LWP 1234) …):",
// followed by a frame). It shows the lines as they come, without the marker.
struct GdbOutput {
    bool attached = false;
    std::set<pid_t> shown;
};

GdbOutput ShowGdbOutput(int file)
{
    GdbOutput read;
    std::optional<pid_t> heading; // the thread of the header just read
    std::string line;
    std::string batch;
    const auto take = [&] {
        if (line.rfind(kGdbMarker, 0) == 0) {
            read.attached = std::atoi(line.c_str() + kGdbMarker.size()) > 0;
            heading.reset();
            return;
        }
        if (heading && line.rfind("#0 ", 0) == 0)
            read.shown.insert(*heading);
        heading.reset();
        if (const std::size_t lwp = line.find("LWP "); line.rfind("Thread ", 0) == 0 && lwp != std::string::npos)
            heading = std::atoi(line.c_str() + lwp + 4);
        batch += line;
        batch += '\n';
        if (batch.size() >= 64 << 10) {
            Say(batch);
            batch.clear();
        }
    };
    std::vector<char> chunk(64 << 10);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(file, chunk.data(), chunk.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        at += got;
        for (const char c : std::string_view(chunk.data(), static_cast<std::size_t>(got))) {
            if (c != '\n') {
                line += c;
                continue;
            }
            take();
            line.clear();
        }
    }
    if (!line.empty())
        take();
    Say(batch);
    return read;
}

// gdb attached to this process prints the stack of every thread; false when it could not be
// run, could not attach, did not get as far as the stacks, as its marker line tells (a gdb may
// crash after the stacks, or stall before them), did not show a stack of every thread (its
// backtrace failed), or was cut off by its bound: asked to go in the middle of the stacks, gdb
// takes it as a Quit of that command, goes on to print the marker and detaches, and the rest of
// the stacks is lost. It stops every thread while it is attached, this one too, so this thread
// cannot bound it: a shell does, where `timeout` asks gdb to go (SIGTERM) and then kills it, and
// says so by its status. A gdb killed in the middle of its attach leaves this process stopped by
// the SIGSTOP it sent; the shell sends SIGCONT once gdb is gone. gdb, its timeout and whatever gdb
// started stay in the shell's process group, which goes as a whole once the shell has ended or is
// killed: a gdb that stopped its own timeout leaves nothing behind.
// gdb gets the stretch's limit, at least half a minute (on a loaded machine it takes seconds to
// read the program's symbols) and at most 45 s, and 5 s more to go once asked; the shell is
// killed if it has not ended 5 s after that: gdb costs at most a minute, and a short limit asks
// for a quick verdict.
bool PrintStacksWithGdb(std::chrono::seconds limit)
{
    // Where the system lets only a process's ancestors trace it (Yama), its own children may too.
    ::prctl(PR_SET_PTRACER, static_cast<unsigned long>(::getpid()), 0, 0, 0);
    // gdb's output waits in memory until gdb has gone, and then goes to stderr without the marker:
    // a pipe could fill while gdb holds every thread, this one too. The shell bounds its size
    // (ulimit -f, in blocks of 512 bytes).
    const int output = ::memfd_create("gdb output", MFD_CLOEXEC);
    if (output < 0)
        return false;
    const auto gdbLimit = std::clamp(limit, std::chrono::seconds(30), std::chrono::seconds(45));
    constexpr auto kGrace = 5s; // between gdb's SIGTERM and its SIGKILL, and for the shell after
    const std::string script = "pid=$1 limit=$2 grace=$3 size=$4; shift 4; ulimit -f \"$size\"; "
                               "timeout --foreground -k \"$grace\" \"$limit\" \"$@\"; "
                               "status=$?; kill -CONT \"$pid\"; exit $status";
    const auto threads = Threads();
    const auto started = Clock::now();
    // gdb goes on when its attach is refused: no stacks then, and the marker says thread 0.
    const auto supervisor = Spawn({"sh", "-c", script, "sh", std::to_string(::getpid()),
                                   std::to_string(gdbLimit.count()), std::to_string(kGrace.count()),
                                   std::to_string(kGdbOutputLimit / 512), "gdb", "-nx", "-q", "-batch", "-p",
                                   std::to_string(::getpid()), "-iex", "set debuginfod enabled off", "-ex",
                                   "set pagination off", "-ex", "thread apply all bt", "-ex",
                                   "printf \"" + std::string(kGdbMarker) + "%d\\n\", $_thread", "-ex", "detach"},
                                  output, true);
    // A backstop, should the shell itself hang.
    const auto status = supervisor ? Await(*supervisor, started + gdbLimit + 2 * kGrace, kGrace) : std::nullopt;
    // timeout's own status when it cut gdb off: 124 once it asked gdb to go, 128 + SIGKILL once it
    // killed it. A gdb that crashed by itself ends with 128 + its signal: its marker holds.
    const bool ended = status && WIFEXITED(*status) && WEXITSTATUS(*status) != 124
        && WEXITSTATUS(*status) != 128 + SIGKILL;
    const GdbOutput read = ShowGdbOutput(output);
    struct stat info {};
    if (::fstat(output, &info) == 0 && static_cast<std::size_t>(info.st_size) >= kGdbOutputLimit)
        Say("\n(gdb's output was cut off at " + std::to_string(kGdbOutputLimit >> 20) + " MiB)\n");
    ::close(output);
    // Every thread that was there before gdb and still is after.
    const auto after = Threads();
    const bool everyStack = std::all_of(threads.begin(), threads.end(), [&](pid_t thread) {
        return read.shown.count(thread) != 0 || std::find(after.begin(), after.end(), thread) == after.end();
    });
    return read.attached && ended && everyStack;
}

// Runs the programs side by side and gathers their output until `deadline`, when those still
// running are killed: each one's output, or nothing when it could not be run, failed or had not
// ended by then.
std::vector<std::optional<std::string>> OutputsOf(const std::vector<std::vector<std::string>>& commands,
                                                  Clock::time_point deadline)
{
    struct Run {
        std::optional<pid_t> child;
        int output = -1; // its pipe's end, while it is read
        std::string text;
        bool whole = false;
    };
    std::vector<Run> runs(commands.size());
    for (std::size_t index = 0; index < commands.size(); ++index) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            continue;
        runs[index].child = Spawn(commands[index], pipe[1], false);
        ::close(pipe[1]);
        if (runs[index].child)
            runs[index].output = pipe[0];
        else
            ::close(pipe[0]);
    }
    for (;;) {
        std::vector<pollfd> entries;
        std::vector<Run*> reading;
        for (Run& run : runs) {
            if (run.output >= 0) {
                entries.push_back({run.output, POLLIN, 0});
                reading.push_back(&run);
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (entries.empty() || left <= 0)
            break;
        const int ready = ::poll(entries.data(), entries.size(), static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            break;
        for (std::size_t index = 0; ready > 0 && index < entries.size(); ++index) {
            if (entries[index].revents == 0)
                continue;
            Run& run = *reading[index];
            char chunk[4096];
            const ssize_t got = ::read(run.output, chunk, sizeof chunk);
            if (got > 0) {
                run.text.append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                run.whole = got == 0;
                ::close(run.output);
                run.output = -1;
            }
        }
    }
    // Those still running are all killed at once, before any is waited for.
    for (Run& run : runs) {
        if (run.output >= 0 && run.child)
            ::kill(-*run.child, SIGKILL);
    }
    std::vector<std::optional<std::string>> outputs;
    for (Run& run : runs) {
        if (run.output >= 0)
            ::close(run.output);
        // Killed at the deadline, a program goes at once: a second is plenty to see it go.
        const auto status = run.child ? Await(*run.child, deadline, 1s) : std::nullopt;
        if (run.whole && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            outputs.push_back(std::move(run.text));
        else
            outputs.emplace_back();
    }
    return outputs;
}

// A number as /proc writes it, in hexadecimal digits without 0x.
template <typename Number>
bool ParsedHex(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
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

// The frames of the thread, taken by a signal handler on that thread; none, and why, when the
// thread has not taken the signal by `answerBy`, or its handler has not written them by `lastBy`:
// the frames' buffer is the handler's then, and nobody may be asked after it.
std::vector<void*> FramesOf(pid_t thread, int signal, Clock::time_point answerBy, Clock::time_point lastBy,
                            std::string& missing)
{
    missing = "  (no backtrace: the thread does not take the signal)\n";
    g_asked.store(thread);
    if (::syscall(SYS_tgkill, ::getpid(), thread, signal) != 0) {
        g_asked.store(0);
        return {};
    }
    while (g_asked.load() == thread && Clock::now() < answerBy)
        std::this_thread::sleep_for(5ms);
    pid_t expected = thread;
    if (g_asked.compare_exchange_strong(expected, 0))
        return {};
    // The handler has the frames in hand.
    while (g_asked.load() != 0 && Clock::now() < lastBy)
        std::this_thread::sleep_for(1ms);
    if (g_asked.load() != 0) {
        missing = "  (no backtrace: the thread's handler did not end)\n";
        return {};
    }
    // From where the thread was stopped, past the handler and the signal's return to the kernel.
    void** const end = g_frames + std::max(g_frameCount, 0);
    void** const stopped = std::find(g_frames, end, g_stoppedAt);
    std::vector<void*> frames(stopped != end ? stopped : g_frames, end);
    if (!frames.empty())
        missing.clear();
    return frames;
}

// A thread's state letter and whether it blocks the signal, as its status says.
struct TaskStatus {
    char state = '?';
    bool blocks = false;
};

TaskStatus StatusOf(const std::filesystem::path& task, int signal)
{
    TaskStatus status;
    std::ifstream in(task / "status");
    for (std::string line; std::getline(in, line);) {
        std::string_view field(line);
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = field.substr(0, colon);
        field.remove_prefix(std::min(field.find_first_not_of(" \t", colon + 1), field.size()));
        if (name == "State" && !field.empty()) {
            status.state = field.front();
        } else if (name == "SigBlk") {
            std::uint64_t blocked = 0;
            status.blocks = ParsedHex(field, blocked) && ((blocked >> (signal - 1)) & 1) != 0;
        }
    }
    return status;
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

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::uintptr_t offset = 0; // where in the file the mapping starts
    std::string path;
};

// The files mapped into this process, as the kernel lists them: the loader's own list (dladdr)
// waits on its lock, which a thread stuck in dlopen holds.
std::vector<Mapping> FileMappings()
{
    std::vector<Mapping> mappings;
    std::ifstream in("/proc/self/maps");
    for (std::string line; std::getline(in, line);) {
        // start-end permissions offset device inode path
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode;
        Mapping mapping;
        fields >> range >> permissions >> offset >> device >> inode >> std::ws;
        std::getline(fields, mapping.path);
        const std::size_t dash = range.find('-');
        if (mapping.path.rfind('/', 0) == 0 && dash != std::string::npos
            && ParsedHex(std::string_view(range).substr(0, dash), mapping.start)
            && ParsedHex(std::string_view(range).substr(dash + 1), mapping.end) && ParsedHex(offset, mapping.offset))
            mappings.push_back(std::move(mapping));
    }
    return mappings;
}

// A module's file, mapped whole to read its segments and symbols without the loader; empty when
// it cannot be read or is not an ELF file of this process's kind. Every read is bounded by the
// file, whatever its headers say.
class ElfFile {
public:
    struct Symbol {
        std::string name;
        std::uintptr_t start = 0;
    };

    explicit ElfFile(const std::string& path)
    {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return;
        struct stat info {};
        if (::fstat(file, &info) == 0 && info.st_size > 0) {
            void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, file, 0);
            if (data != MAP_FAILED) {
                data_ = static_cast<const char*>(data);
                size_ = static_cast<std::size_t>(info.st_size);
            }
        }
        ::close(file);
        const auto header = Read<ElfW(Ehdr)>(0);
        if (header && std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0
            && header->e_ident[EI_CLASS] == (__ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32))
            header_ = *header;
    }
    ~ElfFile()
    {
        if (data_ != nullptr)
            ::munmap(const_cast<char*>(data_), size_);
    }
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    // The address the file's symbols and line tables give what lies at `offset` in the file: by
    // the loaded segment that holds it.
    std::optional<std::uintptr_t> AddressAt(std::uintptr_t offset) const
    {
        for (std::size_t index = 0; header_ && index < header_->e_phnum; ++index) {
            const auto segment = Read<ElfW(Phdr)>(header_->e_phoff + index * header_->e_phentsize);
            if (segment && segment->p_type == PT_LOAD && offset - segment->p_offset < segment->p_filesz)
                return offset - segment->p_offset + segment->p_vaddr;
        }
        return std::nullopt;
    }

    // The function that holds the address, from the full symbol table, which names local
    // functions too, else from the exported symbols of a stripped file.
    std::optional<Symbol> SymbolAt(std::uintptr_t address) const
    {
        auto table = Section(SHT_SYMTAB);
        if (!table)
            table = Section(SHT_DYNSYM);
        const auto names = table ? SectionNumber(table->sh_link) : std::nullopt;
        if (!names || names->sh_offset > size_)
            return std::nullopt;
        const std::size_t namesSize = std::min<std::size_t>(names->sh_size, size_ - names->sh_offset);
        for (std::size_t at = 0; at + sizeof(ElfW(Sym)) <= table->sh_size; at += sizeof(ElfW(Sym))) {
            const auto symbol = Read<ElfW(Sym)>(table->sh_offset + at);
            if (!symbol)
                break;
            const int type = ELF64_ST_TYPE(symbol->st_info);
            if ((type != STT_FUNC && type != STT_GNU_IFUNC) || symbol->st_shndx == SHN_UNDEF
                || address - symbol->st_value >= symbol->st_size || symbol->st_name >= namesSize)
                continue;
            const char* name = data_ + names->sh_offset + symbol->st_name;
            const std::size_t length = ::strnlen(name, namesSize - symbol->st_name);
            if (length < namesSize - symbol->st_name)
                return Symbol{std::string(name, length), static_cast<std::uintptr_t>(symbol->st_value)};
        }
        return std::nullopt;
    }

private:
    template <typename Header>
    std::optional<Header> Read(std::uint64_t offset) const
    {
        if (offset > size_ || size_ - offset < sizeof(Header))
            return std::nullopt;
        Header header;
        std::memcpy(&header, data_ + offset, sizeof header);
        return header;
    }

    std::optional<ElfW(Shdr)> SectionNumber(std::size_t index) const
    {
        if (!header_ || index >= header_->e_shnum)
            return std::nullopt;
        return Read<ElfW(Shdr)>(header_->e_shoff + index * header_->e_shentsize);
    }

    std::optional<ElfW(Shdr)> Section(std::uint32_t type) const
    {
        for (std::size_t index = 0; header_ && index < header_->e_shnum; ++index) {
            if (const auto section = SectionNumber(index); section && section->sh_type == type)
                return section;
        }
        return std::nullopt;
    }

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::optional<ElfW(Ehdr)> header_;
};

// Each frame's lines, "function at file:line (module+offset)", one for each function inlined
// there, innermost first, as gdb shows them (addr2line reads the modules' line tables). A frame
// without line tables, or whose addr2line has not answered by the deadline, is named by the
// symbol that holds it, else only by its place.
std::map<void*, std::vector<std::string>> Describe(const std::vector<ThreadStack>& threads, Clock::time_point deadline)
{
    struct Frame {
        std::string module; // the file, as addr2line and this process open it
        std::string shown;  // as the stacks name it
        std::uintptr_t address = 0; // in the file's own terms, as addr2line takes it
        std::string symbol;
        std::vector<std::pair<std::string, std::string>> functions; // name, file:line
    };
    const auto mappings = FileMappings();
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    // The program's file may have been built anew since it started, and addr2line's /proc/self
    // is itself: the program is read through this process.
    const std::string programFile = "/proc/" + std::to_string(::getpid()) + "/exe";
    std::map<std::string, ElfFile> files;
    std::map<void*, Frame> frames;
    std::map<std::string, std::vector<void*>> byModule;
    for (const ThreadStack& thread : threads) {
        for (void* address : thread.frames) {
            if (frames.count(address) != 0)
                continue;
            Frame& frame = frames[address];
            // A return address lies after its call: one byte back is the call's line.
            const auto at = reinterpret_cast<std::uintptr_t>(address) - 1;
            const auto mapping = std::find_if(mappings.begin(), mappings.end(),
                                              [&](const Mapping& m) { return at - m.start < m.end - m.start; });
            if (mapping == mappings.end())
                continue;
            const std::string module = mapping->path == program ? programFile : mapping->path;
            const ElfFile& file = files.try_emplace(module, module).first->second;
            const auto inFile = file.AddressAt(at - mapping->start + mapping->offset);
            if (!inFile)
                continue;
            frame.module = module;
            frame.shown = std::filesystem::path(mapping->path).filename().string();
            frame.address = *inFile;
            if (const auto symbol = file.SymbolAt(*inFile))
                frame.symbol = Demangled(symbol->name.c_str()) + "+" + Hex(*inFile + 1 - symbol->start);
            byModule[module].push_back(address);
        }
    }
    std::vector<std::vector<std::string>> commands;
    for (const auto& [module, addresses] : byModule) {
        // With -i an address takes as many pairs of lines as functions are inlined there: -a heads
        // each address's pairs with the address.
        commands.push_back({"addr2line", "-a", "-f", "-i", "-C", "-e", module});
        for (void* address : addresses)
            commands.back().push_back(Hex(frames[address].address));
    }
    const auto outputs = OutputsOf(commands, deadline);
    std::size_t run = 0;
    for (const auto& [module, addresses] : byModule) {
        const std::optional<std::string>& output = outputs[run++];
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
            : frame.shown + "+" + Hex(frame.address + 1);
        std::vector<std::string>& text = described[address];
        if (!frame.functions.empty() && Known(frame.functions.front().second)) {
            for (const auto& [function, place] : frame.functions)
                text.push_back(function + " at " + place + (text.empty() ? " (" + where + ")" : std::string()));
            continue;
        }
        // Without line tables addr2line names the nearest symbol before the address, which is
        // wrong where a function has none of its own: the symbol must hold the address.
        text.push_back((frame.symbol.empty() ? std::string("??") : frame.symbol) + " (" + where + ")");
    }
    return described;
}

// Without gdb: each thread's name, state and kernel wait, and its stack, taken by a signal
// handler on that thread and named by addr2line where it can. At most 40 s in all, whatever
// the threads and addr2line do: the threads are asked in the first 10 s, each for at most 2 s,
// and addr2line has the rest. A thread that blocks the signal is not asked: it would only cost
// time. One that blocks it while it runs may only be passing through a call that blocks every
// signal for a moment (pthread_create does): it is looked at again after the others, until it
// takes the signal, waits with it blocked, or the time to ask is up.
void PrintStacksBySignal()
{
    const auto started = Clock::now();
    const auto askedBy = started + 10s;
    const int stackSignal = SIGRTMIN + 7;
    struct sigaction action {};
    action.sa_sigaction = CaptureOwnStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    ::sigaction(stackSignal, &action, nullptr);

    const auto own = static_cast<pid_t>(::syscall(SYS_gettid));
    const std::string deaf = "  (no backtrace: the thread blocks the signal)\n";
    std::vector<ThreadStack> threads;
    std::vector<std::pair<std::size_t, pid_t>> passing; // seen blocking it while running
    const auto ask = [&](ThreadStack& thread, pid_t id) {
        const auto now = Clock::now();
        if (now >= askedBy)
            thread.missing = "  (no backtrace: not asked, for lack of time)\n";
        else
            thread.frames = FramesOf(id, stackSignal, std::min(now + 2s, askedBy), askedBy, thread.missing);
    };
    for (const pid_t id : Threads()) {
        const std::filesystem::path task = TaskFolder(id);
        const TaskStatus status = StatusOf(task, stackSignal);
        ThreadStack thread;
        thread.heading = "\nthread " + std::to_string(id) + " (" + FileLine(task / "comm") + ") state "
            + status.state + ", kernel wait " + FileLine(task / "wchan") + "\n";
        if (id == own)
            thread.missing = "  the watchdog\n";
        else if (status.blocks && status.state == 'R')
            passing.emplace_back(threads.size(), id);
        else if (status.blocks)
            thread.missing = deaf;
        else
            ask(thread, id);
        threads.push_back(std::move(thread));
    }
    while (!passing.empty()) {
        std::vector<std::pair<std::size_t, pid_t>> still;
        for (const auto& [index, id] : passing) {
            const TaskStatus status = StatusOf(TaskFolder(id), stackSignal);
            if (!status.blocks)
                ask(threads[index], id);
            else if (status.state == 'R' && Clock::now() < askedBy)
                still.emplace_back(index, id);
            else
                threads[index].missing = deaf;
        }
        passing = std::move(still);
        if (!passing.empty())
            std::this_thread::sleep_for(5ms);
    }
    // addr2line's runs that have not answered by then are killed, and go within Await's second.
    const auto described = Describe(threads, started + 39s);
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
    explicit Watch(std::chrono::seconds limit) : limit_(limit)
    {
        // glibc loads the unwinder on the first backtrace, under the loader's lock: here, at the
        // start of the run, rather than once a stuck thread may hold that lock.
        void* warm[1];
        ::backtrace(warm, 1);
        // The report needs descriptors of its own (gdb's output, /proc, addr2line's pipes), and a
        // stuck test may have used up all the others: these are kept for it from the start.
        for (int& reserved : reserve_)
            reserved = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (const int run = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0); run >= 0)
            g_report = run;
        std::thread([this] { Run(); }).detach();
    }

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

    [[noreturn]] void Expire(const std::string& what)
    {
        for (int& reserved : reserve_) {
            if (reserved >= 0)
                ::close(reserved);
            reserved = -1;
        }
        // A test that ignored SIGCHLD would have the report's children reap themselves, and their
        // statuses lost.
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(SIGCHLD, &standard, nullptr);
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
    std::array<int, 32> reserve_{};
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
