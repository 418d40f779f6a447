/*
 * Builds the live application listing by scanning each application root and each desktop-entry
 * folder on a detached thread of its own, each bounded by a time-out. applications() starts one
 * step per folder through startStep. startStep wraps a promise in a ResumeOnce and hands it to
 * scanWithTimeout, where RootScans::start runs or queues the work and a deadline resumes the
 * waiter with none if the work is late. Whichever resumes first fills the future; the other is
 * dropped. A scan that outlives its time-out is marked abandoned, and later scans of its key queue
 * behind it until it ends.
 */
#include "library/live_catalog.h"

#include "catalog-core/application_directory_catalog.h"
#include "catalog-core/desktop_entry.h"
#include "catalog-core/failure_log.h"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace orbitdeck {
namespace {

// Prefers a non-empty HOME, then the password entry of the real user id; an empty path when
// neither is available, which liveApplicationRoots takes as no home root.
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

// On its own thread: a scan that throws (out of memory, a file system error) fails as a scan
// that cannot list its root does, instead of ending the launcher.
ResumeOnce::Result runScanner(const RootScans::Work& work, const std::string& key) {
    try {
        return work();
    } catch (const std::exception& error) {
        logFailure(libraryLog, {"cannot scan ", key, ": ", error.what()});
        // In applications() the step's answer then reads none, so the folder makes the listing
        // partial, as a time-out does.
        return std::nullopt;
    } catch (...) {
        logFailure(libraryLog, {"cannot scan ", key, ": an unknown error"});
        return std::nullopt;
    }
}

// Opens and closes the directory only to learn whether it can be listed now; no entry is read.
bool listableFolder(const std::filesystem::path& root) {
    DIR* folder = ::opendir(root.c_str());
    if (folder == nullptr)
        return false;
    ::closedir(folder);
    return true;
}

} // namespace

std::vector<std::filesystem::path> liveApplicationRoots() {
    // A variable that is set but empty yields no roots at all, not the defaults.
    if (const char* override = std::getenv("ORBITDECK_APP_ROOTS"); override != nullptr) {
        std::vector<std::filesystem::path> roots;
        std::string_view rest(override);
        // Splits on ':' and drops empty pieces: "/a::/b:" gives /a and /b.
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const auto entry = rest.substr(0, colon);
            if (!entry.empty())
                roots.emplace_back(entry);
            // The last piece has no colon, so find gives npos and the loop ends after taking the
            // rest.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return roots;
    }
    std::vector<std::filesystem::path> roots{"/Applications", "/System/Applications"};
    if (const auto home = homeFolder(); !home.empty())
        roots.push_back(home / "Applications");
    return roots;
}

std::filesystem::path systemApplicationsRoot() {
    for (const auto& root : liveApplicationRoots()) {
        // Comparing the standardized form lets an override such as /tmp/sample/System/Applications
        // count as the system root.
        const std::string path = standardizedPath(root);
        if (path == "/System/Applications" || path.ends_with("/System/Applications"))
            return path;
    }
    return "/System/Applications";
}

ResumeOnce::Result scanApplicationRoot(const std::filesystem::path& root) {
    if (!listableFolder(root))
        return std::nullopt;
    std::vector<AppDescriptor> found = ApplicationDirectoryCatalog({root}).applications();
    // The second check catches a root that became unlistable during the walk, so a list read while
    // it vanished is not returned.
    if (!listableFolder(root))
        return std::nullopt;
    return found;
}

DesktopEntryFolderScan scanDesktopEntryFolderHere(const std::filesystem::path& folder) {
    return scanDesktopEntryFolder(folder, DesktopEnvironment::current());
}

// One request's work and where it stands: queued behind a hanging scan, running on a thread, or
// finished. mutex_ guards state and abandoned, and abandoned is set only while running.
struct RootScans::Scan {
    enum class State { queued, running, finished };
    std::string key;
    std::shared_ptr<ResumeOnce> waiter;
    Work work;
    State state = State::queued;
    bool abandoned = false;
};

std::shared_ptr<RootScans::Scan>
RootScans::start(const std::string& key, const std::shared_ptr<ResumeOnce>& waiter, Work work) {
    auto scan = std::make_shared<Scan>(Scan{.key = key, .waiter = waiter, .work = std::move(work)});
    {
        const std::lock_guard guard(mutex_);
        // Only a key with an abandoned scan still running queues; otherwise every call gets a
        // fresh thread, so two scans of one key can run at once.
        if (const auto found = keys_.find(key); found != keys_.end() && found->second.hanging > 0) {
            auto& queued = found->second.queued;
            // Callers that gave up meanwhile need no scan.
            std::erase_if(queued, [](const auto& other) { return !other->waiter->isPending(); });
            queued.push_back(scan);
            return scan;
        }
        // Marked running under the lock before launching, so an abandon that races with the launch
        // sees it running and counts it as hanging.
        scan->state = Scan::State::running;
    }
    // Launched outside the lock, because launch may call finish at once, and finish takes mutex_
    // again.
    launch(scan);
    return scan;
}

