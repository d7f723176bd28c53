#pragma once
// The main dialog: model selection, the three area pages, the log, the toolbar and status bar,
// and the programmer connection. The chip layer reaches it through MainChipHost, the programmer
// link through ILinkHost.
#include "app/MainDialogTemplate.h"
#include "app/ShellState.h"
#include "chips/ChipFactory.h"
#include "chips/IChipHost.h"
#include "chips/JobSettings.h"
#include "link/CProgrammerLink.h"
#include "link/ILinkHost.h"
#include "platform/DriverList.h"
#include "platform/ui/DialogBase.h"

#include <QFont>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tarvix {

class AreaPage;
struct BootloaderWaits;
class IChipDialogs;
class IDeviceWatcher;
class IHidBackend;
class IUpgradeProgram;
class MainChipHost;
class MainJobs;
class MainProjectHost;
class ProgrammerConnection;

// What the main dialog runs on: the HID devices and their comings and goings, the chip classes
// and the chips' dialogs. The program passes the real ones, tests the simulator and scripts.
// Each must outlive the dialog.
struct MainDialogServices {
    IHidBackend& hidBackend;
    IDeviceWatcher& deviceWatcher;
    const ChipRegistry& chipRegistry;
    IChipDialogs& chipDialogs;
    LinkTimeouts linkTimeouts{};
    // The firmware-upgrade program; null: the one beside the application.
    IUpgradeProgram* upgradeProgram = nullptr;
    // How long a programmer restarting into its bootloader may take; null: the usual waits.
    const BootloaderWaits* bootloaderWaits = nullptr;
};

class CpellucorDlg final : public DialogBase, public ILinkHost {
    Q_OBJECT
public:
    static constexpr const char* AppVersionText = "V2.0.10";
    static constexpr int HotKeyId = 200;
    static constexpr int ClockTimerId = 1;

    explicit CpellucorDlg(const MainDialogServices& services);
    ~CpellucorDlg() override;

    // The log (1003), the connection line (1032), the toolbar and the progress line. Callable
    // from any thread: a worker's call is carried out on the UI thread before it returns.
    void AddLog(std::string_view text) override;
    void SetLog(std::string_view text) override;
    void AppendRawLogLine(std::string_view text);
    // 0 idle (toolbar from EnableFlags), 1 all on, 2 busy (toolbar and model combo off).
    void SetToolbarState(int state) override;
    void SetDownloadLabel(const QString& text);

    // The progress bar (1005) and percentage (1229), driven by transfers on workers: queued to
    // the UI thread, never waited for.
    void ShowProgress() override;
    void SetProgressRange(int count) override;
    void SetProgress(int position, int percent) override;

    // A job on a worker runs between BeginJob and EndJob: the commands that touch the chip, its
    // buffers, the link or the job's settings are refused and greyed, a device arrival's drop of
    // the model waits for EndJob, and so does closing the window. UI thread only.
    void BeginJob();
    void EndJob();

    // The sizes list (1030), the checksum mode and the hidden radio 1284 for the current chip.
    void ShowAreaSizes() override;
    // The socket and capacitor advice for the selected type, if it needs one.
    void ShowDownloadAdvice();

    BaseChip* CurrentChip() const { return m_Factory.CurrentChip().get(); }
    const ShellState& State() const { return m_State; }
    int EditMode() const { return m_EditMode; }
    int ChecksumMode() const { return m_ChecksumMode; }
    AreaPage& Page(ChipArea area) const { return *m_Pages[static_cast<std::size_t>(area)]; }
    const DriverChipList& DriverChips() const { return m_DriverChipList; }

    // ILinkHost.
    void Message(std::string_view text, std::string_view caption) override;
    void ShowInfoLines(const std::vector<std::string>& lines) override;
    void ClearAreaSizes() override;
    void SetCommandEnable(int command, bool enabled) override;
    void EnableToolbarButton(int command, bool enabled) override;
    void ReloadTypeList(bool gangOnly) override;
    int FindModel(std::string_view name, int startAfter) const override;
    McuTypeCodes TypeCodes(int row) const override;
    bool McuSelected() const override { return m_State.McuSelected; }
    std::string SelectedMcuName() const override { return m_State.SelectedMcuName; }
    void ReselectModel(int row) override;
    void PreselectModel(int row) override;
    bool RunLinkCall(const std::function<void()>& call) override;
    void DetachViews() override;
    void DropSelectedModel() override;

    void onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onClose() override;
    void onTimer(int id) override;
    void onInitMenuPopup(int popupIndex) override;

protected:
    void onSize(QSize clientSize) override;
    void onFirstFrame() override;

private:
    friend class ChooseConfig;
    friend class MainChipHost;
    friend class MainProjectHost;
    friend class MainJobs;

