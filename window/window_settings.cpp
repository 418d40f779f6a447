/*
 * Binds the main window's settings to a DefaultsStore. Getters read their key through readSetting
 * or storedSetting, and setters go through the header's write template. The store's valueChanged
 * signal is routed back into the property notify signals through a static table from key to
 * signals. Other keys with the "ambergrid." prefix and ".v1" suffix are reported as dataChanged
 * instead. Two values live only in memory, reduceMotion_ and unstoredHotKey_, and they combine
 * with stored values in the motion and hotKey properties.
 */
#include "window/window_settings.h"

#include "platform/main_thread.h"
#include "window/library_settings.h"
#include "window/stored_library_data.h"

#include <algorithm>
#include <map>
#include <vector>

namespace orbitdeck {

namespace {

// Clamps before narrowing, so a stored 5,000,000,000 reads as 1,000,000 instead of wrapping in the
// cast to int.
int clampedToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, -1'000'000, 1'000'000));
}

// Which property signals a stored key drives.
using Signal = void (WindowSettings::*)();
// One key can drive several signals. Effects also notifies motionChanged because fluidMotion and
// motionAllowed read it. Density and iconSize both notify effectiveIconSizeChanged because
// effectiveIconSize reads both. A stored property without a row here gets no notification when the
// store reports a change to it.
const std::map<QString, std::vector<Signal>>& keySignals() {
    using S = WindowSettings;
    static const std::map<QString, std::vector<Signal>> table = {
        {settings::skin.key(), {&S::skinChanged}},
        {settings::appIcon.key(), {&S::appIconChanged}},
        {settings::effects.key(), {&S::effectsChanged, &S::motionChanged}},
        {settings::density.key(), {&S::densityChanged, &S::effectiveIconSizeChanged}},
        {settings::labels.key(), {&S::labelsChanged}},
        {settings::wallpaper.key(), {&S::showWallpaperChanged}},
        {settings::wallpaperBlur.key(), {&S::wallpaperBlurChanged}},
        {settings::folderLabels.key(), {&S::folderLabelsChanged}},
        {settings::language.key(), {&S::languageChanged}},
        {settings::startMode.key(), {&S::startModeChanged}},
        {settings::rememberPage.key(), {&S::rememberPageChanged}},
        {settings::savedPage.key(), {&S::savedPageChanged}},
        {settings::browsing.key(), {&S::browsingChanged}},
        {settings::columns.key(), {&S::customColumnsChanged}},
        {settings::rows.key(), {&S::customRowsChanged}},
        {settings::iconSize.key(), {&S::customIconSizeChanged, &S::effectiveIconSizeChanged}},
        {settings::sort.key(), {&S::sortChanged}},
        {settings::hotKey.key(), {&S::hotKeyChanged}},
        {settings::clickToClose.key(), {&S::clickToCloseChanged}},
        {settings::onboarded.key(), {&S::onboardedChanged}},
        {settings::systemUtilitiesSeeded.key(), {&S::systemUtilitiesSeededChanged}},
    };
    return table;
}

} // namespace

WindowSettings::WindowSettings(DefaultsStore& store, QObject* parent)
    : QObject(parent)
    , store_(store) {
    // The setters emit no notify signal directly; they rely on the store reporting the written key
    // back through this handler.
    connect(&store_, &DefaultsStore::valueChanged, this, [this](const QString& key) {
        ORBITDECK_ASSERT_MAIN_THREAD();
        const auto found = keySignals().find(key);
        if (found != keySignals().end()) {
            // Calls each signal through its member-function pointer, in table order.
            for (const Signal signal : found->second)
                emit(this->*signal)();
        } else if (key.startsWith(QLatin1String("ambergrid.")) && key.endsWith(".v1")) {
            emit dataChanged(key);
        }
    });
    // Forwards write failures that surface after a deferred save, so they report through the same
    // signal as immediate failures from write and keepData.
    connect(&store_, &DefaultsStore::deferredSaveFailed, this, &WindowSettings::saveFailed);
    // Keys holding sets and maps of ids merge with another writer's by entry.
    store_.mergeEntriesOf(QString::fromLatin1(hiddenKey), textSetEntries());
    store_.mergeEntriesOf(QString::fromLatin1(listedFoldersKey), textSetEntries());
    store_.mergeEntriesOf(QString::fromLatin1(lastOpenedKey), objectEntries());
    store_.mergeEntriesOf(QString::fromLatin1(countKey), objectEntries());
}

