/*
 * Tests LiveCatalog, which merges application bundles from several roots with desktop entries from
 * several folders into one listing, and flags whether every step answered. Each scan may run on a
 * thread of its own under a time-out, so the helpers watch threads and time. threadCount reads
 * /proc/self/task, VirtualDeadlines lets a test fire time-outs by moving a virtual clock, and
 * GatedScanner holds any root named "slow" until released. The tests cover merge order,
 * duplicates, missing and renamed folders, link loops, concurrent calls, abandoned scans, the real
 * ScanDeadlines, ResumeOnce and roots taken from the environment.
 */
#include "library/live_catalog.h"
#include "tests/catalog-core/catalog_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace orbitdeck {
namespace {

using namespace std::chrono_literals;
using testing::makeBundle;
using testing::TemporaryFolder;

// Each entry under /proc/self/task is one thread of this process, so the count includes the test's
// own thread and any scan threads still alive; this works on Linux only.
std::size_t threadCount() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                      std::filesystem::directory_iterator()));
}

// The threads of the process once earlier scans have wound down (sanitizers add their own).
std::size_t quietThreadCount() {
    auto fewest = threadCount();
    // Sixty looks 5 ms apart span about 0.3 s. Keeping the smallest count rather than the last
    // lets threads that are still exiting drop out of the baseline, while a thread that appears
    // meanwhile cannot raise it.
    for (int look = 0; look < 60; ++look) {
        std::this_thread::sleep_for(5ms);
        fewest = std::min(fewest, threadCount());
    }
    return fewest;
}

// Scan threads of quick roots exit a moment after they answer; blocked ones never do.
std::size_t settledThreadCount(std::size_t atMost) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    auto count = threadCount();
    // Polls until the count falls to atMost or 5 s pass, and returns the last count. A caller
    // comparing it with atMost sees a larger number only when the extra threads outlived the whole
    // wait.
    while (count > atMost && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        count = threadCount();
    }
    return count;
}

// Time-outs on virtual time: they run when the test moves the clock on, on the test's thread.
class VirtualDeadlines final : public Deadlines {
public:
    // Every call gets a fresh token and a due time of the virtual now plus delay; nothing runs
    // here, since only advance runs actions.
    Token schedule(std::chrono::steady_clock::duration delay,
                   std::function<void()> action) override {
        const std::lock_guard guard(mutex_);
        const Token token = next_++;
        pending_.emplace(token, Pending{.due = now_ + delay, .action = std::move(action)});
        // scheduled_ counts every schedule ever made and never goes down on cancel or firing, so
        // waitUntilWaiting can ask for N new time-outs since a recorded total.
        ++scheduled_;
        // Wakes waitUntilWaiting, which checks both counters under the same mutex.
        changed_.notify_all();
        return token;
    }
    // Erasing a token that already fired or was cancelled finds nothing in the map and changes
    // nothing.
    void cancel(Token token) override {
        const std::lock_guard guard(mutex_);
        pending_.erase(token);
        changed_.notify_all();
    }

