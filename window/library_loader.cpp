/*
 * Loads the library into LibraryState and LayoutState and keeps it current. The stored launch data
 * and hidden set are read first, the catalog is scanned on a background thread, and then the
 * stored layout is restored against the scanned apps. Later scans run through refreshApps, only
 * after the first load, and a scan overtaken by a newer applied one is reported stale. Settings
 * changes whose bytes differ from what memory encodes replace the in-memory values.
 */
#include "window/library_loader.h"

#include "catalog-core/desktop_entry.h"
#include "catalog-core/scanned_desktop_entries.h"
#include "platform/background_work.h"
#include "platform/freed_memory.h"
#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/library_commit.h"
#include "window/localization.h"
#include "window/stored_library_data.h"
#include "window/toast_state.h"
#include "window/window_lifecycle.h"
#include "window/window_log.h"
#include "window/window_settings.h"

#include <QScopeGuard>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace orbitdeck {

namespace {

// A snapshot that holds nothing on purpose is not damage.
bool isEmptySnapshot(const QByteArray& data) {
    // Parsing does not throw: malformed bytes give a discarded value that is not an object, so
    // they count as damage. Only an object whose items and folders are both present as empty
    // arrays qualifies, such as {"items":[],"folders":[]}.
    const auto json = nlohmann::json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    return json.is_object() && json.contains("items") && json["items"].is_array() &&
           json["items"].empty() && json.contains("folders") && json["folders"].is_array() &&
           json["folders"].empty();
}

bool sameApps(const std::vector<AppDescriptor>& a, const std::vector<AppDescriptor>& b) {
    // Element-wise equality, so the same apps in another order count as different.
    return a == b;
}

// The system's utilities: bundles under the system applications' Utilities folder (symbolic
// links resolved) and desktop entries of the main category System.
std::set<std::string>
utilityIDs(const std::vector<AppDescriptor>& apps,
           const std::function<std::string(const std::filesystem::path&)>& resolve,
           const std::filesystem::path& systemApplications) {
    const auto resolved = [&resolve](const std::filesystem::path& path) {
        return resolve ? resolve(path) : path.string();
    };
    // The trailing slash keeps a sibling folder whose name merely begins with Utilities from
    // matching; without a resolver, paths are compared as given.
    std::string prefix = resolved(systemApplications);
    if (!prefix.ends_with('/'))
        prefix += '/';
    prefix += "Utilities/";
    std::set<std::string> utilities;
    for (const AppDescriptor& app : apps) {
        if (isDesktopEntryPath(app.bundleURL())) {
            // The scan that listed the entry read its categories already.
            std::optional<std::vector<std::string>> categories;
            // The cached scan result is tried first; the file is read only when the cache has no
            // entry for it.
            if (auto scanned = scannedDesktopEntry(app.bundleURL().native()))
                categories = std::move(scanned->categories);
            else if (auto entry = readDesktopEntry(app.bundleURL(), {}))
                categories = std::move(entry->categories);
            if (categories && std::ranges::find(*categories, "System") != categories->end())
                utilities.insert(app.id());
        } else if (resolved(app.bundleURL()).starts_with(prefix)) {
            utilities.insert(app.id());
        }
    }
    return utilities;
}

void finish(const std::function<void()>& done) {
    if (done)
        done();
}

} // namespace

LibraryLoader::LibraryLoader(Parts parts, Seams seams, QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , seams_(std::move(seams)) {
    // Every settings change is routed to takeInStoredData, which acts only on the hidden, count
    // and last-opened keys.
    connect(&parts_.settings, &WindowSettings::dataChanged, this, &LibraryLoader::takeInStoredData);
}

void LibraryLoader::readStoredLibraryData() {
    WindowSettings& settings = parts_.settings;
    LibraryState& library = parts_.library;
    // Only the launch data and the hidden set are read here; the layout waits for the scan because
    // restoring it needs the app ids.
    library.setRecentUse(decodeRecentUse(settings.data(WindowSettings::lastOpenedKey)));
    library.setLaunchCounts(decodeLaunchCounts(settings.data(WindowSettings::countKey)));
    library.assignHidden(decodeHiddenIDs(settings.data(WindowSettings::hiddenKey)));
}

void LibraryLoader::takeInStoredData(const QString& key) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const WindowSettings& settings = parts_.settings;
    LibraryState& library = parts_.library;
    // Our own writes store what memory holds: nothing to take in.
    if (key == QLatin1String(WindowSettings::hiddenKey)) {
        const QByteArray stored = settings.data(WindowSettings::hiddenKey);
        // A differing encoding, whoever wrote it, replaces the in-memory set with the decoded
        // bytes.
        if (stored != encodeHiddenIDs(library.hiddenIDs()))
            library.assignHidden(decodeHiddenIDs(stored));
    } else if (key == QLatin1String(WindowSettings::countKey)) {
        const QByteArray stored = settings.data(WindowSettings::countKey);
        if (stored != encodeLaunchCounts(library.launchCounts()))
            library.setLaunchCounts(decodeLaunchCounts(stored));
    } else if (key == QLatin1String(WindowSettings::lastOpenedKey)) {
        const QByteArray stored = settings.data(WindowSettings::lastOpenedKey);
        if (stored != encodeRecentUse(library.recentUse()))
            library.setRecentUse(decodeRecentUse(stored));
    }
}

