/*
 * Implements the QML singleton that carries process-level actions for the views. The constructor
 * ties the optional desktop and icon-theme watches to two counters: a desktop change bumps
 * desktopRevision, and an icon-theme change clears the shared icon cache and bumps iconRevision,
 * so bindings reading either counter evaluate again. Skin resolution falls back to a desktop with
 * no answer, and the update check does nothing, when their service is null.
 */
#include "window/qml/view_services.h"

#include "platform/app_updater.h"
#include "platform/application_restart.h"
#include "platform/desktop_appearance.h"
#include "platform/main_thread.h"
#include "window/library_skin.h"
#include "window/qml/app_icon_cache.h"
#include "window/qml/desktop_icon_theme_watch.h"
#include "window/qml_singleton.h"
#include "window/window_log.h"

namespace orbitdeck {

ViewServices::ViewServices(Services services, QObject* parent)
    : QObject(parent)
    , services_(services) {
    if (services_.desktop)
        connect(services_.desktop, &DesktopPreferencesWatch::changed, this, [this] {
            ++desktopRevision_;
            emit desktopChanged();
        });
    if (services_.iconTheme)
        connect(services_.iconTheme, &DesktopIconThemeWatch::changed, this,
                &ViewServices::clearIconCache);
}

void ViewServices::provide(ViewServices* services) {
    ProvidedSingleton<ViewServices>::provide(services);
}

// With nothing provided, each engine gets a service-less instance: no signals are connected and
// checkForUpdates does nothing.
ViewServices* ViewServices::create(QQmlEngine* qml, QJSEngine* js) {
    if (ViewServices* services = ProvidedSingleton<ViewServices>::create(qml, js))
        return services;
    return new ViewServices(Services{});
}

// The function is copied into the lambda and invoked through a queued call on this object, so it
// runs once the event loop resumes; an error result is only logged.
void ViewServices::callLater(const QJSValue& function) {
    QMetaObject::invokeMethod(
        this,
        [function]() mutable {
            const QJSValue result = function.call();
            if (result.isError())
                qCWarning(windowLog).noquote()
                    << "a deferred view call failed:" << result.toString();
        },
        Qt::QueuedConnection);
}

// Depth-first: each item is polished before its children, and a null item ends that branch.
void ViewServices::polishNow(QQuickItem* item) const {
    if (!item)
        return;
    item->ensurePolished();
    for (QQuickItem* child : item->childItems())
        polishNow(child);
}

void ViewServices::clearIconCache() {
    // Must run on the main thread, since it empties the shared cache and emits a property change.
    ORBITDECK_ASSERT_MAIN_THREAD();
    AppIconCache::shared().clear();
    ++iconRevision_;
    emit iconRevisionChanged();
}

// The int is unused; passing desktopRevision from QML only makes the binding depend on it and
// re-run when the desktop answers.
QString ViewServices::resolvedSkin(LibrarySkin skin, int) const {
    if (services_.desktop)
        return rawValue(orbitdeck::resolvedSkin(skin, *services_.desktop));
    return rawValue(orbitdeck::resolvedSkin(skin, FixedDesktopAppearance(std::nullopt)));
}

QString ViewServices::appIconSource(AppIconStyle style) const {
    return QStringLiteral("image://drawing/icons/AltIcon-") + rawValue(style);
}

void ViewServices::restart() {
    restartApplication();
}

void ViewServices::checkForUpdates() {
    if (services_.updater)
        services_.updater->checkForUpdates();
}

} // namespace orbitdeck
