#include "onboarding/guide_shortcuts.h"

#include "platform/main_thread.h"
#include "window/library_settings.h"
#include "window/setting_enum.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

namespace orbitdeck {

GuideShortcuts::GuideShortcuts(WindowSettings& settings, const WindowLifecycle& lifecycle,
                               QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , lifecycle_(lifecycle) {
    connect(&lifecycle_, &WindowLifecycle::hotKeyRefusedChanged, this, &GuideShortcuts::changed);
    connect(&lifecycle_, &WindowLifecycle::takenHotKeysChanged, this, &GuideShortcuts::changed);
    connect(&lifecycle_, &WindowLifecycle::waylandSessionChanged, this, &GuideShortcuts::changed);
    connect(&settings_, &WindowSettings::hotKeyChanged, this, &GuideShortcuts::changed);
    connect(&settings_.store(), &DefaultsStore::valueChanged, this, [this](const QString& key) {
        if (key == settings::f4Key.key() || key == settings::hotCorner.key())
            emit changed();
    });
}

bool GuideShortcuts::everyShortcutTaken() const {
    const QList<int> taken = lifecycle_.takenHotKeys();
    for (const auto& entry : allCases<LibraryHotKey>())
        if (entry.value != LibraryHotKey::off && !taken.contains(static_cast<int>(entry.value)))
            return false;
    return true;
}

bool GuideShortcuts::noShortcut() const {
    if (lifecycle_.waylandSession())
        return true;
    if (settings_.hotKeyValue() != LibraryHotKey::off && lifecycle_.hotKeyRefused())
        return true;
    return everyShortcutTaken();
}

bool GuideShortcuts::f4Key() const {
    return readSetting(settings_.store(), settings::f4Key);
}

bool GuideShortcuts::hotCorner() const {
    return readSetting(settings_.store(), settings::hotCorner) != HotCorner::off;
}

void GuideShortcuts::pickFreeShortcut() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (settings_.hotKeyValue() == LibraryHotKey::off || !lifecycle_.hotKeyRefused())
        return;
    const QList<int> taken = lifecycle_.takenHotKeys();
    for (const auto& entry : allCases<LibraryHotKey>()) {
        if (entry.value != LibraryHotKey::off && !taken.contains(static_cast<int>(entry.value))) {
            settings_.setHotKeyValue(entry.value);
            return;
        }
    }
}

void GuideShortcuts::openWithF4() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    settings_.write(settings::f4Key, true);
}

void GuideShortcuts::openWithHotCorner() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A corner chosen in the settings stays.
    if (!hotCorner())
        settings_.write(settings::hotCorner, offeredCorner);
}

} // namespace orbitdeck
