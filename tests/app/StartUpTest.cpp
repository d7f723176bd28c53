#include "MainDialogRig.h"

#include "app/CversionDlg.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Worker.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <map>

namespace tarvix::test {
namespace {

using sim::SimKind;

constexpr int JobCommands[] = {Cmd::Download, Cmd::Upload, Cmd::ReadChip};

QStringList Stamped(std::initializer_list<const char*> texts)
{
    QStringList lines;
    for (const char* text : texts)
        lines << QStringLiteral("09:26:53 ") + QString::fromUtf8(text);
    return lines;
}

QStringList AllModels()
{
    QStringList models;
    for (const TestType& t : TestTypes())
        models << QString::fromStdString(t.model);
    return models;
}

bool JobButtonsEnabled(const CpellucorDlg& dialog)
{
    bool all = true;
    bool any = false;
    for (const int id : JobCommands) {
        all = all && dialog.isToolbarButtonEnabled(id);
        any = any || dialog.isToolbarButtonEnabled(id);
    }
    EXPECT_EQ(all, any) << "download, upload and read chip go together";
    return all;
}

TEST(MainStartUp, WithoutProgrammer)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;

    EXPECT_EQ(dlg.windowTitle(), "TarvixPro V2.0.10");
    EXPECT_EQ(rig.Log(), Stamped({"设备未找到！"}));
    EXPECT_TRUE(rig.ListLines(MainId::ConnectionList).isEmpty());
    EXPECT_EQ(rig.ComboItems(), AllModels());
    EXPECT_EQ(dlg.combo(MainId::ModelCombo)->getCurSel(), -1);
    EXPECT_FALSE(dlg.McuSelected());
    EXPECT_EQ(dlg.CurrentChip(), nullptr);
    EXPECT_TRUE(rig.boxes.calls().empty());

    // Toolbar: the job commands wait for a programmer, the rest is on.
    EXPECT_FALSE(JobButtonsEnabled(dlg));
    for (const int id : {Cmd::OpenFile, Cmd::OpenProject, Cmd::SaveProject, Cmd::OptionConfig, Cmd::RollingCode,
                         Cmd::FirmwareUpgrade, Cmd::VersionInfo, Cmd::DeleteProgram})
        EXPECT_TRUE(dlg.isToolbarButtonEnabled(id)) << id;
    EXPECT_TRUE(dlg.isItemEnabled(MainId::ModelCombo));
    // The menu is never greyed by the command states.
    for (const int id : JobCommands)
        EXPECT_TRUE(dlg.isMenuItemEnabled(id)) << id;

    EXPECT_EQ(dlg.menuItemTexts(OnlinePopupIndex), QStringList{"读出芯片(&R)"});
    EXPECT_EQ(dlg.isDlgButtonChecked(MainId::NewAlgorithm), 1);
    EXPECT_EQ(dlg.isDlgButtonChecked(MainId::OldAlgorithm), 0);
    EXPECT_FALSE(dlg.isItemShown(MainId::ProgramRadio));

    StatusBar* bar = dlg.statusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->paneCount(), 3);
    EXPECT_EQ(bar->paneText(0), QString(134, QLatin1Char(' ')));
    EXPECT_EQ(bar->paneText(1), "2024-03-15");
    EXPECT_EQ(bar->paneText(2), "09:26:53");

    TabControl* tab = dlg.tab(MainId::AreaTab);
    ASSERT_EQ(tab->getItemCount(), 3);
    EXPECT_EQ(tab->tabBar()->tabText(0), "程序区");
    EXPECT_EQ(tab->tabBar()->tabText(2), "数据区");
    EXPECT_FALSE(dlg.Page(ChipArea::Program).isHidden());
    EXPECT_TRUE(dlg.Page(ChipArea::Option).isHidden());
    EXPECT_TRUE(dlg.Page(ChipArea::Data).isHidden());
    EXPECT_FALSE(rig.View(ChipArea::Program).HasData());

