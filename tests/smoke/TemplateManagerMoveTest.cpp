// The template manager moved with the pointer on a real X server (run-on-xvfb.sh), with and
// without a window manager. The pointer is the X server's own (XTEST) and the window's place is
// read from the window system, so what is checked is what the window manager makes of the
// program's requests. Every wait is for an event: the program's, or the window system's. The
// window manager answers a request for frame extents once it has handled all it got before. A
// failure ends its own test, and the button is let up for the tests after it.
#include "hexview/HexViewFixture.h"
#include "hexview/dialogs/CHexDlgTemplMgr.h"
#include "platform/ui/WindowMove.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using D = HEXVIEW::INTERNAL::CHexDlgTemplMgr;

// The waits of a test share one patience: with the tear-down's, they end well within the
// watchdog's limit for a test (120 s), so a test that waits in vain fails by itself and leaves
// time for the tests after it. Only a run that would never get there waits this long.
constexpr std::chrono::seconds kTestPatience{50};
// The tear-down's own, as the test may have spent all of its patience.
constexpr std::chrono::seconds kTearDownPatience{10};

// Until when the running test's waits may go on.
QDeadlineTimer patience;

int PatienceLeftMs()
{
    return static_cast<int>(patience.remainingTime());
}

// The window manager's answers to _NET_WM_MOVERESIZE: start a move, call it off.
constexpr std::uint32_t kMove = 8;
constexpr std::uint32_t kCallOff = 11;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Runs the program's event loop, which also reads the window system's events, until `done`.
// False when the test's patience runs out first.
template <typename Done>
bool WaitUntil(Done done)
{
    bool late = false;
    QTimer wake; // ends the last wait
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, [&] { late = true; });
    wake.start(PatienceLeftMs());
    while (!done()) {
        if (late)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Objects the loop was asked to delete (deleteLater) go too, as under exec().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The user's hand and eye: a connection to the X server of its own, which moves the pointer and
// presses its button through the server, hears the moves the program asks of the window manager,
// and reads where windows are.
class WindowSystem {
public:
    WindowSystem()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0)
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
        usable_ = xtest != nullptr && xtest->present != 0;
        moveResize_ = Atom("_NET_WM_MOVERESIZE");
        extents_ = Atom("_NET_FRAME_EXTENTS");
        requestExtents_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
        // Moves asked of the window manager go to the root window, where anyone may hear them.
        const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootEvents);
        // A window of no use but to have its frame extents asked for.
        probe_ = xcb_generate_id(connection_);
        const std::uint32_t probeEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &probeEvents);
        managed_ = Has(root_, Atom("_NET_SUPPORTING_WM_CHECK"));
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
        RoundTrip();
    }
    ~WindowSystem() { xcb_disconnect(connection_); }
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    [[nodiscard]] bool usable() const { return usable_; }
    // A window manager runs.
    [[nodiscard]] bool managed() const { return managed_; }

    void Press(QPoint at)
    {
        MoveTo(at);
        Fake(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, {});
    }
    void MoveTo(QPoint at) { Fake(XCB_MOTION_NOTIFY, 0, at); }
    void Release() { Fake(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, {}); }

    // The X server has the button down.
    [[nodiscard]] bool ButtonHeld()
    {
        const Reply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
        return pointer && (pointer->mask & XCB_BUTTON_MASK_1) != 0;
    }

    // The X server has done all this connection asked so far.
    void RoundTrip()
    {
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        Read();
    }

    // The X server has done all the program and this connection asked so far, and the window
    // manager has handled all it got before now.
    [[nodiscard]] bool Settle()
    {
        xcb_connection_t* program = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
        RoundTrip();
        if (!managed_)
            return true;
        const int asked = ++barriers_;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = probe_;
        message.type = requestExtents_;
        SendToRoot(message);
        return WaitUntil([&] { return answers_ >= asked; });
    }

    // Hears the frame extents that the window manager gives the window.
    void Watch(xcb_window_t window)
    {
        watched_ = window;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
        RoundTrip();
    }
    [[nodiscard]] bool HasFrameExtents(xcb_window_t window) { return Has(window, extents_); }
    // How often the watched window's frame extents were set.
    [[nodiscard]] int extentsSet() const { return extentsSet_; }

    // The _NET_WM_MOVERESIZE actions the program asked for, in turn.
    [[nodiscard]] const std::vector<std::uint32_t>& moves() const { return moves_; }

    // The top-left corner of the window's frame: the window the window manager put it in, or the
    // window itself without one.
    QPoint FrameCorner(xcb_window_t window)
    {
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr), &std::free);
            if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE)
                break;
            window = tree->parent;
        }
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        return geometry ? QPoint(geometry->x, geometry->y) : QPoint(-1, -1);
    }

    // Where a point of the window is on the screen.
    QPoint OnScreen(xcb_window_t window, QPoint local)
    {
        const Reply<xcb_translate_coordinates_reply_t> place(
            xcb_translate_coordinates_reply(
                connection_,
                xcb_translate_coordinates(connection_, window, root_, static_cast<std::int16_t>(local.x()),
                                          static_cast<std::int16_t>(local.y())),
                nullptr),
            &std::free);
        return place ? QPoint(place->dst_x, place->dst_y) : QPoint(-1, -1);
    }

