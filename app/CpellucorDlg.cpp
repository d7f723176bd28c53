#include "app/CpellucorDlg.h"

#include "app/AreaPages.h"
#include "app/CversionDlg.h"
#include "app/MainChipHost.h"
#include "app/MainJobs.h"
#include "app/MainProjectHost.h"
#include "chips/TypeDatabase.h"
#include "link/ProgrammerConnection.h"
#include "platform/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ResourceIcon.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/Utf8Text.h"

#include <QGuiApplication>
#include <QScreen>

#include <filesystem>

namespace tarvix {

namespace {

// Refused (and greyed in the menu) while a job runs: everything that touches the chip, its
// buffers, the link or the settings a job reads. Tab switching, help and the about box stay.
constexpr int BusyRefusedCommands[] = {
    Cmd::ReadStatus,     Cmd::OpenFile,          Cmd::OpenProject,  Cmd::SaveProject,        Cmd::OptionConfig,
    Cmd::RollingCode,    Cmd::Download,          Cmd::Upload,       Cmd::ReadChip,           Cmd::FirmwareUpgrade,
    Cmd::DeleteProgram,  Cmd::AllowEdit,         Cmd::WriterConfig, Cmd::SwitchProjectModel, Cmd::OpenMultiHex,
    Cmd::OpenEepromFile, Cmd::SaveEepromFile,    Cmd::OfflineAreaConfig,
};

struct HelpDocument {
    int command;
    const char* path;
    const char* missingText;
};

// In dialog units.
constexpr int MaxUpperBandShrink = 90;

constexpr HelpDocument HelpDocuments[] = {
    {Cmd::ManualSingle, "Manual\\TarvixPro使用手册.pdf", "无法找到使用手册！"},
    {Cmd::ManualGang, "Manual\\TarvixViva-4使用手册.pdf", "无法找到使用手册！"},
    {Cmd::IspWiringGuide, "Manual\\ISP烧录连线说明.xlsx", "无法找到文件！"},
    {Cmd::FaqSingle, "Manual\\TarvixPro常见问题解决方法v1.0.pdf", "无法找到TarvixPro常见问题解决方法v1.0.pdf！"},
    {Cmd::FaqGang, "Manual\\TarvixViva-4常见问题解答.pdf", "无法找到TarvixViva-4常见问题解答.pdf！"},
};

} // namespace

const MessageMapEntry CpellucorDlg::MessageMap[] = {
    onNotify(CBN_SELCHANGE, MainId::ModelCombo, handlerOf<&CpellucorDlg::OnSelchangeMcuType>),
    onNotify(CBN_EDITCHANGE, MainId::ModelCombo, handlerOf<&CpellucorDlg::OnEditchangeMcuType>),
    onNotify(TCN_SELCHANGE, MainId::AreaTab, handlerOf<&CpellucorDlg::OnSelchangeAreaTab>),
    onCommand(MainId::NewAlgorithm, handlerOf<&CpellucorDlg::OnChecksumAlgorithm>),
    onCommand(MainId::OldAlgorithm, handlerOf<&CpellucorDlg::OnChecksumAlgorithm>),
    onCommand(Cmd::OpenFile, handlerOf<&CpellucorDlg::OnOpenFile>),
    onCommand(Cmd::OptionConfig, handlerOf<&CpellucorDlg::OnOptionConfig>),
    onCommand(Cmd::OpenEepromFile, handlerOf<&CpellucorDlg::OnOpenEepromFile>),
    onCommand(Cmd::SaveEepromFile, handlerOf<&CpellucorDlg::OnSaveEepromFile>),
    onCommand(Cmd::OpenProject, handlerOf<&CpellucorDlg::OnOpenProject>),
    onCommand(Cmd::SaveProject, handlerOf<&CpellucorDlg::OnSaveProject>),
    onCommand(Cmd::SwitchProjectModel, handlerOf<&CpellucorDlg::OnSwitchProjectModel>),
    onCommand(Cmd::AllowEdit, handlerOf<&CpellucorDlg::OnAllowEdit>),
    onCommand(Cmd::RollingCode, handlerOf<&CpellucorDlg::OnRollingCode>),
    onCommand(Cmd::Download, handlerOf<&CpellucorDlg::OnDownload>),
    onCommand(Cmd::Upload, handlerOf<&CpellucorDlg::OnUpload>),
    onCommand(Cmd::ReadChip, handlerOf<&CpellucorDlg::OnReadChip>),
    onCommand(Cmd::FirmwareUpgrade, handlerOf<&CpellucorDlg::OnFirmwareUpgrade>),
    onCommand(Cmd::DeleteProgram, handlerOf<&CpellucorDlg::OnDeleteProgram>),
    onCommand(Cmd::WriterConfig, handlerOf<&CpellucorDlg::OnWriterConfig>),
    onCommand(Cmd::OfflineAreaConfig, handlerOf<&CpellucorDlg::OnOfflineAreaConfig>),
    onCommand(Cmd::OpenMultiHex, handlerOf<&CpellucorDlg::OnOpenMultiHex>),
    onCommand(Cmd::ReadStatus, handlerOf<&CpellucorDlg::OnReadStatus>),
    onCommand(Cmd::Exit, handlerOf<&CpellucorDlg::OnExit>),
    onCommand(Cmd::VersionInfo, handlerOf<&CpellucorDlg::OnVersionInfo>),
    onCommand(Cmd::ManualSingle, handlerOf<&CpellucorDlg::OnHelp<Cmd::ManualSingle>>),
    onCommand(Cmd::ManualGang, handlerOf<&CpellucorDlg::OnHelp<Cmd::ManualGang>>),
    onCommand(Cmd::IspWiringGuide, handlerOf<&CpellucorDlg::OnHelp<Cmd::IspWiringGuide>>),
    onCommand(Cmd::FaqSingle, handlerOf<&CpellucorDlg::OnHelp<Cmd::FaqSingle>>),
    onCommand(Cmd::FaqGang, handlerOf<&CpellucorDlg::OnHelp<Cmd::FaqGang>>),
    onMessage(WM_MULTIHEX_MERGED, handlerOf<&CpellucorDlg::OnMultiHexMerged>),
    onMessage(WM_HEX_EDITED, handlerOf<&CpellucorDlg::OnHexEdited>),
    onMessage(WM_HOTKEY, handlerOf<&CpellucorDlg::OnHotKey>),
    onMessage(WM_SHOW_CONFIG_CHOOSER, handlerOf<&CpellucorDlg::OnShowConfigChooser>),
};

CpellucorDlg::CpellucorDlg(const MainDialogServices& services)
    : DialogBase(MainDialogTemplate, MessageMap)
    , m_Services(services)
    , m_ChipHost(std::make_unique<MainChipHost>(*this))
    , m_ProjectHost(std::make_unique<MainProjectHost>(*this))
    , m_Factory(services.chipRegistry, *m_ChipHost, m_WriterSettings, m_RollingCodeConfig)
    , m_Connection(std::make_unique<ProgrammerConnection>(services.hidBackend, services.deviceWatcher, *this,
                                                          services.linkTimeouts))
{
    m_Jobs = std::make_unique<MainJobs>(*this, services.upgradeProgram);
    m_EnableFlags.fill(1);
    m_Pages[static_cast<std::size_t>(ChipArea::Program)] = std::make_unique<CProGram2>();
    m_Pages[static_cast<std::size_t>(ChipArea::Option)] = std::make_unique<COptionDlg2>();
    m_Pages[static_cast<std::size_t>(ChipArea::Data)] = std::make_unique<CEepromDlg2>();
    setWindowIcon(resourceIcon(QStringLiteral(":/app/tarvixpro.xpm")));
}

CpellucorDlg::~CpellucorDlg()
{
    // A running job ends first; then the connection stops its device events before the pages
    // and the chip go.
    m_Jobs.reset();
    m_Connection.reset();
    if (mainDialog() == this)
        setMainDialog(nullptr);
}

void CpellucorDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    m_ClientRect = clientArea()->size();
    setWindowTitle(QStringLiteral("TarvixPro ") + QLatin1String(AppVersionText));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_DpiFactor = screen->logicalDotsPerInchX() / 96.0;