    std::size_t scheduled() const {
        const std::lock_guard guard(mutex_);
        return scheduled_;
    }
    // Until count time-outs have been set in all and only waiting of them are still pending.
    bool waitUntilWaiting(std::size_t count, std::size_t waiting) {
        std::unique_lock lock(mutex_);
        // Gives up after 10 s of real time and returns false, so a hung catalog fails the
        // expectation rather than blocking the test forever. The pending count must match waiting
        // exactly, not merely stay at or below it.
        return changed_.wait_for(lock, 10s,
                                 [&] { return scheduled_ >= count && pending_.size() == waiting; });
    }
    // Runs, in order of their deadlines, the actions due by then.
    void advance(std::chrono::steady_clock::duration by) {
        // Pairs of due time and action are taken out of pending_ and run only after the lock is
        // released, so an action that schedules or cancels another time-out does not block on the
        // non-recursive mutex.
        std::vector<std::pair<std::chrono::steady_clock::duration, std::function<void()>>> due;
        {
            const std::lock_guard guard(mutex_);
            now_ += by;
            for (auto entry = pending_.begin(); entry != pending_.end();) {
                // The test is inclusive: advance(400ms) from virtual zero fires a time-out set for
                // 400 ms at zero.
                if (entry->second.due <= now_) {
                    due.emplace_back(entry->second.due, std::move(entry->second.action));
                    entry = pending_.erase(entry);
                } else {
                    ++entry;
                }
            }
        }
        // The map yields entries in token order, and the stable sort by due time keeps that order
        // among equal deadlines. For example, token 1 due at 400 ms and token 2 due at 100 ms run
        // as 2, then 1.
        std::ranges::stable_sort(due, {}, &decltype(due)::value_type::first);
        // Actions run on the caller's thread, here the test thread, so their effects are in place
        // before advance returns.
        for (auto& [when, action] : due)
            action();
    }

private:
    struct Pending {
        // Virtual time measured from the clock's zero, not a real steady_clock time point.
        std::chrono::steady_clock::duration due;
        std::function<void()> action;
    };
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Token, Pending> pending_;
    // Starts at zero and moves only through advance.
    std::chrono::steady_clock::duration now_{};
    // Tokens start at 1; zero is never handed out.
    Token next_ = 1;
    std::size_t scheduled_ = 0;
};