    EXPECT_EQ(dlg.DriverChips()[0], 5101);
    EXPECT_EQ(dlg.DriverChips()[1], 1001);
    EXPECT_EQ(dlg.DriverChips()[2], 0);
    ASSERT_EQ(rig.hotKeys.registrations.size(), 1u);
    EXPECT_EQ(rig.hotKeys.registrations[0].id, CpellucorDlg::HotKeyId);
    EXPECT_EQ(rig.hotKeys.registrations[0].keys, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(DialogBase::mainDialog(), &dlg);
}

// Start-up builds only the page it shows; the hidden two follow once the window's first frame
// is drawn, or as soon as something needs them.
TEST(MainStartUp, BuildsTheHiddenPagesOnceTheFirstFrameIsDrawn)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(dlg.Page(ChipArea::Program).IsBuilt());
    EXPECT_FALSE(dlg.Page(ChipArea::Option).IsBuilt());
    EXPECT_FALSE(dlg.Page(ChipArea::Data).IsBuilt());

    bool drawn = false;
    QObject::connect(&dlg, &DialogBase::firstFrameDrawn, [&] {
        drawn = true;
        EXPECT_FALSE(dlg.Page(ChipArea::Option).IsBuilt()) << "the start-up timing ends before the pages";
    });
    dlg.show();
    // However long the machine takes to paint: a frame that never comes ends at the test's limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn; }, std::numeric_limits<int>::max()));
    QCoreApplication::sendPostedEvents(&dlg);
    for (const auto area : {ChipArea::Option, ChipArea::Data}) {
        EXPECT_TRUE(dlg.Page(area).IsBuilt());
        EXPECT_TRUE(dlg.Page(area).isHidden());
        EXPECT_EQ(dlg.Page(area).parentWidget(), dlg.Page(ChipArea::Program).parentWidget());
        EXPECT_EQ(dlg.Page(area).geometry(), dlg.Page(ChipArea::Program).geometry());
    }
}

TEST(MainStartUp, AHiddenPageWantedEarlyIsBuiltThen)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    EXPECT_NE(rig.View(ChipArea::Data).GetWindowByKind(HEXVIEW::HexWindowKind::View), nullptr);
    EXPECT_TRUE(dlg.Page(ChipArea::Data).isHidden());

    dlg.tab(MainId::AreaTab)->tabBar()->setCurrentIndex(1); // as a click on the tab does
    EXPECT_TRUE(dlg.Page(ChipArea::Option).IsBuilt());
    EXPECT_FALSE(dlg.Page(ChipArea::Option).isHidden());
    EXPECT_TRUE(dlg.Page(ChipArea::Program).isHidden());
}

TEST(MainStartUp, WithEachKindOfProgrammer)
{
    struct Case {
        const char* name;
        SimKind kind;
        std::uint16_t productId;
        QStringList log;
        QStringList connection;
        bool jobs;
        QStringList models;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"one-to-one", SimKind::V20, 1, Stamped({"设备已连接！"}), {"一拖一烧录器已连接！！"}, true, AllModels(), {}},
        {"gang", SimKind::Viva4, 4, Stamped({"设备已连接！"}), {"一拖四烧录器已连接！！"}, true, {"GANGX"}, {}},
        {"bootloader", SimKind::Bootloader, 1, Stamped({"设备已连接！", "烧录器处于Bootloader模式！"}), {}, false,
         AllModels(), {}},
        {"no identity", SimKind::NoIdentity, 1,
         Stamped({"设备已连接！", "烧录器固件版本低，无法更新后续固件，请及时联系供应商更换！"}), {}, false, AllModels(),
         {"烧录器固件版本低，无法更新后续固件，\r\n请及时联系供应商更换！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainDialogRig rig;
        rig.bus.Add(c.kind, c.productId);
        rig.StartUp();
        EXPECT_EQ(rig.Log(), c.log);
        EXPECT_EQ(rig.ListLines(MainId::ConnectionList), c.connection);
        EXPECT_EQ(JobButtonsEnabled(*rig.dialog), c.jobs);
        EXPECT_EQ(rig.ComboItems(), c.models);
        EXPECT_EQ(rig.BoxTexts(), c.boxes);
        EXPECT_FALSE(rig.ListLines(MainId::InfoList).isEmpty());
        EXPECT_EQ(rig.dialog->isDlgButtonChecked(MainId::NewAlgorithm), 1);
    }
}

// The programmer's information gets the list font as soon as the status query fills it, before
// any model is chosen; the tab takes its red background without passing it to the area pages.
TEST(MainStartUp, InformationListFontAndTabColour)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    ASSERT_FALSE(dlg.McuSelected());
    ASSERT_FALSE(rig.ListLines(MainId::InfoList).isEmpty());
    EXPECT_EQ(dlg.item(MainId::InfoList)->font(), DialogBase::resourceFont(QStringLiteral("幼圆"), 15, QFont::Medium));

    const QColor red(255, 0, 0);
    EXPECT_EQ(dlg.tab(MainId::AreaTab)->tabBar()->palette().color(QPalette::Window), red);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_NE(dlg.Page(area).palette().color(QPalette::Window), red);
}

