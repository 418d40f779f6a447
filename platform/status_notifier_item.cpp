/*
 * Exports one tray item and its menu on the session bus and registers the item with the status
 * notifier watcher. The item is registered again each time the watcher's name gains a new owner.
 * DBusStatusArea is the factory: it connects only when a session bus is advertised and reachable,
 * and otherwise hands out items that do nothing over D-Bus. It also owns a StatusNotifierHostWatch
 * and forwards its changes to one observer. Each item takes a bus name made from the process id
 * and a running instance count, so several items in one process never share a name.
 */
#include "platform/status_notifier_item.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"
#include "platform/session_bus.h"
#include "platform/status_notifier_host.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QtEndian>

#include <optional>

namespace orbitdeck {

namespace {

// All slots, signals and properties of the item and menu objects become visible on the bus under
// their paths.
constexpr auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                          QDBusConnection::ExportAllProperties;

// Returned when no bus is in use. It adds nothing to StatusItem.
class InertItem final : public StatusItem {};

class DBusStatusArea final : public StatusArea {
public:
    DBusStatusArea() {
        ORBITDECK_ASSERT_MAIN_THREAD();
        // When either check fails, bus_ stays empty and hosts_ stays null. addItem then gives
        // inert items and hostPresent() stays false.
        if (!sessionBusAdvertised())
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        bus_ = bus;
        // changed_ is read each time the lambda runs, so an observer set later through observeHost
        // still gets told.
        hosts_ = std::make_unique<StatusNotifierHostWatch>(*bus_, [this] {
            if (changed_)
                changed_();
        });
    }

    std::unique_ptr<StatusItem> addItem(StatusItemSpec spec) override {
        ORBITDECK_ASSERT_MAIN_THREAD();
        if (!bus_)
            return std::make_unique<InertItem>();
        // The pre-increment numbers items 1, 2, … For example, the second item of process 4242
        // takes org.kde.StatusNotifierItem-4242-2.
        return std::make_unique<StatusNotifierItem>(*bus_, std::move(spec), ++instances_);
    }

    bool hostPresent() const override { return hosts_ && hosts_->present(); }
    // Only one observer is kept; a second call replaces the first.
    void observeHost(std::function<void()> changed) override { changed_ = std::move(changed); }

private:
    std::optional<QDBusConnection> bus_;
    std::unique_ptr<StatusNotifierHostWatch> hosts_;
    std::function<void()> changed_;
    int instances_ = 0;
};

} // namespace

std::unique_ptr<StatusArea> makeDBusStatusArea() {
    return std::make_unique<DBusStatusArea>();
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection connection, StatusItemSpec spec,
                                       int instance)
    : connection_(std::move(connection))
    , spec_(std::move(spec))
    , serviceName_(QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(instance))
    , menu_(spec_.menu, spec_.chosen) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    registerDBusMenuTypes();
    // With a null icon, icon_ keeps its empty default and no pixel data is sent.
    if (!spec_.icon.isNull())
        icon_ = {wireImage(spec_.icon)};
    // Both object paths are exported before the name is claimed, so anyone resolving the name
    // finds both.
    connection_.registerObject(QString::fromLatin1(itemPath), this, exported);
    connection_.registerObject(QString::fromLatin1(menuPath), &menu_, exported);
    connection_.registerService(serviceName_);
    // A status area that starts later, or one that takes the name over from another (a
    // restarted desktop may), still finds the item: every new owner is told.
    watcher_ = new QDBusServiceWatcher(QString::fromLatin1(watcherService), connection_,
                                       QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // An empty new owner means the watcher left the bus. There is nothing to register
                // with until a new owner appears.
                if (!newOwner.isEmpty())
                    registerWithWatcher();
            });
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The name is given up first, so the name is already gone while the two object paths are being
    // removed.
    connection_.unregisterService(serviceName_);
    connection_.unregisterObject(QString::fromLatin1(menuPath));
    connection_.unregisterObject(QString::fromLatin1(itemPath));
}

void StatusNotifierItem::registerWithWatcher() {
    // Asynchronous: nothing waits for the answer. With no watcher on the bus the call fails,
    // which is no fault: the watcher's arrival registers again.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(watcherService), QStringLiteral("/StatusNotifierWatcher"),
        QString::fromLatin1(watcherService), QStringLiteral("RegisterStatusNotifierItem"));
    // The watcher is given the item's unique bus name, which it uses to reach the item at its
    // fixed object path.
    call << serviceName_;
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
    // The lambda captures nothing, so it only logs; the parent `this` deletes any watcher still
    // pending along with the item.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusError error = done->error();
        // With no error the type is NoError and isValid() is false, so a successful registration
        // logs nothing.
        if (error.type() == QDBusError::ServiceUnknown)
            qCDebug(platformLog) << "no status notifier watcher on the bus";
        else if (error.isValid())
            qCWarning(platformLog).noquote()
                << "the status notifier watcher refused the item:" << error.message();
    });
}

DBusToolTip StatusNotifierItem::toolTip() const {
    // Only the title is filled in. There is no tooltip icon or body text.
    return {.iconName = {}, .icon = {}, .title = spec_.title, .text = {}};
}

DBusImage StatusNotifierItem::wireImage(const QImage& image) {
    // Converting first fixes the layout at one 32-bit 0xAARRGGBB value per pixel, whatever the
    // source format was.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    DBusImage result{.width = argb.width(), .height = argb.height(), .pixels = {}};
    // The size is computed in qsizetype so that width × height × 4 does not overflow int for large
    // images.
    result.pixels.resize(static_cast<qsizetype>(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<uchar*>(result.pixels.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, out += 4)
            qToBigEndian<quint32>(line[x], out);
    }
    return result;
}

// The click coordinates are ignored. Only the spec's callback runs, and only if one was given.
void StatusNotifierItem::Activate(int, int) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (spec_.activated)
        spec_.activated();
}

// Secondary clicks, menu requests and scrolling are accepted and ignored.
void StatusNotifierItem::SecondaryActivate(int, int) {}

void StatusNotifierItem::ContextMenu(int, int) {}

void StatusNotifierItem::Scroll(int, const QString&) {}

} // namespace orbitdeck
