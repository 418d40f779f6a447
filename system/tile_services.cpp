/*
 * Answers the tile menu's and the uninstaller's system requests by forwarding them to the trash,
 * the dock integration, the running-application list and the file manager. Desktop entries are
 * handled apart from bundles: they are never uninstallable, and their running state and quitting
 * go through RunningEntries. RunningEntries stays unset, with nothing counted as running, until
 * setRunningEntries is called. Dock failures and a missing file manager reach the user through the
 * optional toast; most other calls pass results straight through.
 */
#include "system/tile_services.h"

#include "catalog-core/desktop_entry.h"
#include "platform/file_manager.h"
#include "window/localization.h"

#include <QPointer>

namespace orbitdeck {

TileServices::TileServices(ApplicationTrash& trash, DockIntegration& dock,
                           RunningApplications& running, Scheduler& scheduler, Toast toast)
    : trash_(trash)
    , dock_(dock)
    , running_(running)
    , toast_(std::move(toast))
    , startupWindows_(scheduler) {}

bool TileServices::isUninstallable(const AppDescriptor& app) {
    // A desktop entry belongs to the package manager that installed it.
    return !isDesktopEntryPath(app.bundleURL()) && trash_.isUninstallable(app);
}

std::vector<std::filesystem::path> TileServices::leftoverURLs(const AppDescriptor& app) {
    return trash_.leftoverURLs(app);
}

std::optional<QString> TileServices::formattedSize(const std::filesystem::path& bundle) {
    return trash_.formattedSize(bundle);
}

void TileServices::moveToTrash(const AppDescriptor& app, std::function<void(Moved)> done) {
    // Converts the trash's outcome into Moved: an error string becomes a QString, and no error
    // stays nullopt.
    trash_.moveToTrash(app, [done = std::move(done)](TrashOutcome outcome) {
        done(Moved{
            .trashURL = outcome.trashedPath,
            .error = outcome.error ? std::optional(QString::fromStdString(*outcome.error))
                                   : std::nullopt,
        });
    });
}

void TileServices::recycleItems(const std::vector<std::filesystem::path>& items,
                                std::function<void()> done) {
    trash_.recycleItemsToTrash(items, std::move(done));
}

void TileServices::forget(const AppDescriptor& app) {
    // Drops both cached results so the next leftover or size request recomputes them; leftovers
    // are keyed by app id, sizes by bundle path.
    trash_.leftoverCache().erase(app.id());
    trash_.sizeCache().erase(app.bundleURL());
}

bool TileServices::canKeepInDock(const std::filesystem::path& bundle) {
    return dock_.canKeep(bundle);
}

bool TileServices::isInDock(const std::filesystem::path& bundle) {
    return dock_.isInDock(bundle);
}

void TileServices::addToDock(const std::filesystem::path& bundle) {
    // The menu would go on offering the entry as if nothing happened.
    if (!dock_.addToDock(bundle) && toast_)
        toast_(localized(QStringLiteral("Couldn’t keep the app in the Dock"), currentLanguage()));
}

void TileServices::removeFromDock(const std::filesystem::path& bundle) {
    // A false from the dock only shows a toast; without a toast the failure goes unreported.
    if (!dock_.removeFromDock(bundle) && toast_)
        toast_(
            localized(QStringLiteral("Couldn’t remove the app from the Dock"), currentLanguage()));
}

void TileServices::setRunningEntries(std::shared_ptr<RunningEntries> entries) {
    runningEntries_ = std::move(entries);
}

std::vector<int> TileServices::instances(const AppDescriptor& app) {
    // An app without a bundle identifier has no instances to look up, so it counts as not running
    // and quitFirst leaves it alone.
    if (!app.bundleIdentifier())
        return {};
    return running_.instances(*app.bundleIdentifier(), app.bundleURL());
}

bool TileServices::isRunning(const AppDescriptor& app) {
    // No process runs from inside an entry file: its copies are known by their windows.
    if (isDesktopEntryPath(app.bundleURL()))
        return runningEntries_ && runningEntries_->isRunning(app.bundleURL());
    return !instances(app).empty();
}

void TileServices::quitFirst(const AppDescriptor& app) {
    // Entries are quit only through RunningEntries; while it is unset, nothing happens.
    if (isDesktopEntryPath(app.bundleURL())) {
        if (runningEntries_)
            runningEntries_->quitFirst(app.bundleURL());
        return;
    }
    const std::vector<int> found = instances(app);
    // Only the first instance found is terminated; any others keep running.
    if (!found.empty())
        running_.terminate(found.front());
}

void TileServices::reveal(const std::filesystem::path& bundle) {
    // The file manager's window comes in front of the launcher, which stays up behind it.
    const std::string startupId = userStartupId();
    // The same startup id goes to the file manager and to the window watch, so the window that
    // appears under it can be brought forward.
    showInFileManager(
        bundle, startupId,
        [toast = toast_, watch = QPointer(&startupWindows_), startupId](bool shown) {
            if (shown && watch)
                watch->bringForward(startupId);
            // Neither a file manager nor an application for folders: say so rather than nothing.
            if (!shown && toast)
                toast(localized(QStringLiteral("No file manager is installed"), currentLanguage()));
        });
}

} // namespace orbitdeck
