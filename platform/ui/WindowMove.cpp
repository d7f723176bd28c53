#include "platform/ui/WindowMove.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace tarvix {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || feature == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

// The program's connection to the X server and the window's native window; nothing when the
// program does not run on X11.
struct X11Window {
    xcb_connection_t* connection;
    xcb_window_t window;
};

std::optional<X11Window> X11Of(QWindow& handle)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    return X11Window{x11->connection(), static_cast<xcb_window_t>(handle.winId())};
}

std::optional<X11Window> X11Of(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    return handle != nullptr ? X11Of(*handle) : std::nullopt;
}

xcb_window_t RootOf(const X11Window& x11)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x11.connection, xcb_get_geometry(x11.connection, x11.window), nullptr), &std::free);
    return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Qt's screen coordinates are the X server's pixels scaled about each screen's origin.
QPoint Scaled(const QWindow& handle, QPoint point, qreal factor)
{
    const QScreen* screen = handle.screen();
    if (screen == nullptr)
        return point;
    const QPoint origin = screen->geometry().topLeft();
    const QPointF scaled = QPointF(point - origin) * factor;
    return origin + QPoint(static_cast<int>(std::lround(scaled.x())), static_cast<int>(std::lround(scaled.y())));
}

constexpr std::uint32_t kMove = 8;    // _NET_WM_MOVERESIZE_MOVE
constexpr std::uint32_t kCallOff = 11; // _NET_WM_MOVERESIZE_CANCEL

void SendMoveResize(const X11Window& x11, xcb_window_t root, xcb_atom_t moveResize, QPoint native,
                    std::uint32_t action)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = x11.window;
    message.type = moveResize;
    message.data.data32[0] = static_cast<std::uint32_t>(native.x());
    message.data.data32[1] = static_cast<std::uint32_t>(native.y());
    message.data.data32[2] = action;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // asked for by an application
    char event[32];
    static_assert(sizeof message == sizeof event);
    std::memcpy(event, &message, sizeof event);
    xcb_send_event(x11.connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   event);
    xcb_flush(x11.connection);
}

// On X11 the move is asked of the window manager (_NET_WM_MOVERESIZE) with the point where the drag
// began, which the window system's own start of a move cannot be given: it takes the pointer's
// last place in the window and so leaves behind what the pointer moved before the move began.
struct X11Move {
    X11Window x11;
    xcb_window_t root;
    xcb_atom_t moveResize; // none when the window manager does not move windows for a program
};

// Nothing when the program does not run on X11.
std::optional<X11Move> X11MoveOf(QWindow& handle)
{
    const auto x11 = X11Of(handle);
    if (!x11)
        return std::nullopt;
    X11Move move{*x11, RootOf(*x11), Atom(x11->connection, "_NET_WM_MOVERESIZE")};
    if (move.root == XCB_WINDOW_NONE || !Supports(x11->connection, move.root, move.moveResize))
        move.moveResize = XCB_ATOM_NONE;
    return move;
}

void StartX11Move(const X11Move& move, QWindow& handle, QPoint from)
{
    // The window manager takes the pointer only once this program has let it go.
    xcb_ungrab_pointer(move.x11.connection, XCB_CURRENT_TIME);
    SendMoveResize(move.x11, move.root, move.moveResize, Scaled(handle, from, handle.devicePixelRatio()), kMove);
}

// Whether the window system has the left button held now; nothing when it cannot tell.
std::optional<bool> LeftButtonHeld(QWidget& window)
{
    if (const WindowMoveRecorder* recorder = WindowMoveRecorder::current())
        return recorder->buttonHeld;
    const auto x11 = X11Of(window);
    if (!x11)
        return std::nullopt;
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x11->connection, xcb_query_pointer(x11->connection, x11->window), nullptr),
        &std::free);
    if (!pointer)
        return std::nullopt;
    return (pointer->mask & XCB_BUTTON_MASK_1) != 0;
}

