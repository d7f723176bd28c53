#include "FakeUpgradeWindow.h"
#include "link/FirmwareUpgradeProgram.h"
#include "platform/Paths.h"
#include "support/FakeFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

namespace tarvix {
namespace {

using test::FakeUpgradeWindow;

// An environment variable as given for the scope (unset for none), and as it was afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QString>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), was_(qgetenv(name))
    {
        if (value)
            qputenv(name_, value->toLocal8Bit());
        else
            qunsetenv(name_);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, was_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray was_;
};

// $XDG_RUNTIME_DIR as given for the scope.
struct RuntimeFolder : ScopedVariable {
    explicit RuntimeFolder(const std::optional<QString>& folder) : ScopedVariable("XDG_RUNTIME_DIR", folder) {}
};

UpgradeProgramProcess::Options QuickOptions(const QString& name)
{
    UpgradeProgramProcess::Options options;
    options.serverName = name.toStdString();
    options.connectTries = 3;
    options.retryInterval = std::chrono::milliseconds(10);
    options.replyTimeout = std::chrono::hours(24);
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

// The window listens in the user's runtime folder, or where Qt puts a bare name when there is
// none; the program finds it by its bare name in both.
TEST(UpgradeProgram, HandsTheModelToTheWindowAndReadsItsAnswer)
{
    test::FakeFolder runtime;
    const QString runtimePath = QString::fromStdString(runtime.path().string());
    for (const bool inRuntimeFolder : {true, false}) {
        for (const char answer : {'\1', '\0'}) {
            SCOPED_TRACE(std::string(inRuntimeFolder ? "runtime folder" : "temporary folder") + (answer ? " taken" : " refused"));
            const RuntimeFolder folder(inRuntimeFolder ? std::optional(runtimePath) : std::nullopt);
            const QString name = UniqueName(answer ? "taken" : "refused");
            EXPECT_EQ(UpgradeProgramProcess::ServerPath(name.toStdString()),
                      (inRuntimeFolder ? runtimePath : QDir::tempPath()) + "/" + name);
            FakeUpgradeWindow window(inRuntimeFolder ? runtimePath + "/" + name : name, answer);
            ASSERT_TRUE(window.Listening());
            UpgradeProgramProcess program(QuickOptions(name));
            EXPECT_EQ(program.HandOver("ZK101"), answer ? UpgradeHandOver::Taken : UpgradeHandOver::Refused);
            window.Close();
            EXPECT_EQ(window.Received(), QByteArray("ZK101", 6));
        }
    }
}

// A window whose user is not the program's gets nothing and counts as no window at all; the
// check is asked about the user the socket reports.
TEST(UpgradeProgram, AWindowOfAnotherUserIsNoWindow)
{
    test::FakeFolder runtime;
    const QString path = QString::fromStdString((runtime.path() / "window").string());
    FakeUpgradeWindow window(path, '\1');
    ASSERT_TRUE(window.Listening());
    UpgradeProgramProcess::Options options = QuickOptions(path);
    std::optional<std::uint32_t> asked;
    options.acceptsPeer = [&](std::uint32_t uid) {
        asked = uid;
        return false;
    };
    UpgradeProgramProcess program(options);
    EXPECT_EQ(program.HandOver("ZK101"), UpgradeHandOver::NoWindow);
    window.Close();
    EXPECT_TRUE(window.Received().isEmpty());
    EXPECT_EQ(asked, ::geteuid());
    EXPECT_TRUE(UpgradeProgramProcess::SameUser(::geteuid()));
    EXPECT_FALSE(UpgradeProgramProcess::SameUser(::geteuid() + 1));
}

// A window the hand-over never reached closes all the same, having read and answered nothing:
// a hand-over that does not connect fails its test instead of hanging it.
TEST(UpgradeProgram, AWindowNobodyReachedClosesWithNothingRead)
{
    test::FakeFolder runtime;
    const QString path = QString::fromStdString((runtime.path() / "window").string());
    for (const bool keepsWaiting : {false, true}) {
        SCOPED_TRACE(keepsWaiting);
        bool heard = false;
        FakeUpgradeWindow window(path, '\1', keepsWaiting ? std::function<void()>([&] { heard = true; }) : nullptr);
        ASSERT_TRUE(window.Listening());
        window.Close();
        EXPECT_TRUE(window.Received().isEmpty());
        EXPECT_FALSE(heard);
    }
}

// Without a runtime folder the window's name lies in the shared temporary folder, where
// another user can put something first: a link there, even to a window of the user's own, or a
// node of another user gets nothing and counts as no window.
TEST(UpgradeProgram, ALinkOrAForeignNodeInTheTemporaryFolderIsNoWindow)
{
    test::FakeFolder shared;
    test::FakeFolder own;
    const ScopedVariable temporary("TMPDIR", QString::fromStdString(shared.path().string()));
    const RuntimeFolder runtime(std::nullopt);
    const QString name = UniqueName("planted");
    const std::filesystem::path planted = shared.path() / name.toStdString();

    {
        SCOPED_TRACE("a link to a window of the user's own");
        const QString target = QString::fromStdString((own.path() / "window").string());
        FakeUpgradeWindow window(target, '\1');
        ASSERT_TRUE(window.Listening());
        std::filesystem::create_symlink(target.toStdString(), planted);
        UpgradeProgramProcess program(QuickOptions(name));
        EXPECT_EQ(program.HandOver("ZK101"), UpgradeHandOver::NoWindow);
        window.Close();
        EXPECT_TRUE(window.Received().isEmpty());
        std::filesystem::remove(planted);
    }
    {
        SCOPED_TRACE("a window of the user's own");
        FakeUpgradeWindow window(QString::fromStdString(planted.string()), '\1');
        ASSERT_TRUE(window.Listening());
        UpgradeProgramProcess program(QuickOptions(name));
        EXPECT_EQ(program.HandOver("ZK101"), UpgradeHandOver::Taken);
        window.Close();
        EXPECT_EQ(window.Received(), QByteArray("ZK101", 6));
    }
    {
        SCOPED_TRACE("a window whose node another user owns");
        const QString path = QString::fromStdString(planted.string());
        FakeUpgradeWindow window(path, '\1');
        ASSERT_TRUE(window.Listening());
        if (::chown(planted.c_str(), 65534, 65534) != 0) {
            window.Close();
            GTEST_SKIP() << "only root can give a node to another user";
        }
        UpgradeProgramProcess program(QuickOptions(name));
        EXPECT_EQ(program.HandOver("ZK101"), UpgradeHandOver::NoWindow);
        window.Close();
        EXPECT_TRUE(window.Received().isEmpty());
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