void LibraryLoader::scan(bool findUtilities, ScanHandler handler) {
    // Each scan takes the next generation number; appliedGeneration_ holds the newest one whose
    // result was handed on.
    const std::uint64_t generation = nextGeneration_++;
    // The work copies the seams and the hidden set now, so the background thread reads no shared
    // state; the index is built against that copy, which travels with it as indexedHidden.
    std::function<ScannedLibrary()> work =
        [catalog = seams_.scanCatalog, hidden = parts_.library.hiddenIDs(), findUtilities,
         resolve = seams_.resolvedPath, system = seams_.systemApplications] {
            ScannedLibrary scanned{.catalog = catalog ? catalog() : CatalogScan{},
                                   .index = nullptr,
                                   .indexedHidden = hidden,
                                   .utilityIDs = {}};
            scanned.index = LibraryState::makeIndex(scanned.catalog.apps, hidden);
            if (findUtilities)
                scanned.utilityIDs = utilityIDs(scanned.catalog.apps, resolve, system);
            return scanned;
        };
    runInBackground(this, std::move(work),
                    [this, generation, handler = std::move(handler)](ScannedLibrary scanned) {
                        // A slow scan never overwrites a newer list.
                        if (generation < appliedGeneration_)
                            return handler(
                                ScannedLibrary{.catalog = {.apps = {}, .complete = false},
                                               .index = nullptr,
                                               .indexedHidden = {},
                                               .utilityIDs = {}},
                                /*stale=*/true);
                        // Results are accepted as long as none newer has been applied: with scans
                        // 3 and 4 running, if 4 lands first, 3 is later handed an empty catalog
                        // with stale set.
                        appliedGeneration_ = generation;
                        handler(std::move(scanned), false);
                    });
}

void LibraryLoader::loadLibrary(std::function<void()> done) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Stored data is read first so that the scan captures the stored hidden set.
    readStoredLibraryData();
    scan(/*findUtilities=*/true,
         [this, done = std::move(done)](ScannedLibrary scanned, bool stale) mutable {
             if (stale)
                 return finish(done);
             finishFirstLoad(std::move(scanned), std::move(done));
         });
}

bool LibraryLoader::sawEverything(const CatalogScan& scan) {
    WindowSettings& settings = parts_.settings;
    const QByteArray stored = settings.data(WindowSettings::listedFoldersKey);
    // The remembered set holds every folder a scan has listed; it is absent when decoding the
    // stored bytes gives no set.
    const std::optional<std::set<std::string>> remembered = decodeTextSet(stored);
    // Without a memory (a store from before it was kept), any absent folder may be a volume
    // not mounted yet.
    const bool sawAll =
        scan.complete && std::ranges::none_of(scan.absentFolders, [&](const std::string& folder) {
            // With remembered {A, B}, an absent C leaves the scan counted as complete, while an
            // absent B makes it incomplete.
            return !remembered || remembered->contains(folder);
        });
    std::set<std::string> listed = remembered.value_or(std::set<std::string>());
    listed.insert(scan.listedFolders.begin(), scan.listedFolders.end());
    // Newly listed folders join the memory, which is written only when its encoding changed.
    if (const auto encoded = encodeTextSet(listed); encoded && *encoded != stored)
        settings.keepData(WindowSettings::listedFoldersKey, *encoded);
    return sawAll;
}

