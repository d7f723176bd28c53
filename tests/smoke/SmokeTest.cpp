// The real program on a real X server: Xvfb at 1366x768 with openbox, which keeps a 40 px panel
// free (run-on-xvfb.sh). The main window fits the free area with its log and status bar, is a
// normal application window, and can be maximised.
#include "app/AreaPages.h"
#include "app/CpellucorApp.h"
#include "app/CpellucorDlg.h"
#include "platform/Paths.h"
#include "platform/ui/DialogBase.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/StatusBar.h"
#include "res/Resources.h"
#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <array>
#include <filesystem>

namespace tarvix {
namespace {

// Waits for the window manager and the X server, however slow the machine; the limit only ends a
// run that would never get there.
constexpr int PatienceMs = 120000;

QRect GlobalRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Something is drawn over the whole of rect: every corner differs from the black root window.
bool Drawn(const QImage& shot, const QRect& rect)
{
    const QRect inner = rect.adjusted(2, 2, -3, -3);
    for (const QPoint p : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        if (!shot.rect().contains(p) || shot.pixelColor(p) == QColor(Qt::black))
            return false;
    }
    return true;
}

void SaveShot(const QImage& shot, const QString& name)
{
    QSaveFile file(QDir(QStringLiteral(TARVIX_SHOT_DIR)).filePath(name));
    if (file.open(QIODevice::WriteOnly) && shot.save(&file, "PNG"))
        file.commit();
}

void CheckVisible(DialogBase& main, const QRect& free)
{
    EXPECT_TRUE(free.contains(main.frameGeometry())) << "frame " << main.frameGeometry().x() << ","
                                                     << main.frameGeometry().y() << " "
                                                     << main.frameGeometry().width() << "x"
                                                     << main.frameGeometry().height();
    const QRect log = GlobalRect(main.item(MainId::LogList));
    const QRect status = GlobalRect(main.statusBar());
    for (const QRect& rect : {log, status}) {
        EXPECT_TRUE(free.contains(rect));
        EXPECT_TRUE(main.geometry().contains(rect));
    }
    main.repaint(); // what the screen shows now, not what a pending paint will show
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_EQ(shot.size(), QSize(1366, 768));
    EXPECT_TRUE(Drawn(shot, log));
    EXPECT_TRUE(Drawn(shot, status));
    SaveShot(shot, QStringLiteral("smoke-1366x768.png"));
}

// The program page shows 256 bytes in lines of 16 at the design size: offsets 00000..000F0 and
// columns 0..F all in view, with nothing to scroll sideways.
void ShowWholeLines(DialogBase& main)
{
    static std::array<std::uint8_t, 0x100> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    AreaPage& page = static_cast<CpellucorDlg&>(main).Page(ChipArea::Program);
    page.setCapacity(16);
    page.setGroupSize(1);
    page.attach(bytes, false);
    const HEXVIEW::IHexView& view = page.View();
    const QWidget* window = view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
    EXPECT_LE(view.GetContentWidth(), window->width());
    for (const std::uint64_t offset : {0x00, 0x0F, 0xF0, 0xFF})
        EXPECT_TRUE(view.GetOffsetVisibility(offset).IsInView()) << offset;
}

// A right-click in the program page opens the view's menu on the screen.
void CheckViewMenu(CpellucorDlg& main)
{
    const QWidget* view = main.Page(ChipArea::Program).View().GetWindowByKind(HEXVIEW::HexWindowKind::View);
    QMenu* menu = main.Page(ChipArea::Program).View().GetContextMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(main.windowHandle(), Qt::RightButton, {}, view->mapTo(&main, view->rect().center()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, PatienceMs));
    menu->repaint();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(Drawn(shot, GlobalRect(menu)));
    SaveShot(shot, QStringLiteral("smoke-menu.png"));
    menu->hide();
}

TEST(Smoke, TheMainWindowFitsALaptopScreenAndCanBeMaximised)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1366, 768));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry().height() == 728; }, PatienceMs))
        << "openbox keeps 40 px free at the bottom";
    const QRect free = screen->availableGeometry();

    // The bundled data beside the program, as run.sh lays it out.
    QTemporaryDir runtime;
    std::filesystem::copy(TARVIX_DATA, runtime.path().toStdString(), std::filesystem::copy_options::recursive);
    Paths::setCurrentDir(runtime.path().toStdString());
    Paths::setProgramDir(runtime.path().toStdString());

    MessageBoxResponder boxes;
    ModalHooks hooks;
    bool shown = false;
    hooks.on(MainDialogTemplate.id, [&](DialogBase& main) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, PatienceMs));
        // The window manager has framed it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main.frameGeometry() != main.geometry(); }, PatienceMs));
        shown = true;

        const QWindow* window = main.windowHandle();
        EXPECT_EQ(main.windowFlags() & Qt::WindowType_Mask, Qt::Window);
        EXPECT_TRUE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->transientParent(), nullptr);
        EXPECT_EQ(window->modality(), Qt::NonModal);
        ShowWholeLines(main);
        CheckVisible(main, free);

        const int logHeight = main.item(MainId::LogList)->height();
        const int tabHeight = main.item(MainId::AreaTab)->height();
        main.showMaximized();
        // The window manager has given it the free area, and the tab has grown with the program
        // page's hex view. (Qt learns the new frame late, so the window itself is measured.)
        const AreaPage& page = static_cast<CpellucorDlg&>(main).Page(ChipArea::Program);
        const auto filled = [&] {
            const QWidget* view = page.item(CProGram2::HexViewId);
            return main.isMaximized() && main.item(MainId::AreaTab)->height() > tabHeight
                   && view->width() == page.clientArea()->width() && page.width() == main.item(MainId::AreaTab)->width();
        };
        ASSERT_TRUE(QTest::qWaitFor(filled, PatienceMs));
        EXPECT_LE(main.width(), free.width());
        EXPECT_LE(main.height(), free.height());
        EXPECT_GE(main.item(MainId::LogList)->height(), logHeight);
        const QRect client = main.clientArea()->rect();
        EXPECT_TRUE(client.contains(main.item(MainId::LogList)->geometry()));
        EXPECT_TRUE(client.contains(main.statusBar()->geometry()));
        SaveShot(main.grab().toImage(), QStringLiteral("smoke-maximised.png"));
        CheckViewMenu(static_cast<CpellucorDlg&>(main));
        main.endDialog(IDCANCEL);
    });

    CpellucorApp app;
    app.InitInstance();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_TRUE(boxes.calls().empty()) << boxes.calls().front().text.toStdString();
    // The start-up speaks Chinese in Qt's own texts too and gives every window the icon.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    Paths::setCurrentDir(std::nullopt);
    Paths::setProgramDir(std::nullopt);
}


} // namespace
} // namespace tarvix

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tarvix::InitResources();
    ::testing::InitGoogleTest(&argc, argv);
    tarvix::test::TestWatchdog::Install();
    return RUN_ALL_TESTS();
}
