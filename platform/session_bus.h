#pragma once

#include <QDBusConnection>
#include <QString>

#include <optional>

namespace orbitdeck {

// Whether a session bus is known to exist: its address in the environment (also as the bus
// that started this program by activation), or the bus socket in $XDG_RUNTIME_DIR. Asking Qt
// for the session bus otherwise may start a bus of its own (autolaunch), which a launcher under
// a bare X server must not do.
bool sessionBusAdvertised();

// The bus on which service runs now (the bus is never asked to start it): the named connection,
// else the session bus where one is advertised. None without a connected bus or the service.
std::optional<QDBusConnection> busWhereRunning(const QString& service,
                                               const QString& connection = {});

} // namespace orbitdeck