TEST(MainStartUp, ProgrammerPreselectsItsModel)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20).state.status.modelName = "WIDE14";
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    EXPECT_TRUE(dlg.McuSelected());
    EXPECT_EQ(dlg.SelectedMcuName(), "WIDE14");
    EXPECT_EQ(dlg.combo(MainId::ModelCombo)->getCurSel(), RowWide);
    ASSERT_NE(dlg.CurrentChip(), nullptr);
    EXPECT_EQ(dlg.CurrentChip()->GetInsWidth(), 14);
    EXPECT_EQ(rig.ListLines(MainId::SizeList),
              (QStringList{"MCU 程序区大小：64", "MCU 选项区大小：2", "MCU 数据区大小：16"}));
    EXPECT_EQ(dlg.ChecksumMode(), 2);
    // The status query builds the chip; only a selection in the combo blanks and shows it.
    EXPECT_FALSE(rig.View(ChipArea::Program).HasData());
}

TEST(MainStartUp, MissingDriverListStillTurnsTheNewAlgorithmOn)
{
    MainDialogRig rig;
    std::filesystem::remove(rig.folder.path() / "FW" / "config.txt");
    rig.StartUp();
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "未找到芯片驱动配置文件！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, MessageBoxService::kDefaultCaption);
    EXPECT_EQ(rig.dialog->isDlgButtonChecked(MainId::NewAlgorithm), 1);
    EXPECT_EQ(rig.dialog->DriverChips()[0], 0);
    EXPECT_NE(rig.dialog->statusBar(), nullptr);
    EXPECT_EQ(rig.ComboItems(), AllModels());
}

TEST(MainStartUp, ProgrammerArrivesAndLeaves)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC1");
    rig.bus.Plug(SimKind::V20, 1, "/dev/hidraw7");
    rig.Pump();
    EXPECT_EQ(rig.Log(), Stamped({"设备未找到！", "设备已连接！"}));
    EXPECT_EQ(rig.ListLines(MainId::ConnectionList), QStringList{"一拖一烧录器已连接！！"});
    EXPECT_TRUE(JobButtonsEnabled(*rig.dialog));
    EXPECT_TRUE(rig.dialog->McuSelected());
    EXPECT_EQ(rig.dialog->combo(MainId::ModelCombo)->getCurSel(), RowAbc1);

    rig.bus.Unplug("/dev/hidraw7");
    rig.Pump();
    EXPECT_EQ(rig.Log().last(), "09:26:53 设备已拔出！");
    EXPECT_EQ(rig.ListLines(MainId::ConnectionList), QStringList{"一拖一烧录器已拔出！！"});
    EXPECT_FALSE(JobButtonsEnabled(*rig.dialog));
    EXPECT_TRUE(rig.ListLines(MainId::InfoList).isEmpty());
    EXPECT_EQ(rig.ComboItems(), AllModels());
    EXPECT_TRUE(rig.dialog->McuSelected());
    EXPECT_EQ(rig.ListLines(MainId::SizeList).size(), 3);
}

TEST(MainStartUp, GangProgrammerArrivingDropsAModelItDoesNotServe)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    ASSERT_TRUE(rig.View(ChipArea::Program).HasData());
    rig.bus.Unplug("/dev/hidraw0");
    rig.Pump();

    // While a job runs the model stays; it goes when the job ends.
    rig.dialog->BeginJob();
    rig.bus.Plug(SimKind::Viva4, 4, "/dev/hidraw1");
    rig.Pump();
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"所选MCU与当前已连接烧录器不匹配！"});
    EXPECT_EQ(rig.ComboItems(), QStringList{"GANGX"});
    EXPECT_NE(rig.dialog->CurrentChip(), nullptr);
    EXPECT_TRUE(rig.View(ChipArea::Program).HasData());
    EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::OpenFile)) << "arrival leaves the job's toolbar off";

    rig.dialog->EndJob();
    EXPECT_FALSE(rig.dialog->McuSelected());
    EXPECT_EQ(rig.dialog->CurrentChip(), nullptr);
    EXPECT_FALSE(rig.View(ChipArea::Program).HasData());
    EXPECT_TRUE(rig.ListLines(MainId::SizeList).isEmpty());
    EXPECT_EQ(rig.dialog->itemText(MainId::DownloadLabel), "  Ready  ");
}

