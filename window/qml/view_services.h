#pragma once

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "window/settings_enum_types.h"

class QJSEngine;
class QQmlEngine;

namespace orbitdeck {

class AppUpdater;
class DesktopIconThemeWatch;
class DesktopPreferencesWatch;

// The few process-level actions the views trigger, and a deferred call.
class ViewServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Counts the desktop's answers; bindings that resolve the skin pass it on to follow them.
    Q_PROPERTY(int desktopRevision READ desktopRevision NOTIFY desktopChanged FINAL)
    // Counts the times every icon is to be read anew (the manual refresh, another icon theme):
    // icon URLs carry it, so the views ask for them again.
    Q_PROPERTY(int iconRevision READ iconRevision NOTIFY iconRevisionChanged FINAL)

public:
    // The desktop's look, which the automatic skin follows; its icon theme, whose change reads
    // every icon anew; the update check. Without them the automatic skin is night and there is
    // nothing to follow or check.
    struct Services {
        DesktopPreferencesWatch* desktop = nullptr;
        DesktopIconThemeWatch* iconTheme = nullptr;
        AppUpdater* updater = nullptr;
    };

    // No default constructor: QML then makes its singleton through create().
    explicit ViewServices(Services services, QObject* parent = nullptr);

    // The services QML gets from now on; without them each engine makes its own, idle ones.
    static void provide(ViewServices* services);
    static ViewServices* create(QQmlEngine* qml, QJSEngine* js);

    int desktopRevision() const { return desktopRevision_; }
    int iconRevision() const { return iconRevision_; }

    // Empties the process-wide icon cache, and the views read their icons anew (the manual
    // refresh; the desktop's icon theme changing does the same).
    Q_INVOKABLE void clearIconCache();
    // The skin the views draw ("night", "dusk" or "paper"): auto follows the desktop's light or
    // dark look (night when the desktop does not say, or has not answered yet); the others are
    // themselves.
    Q_INVOKABLE QString resolvedSkin(orbitdeck::setting::LibrarySkin skin,
                                     int desktopRevision = 0) const;
    // The image of an app icon style, for an Image's source.
    Q_INVOKABLE QString appIconSource(orbitdeck::setting::AppIconStyle style) const;
    // Starts a shell that waits for this process to end and starts the program again, then
    // quits; stays running when the shell cannot be started.
    Q_INVOKABLE void restart();
    // The user-initiated software update check; on this platform it opens the download page.
    Q_INVOKABLE void checkForUpdates();
    // Calls function once control is back in the event loop, as Qt.callLater does (which the
    // linter of Qt 6.4 cannot tell from a property); dropped with the engine.
    Q_INVOKABLE void callLater(const QJSValue& function);
    // Runs the polish of item and its descendants now rather than in the next frame: a view
    // filling off screen, a few tiles a step, counts their drawing in the step.
    Q_INVOKABLE void polishNow(QQuickItem* item) const;

signals:
    void desktopChanged();
    void iconRevisionChanged();

private:
    Services services_;
    int desktopRevision_ = 0;
    int iconRevision_ = 0;
};

} // namespace orbitdeck
