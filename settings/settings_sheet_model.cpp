/*
 * Backs the settings sheet's views: SettingsSheetModel reads flags, lists and the footnote through
 * the Parts of whichever SettingsSheetServices it is given, and forwards the sheet's actions to
 * the window's actions, organiser, unhide, login item and updater. Every accessor goes through
 * parts(), which is null before services are set or once the services object is destroyed, so
 * getters fall back to false, empty or null and actions do nothing. setServices swaps the
 * connections and the SheetSettings it owns, re-reads login and accessibility state, then emits
 * both change signals. The cached accessibility, login and error values emit only when they
 * actually change.
 */
#include "settings/settings_sheet_model.h"

#include "platform/accessibility_trust.h"
#include "platform/login_item.h"
#include "platform/main_thread.h"
#include "settings/settings_choices.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/organizer.h"
#include "window/setting_enum.h"
#include "window/undoable_unhide.h"
#include "window/window_actions.h"
#include "window/window_lifecycle.h"

#include <QGuiApplication>

#include <string_view>

namespace orbitdeck {

namespace {

// The Shortcuts tab's footnote: what the session and the shortcut's registration allow.
std::string_view shortcutsFootnoteKey(const SettingsSheetServices::Parts* window) {
    // X11 lets any client grab keys and watch the root window; Wayland lets none.
    if (window && window->lifecycle.waylandSession())
        return textKey("On Wayland the desktop keeps global shortcuts and the screen’s corners to "
                       "itself: bind “orbitdeck --toggle” to a key in the desktop’s keyboard "
                       "settings to open Orbitdeck from anywhere.");
    // Said only of a shortcut the launcher holds: a held one needs another chord or a binding.
    if (window && window->lifecycle.hotKeyRefused())
        return textKey("Your shortcut is in use by another program: pick another one, or bind "
                       "“orbitdeck --toggle” to a key in the desktop’s keyboard settings. Hot "
                       "corner, pinch and F4 need no permission in an X11 session.");
    // Reached only on X11 with the shortcut not refused; with no shortcut set, only the other
    // triggers are described.
    if (window && window->settings.hotKeyValue() == LibraryHotKey::off)
        return textKey("Hot corner, pinch and F4 need no permission in an X11 session.");
    // With no services set, every test above fails and this text is returned.
    return textKey("The global shortcut works right away. Hot corner, pinch and F4 need no "
                   "permission in an X11 session.");
}

} // namespace

SettingsSheetServices::SettingsSheetServices(Parts parts, QObject* parent)
    : QObject(parent)
    , parts_(std::move(parts)) {}

SettingsSheetModel::SettingsSheetModel(QObject* parent)
    : QObject(parent) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Services are not set yet, so parts() is null and this only confirms accessibilityGranted_ as
    // false; setServices does the real read.
    refreshAccessibility();
    // Permission granted elsewhere shows as soon as the launcher is active again.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this] { refreshAccessibility(); });
}

SettingsSheetModel::~SettingsSheetModel() = default;

const SettingsSheetServices::Parts* SettingsSheetModel::parts() const {
    // QPointer turns null when the services object is destroyed, so this then returns null rather
    // than a dangling Parts.
    return services_ ? &services_->parts() : nullptr;
}

void SettingsSheetModel::setServices(SettingsSheetServices* services) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Setting the same services again keeps the existing SheetSettings and connections and emits
    // nothing.
    if (services_ == services)
        return;
    // The previous lifecycle's and library's signals stop reaching this model before the new ones
    // are connected.
    if (const SettingsSheetServices::Parts* before = parts()) {
        before->lifecycle.disconnect(this);
        before->library.disconnect(this);
    }
    // The SheetSettings is bound to the previous WindowSettings, so it is deleted and, when
    // services are present, remade for the new one; views see the swap through windowChanged.
    delete sheetSettings_;
    sheetSettings_ = nullptr;
    services_ = services;
    if (const SettingsSheetServices::Parts* target = parts()) {
        sheetSettings_ = new SheetSettings(target->settings, this);
        // All these sources feed the one windowStateChanged signal that every state property
        // shares as its NOTIFY, so any single change makes the views re-read all of them.
        connect(&target->lifecycle, &WindowLifecycle::wallpaperUnavailableChanged, this,
                &SettingsSheetModel::windowStateChanged);
        connect(&target->lifecycle, &WindowLifecycle::hotKeyRefusedChanged, this,
                &SettingsSheetModel::windowStateChanged);
        connect(&target->lifecycle, &WindowLifecycle::waylandSessionChanged, this,
                &SettingsSheetModel::windowStateChanged);
        connect(&target->settings, &WindowSettings::hotKeyChanged, this,
                &SettingsSheetModel::windowStateChanged);
        connect(&target->lifecycle, &WindowLifecycle::statusHostPresentChanged, this,
                &SettingsSheetModel::windowStateChanged);
        connect(&target->library, &LibraryState::hiddenChanged, this,
                &SettingsSheetModel::windowStateChanged);
        connect(&target->library, &LibraryState::appsChanged, this,
                &SettingsSheetModel::windowStateChanged);
    }
    // Re-read because the login item and trust now come from the new Parts; each emits only if its
    // value changed.
    readOpenAtLogin();
    refreshAccessibility();
    // Both signals fire on every real swap, even when the new services read the same as the old.
    emit windowChanged();
    emit windowStateChanged();
}

WindowSettings* SettingsSheetModel::settings() const {
    return parts() ? &parts()->settings : nullptr;
}

