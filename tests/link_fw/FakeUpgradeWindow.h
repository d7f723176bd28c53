#pragma once
// The upgrade program's side of the hand-over, played by a Qt local server.
#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QString>

#include <functional>
#include <future>
#include <thread>

namespace tarvix::test {

// Takes one connection on `name` (a bare name as Qt lays it out, or a path), keeps what it
// read and answers `reply`. With `heard` set, it calls it (on its own thread) once the model is
// read and answers only after Answer(): a window that keeps its peer waiting. It waits for its
// peer without a time limit, until Close(): a peer that never came leaves it with nothing read,
// and a peer that hung up before the model gets no answer.
class FakeUpgradeWindow {
public:
    FakeUpgradeWindow(QString name, char reply, std::function<void()> heard = {})
        : name_(std::move(name)), heard_(std::move(heard))
    {
        QLocalServer::removeServer(name_);
        // A thread whose end the sanitizers see: Qt's own are not instrumented.
        thread_ = std::thread([this, reply] {
            QLocalServer server;
            listening_ = server.listen(name_);
            ready_.set_value();
            if (!listening_ || !server.waitForNewConnection(-1))
                return;
            QLocalSocket* socket = server.nextPendingConnection();
            while (!received_.endsWith('\0') && socket->waitForReadyRead(-1))
                received_ += socket->readAll();
            if (!received_.endsWith('\0'))
                return;
            if (heard_) {
                heard_();
                answer_.get_future().wait();
            }
            socket->write(QByteArray(1, reply));
            socket->waitForBytesWritten(-1);
            socket->disconnectFromServer();
        });
        ready_.get_future().wait();
    }
    ~FakeUpgradeWindow() { Close(); }

    bool Listening() const { return listening_; }
    // Lets a window with `heard` answer.
    void Answer()
    {
        if (!answered_) {
            answered_ = true;
            answer_.set_value();
        }
    }
    // Waits for the hand-over to end; then Received() holds what the window read.
    void Close()
    {
        if (heard_)
            Answer();
        if (!thread_.joinable())
            return;
        if (listening_) {
            // Connections are taken in the order they came: this one ends a wait for a peer
            // that never came, and waits unseen behind one that did.
            QLocalSocket last;
            last.connectToServer(name_);
            last.waitForConnected();
            last.abort();
        }
        thread_.join();
    }
    const QByteArray& Received() const { return received_; }

private:
    QString name_;
    std::function<void()> heard_;
    std::promise<void> ready_;
    std::promise<void> answer_;
    bool answered_ = false;
    bool listening_ = false;
    QByteArray received_;
    std::thread thread_;
};

} // namespace tarvix::test