bool WindowSettings::labels() const {
    return readSetting(store_, settings::labels);
}
void WindowSettings::setLabels(bool value) {
    write(settings::labels, value);
}
bool WindowSettings::showWallpaper() const {
    return readSetting(store_, settings::wallpaper);
}
void WindowSettings::setShowWallpaper(bool value) {
    write(settings::wallpaper, value);
}
double WindowSettings::wallpaperBlur() const {
    // The getter passes the stored value through wallpaperBlurRadius, but the setter stores the
    // value as given, so a read after a write may not return the same number.
    return wallpaperBlurRadius(readSetting(store_, settings::wallpaperBlur));
}
void WindowSettings::setWallpaperBlur(double value) {
    write(settings::wallpaperBlur, value);
}
bool WindowSettings::folderLabels() const {
    return readSetting(store_, settings::folderLabels);
}
void WindowSettings::setFolderLabels(bool value) {
    write(settings::folderLabels, value);
}
bool WindowSettings::rememberPage() const {
    return readSetting(store_, settings::rememberPage);
}
void WindowSettings::setRememberPage(bool value) {
    write(settings::rememberPage, value);
}
int WindowSettings::savedPage() const {
    // Reads through clampedToInt so a large stored value cannot overflow int.
    return clampedToInt(readSetting(store_, settings::savedPage));
}
void WindowSettings::setSavedPage(int value) {
    // Widens to qint64 because write deduces T from both arguments; passing a plain int next to a
    // qint64 key would fail deduction.
    write(settings::savedPage, qint64{value});
}
int WindowSettings::customColumns() const {
    return clampedToInt(readSetting(store_, settings::columns));
}
void WindowSettings::setCustomColumns(int value) {
    write(settings::columns, qint64{value});
}
int WindowSettings::customRows() const {
    return clampedToInt(readSetting(store_, settings::rows));
}
void WindowSettings::setCustomRows(int value) {
    write(settings::rows, qint64{value});
}
int WindowSettings::customIconSize() const {
    return clampedToInt(readSetting(store_, settings::iconSize));
}
void WindowSettings::setCustomIconSize(int value) {
    write(settings::iconSize, qint64{value});
}
bool WindowSettings::clickToClose() const {
    return readSetting(store_, settings::clickToClose);
}
void WindowSettings::setClickToClose(bool value) {
    write(settings::clickToClose, value);
}
bool WindowSettings::onboarded() const {
    return readSetting(store_, settings::onboarded);
}
void WindowSettings::setOnboarded(bool value) {
    write(settings::onboarded, value);
}
bool WindowSettings::systemUtilitiesSeeded() const {
    return readSetting(store_, settings::systemUtilitiesSeeded);
}
void WindowSettings::setSystemUtilitiesSeeded(bool value) {
    write(settings::systemUtilitiesSeeded, value);
}