private:
    xcb_atom_t Atom(std::string_view name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    bool Has(xcb_window_t window, xcb_atom_t property)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 0),
                                   nullptr),
            &std::free);
        return reply && reply->type != XCB_ATOM_NONE;
    }

    void Fake(std::uint8_t type, std::uint8_t detail, QPoint at)
    {
        const xcb_window_t screen = type == XCB_MOTION_NOTIFY ? root_ : xcb_window_t{XCB_WINDOW_NONE};
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, screen, static_cast<std::int16_t>(at.x()),
                            static_cast<std::int16_t>(at.y()), 0);
        xcb_flush(connection_);
    }

    void SendToRoot(const xcb_client_message_event_t& message)
    {
        char event[32];
        static_assert(sizeof message == sizeof event);
        std::memcpy(event, &message, sizeof event);
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
        xcb_flush(connection_);
    }

    void Read()
    {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
            const Reply<xcb_generic_event_t> event(raw, &std::free);
            switch (event->response_type & 0x7F) {
            case XCB_CLIENT_MESSAGE: {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(raw);
                if (message->type == moveResize_)
                    moves_.push_back(message->data.data32[2]);
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(raw);
                if (change->atom == extents_ && change->window == probe_)
                    ++answers_;
                else if (change->atom == extents_ && change->window == watched_)
                    ++extentsSet_;
                break;
            }
            default:
                break;
            }
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t probe_ = XCB_WINDOW_NONE;
    xcb_window_t watched_ = XCB_WINDOW_NONE;
    xcb_atom_t moveResize_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    xcb_atom_t requestExtents_ = XCB_ATOM_NONE;
    bool usable_ = false;
    bool managed_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::uint32_t> moves_;
    int barriers_ = 0;
    int answers_ = 0;
    int extentsSet_ = 0;
};

// The presses, moves and releases of the pointer the program has handled in a window.
class PointerLog : public QObject {
public:
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        moves += event->type() == QEvent::MouseMove ? 1 : 0;
        releases += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
        return false;
    }
};

// The window manager stops (SIGSTOP) until the end of the scope: a window manager too busy to
// take the program's requests at once.
class StoppedWindowManager {
public:
    explicit StoppedWindowManager(pid_t pid) : pid_(pid) { ::kill(pid_, SIGSTOP); }
    ~StoppedWindowManager() { ::kill(pid_, SIGCONT); }
    StoppedWindowManager(const StoppedWindowManager&) = delete;
    StoppedWindowManager& operator=(const StoppedWindowManager&) = delete;

    // The kernel has it stopped.
    [[nodiscard]] bool stopped() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'T';
    }

private:
    pid_t pid_;
};

