#include "link/FirmwareUpgradeProgram.h"

#include "platform/Paths.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QProcess>
#include <QString>

#include <system_error>
#include <thread>

namespace tarvix {

namespace {

int Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

} // namespace

UpgradeProgramProcess::UpgradeProgramProcess() : UpgradeProgramProcess(Options{}) {}

UpgradeProgramProcess::UpgradeProgramProcess(Options options) : options_(std::move(options)) {}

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
    QLocalSocket socket;
    const QString server = QString::fromStdString(options_.serverName);
    bool connected = false;
    for (int attempt = 0; attempt < options_.connectTries && !connected; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(options_.retryInterval);
        socket.connectToServer(server);
        connected = socket.waitForConnected(Milliseconds(options_.retryInterval));
        if (!connected)
            socket.abort();
    }
    if (!connected)
        return UpgradeHandOver::NoWindow;

    QByteArray message(modelName.data(), static_cast<qsizetype>(modelName.size()));
    message.append('\0');
    socket.write(message);
    const int timeout = Milliseconds(options_.replyTimeout);
    if (!socket.waitForBytesWritten(timeout) || !socket.waitForReadyRead(timeout))
        return UpgradeHandOver::Refused;
    const QByteArray reply = socket.read(1);
    return !reply.isEmpty() && reply[0] == 1 ? UpgradeHandOver::Taken : UpgradeHandOver::Refused;
}

} // namespace tarvix