void RootScans::abandon(const std::shared_ptr<Scan>& scan) {
    const std::lock_guard guard(mutex_);
    // A queued scan holds no thread and adds no hang; a second abandon of one scan is ignored, so
    // each scan is counted once.
    if (scan->state != Scan::State::running || scan->abandoned)
        return;
    scan->abandoned = true;
    // operator[] creates the key's entry when it is absent.
    ++keys_[scan->key].hanging;
}

void RootScans::launch(const std::shared_ptr<Scan>& scan) {
    try {
        // The thread holds a shared_ptr to this RootScans, so finish stays valid even after the
        // catalog that made it is gone.
        std::thread([self = shared_from_this(), scan] {
            self->finish(scan, runScanner(scan->work, scan->key));
        }).detach();
    } catch (const std::system_error&) {
        // With no thread to be had, the waiter gets none at once instead of waiting for the
        // time-out.
        finish(scan, std::nullopt);
    }
}

void RootScans::finish(const std::shared_ptr<Scan>& scan, ResumeOnce::Result result) {
    std::vector<std::shared_ptr<Scan>> released;
    {
        const std::lock_guard guard(mutex_);
        scan->state = Scan::State::finished;
        // Only an abandoned scan holds a hang count; when the key's last hanging scan ends, its
        // entry is dropped and its still-pending queued scans are released.
        if (scan->abandoned) {
            const auto found = keys_.find(scan->key);
            // Two abandoned scans of one key: the first to end takes hanging from 2 to 1 and
            // releases nothing; the second takes it to 0 and releases the queue.
            if (--found->second.hanging == 0) {
                for (auto& queued : found->second.queued) {
                    if (queued->waiter->isPending()) {
                        queued->state = Scan::State::running;
                        released.push_back(std::move(queued));
                    }
                }
                keys_.erase(found);
            }
        }
    }
    // Outside the lock; for an abandoned scan the time-out resumed the waiter already, so
    // ResumeOnce drops this result.
    scan->waiter->resume(std::move(result));
    // Released scans launch after the lock is dropped, each on its own thread, since launch may
    // re-enter finish.
    for (const auto& next : released)
        launch(next);
}

LiveCatalog::LiveCatalog()
    : LiveCatalog(Options{.roots = liveApplicationRoots(),
                          .scanner = scanApplicationRoot,
                          .desktopEntryFolders = desktopEntryFolders(),
                          .desktopEntryScanner = scanDesktopEntryFolderHere}) {}

LiveCatalog::LiveCatalog(Options options)
    : options_(std::move(options))
    , scans_(std::make_shared<RootScans>())
    , deadlines_(options_.deadlines ? options_.deadlines : std::make_shared<ScanDeadlines>()) {
    // Empty scanner functions fall back to the defaults, so a caller may leave them unset.
    if (!options_.scanner)
        options_.scanner = scanApplicationRoot;
    if (!options_.desktopEntryScanner)
        options_.desktopEntryScanner = scanDesktopEntryFolderHere;
}

void LiveCatalog::scanWithTimeout(const std::filesystem::path& root,
                                  const std::shared_ptr<ResumeOnce>& waiter) const {
    // Keyed by the standardized path, so different spellings of one root share a hang queue; the
    // work still scans the root as given.
    scanWithTimeout(
        standardizedPath(root), [root, scanner = options_.scanner] { return scanner(root); },
        waiter);
}

void LiveCatalog::scanWithTimeout(const std::string& key, RootScans::Work work,
                                  const std::shared_ptr<ResumeOnce>& waiter) const {
    const auto scan = scans_->start(key, waiter, std::move(work));
    // Marks the scan abandoned before resuming the waiter; in the other order the caller could
    // start a new scan of the key before the hang is counted and spend another thread on it.
    const auto timeout = deadlines_->schedule(options_.timeout, [waiter, scans = scans_, scan] {
        scans->abandon(scan);
        waiter->resume(std::nullopt);
    });
    // The deadlines are held weakly: this action is stored in the waiter, which the deadline's
    // callback holds, so a strong capture would form a cycle.
    const auto cancelTimeout = [deadlines = std::weak_ptr(deadlines_), timeout] {
        if (const auto owner = deadlines.lock())
            owner->cancel(timeout);
    };
    // A scan that answered before this would leave a time-out with nothing to complete.
    if (!waiter->setOnResume(cancelTimeout))
        cancelTimeout();
}

