#include "link/FirmwareUpgradeProgram.h"

#include "platform/Deadline.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvix {

namespace {

using Clock = std::chrono::steady_clock;

struct ServerLocation {
    QString path;
    bool shared; // in the temporary folder, where any user can put something first
};

// A plain socket keeps Qt's network library, and the dozen libraries behind it, out of the
// program's start-up. A bare name lives in the user's runtime folder, which no other user can
// enter, so nobody else can take the name first; without one, in the temporary folder, as Qt's
// local servers lay it out.
ServerLocation Locate(const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return {QString::fromStdString(name), false};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(QLatin1Char('/')))
        return {runtime + QLatin1Char('/') + QString::fromStdString(name), false};
    return {QDir::tempPath() + QLatin1Char('/') + QString::fromStdString(name), true};
}

std::optional<sockaddr_un> ServerAddress(const QByteArray& bytes)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(bytes.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return address;
}

class Socket {
public:
    Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Waits until the socket is ready for `events` or the deadline passes.
    bool WaitFor(short events, Clock::time_point deadline) const
    {
        for (;;) {
            pollfd entry{fd_, events, 0};
            const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
            if (ready > 0)
                return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
            if (ready < 0 && errno != EINTR)
                return false;
            // A signal, or the longest wait poll takes, ended it before the deadline.
            if (Clock::now() >= deadline)
                return false;
        }
    }

    bool Connect(const sockaddr_un& address, std::chrono::milliseconds timeout) const
    {
        if (fd_ < 0)
            return false;
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            return true;
        if (errno != EINPROGRESS && errno != EAGAIN && errno != EINTR)
            return false;
        int error = 0;
        socklen_t length = sizeof(error);
        return WaitFor(POLLOUT, DeadlineAfter(timeout))
            && ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }

    // The user id of the process at the other end; none when the system does not say.
    std::optional<std::uint32_t> PeerUid() const
    {
        ucred credentials{};
        socklen_t length = sizeof(credentials);
        if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials))
            return std::nullopt;
        return credentials.uid;
    }

    bool SendAll(std::string_view bytes, Clock::time_point deadline) const
    {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
                continue;
            }
            if (sent < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            if (!WaitFor(POLLOUT, deadline))
                return false;
        }
        return true;
    }

    // The first byte of the answer; nothing when none came before the deadline.
    std::optional<char> ReceiveByte(Clock::time_point deadline) const
    {
        for (;;) {
            char byte = 0;
            const ssize_t got = ::recv(fd_, &byte, 1, 0);
            if (got == 1)
                return byte;
            if (got == 0 || (errno != EAGAIN && errno != EINTR) || !WaitFor(POLLIN, deadline))
                return std::nullopt;
        }
    }

private:
    int fd_;
};

} // namespace

UpgradeProgramProcess::UpgradeProgramProcess() : UpgradeProgramProcess(Options{}) {}

UpgradeProgramProcess::UpgradeProgramProcess(Options options) : options_(std::move(options)) {}

bool UpgradeProgramProcess::SameUser(std::uint32_t peerUid)
{
    return peerUid == ::geteuid();
}

QString UpgradeProgramProcess::ServerPath(const std::string& name)
{
    return Locate(name).path;
}

std::filesystem::path UpgradeProgramProcess::ProgramPath()
{
    return Paths::programDir() / std::filesystem::path(std::u8string(UpgradeProgramName.begin(), UpgradeProgramName.end()));
}

bool UpgradeProgramProcess::Start()
{
    const auto program = ProgramPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(program, error))
        return false;
    return QProcess::startDetached(QString::fromStdString(program.string()), {});
}

UpgradeHandOver UpgradeProgramProcess::HandOver(std::string_view modelName)
{
    const ServerLocation location = Locate(options_.serverName);
    const QByteArray path = QFile::encodeName(location.path);
    const auto address = ServerAddress(path);
    if (!address)
        return UpgradeHandOver::NoWindow;
    const auto accepts = [this](std::uint32_t uid) { return options_.acceptsPeer && options_.acceptsPeer(uid); };
    const auto trusted = [&](const Socket& peer) {
        const auto uid = peer.PeerUid();
        return uid && accepts(*uid);
    };
    // In the shared folder another user could have put a link to a socket of ours there, or a
    // node of their own: neither is our window. The folder's sticky bit keeps a node of ours
    // from being swapped behind our back once it is seen.
    const auto ours = [&] {
        if (!location.shared)
            return true;
        struct stat node {};
        return ::lstat(path.constData(), &node) == 0 && !S_ISLNK(node.st_mode) && accepts(node.st_uid);
    };
    std::optional<Socket> socket;
    for (int attempt = 0; attempt < options_.connectTries && !socket; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(options_.retryInterval);
        socket.emplace();
        // A window of another user is no window of ours: it gets nothing, as if it were absent.
        if (!ours() || !socket->Connect(*address, options_.retryInterval) || !trusted(*socket))
            socket.reset();
    }
    if (!socket)
        return UpgradeHandOver::NoWindow;

    std::string message(modelName);
    message.push_back('\0');
    const auto deadline = DeadlineAfter(options_.replyTimeout);
    if (!socket->SendAll(message, deadline))
        return UpgradeHandOver::Refused;
    const auto reply = socket->ReceiveByte(DeadlineAfter(options_.replyTimeout));
    return reply == '\1' ? UpgradeHandOver::Taken : UpgradeHandOver::Refused;
}

} // namespace tarvix
