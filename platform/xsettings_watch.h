#pragma once

#include "platform/xsettings.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace orbitdeck {

// The settings the desktop's XSETTINGS manager, the owner of the _XSETTINGS_S<screen>
// selection, publishes now: none when no manager owns it (or the launcher does not run on X11),
// an empty set when its property cannot be read or is not well formed. Asks the X server: any
// thread.
std::optional<xsettings::Settings> announcedXsettings();

// Reports every change of those settings: the manager rewriting its property, a new manager
// taking the selection (its MANAGER message on the root window) and the manager going away.
// Made on the main thread; watches nothing off X11.
class XsettingsWatch final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit XsettingsWatch(QObject* parent = nullptr);
    ~XsettingsWatch() override;

signals:
    void changed();

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Listens to the selection's owner now, if any.
    void followOwner();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t selection_ = 0;
    std::uint32_t settingsAtom_ = 0;
    std::uint32_t managerAtom_ = 0;
    std::uint32_t owner_ = 0;
};

} // namespace orbitdeck