TEST(MainLog, TwoHundredLineRuleAndConnectionLine)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    while (rig.Log().size() < 200)
        dlg.AddLog("x");
    dlg.AddLog("line 201");
    EXPECT_EQ(rig.Log().size(), 201);
    EXPECT_EQ(dlg.list(MainId::LogList)->getCurSel(), 200);
    dlg.AddLog("after");
    EXPECT_EQ(rig.Log(), Stamped({"after"}));

    dlg.AppendRawLogLine("raw line");
    EXPECT_EQ(rig.Log().last(), "raw line");

    dlg.SetLog("one");
    dlg.SetLog("two");
    EXPECT_EQ(rig.ListLines(MainId::ConnectionList), QStringList{"two"});
}

TEST(MainLog, WorkerLinesArriveInOrder)
{
    MainDialogRig rig;
    rig.StartUp();
    std::promise<void> logged;
    std::future<void> done = logged.get_future();
    Worker worker;
    worker.start([&] {
        rig.dialog->AddLog("from the job 1");
        rig.dialog->SetProgress(3, 75);
        rig.dialog->SetLog("connection");
        rig.dialog->SetToolbarState(1);
        rig.dialog->AddLog("from the job 2");
        logged.set_value();
    });
    // The job never waits for the window, which may itself be waiting for the programmer: one
    // that did would never get here, and the test would end at its time limit.
    done.wait();
    waitForThread(worker);
    EXPECT_EQ(rig.Log().mid(1), Stamped({"from the job 1", "from the job 2"}));
    EXPECT_EQ(rig.ListLines(MainId::ConnectionList), QStringList{"connection"});
    EXPECT_EQ(rig.dialog->itemText(MainId::Percentage), "75");
}

TEST(MainLog, ToolbarStates)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    dlg.SetCommandEnable(Cmd::RollingCode, false);

    dlg.SetToolbarState(2);
    for (int id = Cmd::FirstToolbar; id <= Cmd::LastToolbar; ++id)
        EXPECT_FALSE(dlg.isToolbarButtonEnabled(id)) << id;
    EXPECT_FALSE(dlg.isItemEnabled(MainId::ModelCombo));
    EXPECT_TRUE(dlg.isMenuItemEnabled(Cmd::OpenFile));

    dlg.SetToolbarState(7);
    EXPECT_FALSE(dlg.isToolbarButtonEnabled(Cmd::OpenFile));

    dlg.SetToolbarState(0);
    for (int id = Cmd::FirstToolbar; id <= Cmd::LastToolbar; ++id)
        EXPECT_EQ(dlg.isToolbarButtonEnabled(id), id != Cmd::RollingCode) << id;
    EXPECT_TRUE(dlg.isItemEnabled(MainId::ModelCombo));

    dlg.SetToolbarState(1);
    EXPECT_TRUE(dlg.isToolbarButtonEnabled(Cmd::RollingCode));
}

TEST(MainLog, BusyGuardRefusesChipCommandsAndDefersClosing)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    dlg.BeginJob();
    EXPECT_FALSE(dlg.isMenuItemEnabled(Cmd::OpenFile));
    EXPECT_FALSE(dlg.isMenuItemEnabled(Cmd::SaveEepromFile));
    EXPECT_FALSE(dlg.dispatchCommand(Cmd::OpenFile));
    EXPECT_FALSE(dlg.isItemEnabled(MainId::ModelCombo));
    EXPECT_TRUE(dlg.isMenuItemEnabled(Cmd::VersionInfo));
    EXPECT_TRUE(dlg.isMenuItemEnabled(Cmd::ManualSingle));
    EXPECT_TRUE(rig.files.calls().empty());

    dlg.dispatchCommand(Cmd::Exit);
    EXPECT_FALSE(dlg.isEnded());
    dlg.EndJob();
    EXPECT_TRUE(dlg.isEnded());
}

