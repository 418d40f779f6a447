/*
 * Tells the onboarding guide whether any shortcut can open the window, and lets it turn on the
 * f4Key setting, the hot corner or a free hot key. Every change in the lifecycle's hot-key state
 * or in the settings the guide reads emits changed. A change in the taken hot keys or in whether
 * onboarding is open runs tellOnceWhenNoneFree, which shows a one-time error when no offered hot
 * key is free.
 */
#include "onboarding/guide_shortcuts.h"

#include "platform/main_thread.h"
#include "window/library_hot_key.h"
#include "window/library_settings.h"
#include "window/localization.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

namespace orbitdeck {

GuideShortcuts::GuideShortcuts(WindowSettings& settings, WindowLifecycle& lifecycle,
                               QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , lifecycle_(lifecycle) {
    connect(&lifecycle_, &WindowLifecycle::hotKeyRefusedChanged, this, &GuideShortcuts::changed);
    connect(&lifecycle_, &WindowLifecycle::takenHotKeysChanged, this, &GuideShortcuts::changed);
    connect(&lifecycle_, &WindowLifecycle::waylandSessionChanged, this, &GuideShortcuts::changed);
    connect(&settings_, &WindowSettings::hotKeyChanged, this, &GuideShortcuts::changed);
    // Only the two keys the guide reads emit changed; other stored values are ignored.
    connect(&settings_.store(), &DefaultsStore::valueChanged, this, [this](const QString& key) {
        if (key == settings::f4Key.key() || key == settings::hotCorner.key())
            emit changed();
    });
    connect(&lifecycle_, &WindowLifecycle::takenHotKeysChanged, this,
            &GuideShortcuts::tellOnceWhenNoneFree);
    connect(&lifecycle_, &WindowLifecycle::onboardingOpenChanged, this,
            &GuideShortcuts::tellOnceWhenNoneFree);
}

bool GuideShortcuts::everyShortcutTaken() const {
    // True when firstFreeHotKey finds none outside the taken keys.
    return !firstFreeHotKey(lifecycle_.takenHotKeys());
}

void GuideShortcuts::tellOnceWhenNoneFree() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A stored shortcut is the user's own choice, and the settings say when it is held.
    if (lifecycle_.onboardingOpen() || !settings_.onboarded() || lifecycle_.waylandSession() ||
        storedSetting(settings_.store(), settings::hotKey) || !everyShortcutTaken() ||
        readSetting(settings_.store(), settings::noFreeShortcutTold))
        return;
    // Written before the error shows, so any later call returns early.
    settings_.write(settings::noFreeShortcutTold, true);
    // The guide's own words for it.
    lifecycle_.showError(
        QStringLiteral("No shortcut will open Orbitdeck: another program holds it."),
        localized(QStringLiteral("Every shortcut offered here is in use. Bind “orbitdeck "
                                 "--toggle” to a key in the desktop’s keyboard settings instead."),
                  settings_.languageValue()));
}

bool GuideShortcuts::noShortcut() const {
    if (lifecycle_.waylandSession())
        return true;
    // A refused hot key counts only while one is chosen; with the hot key off, only the free keys
    // decide.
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
    // Acts only when a chosen hot key was refused; with none free, the setting stays as it is.
    if (settings_.hotKeyValue() == LibraryHotKey::off || !lifecycle_.hotKeyRefused())
        return;
    if (const auto free = firstFreeHotKey(lifecycle_.takenHotKeys()))
        settings_.setHotKeyValue(*free);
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