LibrarySort WindowSettings::sortValue() const {
    return readSetting(store_, settings::sort);
}
LibraryLanguage WindowSettings::languageValue() const {
    return readSetting(store_, settings::language);
}
void WindowSettings::setSortOrder(setting::SortOrder value) {
    // The cast can produce a LibrarySort that names no case; write's isCase check then drops it
    // without storing.
    setSortValue(static_cast<LibrarySort>(value));
}
void WindowSettings::setSortValue(LibrarySort value) {
    write(settings::sort, value);
}
void WindowSettings::setLanguageValue(LibraryLanguage value) {
    write(settings::language, value);
}
LibrarySkin WindowSettings::skinValue() const {
    return readSetting(store_, settings::skin);
}
void WindowSettings::setSkinValue(LibrarySkin value) {
    write(settings::skin, value);
}
LibraryEffects WindowSettings::effectsValue() const {
    return readSetting(store_, settings::effects);
}
void WindowSettings::setEffectsValue(LibraryEffects value) {
    write(settings::effects, value);
}
LibraryDensity WindowSettings::densityValue() const {
    return readSetting(store_, settings::density);
}
void WindowSettings::setDensityValue(LibraryDensity value) {
    write(settings::density, value);
}
AppIconStyle WindowSettings::appIconValue() const {
    return readSetting(store_, settings::appIcon);
}
LibraryStartup WindowSettings::startModeValue() const {
    return readSetting(store_, settings::startMode);
}
void WindowSettings::setStartModeValue(LibraryStartup value) {
    write(settings::startMode, value);
}
LibraryBrowsing WindowSettings::browsingValue() const {
    return readSetting(store_, settings::browsing);
}
void WindowSettings::setBrowsingValue(LibraryBrowsing value) {
    write(settings::browsing, value);
}
LibraryHotKey WindowSettings::hotKeyValue() const {
    // With no stored key, this falls back to unstoredHotKey_, which starts as optionSpace.
    return storedSetting(store_, settings::hotKey).value_or(unstoredHotKey_);
}
void WindowSettings::setHotKeyValue(LibraryHotKey value) {
    write(settings::hotKey, value);
}
void WindowSettings::setUnstoredHotKey(LibraryHotKey value) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (unstoredHotKey_ == value)
        return;
    unstoredHotKey_ = value;
    // Emits only while no shortcut is stored. Otherwise hotKeyValue keeps returning the stored
    // one, so the visible value is unchanged.
    if (!storedSetting(store_, settings::hotKey))
        emit hotKeyChanged();
}

double WindowSettings::effectiveIconSize() const {
    // Depends on two keys, which is why both the iconSize and density rows in keySignals notify
    // effectiveIconSizeChanged.
    return orbitdeck::effectiveIconSize(readSetting(store_, settings::iconSize),
                                        readSetting(store_, settings::density));
}

int WindowSettings::columns() const {
    // Passes the raw stored value to gridColumns rather than through clampedToInt.
    return gridColumns(readSetting(store_, settings::columns));
}
int WindowSettings::rows() const {
    return gridRows(readSetting(store_, settings::rows));
}

void WindowSettings::setReduceMotion(bool value) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (reduceMotion_ == value)
        return;
    reduceMotion_ = value;
    // The one signal refreshes reduceMotion, fluidMotion and motionAllowed together.
    emit motionChanged();
}

bool WindowSettings::fluidMotion() const {
    // Needs effects set to fluid. With reduceMotion_ false and effects off, this and motionAllowed
    // are both false.
    return !reduceMotion_ && readSetting(store_, settings::effects) == LibraryEffects::fluid;
}

bool WindowSettings::motionAllowed() const {
    // Any effects value other than off allows motion, unless reduced motion is on.
    return !reduceMotion_ && readSetting(store_, settings::effects) != LibraryEffects::off;
}

QByteArray WindowSettings::data(const char* key) const {
    // An absent key and a stored empty value both return empty bytes.
    return store_.dataValue(QString::fromLatin1(key)).value_or(QByteArray());
}

bool WindowSettings::setData(const char* key, const QByteArray& bytes) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The key is read as Latin-1, matching the ASCII key constants in the header.
    return store_.setValue(QString::fromLatin1(key), DefaultsValue{bytes});
}

void WindowSettings::keepData(const char* key, const QByteArray& bytes) {
    // Turns setData's result into the saveFailed signal for callers that check nothing themselves.
    if (!setData(key, bytes))
        emit saveFailed();
}

} // namespace orbitdeck