    for (int i = 0; i < RemovedOnlineItems; ++i)
        removeMenuItemByPosition(OnlinePopupIndex, 0);
    setBusyRefusedCommands(BusyRefusedCommands);

    QFont banner = resourceFont(QStringLiteral("Calibri"), 40, QFont::Bold);
    banner.setItalic(true);
    if (QWidget* w = item(MainId::Banner))
        w->setFont(banner);
    SetDialogFonts();

    CreateToolbar();
    CreateAreaPages();
    // The tab and the information list may give up this much of their height, so the window
    // fits a laptop's screen.
    setMinimumClientSize(designClientSize() - QSize(0, duToPx({0, 0, 0, MaxUpperBandShrink}).height()));

    m_Connection->ConnectProgrammer();
    LoadTypeList(m_Connection->IdentityText().find("VIVA-4") != std::string::npos);
    m_Connection->ReadProgrammerStatus();

    const int isInfo = ReadChipIni(m_State.SelectedMcuName);
    if (const BaseChip* chip = CurrentChip()) {
        if (isInfo == 0 || chip->GetOptionSize() == 0)
            m_ShowInfoArea = 0;
        if (m_CurrentPage == 2)
            Page(ChipArea::Data).setVisible(chip->GetEepromSize() != 0);
    }

    SetControlColours();
    CreateStatusBar();
    postMessage(WM_INIT_DONE);
    setMainDialog(this);
    HotKeys::registerHotKey(*this, HotKeyId, QKeySequence(Qt::CTRL | Qt::Key_Q));
    showItem(MainId::ProgramRadio, false);
    ReadDriverList();
    // One algorithm radio is always on, also when the driver list is missing.
    checkDlgButton(MainId::NewAlgorithm, 1);
}