// The template manager opened on a server with a window manager (Managed) or without one.
template <bool Managed>
class TemplateManagerMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        patience = QDeadlineTimer(kTestPatience);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(windows.usable()) << "no X server with XTEST";
        ASSERT_EQ(windows.managed(), Managed) << (Managed ? "no window manager" : "a window manager runs");
        onX11 = true;
        ASSERT_FALSE(windows.ButtonHeld()) << "the button is still down from before";
        view = hextest::MakeView(host);
        buf.assign(0x100, 0);
        view->AttachData(hextest::Attach(buf));
        view->RunCommand(HEXVIEW::HexCommand::CMD_TEMPL_DLG_MGR);
        dlg = static_cast<D*>(view->GetWindowByKind(HEXVIEW::HexWindowKind::TemplMgr));
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg, PatienceLeftMs()));
        client = static_cast<xcb_window_t>(dlg->winId());
        windows.Watch(client);
        if (Managed) {
            ASSERT_TRUE(WaitUntil([&] { return windows.HasFrameExtents(client); })) << "never framed";
        }
        ASSERT_TRUE(windows.Settle());
        dlg->windowHandle()->installEventFilter(&pointer);
        // A place on the window's surface, where a drag moves it.
        surface = dlg->itemRectPx(D::OffsetLabelId).center();
        ASSERT_NE(qobject_cast<QLabel*>(dlg->childAt(surface)), nullptr);
        far = 2 * QApplication::startDragDistance();
    }

    // A test that stopped half-way may have left the button down, and a move going on with it.
    void TearDown() override
    {
        if (!onX11)
            return;
        patience = QDeadlineTimer(kTearDownPatience);
        if (windows.ButtonHeld())
            windows.Release();
        EXPECT_TRUE(windows.Settle()) << "the window manager did not answer after the test";
    }

    QPoint SurfaceOnScreen() { return windows.OnScreen(client, surface); }

    // The program's watch of the button while the window manager moves the window.
    QPointer<QTimer> ButtonWatch()
    {
        return dlg->findChild<QTimer*>(QLatin1String(tarvix::WindowMove::kButtonWatch));
    }

    // Presses on the surface and waits until the program has had the press.
    [[nodiscard]] ::testing::AssertionResult PressOnTheSurface(QPoint at)
    {
        const int before = pointer.presses;
        windows.Press(at);
        if (!WaitUntil([&] { return pointer.presses > before; }))
            return ::testing::AssertionFailure() << "the program did not have the press";
        return ::testing::AssertionSuccess();
    }

    // A flick: the button goes down, the pointer moves and the button goes up before the program
    // has handled any of it.
    [[nodiscard]] ::testing::AssertionResult Flick(QPoint at, QPoint by)
    {
        const int before = pointer.releases;
        windows.Press(at);
        windows.MoveTo(at + by);
        windows.Release();
        windows.RoundTrip();
        if (!WaitUntil([&] { return pointer.releases > before; }))
            return ::testing::AssertionFailure() << "the program did not have the release";
        if (!windows.Settle())
            return ::testing::AssertionFailure() << "the window manager did not answer after the flick";
        return ::testing::AssertionSuccess();
    }

    WindowSystem windows;
    hextest::NotifyHost host;
    HEXVIEW::IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    D* dlg{};
    xcb_window_t client{};
    PointerLog pointer;
    QPoint surface;
    int far{};
    bool onX11 = false; // the set-up found the server it needs
};

using TemplateManagerOnX11 = TemplateManagerMoves<true>;

// A quick flick moves the window by the flick, and the pointer moving on with no button held
// moves it no more.
TEST_F(TemplateManagerOnX11, AQuickFlickLeavesNoMoveGoingOn)
{
    const QPoint start = windows.FrameCorner(client);
    const QPoint at = SurfaceOnScreen();
    const QPoint flick(4 * far, 2 * far);
    ASSERT_TRUE(Flick(at, flick));
    EXPECT_EQ(windows.FrameCorner(client), start + flick);
    EXPECT_TRUE(windows.moves().empty()) << "a move was handed to the window manager";
    windows.MoveTo(at + flick + QPoint(3 * far, 2 * far));
    ASSERT_TRUE(windows.Settle());
    EXPECT_EQ(windows.FrameCorner(client), start + flick);
}

// A drag moves the window by the drag: handed to the window manager once the pointer has moved
// the drag distance, ended by the release, and called off after it to no effect.
TEST_F(TemplateManagerOnX11, ADragMovesTheWindowByTheDrag)
{
    const QPoint start = windows.FrameCorner(client);
    const QPoint at = SurfaceOnScreen();
    ASSERT_TRUE(PressOnTheSurface(at));
    windows.MoveTo(at + QPoint(far, 0));
    ASSERT_TRUE(WaitUntil([&] { return !windows.moves().empty(); })) << "no move handed over";
    ASSERT_TRUE(windows.Settle()); // the window manager has the pointer
    const QPointer<QTimer> watch = ButtonWatch();
    ASSERT_FALSE(watch.isNull());
    const QPoint drag(-5 * far, 3 * far);
    for (int step = 1; step <= 4; ++step)
        windows.MoveTo(at + drag * step / 4);
    windows.Release();
    ASSERT_TRUE(WaitUntil([&] { return watch.isNull(); })) << "the watch goes on";
    ASSERT_TRUE(windows.Settle());
    EXPECT_EQ(windows.moves(), (std::vector<std::uint32_t>{kMove, kCallOff}));
    EXPECT_EQ(windows.FrameCorner(client), start + drag);
}

