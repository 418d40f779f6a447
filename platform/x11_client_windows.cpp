/*
 * Reads other programs' top-level windows from the EWMH client-list properties on Qt's own xcb
 * connection, and asks the window manager to activate or close one of them through client
 * messages. The per-window property requests are all sent before any reply is read, so a whole
 * list costs one round trip. An application-wide event filter, installed on first construction,
 * records the server time of the latest key, button or touch event. The activate and close
 * requests carry that time so the window manager can tell they answer user input.
 */
#include "platform/x11_client_windows.h"

#include "platform/main_thread.h"
#include "platform/x11_focus_handover.h"
#include "platform/x11_support.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>

#include <xcb/xcb.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace orbitdeck {

namespace {

// Written by the event filter and read through lastUserInputTime(). It keeps the last nonzero
// timestamp seen, and 0 before any.
std::atomic<std::uint32_t> latestInputTime{0};

// On xcb an input event's timestamp is the server time of the X event behind it.
class InputTimeFollower final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only press, release, begin and end events are counted; motion and other input leave the
        // time alone.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
            // A zero timestamp is skipped, so an event without one does not reset the last known
            // time.
            if (const auto time = static_cast<QInputEvent*>(event)->timestamp(); time != 0)
                latestInputTime.store(static_cast<std::uint32_t>(time));
            break;
        default:
            break;
        }
        // Always falls through to the base filter, so no event is ever swallowed.
        return QObject::eventFilter(watched, event);
    }
};

void followInputTimes() {
    static bool installed = false;
    // When no QGuiApplication exists yet, `installed` stays false and a later construction can
    // still install the filter.
    if (installed || qGuiApp == nullptr)
        return;
    installed = true;
    // qGuiApp is the parent, so the filter lives as long as the application.
    qGuiApp->installEventFilter(new InputTimeFollower(qGuiApp));
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, std::uint32_t window,
                                         std::uint32_t name, std::uint32_t type,
                                         std::uint32_t longs) {
    // This is a synchronous round trip. `longs` counts 32-bit units, so 4096 allows up to 4096
    // window ids. The property is never deleted.
    return {xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr),
            &std::free};
}

std::vector<std::uint32_t> values32(const xcb_get_property_reply_t* reply) {
    // Null replies and 8- or 16-bit properties give an empty list, which callers treat as absent.
    if (reply == nullptr || reply->format != 32)
        return {};
    const auto* data = static_cast<const std::uint32_t*>(
        xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(reply)));
    const int count =
        xcb_get_property_value_length(const_cast<xcb_get_property_reply_t*>(reply)) / 4;
    return {data, data + count};
}

// Qt's connection, when an EWMH window manager takes the request and the window still exists
// (gone since the list was read: the caller does without it).
std::optional<x11::Connection> windowManagerFor(std::uint32_t window, std::string_view request) {
    const auto x = x11::qtConnection();
    // Without Qt's xcb connection, for window 0, or when the manager does not list the request in
    // its supported atoms, nothing is sent.
    if (!x || window == 0 || !x11::windowManagerSupports(x->connection, x->root, request))
        return std::nullopt;
    const Reply<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(x->connection,
                                        xcb_get_window_attributes(x->connection, window), nullptr),
        &std::free};
    // xcb returns no reply for a window that no longer exists. This call is only there to test for
    // that.
    if (!attributes)
        return std::nullopt;
    return x;
}

} // namespace

X11ClientWindows::X11ClientWindows() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Constructing on the main thread is what starts input times being followed.
    followInputTimes();
}

