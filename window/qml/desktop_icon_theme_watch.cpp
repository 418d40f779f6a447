/*
 * Watches XSETTINGS on the main thread and, at start and on each change, runs
 * followDesktopIconTheme() in the background, emitting changed() only when it returns true.
 */
#include "window/qml/desktop_icon_theme_watch.h"

#include "platform/background_work.h"
#include "platform/main_thread.h"
#include "platform/xsettings_watch.h"
#include "window/qml/app_icon_cache.h"

namespace orbitdeck {

void DesktopIconThemeWatch::start() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Later calls return here, so only one watcher and one connection are ever made.
    if (xsettings_ != nullptr)
        return;
    xsettings_ = new XsettingsWatch(this);
    connect(xsettings_, &XsettingsWatch::changed, this, &DesktopIconThemeWatch::nameAgain);
    nameAgain();
}

void DesktopIconThemeWatch::nameAgain() {
    runInBackground(
        this, [] { return followDesktopIconTheme(); },
        [this](bool another) {
            if (another)
                emit changed();
        });
}

} // namespace orbitdeck