std::future<ResumeOnce::Result> LiveCatalog::startStep(const std::string& key,
                                                       RootScans::Work work) const {
    // ResumeOnce calls the continuation at most once, so set_value runs once; the shared promise
    // lives as long as any copy of that continuation.
    auto delivered = std::make_shared<std::promise<ResumeOnce::Result>>();
    auto answer = delivered->get_future();
    scanWithTimeout(key, std::move(work),
                    std::make_shared<ResumeOnce>([delivered](ResumeOnce::Result result) {
                        delivered->set_value(std::move(result));
                    }));
    return answer;
}

namespace {

// One folder's step under way. What its scan found is filled on the scan's thread before it
// answers, and read only when it answered in time.
template <typename Found>
struct Step {
    std::string key;
    std::shared_ptr<Found> found;
    std::future<ResumeOnce::Result> answer;
};

} // namespace

CatalogListing LiveCatalog::applications() const {
    // Every step starts now, so all run out on one clock: the call waits for the slowest step
    // or the time-out, not for the sum of the time-outs of the folders that hang.
    std::vector<Step<ResumeOnce::Result>> roots;
    for (const auto& root : options_.roots) {
        // The scan's list goes into found, and the work's empty vector only signals that it
        // answered; a time-out answers none instead, and found is then never read.
        auto found = std::make_shared<ResumeOnce::Result>();
        const std::string key = standardizedPath(root);
        auto answer = startStep(key, [root, scanner = options_.scanner, found] {
            *found = scanner(root);
            return std::vector<AppDescriptor>();
        });
        roots.push_back({.key = key, .found = found, .answer = std::move(answer)});
    }
    std::vector<Step<DesktopEntryFolderScan>> entryFolders;
    for (const auto& folder : options_.desktopEntryFolders) {
        auto found = std::make_shared<DesktopEntryFolderScan>();
        const std::string path = standardizedPath(folder);
        // Keyed apart from every root, whose keys all begin with '/'.
        auto answer = startStep("desktop-entries:" + path,
                                [folder, scanner = options_.desktopEntryScanner, found] {
                                    *found = scanner(folder);
                                    return std::vector<AppDescriptor>();
                                });
        // The listing names the folder by its path, without the prefix used for its key.
        entryFolders.push_back({.key = path, .found = found, .answer = std::move(answer)});
    }

    CatalogListing listing;
    std::vector<AppDescriptor> gathered;
    for (auto& root : roots) {
        // None means the step timed out, its thread could not start or its scanner threw: the
        // folder counts as neither listed nor absent, only as partial.
        if (!root.answer.get()) {
            listing.partial = true;
            continue;
        }
        // The step answered, but the scanner found the root unlistable.
        if (!*root.found) {
            listing.absentFolders.push_back(root.key);
            continue;
        }
        listing.listedFolders.push_back(root.key);
        gathered.insert(gathered.end(), std::make_move_iterator((*root.found)->begin()),
                        std::make_move_iterator((*root.found)->end()));
    }
    std::vector<DesktopEntryFolderScan> scannedEntries;
    for (auto& folder : entryFolders) {
        if (!folder.answer.get()) {
            listing.partial = true;
            continue;
        }
        // A folder read only in part makes the listing partial, yet its entries are still kept.
        if (!folder.found->opened)
            listing.absentFolders.push_back(folder.key);
        else if (!folder.found->complete)
            listing.partial = true;
        else
            listing.listedFolders.push_back(folder.key);
        scannedEntries.push_back(std::move(*folder.found));
    }
    // One root timed out and another absent gives partial true and one absent folder, so complete
    // is false; every folder listed gives true.
    listing.complete = !listing.partial && listing.absentFolders.empty();
    // Entries follow every bundle in gathered, and firstPerIdentity sees them in that order before
    // the sort by display name.
    std::vector<AppDescriptor> entries = mergeDesktopEntryFolders(std::move(scannedEntries));
    gathered.insert(gathered.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    listing.applications = firstPerIdentity(std::move(gathered));
    std::sort(listing.applications.begin(), listing.applications.end(),
              AppDescriptor::displayNameOrder);
    return listing;
}

} // namespace orbitdeck