void LibraryLoader::finishFirstLoad(ScannedLibrary scanned, std::function<void()> done) {
    // Its answer is unused here; the call is made to update the remembered folders.
    sawEverything(scanned.catalog);
    LibraryState& library = parts_.library;
    library.setApps(std::move(scanned.catalog.apps), std::move(scanned.index),
                    scanned.indexedHidden);
    library.setUtilityIDs(std::move(scanned.utilityIDs));
    // The layout is restored after setApps so it is read against the scanned ids, and utilities
    // are gathered before setLoaded, so that commit records no undo step, since updateLayout
    // records one only once loaded.
    const auto rest = [this, done = std::move(done)] {
        restoreLayoutFromStore(false);
        gatherUtilitiesOnce();
        parts_.library.setLoaded();
        scheduleGuide();
        startWatcher();
        emit loadFinished();
        finish(done);
    };
    // With the added-date sort, the dates are scanned before the rest runs, so they reach
    // LibraryState before loading is marked finished.
    if (parts_.settings.sortValue() == LibrarySort::added)
        refreshAddedDates(rest);
    else
        rest();
}

void LibraryLoader::restoreLayoutFromStore(bool animated) {
    WindowSettings& settings = parts_.settings;
    const QByteArray stored = settings.data(WindowSettings::layoutKey);
    LibraryLayout layout = parts_.commit.restoredLayout(stored);
    if (!stored.isEmpty()) {
        // A second restore against an empty id list judges the bytes without reference to the
        // installed apps.
        LibraryLayout alone{.pageID = layout.pageID, .graph = std::nullopt};
        alone.restore(std::string_view(stored.constData(), static_cast<std::size_t>(stored.size())),
                      {});
        // Unreadable means no graph, or a graph with no page items and no folders from bytes that
        // are not an empty snapshot.
        const bool unreadable =
            !alone.graph || (alone.pageItems().empty() && alone.graph->folders().empty() &&
                             !isEmptySnapshot(stored));
        if (unreadable)
            qCWarning(windowLog) << "the stored layout cannot be read; its bytes are kept aside";
        // Damaged bytes are set aside only when they differ from what is already kept; the layout
        // is still assigned from the restore result below.
        if (unreadable && settings.data(WindowSettings::unreadableLayoutKey) != stored)
            settings.keepData(WindowSettings::unreadableLayoutKey, stored);
    }
    // The refresh animation is used only when the caller asks for it and motion is allowed; the
    // first load passes false.
    const bool motion = animated && settings.motionAllowed();
    parts_.layout.setLayout(std::move(layout),
                            motion ? LayoutAnimation::refresh : LayoutAnimation::none);
}

void LibraryLoader::gatherUtilitiesOnce() {
    WindowSettings& settings = parts_.settings;
    const std::set<std::string>& utilities = parts_.library.utilityIDs();
    // Skipped once seeded; when no utilities were found the flag stays unset, so a later load
    // tries again.
    if (settings.systemUtilitiesSeeded() || utilities.empty())
        return;
    LayoutTextSet ids(utilities.begin(), utilities.end());
    LibraryCommit& commit = parts_.commit;
    // A failed save is toasted, and the flag is set whatever the result.
    commit.tell(commit.updateLayout(
        true, [&ids](LibraryLayout& layout) { return layout.gatherIntoUtilitiesFolder(ids); }));
    settings.setSystemUtilitiesSeeded(true);
}

void LibraryLoader::scheduleGuide() {
    const auto& hasVariable = seams_.hasEnvironmentVariable;
    // The guide is skipped once onboarded or when the test-defaults variable is set; otherwise it
    // opens after guideDelayMilliseconds on the scheduler.
    if (parts_.settings.onboarded() || (hasVariable && hasVariable(testDefaultsVariable)))
        return;
    parts_.scheduler.schedule(std::chrono::milliseconds(guideDelayMilliseconds), this,
                              [this] { parts_.lifecycle.setOnboardingOpen(true); });
}

void LibraryLoader::startWatcher() {
    FolderWatch* watcher = seams_.watcher;
    if (!watcher)
        return;
    watcher->setOnChange([this] { refreshApps(false); });
    watcher->start();
}

