// A file manager on the session bus (org.freedesktop.FileManager1) that the user worked in
// before: it has a window open from the start, and ShowItems maps another in the same group, the
// way toolkits map a window for a startup id: _NET_STARTUP_ID set and _NET_WM_USER_TIME taken
// from its "_TIME<t>" end; without one the window carries the time of the process's last input
// (here: its start). Prints "ready" once its first window is up and it holds the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The name claimed on the session bus, and the interface each incoming call must carry.
const QString managerName = QStringLiteral("org.freedesktop.FileManager1");

// Interns the atom, creating it if it is new. It gives XCB_ATOM_NONE when the server sends no
// reply, and frees the reply here.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

// Owns the X connection, the unmapped group leader and the server time at startup. show builds and
// maps each file-manager window with the properties a window manager reads to group it and judge
// its user time.
class Screen {
public:
    Screen()
        : connection_(xcb_connect(nullptr, nullptr))
        , screen_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data) {
        // After a failed connection no windows are made. main checks ok() and exits.
        if (!ok())
            return;
        // Taken before any window exists. Every window shown without a startup id carries this
        // time as the process's last input.
        startTime_ = serverTime();
        // Toolkits tie a process's windows together by one unmapped leader window.
        leader_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, leader_, screen_->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        // This is the window that is open from the start. It has no startup id, so its user time
        // is the start time.
        show({});
    }

    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    std::uint32_t show(const std::string& startupId) {
        const xcb_window_t window = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen_->white_pixel};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, 100, 100, 480,
                          320, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        set(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "fake-file-manager");
        // WM_HINTS: input, and the window group of the leader.
        const std::uint32_t hints[9] = {1 | (1 << 6), 1, 0, 0, 0, 0, 0, 0, leader_};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                            XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window,
                            atom(connection_, "WM_CLIENT_LEADER"), XCB_ATOM_WINDOW, 32, 1,
                            &leader_);
        // WM_CLASS holds the instance name and then the class name, each ending in NUL. sizeof
        // counts the final NUL, so the length covers both names.
        constexpr char wmClass[] = "fake-file-manager\0FakeFileManager";
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
        // The process id lets the window be matched to this process.
        const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window,
                            atom(connection_, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        std::uint32_t userTime = startTime_;
        if (!startupId.empty()) {
            set(window, atom(connection_, "_NET_STARTUP_ID"), atom(connection_, "UTF8_STRING"),
                startupId);
            // rfind takes the last "_TIME", and strtoul reads the decimal digits after its five
            // characters, so "x_TIME4521" gives 4521.
            if (const auto at = startupId.rfind("_TIME"); at != std::string::npos)
                userTime = static_cast<std::uint32_t>(
                    std::strtoul(startupId.c_str() + at + 5, nullptr, 10));
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window,
                            atom(connection_, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1,
                            &userTime);
        // The window is mapped only after every property is set, so the window manager sees them
        // when it first manages it.
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        return window;
    }

private:
    // Writes the text as 8-bit data of exactly its own length, with no terminating NUL.
    void set(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& text) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            static_cast<std::uint32_t>(text.size()), text.data());
    }

    // The server's time now: the stamp of a property change on a window of our own.
    std::uint32_t serverTime() {
        // An input-only window that asks for PropertyChange events. Writing its WM_NAME produces a
        // PropertyNotify that carries the server's time.
        const xcb_window_t window = xcb_generate_id(connection_);
        const std::uint32_t values[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          values);
        set(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "clock");
        xcb_flush(connection_);
        std::uint32_t time = 0;
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            // The high bit marks events sent by other clients, so it is masked off before
            // comparing.
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            // The loop stops at the first property event. If the connection closes first, the loop
            // ends with time still 0.
            if (time != 0)
                break;
        }
        xcb_destroy_window(connection_, window);
        return time;
    }

    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
    xcb_window_t leader_ = 0;
    std::uint32_t startTime_ = 0;
};

class Manager final : public QDBusVirtualObject {
public:
    explicit Manager(Screen& screen)
        : screen_(screen) {}

    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.freedesktop.FileManager1\">"
                              "<method name=\"ShowItems\">"
                              "<arg name=\"uris\" type=\"as\" direction=\"in\"/>"
                              "<arg name=\"startupId\" type=\"s\" direction=\"in\"/></method>"
                              "</interface>");
    }

    // Only ShowItems with an array of URIs and a startup id is handled. Anything else returns
    // false and is left unhandled. The URIs themselves are ignored.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != managerName || message.member() != u"ShowItems" ||
            message.signature() != u"ass")
            return false;
        const std::string startupId = message.arguments().value(1).toString().toStdString();
        // The window is mapped and flushed before the reply goes out, so a caller holding the
        // reply knows its requests have reached the server.
        screen_.show(startupId);
        connection.send(message.createReply());
        return true;
    }

private:
    Screen& screen_;
};

} // namespace

// Exit codes tell the failures apart: 2 means no X connection, 3 means the object path is taken, 4
// means the name was not obtained. "ready" is printed only once the first window is mapped and the
// name is held.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Screen screen;
    if (!screen.ok())
        return 2;
    QDBusConnection bus = QDBusConnection::sessionBus();
    Manager manager(screen);
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager))
        return 3;
    if (bus.interface()->registerService(managerName).value() !=
        QDBusConnectionInterface::ServiceRegistered)
        return 4;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