// A window manager that takes the move only after the button is up never hears the release: the
// move is called off, and the window does not follow the pointer.
TEST_F(TemplateManagerOnX11, AMoveTakenAfterTheReleaseIsCalledOff)
{
    const char* pid = std::getenv("TARVIX_WINDOW_MANAGER_PID");
    if (pid == nullptr)
        GTEST_SKIP() << "the window manager's process is not known";
    const QPoint start = windows.FrameCorner(client);
    const QPoint at = SurfaceOnScreen();
    ASSERT_TRUE(PressOnTheSurface(at));
    {
        StoppedWindowManager busy(std::atoi(pid));
        ASSERT_TRUE(QTest::qWaitFor([&] { return busy.stopped(); }, PatienceLeftMs()));
        windows.MoveTo(at + QPoint(far, 0));
        ASSERT_TRUE(WaitUntil([&] { return !windows.moves().empty(); })) << "no move handed over";
        const QPointer<QTimer> watch = ButtonWatch();
        ASSERT_FALSE(watch.isNull());
        windows.Release();
        ASSERT_TRUE(WaitUntil([&] { return watch.isNull(); })) << "the watch goes on";
    }
    ASSERT_TRUE(windows.Settle());
    windows.MoveTo(at + QPoint(4 * far, 3 * far));
    ASSERT_TRUE(windows.Settle());
    EXPECT_EQ(windows.moves(), (std::vector<std::uint32_t>{kMove, kCallOff}));
    EXPECT_EQ(windows.FrameCorner(client), start);
}

// The window loses its caption and gets it back with the corner of its frame where it was.
TEST_F(TemplateManagerOnX11, CompactModeKeepsTheFramesCorner)
{
    const QPoint start = windows.FrameCorner(client);
    QAbstractButton* compact = dlg->button(D::CompactId);
    for (const bool on : {true, false}) {
        const int extents = windows.extentsSet();
        const QPoint button = windows.OnScreen(client, compact->mapTo(dlg, compact->rect().center()));
        windows.Press(button);
        windows.Release();
        ASSERT_TRUE(WaitUntil([&] { return compact->isChecked() == on; }));
        ASSERT_TRUE(WaitUntil([&] { return windows.extentsSet() > extents; })) << "the frame did not change";
        ASSERT_TRUE(windows.Settle());
        EXPECT_EQ(dlg->windowFlags().testFlag(Qt::FramelessWindowHint), on);
        EXPECT_EQ(windows.FrameCorner(client), start) << (on ? "compact" : "with its caption");
    }
}

// Where nothing moves windows for a program, a drag and a flick end alike: the window stays.
using TemplateManagerUnmanaged = TemplateManagerMoves<false>;

TEST_F(TemplateManagerUnmanaged, AFlickAndADragLeaveTheWindowWhereItIs)
{
    const QPoint start = windows.FrameCorner(client);
    ASSERT_TRUE(Flick(SurfaceOnScreen(), {4 * far, 2 * far}));
    EXPECT_EQ(windows.FrameCorner(client), start) << "after a flick";

    const QPoint at = SurfaceOnScreen();
    ASSERT_TRUE(PressOnTheSurface(at));
    const int moved = pointer.moves;
    windows.MoveTo(at + QPoint(far, 0));
    ASSERT_TRUE(WaitUntil([&] { return pointer.moves > moved; }));
    windows.MoveTo(at + QPoint(4 * far, 2 * far));
    const int released = pointer.releases;
    windows.Release();
    ASSERT_TRUE(WaitUntil([&] { return pointer.releases > released; }));
    ASSERT_TRUE(windows.Settle());
    EXPECT_EQ(windows.FrameCorner(client), start) << "after a drag";
    EXPECT_TRUE(windows.moves().empty());
}

} // namespace