std::vector<X11ClientWindow> X11ClientWindows::list() const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto x = x11::qtConnection();
    if (!x)
        return {};
    xcb_connection_t* c = x->connection;
    // Bottom to top when the window manager keeps the stacking order, else in mapping order.
    std::vector<std::uint32_t> clients = values32(
        property(c, x->root, x11::atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 4096)
            .get());
    // Managers that do not keep a stacking list may still publish _NET_CLIENT_LIST, which is in
    // mapping order.
    if (clients.empty())
        clients = values32(
            property(c, x->root, x11::atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096).get());

    const std::uint32_t pidAtom = x11::atom(c, "_NET_WM_PID");
    const std::uint32_t typeAtom = x11::atom(c, "_NET_WM_WINDOW_TYPE");
    const std::uint32_t desktopType = x11::atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const std::uint32_t dockType = x11::atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    struct Pending {
        xcb_get_property_cookie_t pid, wmClass, type;
    };
    // All requests first, then the replies: one round trip for the whole list.
    std::vector<Pending> pending;
    pending.reserve(clients.size());
    for (const std::uint32_t window : clients) {
        // Asks for 1 long for the pid, 256 longs (1024 bytes) for WM_CLASS, and up to 32 window
        // types per window.
        pending.push_back(
            {xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
             xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
             xcb_get_property(c, 0, window, typeAtom, XCB_ATOM_ATOM, 0, 32)});
    }
    const int ownPid = static_cast<int>(::getpid());
    std::vector<X11ClientWindow> windows;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // All three replies are read before any skip, so no reply is left unread on the
        // connection.
        const Reply<xcb_get_property_reply_t> pid{
            xcb_get_property_reply(c, pending[i].pid, nullptr), &std::free};
        const Reply<xcb_get_property_reply_t> wmClass{
            xcb_get_property_reply(c, pending[i].wmClass, nullptr), &std::free};
        const Reply<xcb_get_property_reply_t> type{
            xcb_get_property_reply(c, pending[i].type, nullptr), &std::free};
        X11ClientWindow window{.window = clients[i]};
        // A pid of 0 is treated as unknown and leaves pid empty.
        if (const auto pids = values32(pid.get()); !pids.empty() && pids.front() > 0)
            window.pid = static_cast<int>(pids.front());
        // An empty pid never equals ownPid, so windows that do not name their process are kept.
        if (window.pid == ownPid)
            continue;
        const auto types = values32(type.get());
        // Only the first listed type decides. A dock that also lists other types after it is
        // dropped; one that lists them first is kept.
        if (!types.empty() && (types.front() == desktopType || types.front() == dockType))
            continue;
        if (wmClass && wmClass->format == 8) {
            // Two NUL-terminated strings: the instance, then the class.
            const auto* text = static_cast<const char*>(xcb_get_property_value(wmClass.get()));
            const std::string both(text, xcb_get_property_value_length(wmClass.get()));
            // For example, "xterm\0XTerm\0" gives instance "xterm" and class "XTerm". With no NUL
            // at all, the whole text is the instance and the class stays empty.
            const auto split = both.find('\0');
            window.instanceName = both.substr(0, split);
            if (split != std::string::npos) {
                const std::string rest = both.substr(split + 1);
                window.className = rest.substr(0, rest.find('\0'));
            }
        }
        windows.push_back(std::move(window));
    }
    return windows;
}

bool X11ClientWindows::activate(std::uint32_t window) const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto x = windowManagerFor(window, "_NET_ACTIVE_WINDOW");
    if (!x)
        return false;
    // Source 2, a pager: the user asked for this window, so focus stealing prevention lets it
    // through; the time is that of the click or key that asked.
    x11::sendToWindowManager(x->connection, x->root, window, "_NET_ACTIVE_WINDOW", 2,
                             lastUserInputTime());
    // Flushed at once, since Qt may not write to the server again soon and the request would wait
    // in the buffer.
    xcb_flush(x->connection);
    X11FocusHandover::handOverTo(window);
    return true;
}

// _NET_CLOSE_WINDOW takes the timestamp first and the source second, the reverse of
// _NET_ACTIVE_WINDOW's order.
bool X11ClientWindows::close(std::uint32_t window) const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto x = windowManagerFor(window, "_NET_CLOSE_WINDOW");
    if (!x)
        return false;
    // The time of the click that chose Quit, and source 2, a pager: the user asked for it.
    x11::sendToWindowManager(x->connection, x->root, window, "_NET_CLOSE_WINDOW",
                             lastUserInputTime(), 2);
    // Flushed for the same reason as in activate.
    xcb_flush(x->connection);
    return true;
}

std::optional<std::uint32_t> X11ClientWindows::withStartupId(const std::string& startupId) const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto x = x11::qtConnection();
    if (!x)
        return std::nullopt;
    xcb_connection_t* c = x->connection;
    // Only _NET_CLIENT_LIST is read here, since the order does not matter for a lookup.
    const std::vector<std::uint32_t> clients = values32(
        property(c, x->root, x11::atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096).get());
    const std::uint32_t startupIdAtom = x11::atom(c, "_NET_STARTUP_ID");
    // All requests first, then the replies: one round trip for the whole list.
    std::vector<xcb_get_property_cookie_t> pending;
    pending.reserve(clients.size());
    for (const std::uint32_t window : clients)
        pending.push_back(
            xcb_get_property(c, 0, window, startupIdAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
    std::optional<std::uint32_t> found;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(c, pending[i], nullptr),
                                                    &std::free};
        // After a match the loop keeps going only to collect the remaining replies; the first
        // matching window is the one returned.
        if (found || !reply || reply->format != 8)
            continue;
        const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
        if (std::string_view(text, static_cast<std::size_t>(
                                       xcb_get_property_value_length(reply.get()))) == startupId)
            found = clients[i];
    }
    return found;
}

std::uint32_t lastUserInputTime() {
    // Any thread may call this, since the value is atomic.
    return latestInputTime.load();
}

} // namespace orbitdeck
