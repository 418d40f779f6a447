/*
 * Locates the XSETTINGS manager of the display's screen on Qt's X connection, then reads its
 * settings or watches them. managerPlace() works out the root window and the _XSETTINGS_S<screen>
 * selection. announcedXsettings() fetches and decodes the owner's property once. XsettingsWatch
 * listens on the root for MANAGER messages, and on the owner for property changes and destruction.
 * It filters Qt's native events to emit changed() for each of these.
 */
#include "platform/xsettings_watch.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"
#include "platform/x11_support.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace orbitdeck {
namespace {

// Real managers publish a few kilobytes.
constexpr std::uint32_t maxSettingsBytes = 256 * 1024;

// xcb replies are allocated with malloc and released by the caller, so each one is held with
// std::free as its deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

// Where this display's manager is: the connection, the root window of the screen the display
// names and that screen's selection.
struct ManagerPlace {
    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
    std::uint32_t selection = 0;
};

std::optional<ManagerPlace> managerPlace() {
    const auto x = x11::qtConnection();
    if (!x)
        return std::nullopt;
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // The screen is parsed from DISPLAY, so ":0.1" gives screen 1; when DISPLAY cannot be parsed,
    // screen 0 is used.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    std::uint32_t root = x->root;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x->connection));
    // A screen number past the last screen leaves Qt's own root in place.
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == screen) {
            root = screens.data->root;
            break;
        }
    }
    return ManagerPlace{.connection = x->connection,
                        .root = root,
                        .selection =
                            x11::atom(x->connection, "_XSETTINGS_S" + std::to_string(screen))};
}

std::uint32_t selectionOwner(xcb_connection_t* connection, std::uint32_t selection) {
    const auto answer = reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    // A failed request counts as having no owner.
    return answer ? answer->owner : std::uint32_t(XCB_WINDOW_NONE);
}

// None when the owner has gone meanwhile.
std::optional<xsettings::Settings> readSettings(xcb_connection_t* connection, std::uint32_t owner) {
    xcb_generic_error_t* error = nullptr;
    // The length is given in 32-bit units: 65536 of them cover maxSettingsBytes.
    const auto answer = reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, owner, x11::atom(connection, "_XSETTINGS_SETTINGS"),
                         XCB_GET_PROPERTY_TYPE_ANY, 0, maxSettingsBytes / 4),
        &error));
    std::free(error);
    if (!answer)
        return std::nullopt;
    // A bytes_after above zero means the property is longer than what was asked for. An owner that
    // exists but publishes unusable data gives an empty set, not none.
    if (answer->type == XCB_ATOM_NONE || answer->format != 8 || answer->bytes_after > 0) {
        qCWarning(platformLog) << "the XSETTINGS manager's settings are missing, not bytes or"
                               << "over" << maxSettingsBytes << "bytes";
        return xsettings::Settings();
    }
    const std::span bytes(static_cast<const std::uint8_t*>(xcb_get_property_value(answer.get())),
                          static_cast<std::size_t>(xcb_get_property_value_length(answer.get())));
    auto settings = xsettings::decode(bytes);
    if (!settings) {
        qCWarning(platformLog) << "the XSETTINGS manager's settings are not well formed";
        return xsettings::Settings();
    }
    return settings;
}

} // namespace

std::optional<xsettings::Settings> announcedXsettings() {
    const auto place = managerPlace();
    if (!place)
        return std::nullopt;
    const std::uint32_t owner = selectionOwner(place->connection, place->selection);
    if (owner == XCB_WINDOW_NONE)
        return std::nullopt;
    return readSettings(place->connection, owner);
}

XsettingsWatch::XsettingsWatch(QObject* parent)
    : QObject(parent) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto place = managerPlace();
    if (!place)
        return;
    connection_ = place->connection;
    root_ = place->root;
    selection_ = place->selection;
    settingsAtom_ = x11::atom(connection_, "_XSETTINGS_SETTINGS");
    managerAtom_ = x11::atom(connection_, "MANAGER");
    // A new manager announces itself to the root window's structure listeners.
    x11::selectMoreEvents(connection_, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // The root is selected before the owner is read, so a manager that takes the selection just
    // afterwards is still announced to this watch.
    followOwner();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XsettingsWatch::~XsettingsWatch() {
    // connection_ is set only when the constructor went on to install the filter, so this removes
    // exactly what was installed, and only while the application still exists.
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void XsettingsWatch::followOwner() {
    owner_ = selectionOwner(connection_, selection_);
    // When selecting events on the owner fails, the owner is treated as none.
    if (owner_ != XCB_WINDOW_NONE &&
        !x11::selectMoreEvents(connection_, owner_,
                               XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY))
        owner_ = XCB_WINDOW_NONE;
}

bool XsettingsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    // The top bit of response_type marks an event sent by another client, which is how a MANAGER
    // message arrives, so it is masked off.
    switch (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto* event = static_cast<const xcb_client_message_event_t*>(message);
        if (event->window == root_ && event->type == managerAtom_ && event->format == 32 &&
            event->data.data32[1] == selection_) {
            followOwner();
            emit changed();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
        if (owner_ != XCB_WINDOW_NONE && event->window == owner_ && event->atom == settingsAtom_)
            emit changed();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* event = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (owner_ != XCB_WINDOW_NONE && event->window == owner_) {
            // Without an owner, property events are ignored until a MANAGER message sets a new
            // one.
            owner_ = XCB_WINDOW_NONE;
            emit changed();
        }
        break;
    }
    default:
        break;
    }
    // Qt sees the events too.
    return false;
}

} // namespace orbitdeck
