/*
 * Wires the X11 services of one run together. It builds the launch triggers from the input watch,
 * the clock, the stored settings and the screen areas, and hooks application and monitor signals
 * to window presentation. Observers on the store keep the triggers and the hot key in step with
 * the stored settings. installTriggerHandlers gives the hot key and the triggers the same toggle,
 * then registers the hot key.
 */
#include "system/system_services.h"

#include "platform/main_thread.h"
#include "system/screen_areas.h"
#include "system/trigger_settings.h"
#include "window/library_hot_key.h"
#include "window/library_settings.h"

#include <QGuiApplication>
#include <QScreen>

namespace orbitdeck {

// Members initialise in declaration order, so watch_, focus_ and hotKey_ exist before triggers_
// and presentation_ are built from them.
SystemServices::SystemServices(Scheduler& scheduler, DefaultsStore& store,
                               std::function<bool()> launcherHasFocus, QObject* parent)
    : QObject(parent)
    , store_(store)
    , triggers_({
          .watch = &watch_,
          .clock = &scheduler,
          .readSettings = [&store] { return readTriggerSettings(store); },
          .screens = [] { return currentScreenAreas(); },
          .launcherHasFocus = std::move(launcherHasFocus),
      })
    , presentation_(scheduler, focus_) {
    followSettings();
    followApplication();
}

void SystemServices::followSettings() {
    for (const QString& key :
         {settings::hotCorner.key(), settings::pinchToOpen.key(), settings::f4Key.key()})
        store_.observe(key, this, [this] { triggers_.update(); });
    store_.observe(settings::hotKey.key(), this, [this] { registerStoredHotKey(); });
}

void SystemServices::followApplication() {
    auto* app = qGuiApp;
    // Without a QGuiApplication, no activation or screen signals are followed.
    if (app == nullptr)
        return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            presentation_.applicationActivated();
    });
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this,
                [this] { presentation_.screensChanged(); });
    };
    // Screens present now are watched here; screens added later are watched in the screenAdded
    // handler, which also counts as a change straight away.
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(app, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        presentation_.screensChanged();
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this] { presentation_.screensChanged(); });
}

void SystemServices::installTriggerHandlers(std::function<void()> toggle) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // update() runs right after setAction, so the watches reflect the stored settings now rather
    // than on the next change.
    triggers_.setAction(toggle);
    triggers_.update();
    hotKey_.setAction(std::move(toggle));
    registerStoredHotKey();
}

void SystemServices::registerStoredHotKey() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Bindings are refreshed once per registration, before both the held-elsewhere checks and the
    // grab.
    hotKey_.readWindowManagerBindings();
    std::optional<LibraryHotKey> hotKey = storedSetting(store_, settings::hotKey);
    // With nothing stored, unstoredHotKey chooses among the offered keys, using heldElsewhere to
    // pass over taken ones; the choice is not written to the store here.
    if (!hotKey)
        hotKey = unstoredHotKey(
            [this](LibraryHotKey offered) { return hotKey_.heldElsewhere(*hotKeyChord(offered)); });
    hotKey_.registerHotKey(hotKeyChord(*hotKey));
}

} // namespace orbitdeck
