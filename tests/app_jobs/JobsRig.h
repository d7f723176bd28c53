#pragma once
// The main dialog over the bundled runtime folder with every chip class, a simulated programmer
// of one kind and a scripted upgrade program: the jobs end to end.
#include "app/MainDialogRig.h"
#include "link/FirmwareUpdate.h"
#include "link_fw/FirmwareTestSupport.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace tarvix::test {

// Control ids of the dialogs the jobs open.
namespace JobId {
inline constexpr int WriterPackage = 1399;  // 228
inline constexpr int WriterImage = 1424;
inline constexpr int WriterMode = 1425;
inline constexpr int WriterChannels = 1426;
inline constexpr int WriterSpeed = 1428;
inline constexpr int PackagingCombo = 1270;  // 214
inline constexpr int PackagingConfirm = 1097;
inline constexpr int RollEnable = 1222;  // 136
inline constexpr int RollAddress = 1053;
inline constexpr int RollStart = 1263;
inline constexpr int RollEnd = 1264;
inline constexpr int RollIncrement = 1070;
inline constexpr int RollConfirm = 1073;
inline constexpr int DeleteImage = 1439;  // 252
inline constexpr int DeleteButton = 1208;
inline constexpr int DeleteList = 1408;
} // namespace JobId

inline constexpr int WriterConfigTemplate = 228;
inline constexpr int PackagingTemplate = 214;
inline constexpr int RollTemplate = 136;
inline constexpr int OfflineAreaTemplate = 261;
inline constexpr int DeleteTemplate = 252;

// A log line as AddLog writes it under the rig's clock.
QString Stamped(const QString& text);
QStringList StampedLines(const QStringList& texts);

// Intel HEX text of `bytes` from address 0.
std::string HexImage(const std::vector<std::uint8_t>& bytes);

// `size` bytes counting up from `start` in steps of `step`.
std::vector<std::uint8_t> Ramp(std::size_t size, std::uint8_t start, std::uint8_t step);

struct JobsRig : MainDialogRig {
    // A programmer of `kind` (none for nullopt) with product `productId` on the bus.
    explicit JobsRig(std::optional<sim::SimKind> kind, std::uint16_t productId = 1);

    void StartUp();
    // Picks `model` and opens `image` into it, declining the option prompt.
    void OpenImage(const std::string& model, const std::vector<std::uint8_t>& image);
    // The dialog runs the command as a click would.
    void Run(int command) { dialog->dispatchCommand(command); }
    // Puts a bundled firmware file in another place of the runtime folder.
    void CopyFile(const std::string& from, const std::string& to) const;
    // Device events reach the dialog as they come, also while it waits for a job, until
    // StopPumping: as the desktop delivers them.
    void PumpEvents();
    void StopPumping();
    // Waits, processing events, until no job runs.
    bool WaitIdle();

    // Offline settings for a one-to-one programmer: the first package, OK.
    void AnswerWriterConfig(int package = 0);
    // Offline settings for a gang programmer with product 1: image slot, automatic mode with
    // four channels, normal speed, OK.
    void AnswerGangWriterConfig(int imageSlot);
    // The package dialog: the first package, OK.
    void AnswerPackaging();
    // Rolling code on: one address, its start and end value and increment, OK.
    void AnswerRollingCode(const char* address, const char* start, const char* end, const char* increment);

    int LogCount() const { return static_cast<int>(Log().size()); }
    QStringList LogSince(int mark) const { return Log().mid(mark); }
    std::vector<std::uint8_t> Area(ChipArea area) const;

    sim::SimProgrammer& Device() const { return *device; }

    ChipRegistry chips;
    FakeUpgradeProgram upgrade;
    // The dialog's waits for a programmer restarting into its bootloader; change them at will.
    BootloaderWaits bootloaderWaits;
    sim::SimProgrammer* device = nullptr;
};

} // namespace tarvix::test