bool SettingsSheetModel::wallpaperUnavailable() const {
    return parts() && parts()->lifecycle.wallpaperUnavailable();
}

bool SettingsSheetModel::hotKeyRefused() const {
    return parts() && parts()->lifecycle.hotKeyRefused();
}

bool SettingsSheetModel::statusItemOffered() const {
    return parts() && parts()->lifecycle.statusHostPresent();
}

QString SettingsSheetModel::shortcutsFootnote() const {
    const std::string_view key = shortcutsFootnoteKey(parts());
    // The key's bytes are passed on as UTF-8; the views look it up as a string-table key.
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

bool SettingsSheetModel::hasOrganizer() const {
    return parts() && parts()->organizer;
}

QList<HiddenApp> SettingsSheetModel::hiddenApps() const {
    return parts() ? parts()->library.hiddenApps() : QList<HiddenApp>();
}

void SettingsSheetModel::setConfirmUngroup(bool value) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (confirmUngroup_ == value)
        return;
    confirmUngroup_ = value;
    emit confirmUngroupChanged();
}

bool SettingsSheetModel::canCheckForUpdates() const {
    return parts() && parts()->checkForUpdates;
}

void SettingsSheetModel::checkForUpdates() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The guard also keeps an unset std::function from being called, which would throw
    // std::bad_function_call.
    if (canCheckForUpdates())
        parts()->checkForUpdates();
}

QString SettingsSheetModel::versionLine() const {
    return orbitdeck::versionLine(currentAppVersion());
}

QString SettingsSheetModel::versionText() const {
    return orbitdeck::versionText(versionLine());
}

PickerEntries SettingsSheetModel::columnChoices() const {
    return columnEntries();
}

PickerEntries SettingsSheetModel::rowChoices() const {
    return rowEntries();
}

PickerEntries SettingsSheetModel::languageChoices() const {
    // One entry per LibraryLanguage case, in allCases order; the title is already a display name,
    // so titleIsKey is false and name stays empty.
    PickerEntries list;
    for (const auto& entry : allCases<LibraryLanguage>())
        list.append({.value = static_cast<int>(entry.value),
                     .title = displayName(entry.value),
                     .titleIsKey = false,
                     .name = {}});
    return list;
}

void SettingsSheetModel::close() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (parts())
        parts()->actions.closeSettings();
}

void SettingsSheetModel::changeMode(LibraryStartup mode) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (parts())
        parts()->actions.changeStartMode(mode);
}

void SettingsSheetModel::organize(const QString& organization) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // canOrganize has already resolved the name and found an organiser, so both the optional and
    // parts()->organizer hold values here; the name is resolved a second time for the call.
    if (canOrganize(organization))
        parts()->organizer->performOrganization(*organizationNamed(organization));
}

bool SettingsSheetModel::canOrganize(const QString& organization) const {
    // An unknown name gives an empty value and returns false before the organiser is asked.
    const auto value = organizationNamed(organization);
    return value && hasOrganizer() && parts()->organizer->canPerform(*value);
}

void SettingsSheetModel::unhide(const QString& appID) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Without an unhide service this does nothing; the id, empty or not, is passed on unchanged.
    if (UndoableUnhide* unhide = parts() ? parts()->unhide : nullptr)
        unhide->unhideWithUndo(appID);
}

void SettingsSheetModel::setOpenAtLogin(bool on) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    LoginItem* item = parts() ? parts()->loginItem : nullptr;
    if (!item)
        return;
    // Each call yields an error message or nothing; nothing clears the previous error, so the
    // shown error always belongs to the last attempt.
    const std::optional<QString> error = on ? item->registerItem() : item->unregisterItem();
    setLoginError(error.value_or(QString()));
    // The switch then shows the status read back from the item, not the requested value, so a
    // failed change leaves it where it was.
    readOpenAtLogin();
}

void SettingsSheetModel::setCustomIconSize(bool on) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    WindowSettings* target = settings();
    if (!target)
        return;
    // The seed is taken from densityValue() at the moment the switch turns on.
    target->setCustomIconSize(on ? customIconSizeSeed(target->densityValue()) : 0);
}

void SettingsSheetModel::setIconSizeFromSlider(double position) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The position is mapped to a size by iconSizeFromSlider; with no settings it is dropped.
    if (WindowSettings* target = settings())
        target->setCustomIconSize(iconSizeFromSlider(position));
}

void SettingsSheetModel::refreshAccessibility() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const AccessibilityTrust* trust = parts() ? parts()->accessibility : nullptr;
    // A missing trust service reads as not granted.
    const bool granted = trust && trust->isTrusted();
    // Called on every application state change, so the signal is sent only when the answer flips.
    if (granted == accessibilityGranted_)
        return;
    accessibilityGranted_ = granted;
    emit accessibilityGrantedChanged();
}

void SettingsSheetModel::readOpenAtLogin() {
    const LoginItem* item = parts() ? parts()->loginItem : nullptr;
    // Only the enabled status counts as on; any other status, or no login item, reads as off.
    const bool enabled = item && item->status() == LoginItemStatus::enabled;
    if (enabled == openAtLogin_)
        return;
    openAtLogin_ = enabled;
    emit openAtLoginChanged();
}

void SettingsSheetModel::setLoginError(const QString& error) {
    // An empty string means no error; repeating the same error emits nothing.
    if (error == loginError_)
        return;
    loginError_ = error;
    emit loginErrorChanged();
}

} // namespace orbitdeck