    // Start-up and frame.
    void CreateToolbar();
    void CreateAreaPages();
    void PlaceAreaPages();
    void CreateStatusBar();
    void SetDialogFonts();
    void SetControlColours();
    // The font of the information and size lists (1026, 1030), set each time they are filled.
    static QFont InfoListFont();
    void LoadTypeList(bool gangOnly);
    void FillModelCombo();
    void ReadDriverList();
    void OnExit();
    void OnVersionInfo();
    void OpenHelpDocument(int command);
    template <int Command>
    void OnHelp()
    {
        OpenHelpDocument(Command);
    }
    void OnReadStatus();
    void CloseWindow();

    // Window furniture.
    void SetStatusPaneWidths();
    void OnClockTick();

    // Model selection.
    void OnSelchangeMcuType();
    void OnEditchangeMcuType();
    // Enter in the model combo: the typed text's model, as if chosen from the list.
    void ChooseTypedModel();
    void OnChecksumAlgorithm();
    int ReadChipIni(const std::string& modelName) const;
    void SelectModelRow(int row);
    // Makes `row` the selected model under `name`: edit mode off, the row in the combo, a new
    // chip, the option-page rule, the pages and the area sizes. True when a model is selected.
    bool AdoptModelRow(int row, const std::string& name);
    bool BuildChip(int row);
    void UpdatePageVisibility();
    // The chip of the chosen model, kept alive for the command even if a device event drops it.
    std::shared_ptr<BaseChip> ChipForCommand() const;
    // The same for a command that needs a model: without one, the box (text, caption) and null.
    std::shared_ptr<BaseChip> ChipOrBox(const QString& text, const QString& caption);
    // Whether chip is still the chosen model's. A device event during a modal step (a box, a
    // chip's dialog) may have dropped it; the pages then let go of its buffers, which the step
    // may have attached again, before the command's hold on the chip ends.
    bool KeepsChip(const std::shared_ptr<BaseChip>& chip);

    // Files.
    void OnOpenFile();
    void OnOptionConfig();
    void OnOpenEepromFile();
    void OnSaveEepromFile();

    // Project files.
    void OnOpenProject();
    void OnSaveProject();
    void OnSwitchProjectModel();

    // Jobs with the programmer and their settings (MainJobs).
    void OnDownload();
    void OnReadChip();
    void OnUpload();
    void OnDeleteProgram();
    void OnRollingCode();
    void OnWriterConfig();
    void OnOfflineAreaConfig();
    void OnFirmwareUpgrade();

    // Area pages and edit mode.
    void OnSelchangeAreaTab();
    void OnAllowEdit();
    LResult OnHexEdited();
    LResult OnMultiHexMerged(WParam wp, LParam lp);
    void OnOpenMultiHex();
    LResult OnHotKey(WParam wp, LParam lp);
    LResult OnShowConfigChooser();
    void ShowConfigChooser();
    // Every page that holds data takes edits, or refuses them.
    void SetViewsWritable(bool writable);
    void CopyEditsToChip();
    void ClearChangeMarks();

    // The chip's view of the checksum group.
    QLineEdit* ChecksumField(IChipHost::Field field) const;

    static const MessageMapEntry MessageMap[];

    MainDialogServices m_Services;
    std::unique_ptr<MainChipHost> m_ChipHost;
    std::unique_ptr<MainProjectHost> m_ProjectHost;
    ChipFactory m_Factory;
    std::unique_ptr<ProgrammerConnection> m_Connection;
    std::unique_ptr<MainJobs> m_Jobs;
    ShellState m_State;
    WriterSettings m_WriterSettings;
    RollingCodeConfig m_RollingCodeConfig;
    std::array<int, Cmd::ToolbarCount> m_EnableFlags;
    DriverChipList m_DriverChipList{};

    std::array<std::unique_ptr<AreaPage>, 3> m_Pages;
    int m_CurrentPage = 0;
    int m_ChecksumMode = 0;
    int m_EditMode = 0;
    int m_ShowInfoArea = 1;
    int m_RomTailUsed = 0;
    QString m_OpenedPath;
    std::string m_MergedChecksumText;

    double m_DpiFactor = 1.0;
    QSize m_ClientRect;
    QString m_StatusText;
    int m_ClockCounter = 0;
    int m_TimePaneWidth = 0; // the status bar's first width of the time pane

    bool m_DropModelPending = false;
    bool m_DetachViewsPending = false;
    bool m_CloseRequested = false;
};

} // namespace tarvix
