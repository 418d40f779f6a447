/*
 * Tracks where the application's window sits on the desktop: the screen's name and device-pixel
 * size, its position in a fixed screen order and, on X11, the current workspace. Qt signals report
 * screens being added, removed, resized or made primary, and the window moving to another screen.
 * A native X event filter catches changes to the root window's _NET_CURRENT_DESKTOP property.
 * changed carries no data; listeners call current() to read the place afresh, on the main thread.
 */
#include "platform/desktop_place_watch.h"

#include "platform/main_thread.h"
#include "platform/x11_support.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>

namespace orbitdeck {

DesktopPlaceWatch::DesktopPlaceWatch(QObject* parent)
    : QObject(parent) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A new screen has its geometry watched before listeners hear of it.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        emit changed();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DesktopPlaceWatch::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &DesktopPlaceWatch::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);

    const auto x = x11::qtConnection();
    // Without an X connection from Qt, connection_ stays null: no filter is installed and
    // current() leaves the workspace at its default.
    if (!x)
        return;
    connection_ = x->connection;
    root_ = x->root;
    currentDesktopAtom_ = x11::atom(connection_, "_NET_CURRENT_DESKTOP");
    // Add property changes of the root window to whatever Qt already listens to there.
    x11::selectMoreEvents(connection_, root_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopPlaceWatch::~DesktopPlaceWatch() {
    // The filter exists only when connection_ was set, and the application may already be gone by
    // the time the watch is destroyed.
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void DesktopPlaceWatch::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &DesktopPlaceWatch::changed);
}

void DesktopPlaceWatch::setWindow(QWindow* window) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Switching windows cuts the old window's screenChanged connection, so only the current window
    // reports. changed fires even for a null window, because current() then falls back to the
    // primary screen.
    if (window_ == window)
        return;
    disconnect(windowScreen_);
    window_ = window;
    if (window != nullptr)
        windowScreen_ = connect(window, &QWindow::screenChanged, this, &DesktopPlaceWatch::changed);
    emit changed();
}

DesktopPlace DesktopPlaceWatch::current() const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    DesktopPlace place;
    QScreen* screen = window_ && window_->screen() ? window_->screen() : qGuiApp->primaryScreen();
    if (screen != nullptr) {
        place.screenName = screen->name();
        // Device pixels: a 1920x1080 screen at ratio 2 gives 3840x2160.
        place.screenSize = screen->geometry().size() * screen->devicePixelRatio();
        // The primary screen first, then the others from left to right and top to bottom.
        QList<QScreen*> order = QGuiApplication::screens();
        // Example: the primary screen at x=1920 and others at x=0 and x=3840 sort as primary, x=0,
        // x=3840, so the screen at 3840 gets index 2.
        std::stable_sort(order.begin(), order.end(), [](QScreen* a, QScreen* b) {
            const bool aPrimary = a == qGuiApp->primaryScreen();
            const bool bPrimary = b == qGuiApp->primaryScreen();
            if (aPrimary != bPrimary)
                return aPrimary;
            const QPoint pa = a->geometry().topLeft();
            const QPoint pb = b->geometry().topLeft();
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        // A screen missing from the list (indexOf -1) is counted as index 0.
        place.screenIndex = std::max(0, int(order.indexOf(screen)));
    }
    if (connection_ != nullptr)
        place.workspace =
            int(x11::propertyValue(connection_, root_, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL)
                    .value_or(0));
    return place;
}

bool DesktopPlaceWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit flags events sent by another client; it is masked off so those count too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    // Other properties, and property changes on other windows, are ignored.
    if (property->window == root_ && property->atom == currentDesktopAtom_)
        emit changed();
    // Qt sees the event too.
    return false;
}

} // namespace orbitdeck
