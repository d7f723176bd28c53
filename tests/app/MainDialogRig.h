#pragma once
// The main dialog on a temporary runtime folder, the programmer simulator, a fixed clock and
// scripted boxes, file dialogs, hot keys and shell.
#include "app/AreaPages.h"
#include "app/CpellucorDlg.h"
#include "link/CProgrammerLink.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/ShellOpen.h"
#include "sim/SimBus.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvix::test {

// A chip whose loader answers what the test sets, after it has taken the file's bytes as the
// program, updated the checksums and attached the pages, whatever the answer. Erased cells are
// 0xFF. Its option editing ends, as an option dialog's OK does, with the pages
// attached again.
class ScriptedChip final : public BaseChip {
public:
    explicit ScriptedChip(const ChipInit& init);

    void BlankBuffers() override;
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;

    static inline int nextLoadResult = 1;
    static inline int editOptionRuns = 0;
    // Each runs once, inside the next blanking or option editing: where a real chip may open a
    // modal dialog while the desktop goes on delivering device events.
    static inline std::function<void()> whileBlanking;
    static inline std::function<void()> whileEditingOptions;
};

// One row of the test type database.
struct TestType {
    std::string model;
    int family;
    int type;
    int width;
    int romWords;
    int optionWords;
    int dataBytes;
};

// The type database of the runtime folder, in this order:
//   0 "ABC1"   family 13: 8-bit, program 256, option 4, data 64 (IsInfo set)
//   1 "ABC"    family 13: 8-bit, program 128, no option or data area
//   2 "WIDE14" family 19: 14-bit, program 64 words, option 2 words, data 16
//   3 "E53A"   family 11 type 1: capacitor advice
//   4 "HTK7"   family 12 type 4: socket advice
//   5 "SNX"    family 10: 16-bit, option 1 word (never offered the option dialog)
//   6 "NOCLS"  family 15 type 2: no chip class
//   7 "24Cxx"  family 100 type 1: the size chooser runs first
//   8 "GANGX"  family 13: 8-bit, served by the gang programmer (IsGang4 set)
//   9 "BIG8K"  family 13: 8-bit, program 8192, no option or data area
std::vector<TestType> TestTypes();
inline constexpr int RowAbc1 = 0;
inline constexpr int RowAbc = 1;
inline constexpr int RowWide = 2;
inline constexpr int RowE53 = 3;
inline constexpr int RowK7 = 4;
inline constexpr int RowSn = 5;
inline constexpr int RowNoClass = 6;
inline constexpr int Row24Cxx = 7;
inline constexpr int RowGang = 8;
inline constexpr int RowBig = 9;

// The dialog's link time-outs. Their length does not matter: the simulator decides when a read
// times out (SimProgrammer).
inline const LinkTimeouts kRigTimeouts{std::chrono::milliseconds(60), std::chrono::milliseconds(60),
                                       std::chrono::milliseconds(60)};

struct MainDialogRig {
    MainDialogRig();
    ~MainDialogRig();

    // Builds the dialog and runs its start-up.
    void StartUp();
    // The user picks `model` in the combo.
    void Choose(const std::string& model);
    // Delivers the simulator's queued arrivals and removals.
    int Pump() { return bus.Watcher().Pump(); }
    // Holds the device's replies from the one after `after` sent ones on (HoldReplies) and
    // queues `check` to the UI thread when the first is held: it runs while the command that
    // waits for the reply is still running, if the window keeps handling events meanwhile.
    void WhenHeld(sim::SimProgrammer& device, int after, std::function<void()> check);
    // The one-to-one programmer at "/dev/hidraw0" goes and a gang programmer takes its place:
    // a chosen model it does not serve is dropped.
    sim::SimProgrammer& SwapInGangProgrammer();

    QStringList Log() const;               // texts of 1003, time stamps included
    QStringList ListLines(int id) const;   // any list box
    QStringList ComboItems() const;
    std::vector<std::string> BoxTexts() const;
    HEXVIEW::IHexView& View(ChipArea area) const { return dialog->Page(area).View(); }
    BaseChip& Chip() const { return *dialog->CurrentChip(); }

    FakeFolder folder;
    sim::SimBus bus;
    ChipRegistry registry;
    FakeChipDialogs chipDialogs;
    MessageBoxResponder boxes;
    FileDialogScript files;
    HotKeyRecorder hotKeys;
    ShellOpenRecorder shell;
    ModalHooks modals;
    // The dialog's link time-outs, taken by StartUp.
    LinkTimeouts linkTimeouts = kRigTimeouts;
    std::unique_ptr<CpellucorDlg> dialog;
};

// What a typed digit does: the view changes the byte in the span it shows, then sends 0x478 to
// the dialog that handles it among its ancestors.
void TypeByte(MainDialogRig& rig, ChipArea area, std::uint64_t offset, std::uint8_t value);

} // namespace tarvix::test
