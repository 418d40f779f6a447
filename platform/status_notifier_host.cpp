/*
 * Keeps a yes/no answer to whether a status notifier host is showing items on one bus connection,
 * and calls the given callback only when that answer flips. Three things feed it: owner changes of
 * the watcher's bus name, the watcher's host registered and unregistered signals, and an
 * asynchronous read of its IsStatusNotifierHostRegistered property. Each of these bumps
 * generation_, and a property reply is used only while generation_ still equals the value taken
 * when it was asked. That lets the latest event win over answers still in flight.
 */
#include "platform/status_notifier_host.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace orbitdeck {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

StatusNotifierHostWatch::StatusNotifierHostWatch(QDBusConnection connection,
                                                 std::function<void()> changed)
    : connection_(std::move(connection))
    , changed_(std::move(changed)) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Owner changes cover a watcher that appears after construction, one that goes away, and one
    // that moves to a new process.
    owner_ = new QDBusServiceWatcher(watcherService, connection_,
                                     QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // Bumped before acting, so a reply still pending from the previous owner is
                // dropped when it arrives.
                ++generation_;
                if (newOwner.isEmpty())
                    setPresent(false);
                else
                    ask();
            });
    // These signal matches are made on the well-known name, so they keep working for whichever
    // process owns it later.
    connection_.connect(watcherService, watcherPath, watcherService,
                        QStringLiteral("StatusNotifierHostRegistered"), this,
                        SLOT(hostRegistered()));
    // Another host may remain: the watcher is asked again.
    connection_.connect(watcherService, watcherPath, watcherService,
                        QStringLiteral("StatusNotifierHostUnregistered"), this,
                        SLOT(hostUnregistered()));
    // The first answer comes from this call; until it arrives present() stays false.
    ask();
}

void StatusNotifierHostWatch::hostRegistered() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The signal itself is the answer. Bumping the generation keeps an older, possibly negative,
    // property reply from overriding it.
    ++generation_;
    setPresent(true);
}

void StatusNotifierHostWatch::hostUnregistered() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    ask();
}

void StatusNotifierHostWatch::ask() {
    // The value taken here is the one the reply is checked against. Any event in between makes the
    // reply stale.
    const quint64 asked = ++generation_;
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    // Properties.Get takes the interface name and then the property name. Here the interface
    // happens to share the service's string.
    call << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, asked](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                // Stale: the owner changed or a host signal came after this question was asked.
                if (asked != generation_)
                    return;
                const QDBusMessage reply = done->reply();
                const QDBusError error = done->error();
                if (!error.isValid()) {
                    // An empty argument list gives an invalid QVariant, which converts to false.
                    const QVariant value = reply.arguments().value(0);
                    setPresent(value.value<QDBusVariant>().variant().toBool());
                } else if (error.type() == QDBusError::ServiceUnknown) {
                    qCDebug(platformLog) << "no status notifier watcher on the bus";
                    setPresent(false);
                } else {
                    // A watcher that cannot say is taken at its word that it shows items.
                    qCInfo(platformLog).noquote()
                        << "the status notifier watcher does not tell whether a host is there:"
                        << error.message();
                    setPresent(true);
                }
            });
}

// Only a real change reaches the callback. Because present_ starts false, an initial "no host"
// answer stays silent.
void StatusNotifierHostWatch::setPresent(bool present) {
    if (present == present_)
        return;
    present_ = present;
    if (changed_)
        changed_();
}

} // namespace orbitdeck
