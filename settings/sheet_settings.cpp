/*
 * Exposes the sheet-only settings as properties over the window's DefaultsStore: getters read the
 * store on every call, setters write through WindowSettings, and one store listener maps each
 * changed key to its notify signal. Because notification comes from the store, a write made
 * anywhere, not only through this object, reaches the views.
 */
#include "settings/sheet_settings.h"

#include "window/library_settings.h"
#include "window/window_settings.h"

#include <map>

namespace orbitdeck {

namespace {

using Signal = void (SheetSettings::*)();
const std::map<QString, Signal>& keySignals() {
    using S = SheetSettings;
    // Built once on first use; keys not listed here, such as the window's own settings, are
    // ignored by the listener.
    static const std::map<QString, Signal> table = {
        {settings::menuBarIcon.key(), &S::menuBarIconChanged},
        {settings::hotCorner.key(), &S::hotCornerChanged},
        {settings::pinchToOpen.key(), &S::pinchToOpenChanged},
        {settings::f4Key.key(), &S::f4KeyChanged},
        {settings::settingsTab.key(), &S::tabChanged},
        {settings::appIcon.key(), &S::appIconChanged},
    };
    return table;
}

} // namespace

SheetSettings::SheetSettings(WindowSettings& settings, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , store_(settings.store()) {
    connect(&store_, &DefaultsStore::valueChanged, this, [this](const QString& key) {
        const auto found = keySignals().find(key);
        // Calls the matching signal through its member-function pointer.
        if (found != keySignals().end())
            emit(this->*found->second)();
    });
}

bool SheetSettings::menuBarIcon() const {
    return readSetting(store_, settings::menuBarIcon);
}

void SheetSettings::setMenuBarIcon(bool value) {
    // The notify signal is not emitted here; it comes back through the store's valueChanged once
    // the write lands.
    settings_.write(settings::menuBarIcon, value);
}

HotCorner SheetSettings::hotCorner() const {
    return readSetting(store_, settings::hotCorner);
}

void SheetSettings::setHotCorner(HotCorner value) {
    settings_.write(settings::hotCorner, value);
}

bool SheetSettings::pinchToOpen() const {
    return readSetting(store_, settings::pinchToOpen);
}

void SheetSettings::setPinchToOpen(bool value) {
    settings_.write(settings::pinchToOpen, value);
}

bool SheetSettings::f4Key() const {
    return readSetting(store_, settings::f4Key);
}

void SheetSettings::setF4Key(bool value) {
    settings_.write(settings::f4Key, value);
}

LibraryAppearanceTab SheetSettings::tab() const {
    return readSetting(store_, settings::settingsTab);
}

void SheetSettings::setTab(LibraryAppearanceTab value) {
    settings_.write(settings::settingsTab, value);
}

AppIconStyle SheetSettings::appIcon() const {
    return readSetting(store_, settings::appIcon);
}

void SheetSettings::setAppIcon(AppIconStyle value) {
    settings_.write(settings::appIcon, value);
}

} // namespace orbitdeck
