// The hidraw transport on a pseudo-terminal: hidapi's own open, poll and read run on it as on a
// /dev/hidrawN node, the test writes input reports into its master end and closes that end to
// pull the device out.
#include "platform/hid/HidapiBackend.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// Pseudo-terminals that stand in for hidraw nodes, by device number.
std::mutex standInsMutex;
std::set<dev_t> standIns;

bool IsStandIn(int fd)
{
    struct stat node {};
    if (fstat(fd, &node) != 0)
        return false;
    std::lock_guard lock(standInsMutex);
    return standIns.count(node.st_rdev) != 0;
}

} // namespace

// hidapi makes sure that what it opens is a hidraw node by asking for its report descriptor's
// size, and gives up on anything else (Debian 12's hidapi crashes doing so); a stand-in answers
// with a size, any will do. Every other request goes on to the system's ioctl.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    if (request == HIDIOCGRDESCSIZE && IsStandIn(fd)) {
        *static_cast<int*>(argument) = 34;
        return 0;
    }
    using Ioctl = int (*)(int, unsigned long, ...);
    static const auto next = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
    return next(fd, request, argument);
}

namespace tarvix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A wait that never runs out while a test runs: only the event under test ends it.
constexpr milliseconds kForEver = std::chrono::hours(24);

// A programmer's interface as hidraw shows it: a node that passes input reports of 64 bytes
// whole (the terminal is raw and hands over nothing shorter) and goes away when unplugged.
class PtyHidraw {
public:
    PtyHidraw()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(master_, 0);
        EXPECT_EQ(grantpt(master_), 0);
        EXPECT_EQ(unlockpt(master_), 0);
        std::array<char, 64> name{};
        EXPECT_EQ(ptsname_r(master_, name.data(), name.size()), 0);
        path_ = name.data();
        // The master end sets the terminal's modes for the slave end.
        termios modes{};
        EXPECT_EQ(tcgetattr(master_, &modes), 0);
        cfmakeraw(&modes);
        modes.c_cc[VMIN] = kReportPayload;
        modes.c_cc[VTIME] = 0;
        EXPECT_EQ(tcsetattr(master_, TCSANOW, &modes), 0);
        struct stat node {};
        EXPECT_EQ(stat(path_.c_str(), &node), 0);
        rdev_ = node.st_rdev;
        std::lock_guard lock(standInsMutex);
        standIns.insert(rdev_);
    }
    ~PtyHidraw()
    {
        Unplug();
        std::lock_guard lock(standInsMutex);
        standIns.erase(rdev_);
    }
    PtyHidraw(const PtyHidraw&) = delete;
    PtyHidraw& operator=(const PtyHidraw&) = delete;

    DeviceId Id() const { return {path_, kProgrammerVendorId, 1}; }

    // One input report as the device sends it: its 64 payload bytes, no id.
    void Send(const std::array<std::uint8_t, kReportPayload>& payload)
    {
        ASSERT_EQ(write(master_, payload.data(), payload.size()), static_cast<ssize_t>(payload.size()));
    }

    // The device leaves: the node hangs up under everyone who has it open.
    void Unplug()
    {
        if (master_ >= 0)
            close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    std::string path_;
    dev_t rdev_ = 0;
};

// One read on a thread of its own, timed on the monotonic clock.
class BackgroundRead {
public:
    BackgroundRead(IHidTransport& transport, milliseconds timeout)
    {
        result_ = std::async(std::launch::async, [this, &transport, timeout] {
            thread_.set_value(gettid());
            const auto start = Clock::now();
            const HidIo io = transport.read(report, timeout);
            elapsed = Clock::now() - start;
            return io;
        });
        tid_ = thread_.get_future().get();
    }

    pid_t Thread() const { return tid_; }

