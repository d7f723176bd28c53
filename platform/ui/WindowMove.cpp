#include "platform/ui/WindowMove.h"

#include <QGuiApplication>
#include <QScreen>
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

// On X11 the move is asked of the window manager (_NET_WM_MOVERESIZE) with the point where the drag
// began, which the window system's own start of a move cannot be given: it takes the pointer's
// last place in the window and so leaves behind what the pointer moved before the move began.
// Nothing when the program does not run on X11.
std::optional<bool> StartX11Move(QWindow& handle, QPoint from)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(handle.winId());
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
    if (!geometry || !Supports(connection, geometry->root, moveResize))
        return false;
    // Qt's screen coordinates are the X server's pixels scaled about each screen's origin.
    QPoint native = from;
    if (const QScreen* screen = handle.screen()) {
        const QPoint origin = screen->geometry().topLeft();
        const QPointF scaled = QPointF(from - origin) * handle.devicePixelRatio();
        native = origin + QPoint(static_cast<int>(std::lround(scaled.x())), static_cast<int>(std::lround(scaled.y())));
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    message.data.data32[0] = static_cast<std::uint32_t>(native.x());
    message.data.data32[1] = static_cast<std::uint32_t>(native.y());
    message.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // asked for by an application
    // The window manager takes the pointer only once this program has let it go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    char event[32];
    static_assert(sizeof message == sizeof event);
    std::memcpy(event, &message, sizeof event);
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
    xcb_flush(connection);
    return true;
}

} // namespace

bool WindowMove::start(QWidget& window, QPoint from, QPoint local, QPoint pointer)
{
    // Where Qt believes a window to be can lag behind the window system after its frame changed;
    // the pointer tells where the window really is, and a later show() puts it there.
    if (const QPoint lag = pointer - window.mapToGlobal(local); !lag.isNull())
        window.move(window.pos() + lag);
    if (WindowMoveRecorder* recorder = WindowMoveRecorder::current()) {
        recorder->moved.push_back({&window, from});
        return true;
    }
    QWindow* handle = window.windowHandle();
    if (handle == nullptr)
        return false;
    if (const auto started = StartX11Move(*handle, from))
        return *started;
    return handle->startSystemMove();
}

} // namespace tarvix