TEST(MainFrame, EnterAndEscKeepTheWindowExitClosesIt)
{
    MainDialogRig rig;
    rig.StartUp();
    QTest::keyClick(rig.dialog.get(), Qt::Key_Return);
    QTest::keyClick(rig.dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(rig.dialog->isEnded());
    rig.dialog->sendMessage(WM_INIT_DONE);
    rig.dialog->sendMessage(WM_RESERVED_NOTIFY);
    EXPECT_FALSE(rig.dialog->isEnded());
    rig.dialog->dispatchCommand(Cmd::Exit);
    EXPECT_TRUE(rig.dialog->isEnded());
}

TEST(MainFrame, HelpDocuments)
{
    struct Case {
        int command;
        const char* file;
        const char* missing;
    };
    const Case cases[] = {
        {Cmd::ManualSingle, "TarvixPro使用手册.pdf", "无法找到使用手册！"},
        {Cmd::ManualGang, "TarvixViva-4使用手册.pdf", "无法找到使用手册！"},
        {Cmd::IspWiringGuide, "ISP烧录连线说明.xlsx", "无法找到文件！"},
        {Cmd::FaqSingle, "TarvixPro常见问题解决方法v1.0.pdf", "无法找到TarvixPro常见问题解决方法v1.0.pdf！"},
        {Cmd::FaqGang, "TarvixViva-4常见问题解答.pdf", "无法找到TarvixViva-4常见问题解答.pdf！"},
    };
    MainDialogRig rig;
    rig.StartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        rig.boxes.clear();
        rig.shell.paths.clear();
        rig.shell.result = true;
        rig.dialog->dispatchCommand(c.command);
        ASSERT_EQ(rig.shell.paths.size(), 1);
        EXPECT_EQ(rig.shell.paths[0],
                  QString::fromStdString((rig.folder.path() / "Manual" / c.file).string()));
        EXPECT_TRUE(rig.boxes.calls().empty());

        rig.shell.result = false;
        rig.dialog->dispatchCommand(c.command);
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, QString::fromUtf8(c.missing));
        EXPECT_EQ(rig.boxes.calls()[0].caption, "错误！");

        // The document is there, and no program opens it: the box says so and where it is.
        const auto there = rig.folder.write(std::string("Manual/") + c.file, "%PDF-");
        rig.boxes.clear();
        rig.dialog->dispatchCommand(c.command);
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text,
                  "没有程序能够打开此文件：\r\n" + QString::fromStdString(there.string()));
        EXPECT_EQ(rig.boxes.calls()[0].caption, "错误！");
    }
}

// The build writes the help documents where the Help commands look, beside the program; no
// wiring guide ships, so that command keeps its message.
TEST(MainFrame, HelpDocumentsAreBuiltBesideTheProgram)
{
    MainDialogRig rig;
    rig.StartUp();
    Paths::setCurrentDir(std::filesystem::path(TARVIX_APP_DIR));
    for (const int command : {Cmd::ManualSingle, Cmd::ManualGang, Cmd::FaqSingle, Cmd::FaqGang, Cmd::IspWiringGuide}) {
        SCOPED_TRACE(command);
        rig.shell.paths.clear();
        rig.dialog->dispatchCommand(command);
        ASSERT_EQ(rig.shell.paths.size(), 1);
        QFile document(rig.shell.paths[0]);
        if (command == Cmd::IspWiringGuide) {
            EXPECT_FALSE(document.exists());
            continue;
        }
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        EXPECT_TRUE(document.read(5) == "%PDF-");
        EXPECT_GT(document.size(), 4096);
    }
}

TEST(MainFrame, AboutBoxShowsTheVersion)
{
    MainDialogRig rig;
    rig.StartUp();
    QString shown;
    rig.modals.on(CversionDlg::TemplateId, [&](DialogBase& about) {
        shown = about.itemText(CversionDlg::VersionId);
        about.button(IDOK)->click();
    });
    rig.dialog->dispatchCommand(Cmd::VersionInfo);
    EXPECT_EQ(shown, "V2.0.10");
    EXPECT_TRUE(rig.modals.unexpected().empty());
}