void CpellucorDlg::LoadTypeList(bool gangOnly)
{
    const std::string problem =
        McuTypeTable.load(Paths::locate(Paths::currentDir(), "\\MCU_TYPEDATA.xml"), gangOnly);
    if (!problem.empty())
        AddLog(problem);
    FillModelCombo();
}

void CpellucorDlg::FillModelCombo()
{
    ComboBox* models = combo(MainId::ModelCombo);
    models->resetContent();
    for (const TypeRow& row : McuTypeTable.rows())
        models->addString(QString::fromStdString(row.text(TypeColumn::Model)));
}

void CpellucorDlg::ReadDriverList()
{
    const auto list = readDriverList();
    if (!list) {
        m_DriverChipList.fill(0);
        MessageBoxService::show(this, QStringLiteral("未找到芯片驱动配置文件！"));
        return;
    }
    m_DriverChipList = *list;
}

void CpellucorDlg::OnExit()
{
    CloseWindow();
}

void CpellucorDlg::onClose()
{
    CloseWindow();
}

void CpellucorDlg::CloseWindow()
{
    // A running job ends first; EndJob closes the window then.
    if (isBusy()) {
        m_CloseRequested = true;
        // A job waiting for the programmer's restart gives up at once.
        m_Connection->Events().Cancel();
        return;
    }
    endDialog(IDCANCEL);
}

void CpellucorDlg::onOK()
{
    // Enter does not end the program. In the model combo it chooses the model typed there.
    const QWidget* focused = focusWidget();
    if (ComboBox* models = combo(MainId::ModelCombo); focused && (focused == models || models->isAncestorOf(focused)))
        ChooseTypedModel();
}

void CpellucorDlg::onCancel()
{
    // Nor does Esc: only the close box and "退出" do.
}

void CpellucorDlg::OnVersionInfo()
{
    CversionDlg about(this);
    about.doModal();
}

void CpellucorDlg::OpenHelpDocument(int command)
{
    for (const HelpDocument& doc : HelpDocuments) {
        if (doc.command != command)
            continue;
        const auto path = Paths::locate(Paths::currentDir(), doc.path);
        const QString shown = QString::fromStdString(path.string());
        if (!path.empty() && ShellOpen::open(shown))
            return;
        // A document that is there and still does not open has no program for it: saying it
        // cannot be found would send the user looking for a file that is in its place.
        std::error_code error;
        const bool there = !path.empty() && std::filesystem::is_regular_file(path, error);
        MessageBoxService::show(this,
                                there ? QStringLiteral("没有程序能够打开此文件：\r\n%1").arg(shown)
                                      : QString::fromUtf8(doc.missingText),
                                QStringLiteral("错误！"));
        return;
    }
}

} // namespace tarvix
