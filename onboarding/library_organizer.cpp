/*
 * Carries out the whole-library actions the settings sheet asks for. Export and import of backups
 * first record whether the sheet was open, close it and start their flow after a delay on the
 * scheduler. The welcome action closes the sheet and opens the guide after its own delay. Every
 * other action rewrites the layout through LibraryCommit, then sets the sort to manual and the
 * paging to the first page. The Launchpad import runs its reader off the main thread and applies
 * the entries back on it, with importingLaunchpad_ turning away a second request while a read
 * runs.
 */
#include "onboarding/library_organizer.h"

#include "onboarding/backup_file_chooser.h"
#include "onboarding/launchpad_conversion.h"
#include "onboarding/sorted_items.h"
#include "platform/background_work.h"
#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/layout_state.h"
#include "window/library_commit.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/paging_state.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

#include <QUuid>

#include <unordered_set>

namespace orbitdeck {

namespace {

// Folders made from Launchpad groups get fresh uppercase UUIDs without braces as their ids.
std::string newFolderID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

} // namespace

LibraryOrganizer::LibraryOrganizer(Parts parts, BackupFileChooser& files, QObject* parent)
    : QObject(parent)
    , parts_(std::move(parts))
    , chooser_(files)
    , readLaunchpad_([] { return LaunchpadImporter::readLayout(); }) {}

void LibraryOrganizer::performOrganization(LibraryOrganization organization) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    switch (organization) {
    case LibraryOrganization::exportLayout:
        // The sheet's open state is saved before it is closed, so returnToSettings reopens it only
        // if it was open.
        reopenSettings_ = parts_.lifecycle.appearanceOpen();
        parts_.lifecycle.setAppearanceOpen(false);
        afterDelay(backupDelayMilliseconds, [this] { exportLayoutBackup(); });
        return;
    case LibraryOrganization::importLayout:
        reopenSettings_ = parts_.lifecycle.appearanceOpen();
        parts_.lifecycle.setAppearanceOpen(false);
        afterDelay(backupDelayMilliseconds, [this] { importLayoutBackup(); });
        return;
    // Welcome leaves reopenSettings_ as it is, so finishing the guide does not bring the sheet
    // back.
    case LibraryOrganization::welcome:
        parts_.lifecycle.setAppearanceOpen(false);
        afterDelay(welcomeDelayMilliseconds, [this] { parts_.lifecycle.setOnboardingOpen(true); });
        return;
    default:
        applyLayoutAction(organization);
    }
}

void LibraryOrganizer::applyLayoutAction(LibraryOrganization organization) {
    std::vector<LayoutItem> sorted;
    // Only sortByName needs an order worked out in advance: the page items sorted by name in the
    // current language. Every other action passes an empty list.
    if (organization == LibraryOrganization::sortByName)
        sorted = sortedItems(parts_.library, parts_.layout, parts_.settings.languageValue(),
                             parts_.layout.pageItems(), LibrarySort::name);
    const auto& utilities = parts_.library.utilityIDs();
    const LayoutTextSet utilityIDs(utilities.begin(), utilities.end());
    LibraryCommit& commit = parts_.commit;
    commit.tell(commit.updateLayout(true, [&](LibraryLayout& layout) {
        return applyOrganization(organization, layout, sorted, utilityIDs);
    }));
    // The result is now a hand-made arrangement, so the sort turns manual and the view goes back
    // to the first page.
    parts_.settings.setSortValue(LibrarySort::manual);
    parts_.paging.setPage(0);
}

void LibraryOrganizer::afterDelay(int milliseconds, std::function<void()> action) {
    parts_.scheduler.schedule(std::chrono::milliseconds(milliseconds), this, std::move(action));
}

bool LibraryOrganizer::launchpadAvailable() const {
    return LaunchpadImporter::databaseURL().has_value();
}

void LibraryOrganizer::importLaunchpadLayout(std::function<void(LaunchpadImport)> done) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A request made while a read runs returns at once, and its done is never called.
    if (importingLaunchpad_)
        return;
    importingLaunchpad_ = true;
    emit importingLaunchpadChanged();
    using Entries = std::optional<std::vector<LaunchpadImporter::Entry>>;
    // Copying and reading a database is file and SQLite work the window must not wait for.
    runInBackground(this, readLaunchpad_, [this, done = std::move(done)](Entries entries) {
        importingLaunchpad_ = false;
        emit importingLaunchpadChanged();
        const LaunchpadImport imported = applyLaunchpadEntries(entries);
        if (done)
            done(imported);
    });
}

LaunchpadImport LibraryOrganizer::applyLaunchpadEntries(
    const std::optional<std::vector<LaunchpadImporter::Entry>>& entries) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // No entries, or an empty list, gives an import with no count, which the guide's finish
    // reports as no layout found.
    if (!entries || entries->empty())
        return {};
    const LibraryState& library = parts_.library;
    const std::vector<std::string> appOrder = library.appIDs();
    const std::unordered_set<std::string> installed(appOrder.begin(), appOrder.end());
    LaunchpadConversion converted =
        convertLaunchpadEntries(*entries, installed, appOrder, newFolderID);
    // Entries were read, but none of them matched an installed application.
    if (converted.found == 0)
        return {.found = 0};
    const CommitResult applied = parts_.commit.updateLayout(true, [&](LibraryLayout& layout) {
        // LayoutGraph::make throws LayoutError for an arrangement it refuses, and the update
        // lambda then returns false. An unchanged commit is reported as 0 found, the same as when
        // nothing matched.
        try {
            layout.graph = LayoutGraph::make(
                {LayoutPage{.id = layout.pageID, .items = std::move(converted.items)}},
                std::move(converted.folders));
        } catch (const LayoutError&) {
            return false;
        }
        return true;
    });
    if (applied == CommitResult::unchanged)
        return {.found = 0};
    parts_.settings.setSortValue(LibrarySort::manual);
    parts_.paging.setPage(0);
    return {.found = static_cast<int>(converted.found), .saved = applied};
}

} // namespace orbitdeck