TEST(MainFrame, ClockScrollsTheMessagePaneAndShowsDateAndTime)
{
    MainDialogRig rig;
    rig.StartUp();
    StatusBar* bar = rig.dialog->statusBar();
    std::vector<qsizetype> lengths;
    for (int tick = 0; tick < 29; ++tick) {
        rig.dialog->onTimer(CpellucorDlg::ClockTimerId);
        lengths.push_back(bar->paneText(0).size());
    }
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(lengths[1], 134);
    EXPECT_EQ(lengths[2], 129);
    EXPECT_EQ(lengths[27], 4);
    EXPECT_EQ(lengths[28], 134) << "a cycle of 27 ticks";

    Clock::setFixed(LocalTime{2025, 1, 2, 23, 59, 58});
    rig.dialog->onTimer(CpellucorDlg::ClockTimerId);
    EXPECT_EQ(bar->paneText(1), "2025-01-02");
    EXPECT_EQ(bar->paneText(2), "23:59:58");
}

// The toolbar lies in the band the template keeps above the tab, across the window.
TEST(MainFrame, TheToolbarFillsTheBandAboveTheTab)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    const QWidget* bar = dlg.toolbarButton(Cmd::OpenFile)->parentWidget();
    EXPECT_EQ(bar->parentWidget(), dlg.clientArea());
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar->width(), dlg.clientArea()->width());
    EXPECT_LE(bar->geometry().bottom(), dlg.itemRectPx(MainId::AreaTab).top());
}

TEST(MainFrame, ResizingGivesTheSpaceToTheTabAndTheLog)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    dlg.show(); // a hidden widget's resize waits until it is shown
    QWidget* client = dlg.clientArea();
    const QSize size = client->size();
    const QSize least = client->minimumSize();
    ASSERT_EQ(size, dlg.designClientSize());
    const int ids[] = {MainId::AreaTab, MainId::LogList, MainId::InfoList, MainId::ModelCombo, MainId::Progress,
                       MainId::ConnectionList, MainId::DownloadLabel};
    std::map<int, QRect> before;
    for (const int id : ids)
        before[id] = dlg.itemRectPx(id);

    // 90 more: the upper band takes 60, the lower 30.
    client->setFixedSize(size + QSize(200, 90));
    EXPECT_EQ(dlg.itemRectPx(MainId::AreaTab), before[MainId::AreaTab].adjusted(0, 0, 200, 60));
    EXPECT_EQ(dlg.itemRectPx(MainId::LogList), before[MainId::LogList].adjusted(0, 60, 200, 90));
    EXPECT_EQ(dlg.itemRectPx(MainId::InfoList), before[MainId::InfoList].adjusted(200, 0, 200, 60));
    EXPECT_EQ(dlg.itemRectPx(MainId::ConnectionList), before[MainId::ConnectionList].adjusted(200, 60, 200, 90));
    EXPECT_EQ(dlg.itemRectPx(MainId::ModelCombo), before[MainId::ModelCombo].translated(200, 0));
    EXPECT_EQ(dlg.itemRectPx(MainId::Progress), before[MainId::Progress].adjusted(0, 90, 200, 90));
    EXPECT_EQ(dlg.itemRectPx(MainId::DownloadLabel), before[MainId::DownloadLabel].translated(0, 90));
    EXPECT_EQ(dlg.Page(ChipArea::Program).width(), dlg.itemRectPx(MainId::AreaTab).width());
    EXPECT_EQ(dlg.statusBar()->geometry().bottom(), client->height() - 1);
    EXPECT_EQ(dlg.statusBar()->width(), client->width());

    // Shrinking takes only the upper band; the log keeps its height.
    EXPECT_LT(least.height(), size.height());
    EXPECT_EQ(least.width(), size.width());
    client->setFixedSize(least);
    const int shrink = size.height() - least.height();
    EXPECT_EQ(dlg.itemRectPx(MainId::AreaTab), before[MainId::AreaTab].adjusted(0, 0, 0, -shrink));
    EXPECT_EQ(dlg.itemRectPx(MainId::LogList), before[MainId::LogList].translated(0, -shrink));
    EXPECT_GT(dlg.itemRectPx(MainId::InfoList).height(), 0);

    // Back to the template's size, everything is where it was.
    client->setFixedSize(size);
    for (const int id : ids)
        EXPECT_EQ(dlg.itemRectPx(id), before[id]) << id;
}

} // namespace
} // namespace tarvix::test