void CallOffMove(QWidget& window)
{
    if (WindowMoveRecorder* recorder = WindowMoveRecorder::current()) {
        ++recorder->calledOff;
        return;
    }
    const auto x11 = X11Of(window);
    if (!x11)
        return;
    if (const xcb_window_t root = RootOf(*x11); root != XCB_WINDOW_NONE)
        SendMoveResize(*x11, root, Atom(x11->connection, "_NET_WM_MOVERESIZE"), QPoint(), kCallOff);
}

// While the window system moves the window, the button is looked at until it is up, and the move
// is then called off. A window manager that took the pointer only after the release never sees
// one and would go on moving the window with the pointer; for one that saw it, the move is over
// and calling it off changes nothing.
void WatchTheButton(QWidget& window)
{
    delete window.findChild<QTimer*>(QLatin1String(WindowMove::kButtonWatch), Qt::FindDirectChildrenOnly);
    auto* watch = new QTimer(&window);
    watch->setObjectName(QLatin1String(WindowMove::kButtonWatch));
    const auto look = [watch, &window] {
        const std::optional<bool> held = LeftButtonHeld(window);
        if (held == true)
            return;
        if (held == false)
            CallOffMove(window);
        watch->stop();
        watch->deleteLater();
    };
    QObject::connect(watch, &QTimer::timeout, watch, look);
    watch->start(10);
    look();
}

} // namespace

bool WindowMove::start(QWidget& window, QPoint from, QPoint local, QPoint pointer)
{
    QWindow* handle = window.windowHandle();
    WindowMoveRecorder* recorder = WindowMoveRecorder::current();
    const auto x11 = recorder == nullptr && handle != nullptr ? X11MoveOf(*handle) : std::nullopt;
    // Where the window system does not move windows, neither a drag nor a flick moves this one:
    // asked first, so that both end alike.
    if (handle == nullptr || (x11 && x11->moveResize == XCB_ATOM_NONE))
        return false;
    // Where Qt believes a window to be can lag behind the window system after its frame changed;
    // the pointer tells where the window really is, and a later show() puts it there.
    const QPoint place = window.pos() + (pointer - window.mapToGlobal(local));
    const std::optional<bool> held = LeftButtonHeld(window);
    if (held == false) {
        // The release came first: a move handed over now would have no release to end it.
        window.move(place + (pointer - from));
        return true;
    }
    if (place != window.pos())
        window.move(place);
    if (recorder != nullptr)
        recorder->moved.push_back({&window, from});
    else if (x11)
        StartX11Move(*x11, *handle, from);
    else if (!handle->startSystemMove())
        return false;
    if (held)
        WatchTheButton(window);
    return true;
}

QPoint WindowMove::framePosition(QWindow& window)
{
    if (const WindowMoveRecorder* recorder = WindowMoveRecorder::current(); recorder != nullptr && recorder->frame)
        return *recorder->frame;
    const auto x11 = X11Of(window);
    const xcb_window_t root = x11 ? RootOf(*x11) : xcb_window_t{XCB_WINDOW_NONE};
    if (root == XCB_WINDOW_NONE)
        return window.framePosition();
    // The window's place and its frame's extents (left, right, top, bottom), both asked at once.
    xcb_connection_t* connection = x11->connection;
    const xcb_atom_t extentsAtom = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto placeCookie = xcb_translate_coordinates(connection, x11->window, root, 0, 0);
    const auto extentsCookie = xcb_get_property(connection, 0, x11->window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4);
    const Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeCookie, nullptr), &std::free);
    const Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(connection, extentsCookie, nullptr),
                                                  &std::free);
    if (!place || !extents || extents->type != XCB_ATOM_CARDINAL || extents->format != 32
        || xcb_get_property_value_length(extents.get()) != 4 * static_cast<int>(sizeof(std::uint32_t)))
        return window.framePosition();
    const auto* frame = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
    const QPoint corner(place->dst_x - static_cast<int>(std::min<std::uint32_t>(frame[0], 0xFFFF)),
                        place->dst_y - static_cast<int>(std::min<std::uint32_t>(frame[2], 0xFFFF)));
    return Scaled(window, corner, 1.0 / window.devicePixelRatio());
}

} // namespace tarvix