// A scanner whose "slow" root blocks until released, counting the scans it starts.
class GatedScanner {
public:
    // A path whose last component is "slow" blocks; any other returns one app named after that
    // component. For example, "/fixture/first" gives "first" with identifier "com.example.first".
    std::vector<AppDescriptor> operator()(const std::filesystem::path& root) {
        if (root.filename() == "slow") {
            // Counted before blocking, so the test sees a scan that started even while it still
            // hangs.
            ++slowScans;
            std::unique_lock lock(mutex_);
            // open_ stays true after release, so any later slow scan returns "Late" at once.
            released_.wait(lock, [this] { return open_; });
            return {AppDescriptor("Late", "com.example.late", root / "Late.app")};
        }
        return {AppDescriptor(root.filename().string(), "com.example." + root.filename().string(),
                              root / "App.app")};
    }
    void release() {
        {
            const std::lock_guard guard(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    // Atomic because scan threads bump it while the test thread reads it.
    std::atomic<int> slowScans = 0;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// Display names in the order the listing holds them, compared against the expected order.
std::vector<std::string> names(const CatalogListing& listing) {
    std::vector<std::string> result;
    for (const auto& app : listing.applications)
        result.push_back(app.displayName());
    return result;
}

TEST(CatalogLiveCatalog, MergesRootsInOrder) {
    TemporaryFolder home;
    // Both roots hold the same identifier apart from case. The earlier root's copy "System" stays
    // and "User" is dropped, so identifiers match ignoring case.
    makeBundle(home / "system/Notes.app", {.identifier = "com.example.notes", .name = "System"});
    makeBundle(home / "user/Notes.app", {.identifier = "COM.example.notes", .name = "User"});
    makeBundle(home / "user/Zed.app", {.name = "Zed"});
    makeBundle(home / "system/Alpha.app", {.name = "Alpha"});
    auto listing = LiveCatalog({.roots = {home / "system", home / "user"}}).applications();
    EXPECT_TRUE(listing.complete);
    // The result is ordered by name, not by root: Alpha from the first root comes before System.
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Alpha", "System", "Zed"}));
    // A root missing from the start (an unplugged volume) may hold installed applications too.
    listing =
        LiveCatalog({.roots = {home / "system", home / "missing", home / "user"}}).applications();
    // The listing is marked incomplete, yet the roots that exist still contribute their apps.
    EXPECT_FALSE(listing.complete);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Alpha", "System", "Zed"}));
    // An empty root list leaves nothing unanswered and counts as complete.
    EXPECT_TRUE(LiveCatalog({.roots = {}}).applications().complete);
    // A scan that throws on its thread counts as a root not listed, and the log says why.
    ::testing::internal::CaptureStderr();
    listing =
        LiveCatalog({.roots = {home / "system", home / "user"},
                     .scanner = [](const std::filesystem::path& root) -> ResumeOnce::Result {
                         if (root.filename() == "user")
                             throw std::filesystem::filesystem_error(
                                 "cannot list", root, std::make_error_code(std::errc::io_error));
                         return scanApplicationRoot(root);
                     }})
            .applications();
    // Capture ends here; the scan failure was written while capturing.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(listing.complete);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Alpha", "System"}));
    EXPECT_NE(log.find("orbitdeck.library: cannot scan " + standardizedPath(home / "user") + ": "),
              std::string::npos)
        << log;
}

TEST(CatalogLiveCatalog, DesktopEntriesJoinTheBundlesAsOneMoreStep) {
    TemporaryFolder home;
    makeBundle(home / "bundles/Notes.app", {.identifier = "com.example.notes", .name = "Notes"});
    // Both folders hold a file named editor.desktop, and the user's copy is marked hidden.
    testing::writeFile(home / "user/applications/editor.desktop", "[Desktop Entry]\nHidden=true\n");
    testing::writeFile(home / "system/applications/editor.desktop",
                       "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
    testing::writeFile(home / "system/applications/files.desktop",
                       "[Desktop Entry]\nType=Application\nName=Files\nExec=true\n");
    {
        SCOPED_TRACE("a user's hiding copy in an earlier folder hides the system entry");
        // The user folder is listed first, so its hidden copy wins and Editor is absent; Notes
        // comes from the bundle root.
        const auto listing = LiveCatalog({.roots = {home / "bundles"},
                                          .desktopEntryFolders = {home / "user/applications",
                                                                  home / "system/applications"}})
                                 .applications();
        EXPECT_TRUE(listing.complete);
        EXPECT_EQ(names(listing), (std::vector<std::string>{"Files", "Notes"}));
    }
    {
        SCOPED_TRACE("desktop entries that do not answer in time leave the listing incomplete");
        // Each folder has its own time-out: a hanging one costs only its own entries.
        auto scanner = std::make_shared<GatedScanner>();
        const auto listing =
            LiveCatalog({.roots = {home / "bundles"},
                         .timeout = 300ms,
                         .desktopEntryFolders = {"/fixture/slow", home / "system/applications"},
                         .desktopEntryScanner =
                             [scanner](const std::filesystem::path& folder) {
                                 // Only the folder named "slow" goes to the gated scanner; the
                                 // other folder is scanned for real.
                                 if (folder.filename() != "slow")
                                     return scanDesktopEntryFolderHere(folder);
                                 DesktopEntryFolderScan scan;
                                 for (auto& app : (*scanner)(folder))
                                     scan.decisions.push_back({.id = app.id(), .shown = app});
                                 return scan;
                             }})
                .applications();
        EXPECT_FALSE(listing.complete);
        // Without the user folder, Editor is no longer hidden. The slow folder gave nothing, which
        // is why the listing is incomplete.
        EXPECT_EQ(names(listing), (std::vector<std::string>{"Editor", "Files", "Notes"}));
        // Unblocks the scan that was left hanging after the call returned.
        scanner->release();
    }
}

TEST(CatalogLiveCatalog, AFolderMissingOrRenamedAwayLeavesTheListingIncomplete) {
    TemporaryFolder home;
    testing::writeFile(home / "user/applications/mine.desktop",
                       "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n");
    testing::writeFile(home / "system/applications/files.desktop",
                       "[Desktop Entry]\nType=Application\nName=Files\nExec=true\n");
    const LiveCatalog catalog(
        {.roots = {},
         .desktopEntryFolders = {home / "user/applications", home / "system/applications"}});
    auto listing = catalog.applications();
    EXPECT_TRUE(listing.complete);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Files", "Mine"}));
    // The same catalog object is used again, so this checks that a later call notices the folder
    // is gone.
    std::filesystem::rename(home / "user/applications", home / "user/away");
    listing = catalog.applications();
    EXPECT_FALSE(listing.complete);
    EXPECT_EQ(names(listing), std::vector<std::string>{"Files"}) << "the other folders still count";
    // An absent folder is reported through absentFolders and listedFolders and is not counted as
    // partial.
    EXPECT_FALSE(listing.partial);
    EXPECT_EQ(listing.absentFolders,
              std::vector<std::string>{standardizedPath(home / "user/applications")});
    EXPECT_EQ(listing.listedFolders,
              std::vector<std::string>{standardizedPath(home / "system/applications")});
    // A fresh catalog whose first folder does not exist gives the same incomplete answer.
    EXPECT_FALSE(LiveCatalog({.roots = {},
                              .desktopEntryFolders = {home / "user/applications",
                                                      home / "system/applications"}})
                     .applications()
                     .complete)
        << "missing from the start";
    // Once the folder is back, the same catalog lists it again, so absence is not remembered
    // between calls.
    std::filesystem::rename(home / "user/away", home / "user/applications");
    listing = catalog.applications();
    EXPECT_TRUE(listing.complete);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Files", "Mine"}));
}

TEST(CatalogLiveCatalog, LinksAndLoopsInAnEntryFolderCostOnlyThemselves) {
    TemporaryFolder home;
    const auto user = home / "user/applications";
    for (const char* name : {"alpha", "beta", "gamma", "delta", "epsilon"})
        testing::writeFile(user / (std::string(name) + ".desktop"),
                           "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
                               "\nExec=true\n");
    testing::writeFile(home / "system/applications/files.desktop",
                       "[Desktop Entry]\nType=Application\nName=files\nExec=true\n");
    // Three links point to the folder itself and one to its parent. A walk that followed them
    // blindly would list each entry again or climb into the home folder.
    for (const char* link : {"l0", "l1", "l2"})
        std::filesystem::create_directory_symlink(".", user / link);
    std::filesystem::create_directory_symlink("..", user / "up");
    // All names are lowercase, so the expected order is plain alphabetical.
    const std::vector<std::string> everyone{"alpha", "beta", "delta", "epsilon", "files", "gamma"};
    const LiveCatalog catalog(
        {.roots = {}, .desktopEntryFolders = {user, home / "system/applications"}});
    auto listing = catalog.applications();
    EXPECT_TRUE(listing.complete) << "links back into the tree end where they began";
    EXPECT_EQ(names(listing), everyone) << "each entry once";
    // A link to the file system root or to /proc makes the walk far too large; the cap must stop
    // it, leaving the listing incomplete.
    for (const char* everything : {"/", "/proc"}) {
        SCOPED_TRACE(everything);
        std::filesystem::create_directory_symlink(everything, user / "everything");
        listing = catalog.applications();
        EXPECT_FALSE(listing.complete) << "the walk stopped at its cap";
        EXPECT_EQ(names(listing), everyone) << "nothing from the machine's own folders";
        // Removed so the next round can create the link under the same name.
        std::filesystem::remove(user / "everything");
    }
}

TEST(CatalogLiveCatalog, ConcurrentCallsShareNoScan) {
    TemporaryFolder home;
    makeBundle(home / "apps/First.app", {.identifier = "com.example.first", .name = "First"});
    std::mutex mutex;
    std::condition_variable changed;
    bool firstScanRead = false, released = false;
    int scans = 0;
    // The scanner reads the folder first. On the first call only, it then reports that read and
    // waits for released, holding the lock across the wait.
    const LiveCatalog catalog(
        {.roots = {home / "apps"}, .scanner = [&](const std::filesystem::path& root) {
             auto found = scanApplicationRoot(root);
             std::unique_lock lock(mutex);
             if (++scans == 1) {
                 // The first call has read the folder and is still busy with it.
                 firstScanRead = true;
                 changed.notify_all();
                 changed.wait(lock, [&] { return released; });
             }
             return found;
         }});
    // The first call runs on another thread so the test thread can make the second call while the
    // first scan is held.
    auto first = std::async(std::launch::async, [&catalog] { return catalog.applications(); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return firstScanRead; });
    }
    // Added after the first scan has read the folder, so only a new scan can see Second.
    makeBundle(home / "apps/Second.app", {.identifier = "com.example.second", .name = "Second"});
    // Runs while the first scan still blocks. Had it joined that scan, it would wait for a release
    // that only comes after it returns.
    const auto second = catalog.applications();
    EXPECT_EQ(names(second), (std::vector<std::string>{"First", "Second"}))
        << "the later call scans for itself";
    {
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    // The first call keeps what its own scan read before Second existed.
    EXPECT_EQ(names(first.get()), std::vector<std::string>{"First"});
    EXPECT_EQ(scans, 2);
}

TEST(CatalogLiveCatalog, TimedOutRootContributesNothingAndKeepsOneScan) {
    // Taken before this test starts any scan, as the baseline for the thread checks below.
    const std::size_t quiet = quietThreadCount();
    auto scanner = std::make_shared<GatedScanner>();
    auto deadlines = std::make_shared<VirtualDeadlines>();
    constexpr auto timeout = 400ms;
    // The /fixture roots are never read from disk; the GatedScanner answers for them.
    const LiveCatalog catalog({.roots = {"/fixture/first", "/fixture/slow", "/fixture/last"},
                               .timeout = timeout,
                               .scanner = [scanner](const auto& root) { return (*scanner)(root); },
                               .deadlines = deadlines});
    // Once every root's step has set its time-out and the others have answered, the slow root
    // is the one waiting, and its time is made to run out.
    const auto listWithTheSlowRootTimedOut = [&] {
        // scheduled() grows by one per time-out set, so before + 3 means this call has set one for
        // each of the three roots.
        const std::size_t before = deadlines->scheduled();
        auto listing =
            std::async(std::launch::async, [&catalog] { return catalog.applications(); });
        // Exactly one pending means the two quick roots answered and their time-outs were
        // cancelled, leaving only the slow root's.
        EXPECT_TRUE(deadlines->waitUntilWaiting(before + 3, 1));
        // Fires that time-out on this thread, and the call then returns without the slow root.
        deadlines->advance(timeout);
        return listing.get();
    };
    {
        SCOPED_TRACE("the slow root is left out and the listing says so");
        const auto listing = listWithTheSlowRootTimedOut();
        EXPECT_FALSE(listing.complete);
        EXPECT_EQ(names(listing), (std::vector<std::string>{"first", "last"}));
    }
    {
        SCOPED_TRACE("while the abandoned scan hangs, later calls start no other scan of the root");
        // Plus the one blocked scan.
        const std::size_t threadsBefore = quiet + 1;
        ASSERT_EQ(settledThreadCount(threadsBefore), threadsBefore);
        // Each call times out the slow root again through virtual time.
        for (int call = 0; call < 20; ++call)
            EXPECT_FALSE(listWithTheSlowRootTimedOut().complete);
        // Still the single scan from the first call: calls made while it hangs start no new one.
        EXPECT_EQ(scanner->slowScans, 1);
        EXPECT_EQ(settledThreadCount(threadsBefore), threadsBefore);
    }
    {
        SCOPED_TRACE("a late result is dropped; the next call scans afresh and finds it");
        // The hanging scan now returns "Late" after its call gave up. The next call starts a
        // second scan, which passes the open gate at once.
        scanner->release();
        const auto listing = catalog.applications();
        EXPECT_TRUE(listing.complete);
        // "Late" comes before "first": capitals sort ahead of lowercase letters here.
        EXPECT_EQ(names(listing), (std::vector<std::string>{"Late", "first", "last"}));
    }
    {
        SCOPED_TRACE("several folders that hang hold the call for one time-out, not one each");
        auto hanging = std::make_shared<GatedScanner>();
        // Two roots and two desktop-entry folders end in "slow" and hang; only "/fixture/first"
        // answers.
        const LiveCatalog several(
            {.roots = {"/fixture/a/slow", "/fixture/first", "/fixture/b/slow"},
             .timeout = timeout,
             .scanner = [hanging](const auto& root) { return (*hanging)(root); },
             .desktopEntryFolders = {"/fixture/c/slow", "/fixture/d/slow"},
             .desktopEntryScanner =
                 [hanging](const std::filesystem::path& folder) {
                     (*hanging)(folder);
                     // The desktop-entry scan blocks in the gate and, once let go, returns an
                     // empty scan.
                     return DesktopEntryFolderScan{};
                 },
             .deadlines = deadlines});
        const std::size_t before = deadlines->scheduled();
        auto listing =
            std::async(std::launch::async, [&several] { return several.applications(); });
        // Five time-outs are set, one per root and folder, and four stay pending: those of the
        // hanging steps.
        EXPECT_TRUE(deadlines->waitUntilWaiting(before + 5, 4));
        // One advance makes all four due together, since all were set at the same virtual time.
        deadlines->advance(timeout);
        // After a single advance, the call is expected to be ready within 10 s of real time.
        EXPECT_EQ(listing.wait_for(10s), std::future_status::ready);
        // Failing, the call is let go one time-out after another.
        while (listing.wait_for(100ms) != std::future_status::ready)
            deadlines->advance(timeout);
        EXPECT_EQ(names(listing.get()), std::vector<std::string>{"first"});
        // Lets the four hanging scans finish.
        hanging->release();
    }
}

TEST(CatalogLiveCatalog, DeadlinesShareOneThreadAndSkipCancelledActions) {
    const std::size_t quiet = quietThreadCount();
    std::atomic<int> ran = 0;
    std::atomic<bool> cancelledRan = false;
    // The real scheduler, running on real time.
    ScanDeadlines deadlines;
    for (int i = 0; i < 50; ++i)
        deadlines.schedule(20ms, [&ran] { ++ran; });
    // Scheduled for 10 ms and cancelled at once with the token that schedule returned.
    deadlines.cancel(deadlines.schedule(10ms, [&cancelledRan] { cancelledRan = true; }));
    // Checked while fifty actions are pending: at most one thread above the baseline.
    EXPECT_LE(threadCount(), quiet + 1) << "one thread however many are pending";
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls for up to 10 s until all fifty actions have run.
    while (ran < 50 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(ran, 50);
    // Checked after the 20 ms actions ran, by which time the cancelled 10 ms action would also
    // have been due.
    EXPECT_FALSE(cancelledRan);
}

TEST(CatalogLiveCatalog, ResumeOnceCompletesExactlyOnce) {
    {
        SCOPED_TRACE("the first value wins and runs the on-resume action once");
        std::vector<ResumeOnce::Result> delivered;
        int onResumeRuns = 0;
        // The callback records every value it is handed, so a second delivery would show up as an
        // extra entry.
        ResumeOnce once([&delivered](ResumeOnce::Result result) { delivered.push_back(result); });
        once.setOnResume([&onResumeRuns] { ++onResumeRuns; });
        EXPECT_TRUE(once.isPending());
        // nullopt is delivered first and wins; the vector that follows is ignored.
        once.resume(std::nullopt);
        once.resume(std::vector<AppDescriptor>{AppDescriptor("Late", "x", "/x.app")});
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_FALSE(delivered[0].has_value());
        EXPECT_EQ(onResumeRuns, 1);
        EXPECT_FALSE(once.isPending());
    }
    {
        SCOPED_TRACE("an action installed after the completion never runs");
        int onResumeRuns = 0;
        // An action set after completion stays unrun, even when resume is called again.
        ResumeOnce once([](ResumeOnce::Result) {});
        once.resume(std::vector<AppDescriptor>{});
        once.setOnResume([&onResumeRuns] { ++onResumeRuns; });
        once.resume(std::nullopt);
        EXPECT_EQ(onResumeRuns, 0);
    }
}

TEST(CatalogLiveCatalog, RootsFromTheEnvironment) {
    const char* saved = std::getenv("ORBITDECK_APP_ROOTS");
    const std::string savedValue = saved ? saved : "";
    ::setenv("ORBITDECK_APP_ROOTS", "/tmp/a::/tmp/b:", 1);
    EXPECT_EQ(liveApplicationRoots(), (std::vector<std::filesystem::path>{"/tmp/a", "/tmp/b"}));
    ::unsetenv("ORBITDECK_APP_ROOTS");
    // With the variable unset, the defaults are two fixed folders plus the Applications folder
    // under HOME.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(liveApplicationRoots(),
              (std::vector<std::filesystem::path>{"/Applications", "/System/Applications",
                                                  "/home/someone/Applications"}));
    ::setenv("HOME", savedHome.c_str(), 1);
    if (saved)
        ::setenv("ORBITDECK_APP_ROOTS", savedValue.c_str(), 1);
}

} // namespace
} // namespace orbitdeck
