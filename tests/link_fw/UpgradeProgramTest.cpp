#include "link/FirmwareUpgradeProgram.h"
#include "platform/Paths.h"
#include "support/FakeFolder.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>

namespace tarvix {
namespace {

// The upgrade program's side of the hand-over: takes one connection, keeps what it read and
// answers `reply`.
class FakeUpgradeWindow {
public:
    FakeUpgradeWindow(QString name, char reply) : name_(std::move(name))
    {
        QLocalServer::removeServer(name_);
        // A Qt thread, as the socket classes want one.
        thread_.reset(QThread::create([this, reply] {
            QLocalServer server;
            listening_ = server.listen(name_);
            ready_.set_value();
            if (!listening_ || !server.waitForNewConnection(10000))
                return;
            QLocalSocket* socket = server.nextPendingConnection();
            while (!received_.endsWith('\0') && socket->waitForReadyRead(10000))
                received_ += socket->readAll();
            socket->write(QByteArray(1, reply));
            socket->waitForBytesWritten(10000);
            socket->disconnectFromServer();
        }));
        thread_->start();
        ready_.get_future().wait();
    }
    ~FakeUpgradeWindow() { Close(); }

    bool Listening() const { return listening_; }
    // Waits for the hand-over to end; then Received() holds what the window read.
    void Close()
    {
        thread_->wait();
    }
    const QByteArray& Received() const { return received_; }

private:
    QString name_;
    std::promise<void> ready_;
    bool listening_ = false;
    QByteArray received_;
    std::unique_ptr<QThread> thread_;
};

UpgradeProgramProcess::Options QuickOptions(const QString& name)
{
    UpgradeProgramProcess::Options options;
    options.serverName = name.toStdString();
    options.connectTries = 3;
    options.retryInterval = std::chrono::milliseconds(10);
    return options;
}

QString UniqueName(const char* what)
{
    return QStringLiteral("tarvix-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
}

TEST(UpgradeProgram, StartsOnlyAProgramBesideTheApplication)
{
    test::FakeFolder folder;
    Paths::setProgramDir(folder.path());
    UpgradeProgramProcess program;
    EXPECT_FALSE(program.Start());

    // Any program that starts will do; the real one opens its window and waits for the model.
    std::filesystem::copy_file("/bin/true", UpgradeProgramProcess::ProgramPath());
    EXPECT_TRUE(program.Start());
    Paths::setProgramDir(std::nullopt);
}

TEST(UpgradeProgram, HandsTheModelToTheWindowAndReadsItsAnswer)
{
    for (const char answer : {'\1', '\0'}) {
        const QString name = UniqueName(answer ? "taken" : "refused");
        FakeUpgradeWindow window(name, answer);
        ASSERT_TRUE(window.Listening());
        UpgradeProgramProcess program(QuickOptions(name));
        EXPECT_EQ(program.HandOver("ZK101"), answer ? UpgradeHandOver::Taken : UpgradeHandOver::Refused);
        window.Close();
        EXPECT_EQ(window.Received(), QByteArray("ZK101", 6));
    }
}

TEST(UpgradeProgram, NoWindowWhenTheProgramNeverListens)
{
    const QString name = UniqueName("none");
    QLocalServer::removeServer(name);
    UpgradeProgramProcess program(QuickOptions(name));
    EXPECT_EQ(program.HandOver("ZK101"), UpgradeHandOver::NoWindow);
}

} // namespace
} // namespace tarvix
