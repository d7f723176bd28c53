#pragma once

#include "chips/IMessageSink.h"
#include "link/FakeLinkHost.h"
#include "link/FirmwareUpdate.h"
#include "link/FirmwareUpgradeProgram.h"
#include "link/LinkTestSupport.h"
#include "link/ProgrammerConnection.h"
#include "platform/Paths.h"
#include "sim/SimBus.h"
#include "support/FakeFolder.h"
#include "support/FirmwareHex.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvix::test {

struct ShownBox {
    std::string text;
    std::string caption;
    int buttons;
    bool operator==(const ShownBox&) const = default;
};

// Records every message box; answers from `answers` (OK when empty).
class MessageRecorder final : public IMessageSink {
public:
    int message(std::string_view text, std::string_view caption, int buttons) override
    {
        shown.push_back({std::string(text), std::string(caption), buttons});
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : shown)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<ShownBox> shown;
    std::deque<int> answers;
};

// The upgrade program as the firmware choice sees it; its hand-over answers `answer`, or is
// the hand-over of `handOverTo` when that is set.
class FakeUpgradeProgram final : public IUpgradeProgram {
public:
    bool Start() override
    {
        ++starts;
        return startResult;
    }
    UpgradeHandOver HandOver(std::string_view modelName) override
    {
        models.emplace_back(modelName);
        return handOverTo ? handOverTo->HandOver(modelName) : answer;
    }

    bool startResult = true;
    UpgradeHandOver answer = UpgradeHandOver::Taken;
    IUpgradeProgram* handOverTo = nullptr;
    int starts = 0;
    std::vector<std::string> models;
};

// A wait that never runs out while a test runs.
inline constexpr std::chrono::milliseconds kUnbounded = std::chrono::hours(24);

// The waits for a programmer restarting into its bootloader, as the simulator decides them:
// it leaves and comes back at once, so a wait for what it does never runs out, however slow
// the machine; what its firmware never does (leave, come back) is not waited for.
inline BootloaderWaits SimulatedWaits(const sim::SimFirmware& firmware)
{
    constexpr std::chrono::milliseconds kNever{0};
    return {firmware.restarts ? kUnbounded : kNever, firmware.returns ? kUnbounded : kNever, kUnbounded};
}

// The bus, the main dialog and the connection, with a working directory and a program
// directory of their own.
struct FirmwareRig {
    FirmwareRig()
    {
        Paths::setCurrentDir(Cwd());
        Paths::setProgramDir(Bin());
    }
    ~FirmwareRig()
    {
        Paths::setCurrentDir(std::nullopt);
        Paths::setProgramDir(std::nullopt);
    }

    std::filesystem::path Cwd() const { return folder.path() / "cwd"; }
    std::filesystem::path Bin() const { return folder.path() / "bin"; }

    // The main dialog's start-up with the programmer on the bus.
    void StartUp()
    {
        connection = std::make_unique<ProgrammerConnection>(bus, bus.Watcher(), host, timeouts);
        connection->ConnectProgrammer();
        host.ReloadTypeList(connection->IdentityContains("VIVA-4"));
        connection->ReadProgrammerStatus();
    }

    // Runs `job` on a thread of its own and plays the UI thread until it ends: device events
    // are handled as they come.
    template <typename Job>
    auto RunWithUi(Job job) -> decltype(job())
    {
        std::atomic<bool> ended{false};
        auto running = std::async(std::launch::async, [&] {
            auto result = job();
            ended = true;
            bus.Watcher().Nudge();
            return result;
        });
        while (!ended) {
            bus.Watcher().WaitForEvents([&] { return ended.load(); });
            bus.Watcher().Pump();
        }
        bus.Watcher().Pump();
        return running.get();
    }

    FakeFolder folder;
    sim::SimBus bus;
    FakeLinkHost host;
    LinkTimeouts timeouts = kShortTimeouts;  // the simulator records them, never waits for them
    std::unique_ptr<ProgrammerConnection> connection;
};

} // namespace tarvix::test
