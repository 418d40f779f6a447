/*
 * Decides whether a session bus may be used without Qt starting one, and finds a connection on
 * which a given service is already registered. busWhereRunning checks sessionBusAdvertised only
 * for the default session bus; a named connection is used as it is.
 */
#include "platform/session_bus.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QString>

namespace orbitdeck {

bool sessionBusAdvertised() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    if (qEnvironmentVariable("DBUS_STARTER_BUS_TYPE") == u"session" &&
        !qEnvironmentVariableIsEmpty("DBUS_STARTER_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

std::optional<QDBusConnection> busWhereRunning(const QString& service, const QString& connection) {
    if (connection.isEmpty() && !sessionBusAdvertised())
        return std::nullopt;
    QDBusConnection bus =
        connection.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connection);
    // isServiceRegistered only asks the bus daemon, so the service is never activated by this
    // check.
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(service).value())
        return std::nullopt;
    return bus;
}

} // namespace orbitdeck