void LibraryLoader::refreshApps(bool quietly, std::function<void()> done) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (!parts_.library.loaded())
        return finish(done);
    scan(/*findUtilities=*/false,
         [this, quietly, done = std::move(done)](ScannedLibrary scanned, bool stale) {
             // A scan's readers and their threads freed what they read, in arenas of their own:
             // handed back when done, however it ends (the first activation of a run always
             // rescans).
             const auto released = qScopeGuard([] { releaseFreedMemory(); });
             if (stale)
                 return finish(done);
             const CatalogScan& result = scanned.catalog;
             // A folder away (an unplugged volume, renamed for a moment) or a root that timed out
             // looks like uninstalled applications: never prune then.
             const bool complete = sawEverything(result);
             const std::vector<AppDescriptor>& current = parts_.library.apps();
             // A quiet refresh goes on even when the list is unchanged, reassigning it and
             // restoring the layout; a normal one stops here.
             if (!quietly && sameApps(result.apps, current))
                 return finish(done);
             std::unordered_set<std::string> known;
             for (const AppDescriptor& app : current)
                 known.insert(app.id());
             std::vector<AppDescriptor> added;
             for (const AppDescriptor& app : result.apps) {
                 // Back after a scan that could not see it: not new.
                 if (!known.contains(app.id()) && !unseenIDs_.contains(app.id()))
                     added.push_back(app);
             }
             // unseenIDs_ holds apps missing from an incomplete scan: with current {a, b, c} and
             // an incomplete scan of {a}, b and c become unseen and are not announced when they
             // return; a complete scan clears the set.
             if (complete) {
                 unseenIDs_.clear();
             } else {
                 for (const AppDescriptor& app : result.apps)
                     known.erase(app.id());
                 unseenIDs_.insert(known.begin(), known.end());
             }
             parts_.library.setApps(result.apps, std::move(scanned.index), scanned.indexedHidden);
             // The layout is re-read from the store against the new ids, animated as a refresh
             // when motion is allowed.
             restoreLayoutFromStore(true);
             if (!quietly)
                 announceNewApps(added);
             // Launch data is pruned only after a complete scan, so apps in an absent folder keep
             // their dates and counts.
             if (complete)
                 pruneLaunchData(result.apps);
             finish(done);
         });
}

void LibraryLoader::announceNewApps(const std::vector<AppDescriptor>& added) {
    const LibraryLanguage language = parts_.settings.languageValue();
    // No added apps shows nothing; one names the app, and more give the count.
    if (added.size() == 1) {
        parts_.toasts.showToast(
            localizedFormat(QStringLiteral("New app: “%@”"), language,
                            {QString::fromStdString(added.front().displayName())}));
    } else if (added.size() > 1) {
        parts_.toasts.showToast(localizedFormat(QStringLiteral("%lld new apps added"), language,
                                                {static_cast<qint64>(added.size())}));
    }
}

void LibraryLoader::pruneLaunchData(const std::vector<AppDescriptor>& apps) {
    LibraryState& library = parts_.library;
    std::unordered_set<std::string> valid;
    for (const AppDescriptor& app : apps)
        valid.insert(app.id());
    RecentUse dates = library.recentUse();
    LaunchCounts counts = library.launchCounts();
    std::erase_if(dates, [&](const auto& entry) { return !valid.contains(entry.first); });
    std::erase_if(counts, [&](const auto& entry) { return !valid.contains(entry.first); });
    // Nothing is written when no entry was removed: with dates for {a, x} and valid {a}, x is
    // dropped and both maps are stored.
    if (dates.size() == library.recentUse().size() &&
        counts.size() == library.launchCounts().size())
        return;
    library.setRecentUse(std::move(dates));
    library.setLaunchCounts(std::move(counts));
    parts_.commit.tell(parts_.commit.storeLaunchData());
}

void LibraryLoader::refreshAddedDates(std::function<void()> done) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto scanDates = seams_.scanAddedDates;
    if (!scanDates)
        return finish(done);
    const std::uint64_t scan = datesScans_.begin();
    // The app list is copied into the work, so the dates belong to the apps as they were when the
    // scan started.
    runInBackground(
        this, [scanDates, apps = parts_.library.apps()] { return scanDates(apps); },
        [this, scan, done = std::move(done)](AppDates result) {
            // Only the most recently started scan is applied.
            AppDates dates;
            if (datesScans_.finish(scan, std::move(result), dates))
                parts_.library.setAddedDates(std::move(dates));
            finish(done);
        });
}

} // namespace orbitdeck
