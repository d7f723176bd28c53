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

// A kind of programmer that takes a firmware image after the areas of a download.
struct FirmwareKind {
    const char* name;
    sim::SimKind kind;
    const char* firmwareFrom;  // a bundled image, copied to where this kind looks for ZK104's
    const char* firmwareTo;
    std::vector<int> answers;  // to the boxes before the areas (the gang's upgrade offer: no)
    std::uint8_t firmwareClass; // the request that starts the firmware step
    std::uint8_t firmwareSub;
    const char* firmwareFailure; // the firmware step's log line when the programmer is gone
};
// "3.0" (the model's firmware), "gang" (the gang firmware) and "driver" (through the bootloader).
const std::vector<FirmwareKind>& FirmwareKinds();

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
    // Processes events until no job runs, waiting for each (no time limit); also inside a call
    // queued to the UI thread, whatever was queued before it.
    void WaitIdle();
    static void WaitIdle(const CpellucorDlg& window);
    // The programmer as it was (`initial`, taken after start-up), plugged in again and taken
    // by the window: whatever a job or a fault left behind (a restart into the bootloader, a
    // programmer gone, a transfer cut off) is gone.
    void Renew(const sim::SimState& initial);
    // The same, only when the programmer is gone or is no longer what it was.
    void RenewIfChanged(const sim::SimState& initial);

    // Offline settings for a one-to-one programmer: the first package, OK.
    void AnswerWriterConfig(int package = 0);
    // Offline settings for a gang programmer with product 1: image slot, automatic mode with
    // four channels, normal speed, OK.
    void AnswerGangWriterConfig(int imageSlot);
    // The package dialog: the first package, OK.
    void AnswerPackaging();
    // The firmware of `kind` for ZK104 in place (any time before the download).
    void PrepareFirmwareDownload(const FirmwareKind& kind);
    // That, the window started and a small ZK104 image open.
    void StartFirmwareDownload(const FirmwareKind& kind);
    // The settings of a download to `kind` with their first choices, then its boxes.
    void AnswerFirmwareDownload(const FirmwareKind& kind);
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
