#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

class QDBusServiceWatcher;

namespace orbitdeck {

// Whether a status notifier host (a panel's tray) shows items on a bus connection: the watcher's
// name has an owner and that watcher says a host registered with it. Follows both as they change:
// a panel started after the launcher, a restarted one, or a tray removed from the panel.
class StatusNotifierHostWatch final : public QObject {
    Q_OBJECT

public:
    // changed is told after present() changes.
    StatusNotifierHostWatch(QDBusConnection connection, std::function<void()> changed);

    bool present() const { return present_; }

private slots:
    void hostRegistered();
    void hostUnregistered();

private:
    void ask();
    void setPresent(bool present);

    QDBusConnection connection_;
    std::function<void()> changed_;
    QDBusServiceWatcher* owner_ = nullptr;
    bool present_ = false;
    // An answer to an older question is stale once the watcher or its hosts changed.
    quint64 generation_ = 0;
};

} // namespace orbitdeck
