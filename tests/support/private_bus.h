#pragma once

#include <QProcess>
#include <QString>

// A session bus of its own for one test (dbus-daemon), gone with the object. It starts none of
// the machine's services: the test target names support/session-bus.conf in
// ORBITDECK_SESSION_BUS_CONFIG.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=" ORBITDECK_SESSION_BUS_CONFIG),
                       QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when dbus-daemon could not be started.
    QString address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};