    // Waits until the read is blocked in the device's poll: whatever the test does next
    // happens during the wait.
    void WaitPolling() const
    {
        const std::string file = "/proc/self/task/" + std::to_string(tid_) + "/syscall";
        for (;;) {
            std::ifstream state(file);
            long number = -1;
            state >> number;
            if (number == SYS_poll || number == SYS_ppoll)
                return;
            std::this_thread::yield();
        }
    }

    HidIo Result() { return result_.get(); }

    Report report{};
    Clock::duration elapsed{};

private:
    std::promise<pid_t> thread_;
    pid_t tid_ = 0;
    std::future<HidIo> result_;
};

class HidapiTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        transport = backend.open(device.Id());
        ASSERT_NE(transport, nullptr);
    }

    PtyHidraw device;
    HidapiBackend backend;
    std::shared_ptr<IHidTransport> transport;
};

TEST_F(HidapiTransportTest, ReadTimesOutOnlyOnceItsTimeHasPassed)
{
    for (const milliseconds timeout : {milliseconds(0), milliseconds(1), milliseconds(49), milliseconds(51),
                                       milliseconds(230)}) {
        SCOPED_TRACE(timeout.count());
        Report report{};
        const auto start = Clock::now();
        EXPECT_EQ(transport->read(report, timeout), HidIo::Timeout);
        EXPECT_GE(Clock::now() - start, timeout);
    }
}

TEST_F(HidapiTransportTest, ReportThatComesDuringTheWaitIsRead)
{
    // milliseconds::max(): a wait without limit, whose deadline must not overflow into the past.
    for (const milliseconds timeout : {kForEver, milliseconds::max()}) {
        SCOPED_TRACE(timeout.count());
        BackgroundRead read(*transport, timeout);
        read.WaitPolling();
        std::array<std::uint8_t, kReportPayload> payload{};
        for (std::size_t k = 0; k < payload.size(); ++k)
            payload[k] = static_cast<std::uint8_t>(0xE5 - k);
        device.Send(payload);
        EXPECT_EQ(read.Result(), HidIo::Ok);
        EXPECT_EQ(read.report[0], 0);
        EXPECT_TRUE(std::equal(payload.begin(), payload.end(), read.report.begin() + 1));
    }
}

// A signal that lands on the reading thread cuts one poll short; the read still waits for its
// whole time and then times out, as if nothing had come.
TEST_F(HidapiTransportTest, SignalDuringTheWaitNeitherFailsNorShortensIt)
{
    static std::atomic<int> caught{0};
    struct sigaction action {};
    action.sa_handler = [](int) { caught.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    const milliseconds timeout(300);
    BackgroundRead read(*transport, timeout);
    read.WaitPolling();
    EXPECT_EQ(syscall(SYS_tgkill, getpid(), read.Thread(), SIGUSR1), 0);
    EXPECT_EQ(read.Result(), HidIo::Timeout);
    EXPECT_GE(read.elapsed, timeout);
    EXPECT_EQ(caught, 1);
    sigaction(SIGUSR1, &previous, nullptr);
}

// However the device goes, a read waiting for it ends with Disconnected at once, not at its
// time-out, and so does every read after it.
TEST_F(HidapiTransportTest, DeviceGoneDuringTheWaitEndsItAsDisconnected)
{
    struct Case {
        const char* name;
        void (*end)(PtyHidraw&, IHidTransport&);
    };
    const Case cases[] = {
        {"unplugged", [](PtyHidraw& pty, IHidTransport&) { pty.Unplug(); }},
        {"closed", [](PtyHidraw&, IHidTransport& opened) { opened.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyHidraw pty;
        const std::shared_ptr<IHidTransport> opened = backend.open(pty.Id());
        ASSERT_NE(opened, nullptr);
        BackgroundRead read(*opened, kForEver);
        read.WaitPolling();
        c.end(pty, *opened);
        EXPECT_EQ(read.Result(), HidIo::Disconnected);
        Report report{};
        EXPECT_EQ(opened->read(report, kForEver), HidIo::Disconnected);
    }
}

} // namespace
} // namespace tarvix
