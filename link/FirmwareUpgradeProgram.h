#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarvix {

// The upgrade program's file name beside the application, as the messages name it.
inline constexpr std::string_view UpgradeProgramName = "固件升级";
// The title of the upgrade program's window, which names the place it takes the model from.
inline constexpr std::string_view UpgradeWindowTitle = "固件更新V4.0.3";

// What became of the model name handed to the upgrade program.
enum class UpgradeHandOver {
    NoWindow,  // the program never opened its window
    Refused,   // it answered, but not that it took the model
    Taken,     // it answered 1: it updates the programmer's firmware
};

// The separate firmware-upgrade program. The main dialog uses UpgradeProgramProcess; tests a fake.
class IUpgradeProgram {
public:
    virtual ~IUpgradeProgram() = default;
    // Starts the program that lies beside the application; false when it is missing or does not run.
    virtual bool Start() = 0;
    // Hands the model name to the started program and waits for its answer. Blocks: callers
    // run it away from the UI thread.
    virtual UpgradeHandOver HandOver(std::string_view modelName) = 0;
};

// The upgrade program "固件升级" in the program's own directory. Its window is a local socket
// named after the window title (ServerPath): the model name goes there, zero-terminated, and a
// first reply byte of 1 means the program took it. Only a window of the same user counts.
class UpgradeProgramProcess final : public IUpgradeProgram {
public:
    // A peer's user id is the program's own.
    static bool SameUser(std::uint32_t peerUid);

    struct Options {
        std::string serverName{UpgradeWindowTitle};
        int connectTries = 20;  // the program needs a moment to open its window
        std::chrono::milliseconds retryInterval{100};
        std::chrono::milliseconds replyTimeout{5000};
        // Whether the user id the socket reports for the window (and, in the shared temporary
        // folder, the owner of its node) is one to hand the model to.
        std::function<bool(std::uint32_t peerUid)> acceptsPeer = SameUser;
    };

    UpgradeProgramProcess();
    explicit UpgradeProgramProcess(Options options);

    // The program's path: "固件升级" in the program directory.
    static std::filesystem::path ProgramPath();
    // Where the window of that name listens: an absolute name as it is; a bare one in
    // $XDG_RUNTIME_DIR, or in the temporary folder when that is not set.
    static QString ServerPath(const std::string& name);

    bool Start() override;
    UpgradeHandOver HandOver(std::string_view modelName) override;

private:
    Options options_;
};

} // namespace tarvix
