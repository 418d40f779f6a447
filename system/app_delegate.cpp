/*
 * Runs the application side of the launcher: at launch it applies the icon, prepares the updater
 * and makes the status item, then follows the menu-bar-icon setting to add or remove it. The
 * item's menu is rebuilt in the current language each time it opens, and a chosen entry goes
 * through perform, which maps ids to showing the window, posting the settings command, checking
 * for updates, restarting or quitting. Most Seams entries are checked before use, but defaults,
 * scheduler and commands are dereferenced directly and must be set.
 */
#include "system/app_delegate.h"

#include "platform/app_updater.h"
#include "platform/defaults_store.h"
#include "platform/main_thread.h"
#include "window/library_settings_keys.h"
#include "window/localization.h"
#include "window/window_seams.h"

namespace orbitdeck {

bool wantsStatusItem(const DefaultsStore& defaults) {
    // No stored value reads as true.
    return defaults.boolValue(orbitdeck::settings::menuBarIcon.key()).value_or(true);
}

AmbergridAppDelegate::AmbergridAppDelegate(Seams seams, QObject* parent)
    : QObject(parent)
    , seams_(std::move(seams)) {}

AmbergridAppDelegate::~AmbergridAppDelegate() = default;

void AmbergridAppDelegate::applicationDidFinishLaunching() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // std::exchange sets launched_ and returns the old value, so a second call returns at once and
    // never adds a second observer.
    if (std::exchange(launched_, true))
        return;
    if (seams_.applyApplicationIcon)
        seams_.applyApplicationIcon();
    // A controller is created only when none exists yet.
    if (seams_.updater && !seams_.updater->hasController())
        seams_.updater->createControllerIfPossible();
    updateStatusItem();
    // Only a disagreement between wish and state touches the item, so an unrelated write
    // never recreates it.
    seams_.defaults->observe(orbitdeck::settings::menuBarIcon.key(), this, [this] {
        if (wantsStatusItem(*seams_.defaults) != hasStatusItem())
            updateStatusItem();
    });
}

void AmbergridAppDelegate::updateStatusItem() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Turning the setting off destroys the item through its unique_ptr.
    if (!wantsStatusItem(*seams_.defaults)) {
        statusItem_.reset();
        return;
    }
    // An existing item is kept; without a status area none can be made, so hasStatusItem stays
    // false and the observer tries again on each later write of the key.
    if (statusItem_ || seams_.statusArea == nullptr)
        return;
    // The item calls back into this delegate for its menu, choices and activation; statusItem_
    // owns it, so it is destroyed with the delegate.
    statusItem_ = seams_.statusArea->addItem({
        .identifier = QStringLiteral("orbitdeck"),
        .title = QStringLiteral("Orbitdeck"),
        .iconName = seams_.statusIconName,
        .iconThemePath = seams_.statusIconThemePath,
        .icon = seams_.statusIcon ? seams_.statusIcon() : QImage(),
        .menu = [this] { return statusMenu(); },
        .chosen = [this](int action) { perform(action); },
        .activated = [this] { showMainWindow(); },
    });
}

std::vector<StatusMenuEntry> AmbergridAppDelegate::statusMenu() const {
    const LibraryLanguage language = currentLanguage(*seams_.defaults);
    // Titles are localized into the language read at each opening; the key text is empty for an
    // entry without one.
    const auto entry = [language](int id, const char* title, const char* key = "") {
        return StatusMenuEntry{.id = id,
                               .title = localized(QString::fromUtf8(title), language),
                               .key = QString::fromLatin1(key)};
    };
    const StatusMenuEntry separator{.separator = true};
    std::vector<StatusMenuEntry> menu{
        entry(open, "Open Orbitdeck"),
        entry(settings, "Settings…", ","),
        entry(updates, "Check for Updates…"),
        separator,
        // The version line is not translated.
        StatusMenuEntry{.title = QStringLiteral("Orbitdeck ") + seams_.version, .enabled = false},
        separator,
        entry(restart, "Restart Orbitdeck"),
        entry(quit, "Quit Orbitdeck", "q"),
    };
    // An entry that could neither run an updater nor open a download page would do nothing.
    if (seams_.updater == nullptr || !seams_.updater->offersUpdates())
        std::erase_if(menu, [](const StatusMenuEntry& item) { return item.id == updates; });
    return menu;
}

void AmbergridAppDelegate::perform(int action) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Ids outside MenuAction are ignored.
    switch (action) {
    case open:
        showMainWindow();
        return;
    case settings:
        openWindowAndPost(LibraryCommand::settings);
        return;
    case updates:
        if (seams_.updater)
            seams_.updater->checkForUpdates();
        return;
    case restart:
        if (seams_.restart)
            seams_.restart();
        return;
    case quit:
        if (seams_.quit)
            seams_.quit();
        return;
    default:
        return;
    }
}

void AmbergridAppDelegate::showMainWindow() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    LibraryPresentation* presentation = seams_.presentation;
    if (presentation == nullptr)
        return;
    // Read before show, which may create the window; the open callback runs only when there was no
    // window before.
    const bool hadWindow = presentation->hasWindow();
    presentation->show(false);
    if (!hadWindow && openMainWindow_)
        openMainWindow_();
}

void AmbergridAppDelegate::openWindowAndPost(LibraryCommand command) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    showMainWindow();
    // The scheduler posts the command after commandDelay (350 ms), giving a newly opened window
    // time to come up and receive it.
    postLibraryCommand(*seams_.scheduler, *seams_.commands, command, commandDelay);
}

} // namespace orbitdeck
