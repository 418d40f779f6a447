/*
 * Checks that AppFolderWatcher turns folder-change events from several folders into one onChange
 * report after a quiet period, timed on a VirtualScheduler, and that it watches only folders that
 * exist. FakeFolderEvents hands out a source only for folders listed in existing and keeps each
 * callback in live until that source is destroyed, so tests can fire events by folder and see
 * sources close. The last test uses inotify on a temporary home, pumping the Qt event loop until
 * the scheduler holds a pending report and then advancing it by the quiet period.
 */
#include "system/app_folder_watcher.h"

#include "support/temp_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orbitdeck {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// watch returns null for a folder missing from existing, the way a folder absent on disk gives no
// source.
class FakeFolderEvents final : public FolderEvents {
public:
    struct Source final : FolderEventSource {
        Source(FakeFolderEvents& owner, fs::path folder)
            : owner(owner)
            , folder(std::move(folder)) {}
        // Erasing on destruction makes live hold exactly the sources the watcher still owns.
        ~Source() override { owner.live.erase(folder); }
        FakeFolderEvents& owner;
        fs::path folder;
    };

    std::unique_ptr<FolderEventSource> watch(const fs::path& folder,
                                             std::function<void(FolderChange)> onEvent) override {
        if (!existing.contains(folder))
            return nullptr;
        live[folder] = std::move(onEvent);
        ++opened;
        return std::make_unique<Source>(*this, folder);
    }
    // at throws std::out_of_range when the folder has no live source.
    void change(const fs::path& folder) { live.at(folder)(FolderChange::entries); }

    std::set<fs::path> existing;
    std::map<fs::path, std::function<void(FolderChange)>> live;
    // Counts every successful watch over the fake's life and is never decreased.
    int opened = 0;
};

struct WatcherFixture {
    WatcherFixture() {
        watcher.setOnChange([this] { ++changes; });
    }
    FakeFolderEvents events;
    VirtualScheduler scheduler;
    // Declared after events and scheduler, so it is constructed after and destroyed before them.
    AppFolderWatcher watcher{events, scheduler, {"/Applications", "/home/u/Applications"}};
    int changes = 0;
};

TEST(AppFolderWatcher, ReportsOnceAfterABurstHasBeenQuiet) {
    WatcherFixture f;
    f.events.existing = {"/Applications", "/home/u/Applications"};
    f.watcher.start();
    {
        // Events come at 0, 100, 200, 300 and 400 ms and the clock ends the loop at 500, so 1099
        // ms more is 1199 ms after the last event and one more millisecond reaches 1200.
        SCOPED_TRACE("a burst of events gives one report 1.2 s after the last");
        for (int i = 0; i < 5; ++i) {
            f.events.change(i % 2 ? "/Applications" : "/home/u/Applications");
            f.scheduler.advance(100ms);
        }
        f.scheduler.advance(1099ms);
        EXPECT_EQ(f.changes, 0);
        f.scheduler.advance(1ms);
        EXPECT_EQ(f.changes, 1);
    }
    {
        // A second event 1000 ms after the first restarts the wait, so one report comes 2200 ms
        // after the first; at 1500 ms apart the first report fires at 1200 before the second event
        // arrives, giving two.
        SCOPED_TRACE("changes 1.0 s apart are one burst, 1.5 s apart two");
        f.events.change("/Applications");
        f.scheduler.advance(1000ms);
        f.events.change("/Applications");
        f.scheduler.advance(1199ms);
        EXPECT_EQ(f.changes, 1);
        f.scheduler.advance(1ms);
        EXPECT_EQ(f.changes, 2);
        f.events.change("/Applications");
        f.scheduler.advance(1500ms);
        f.events.change("/Applications");
        f.scheduler.advance(1500ms);
        EXPECT_EQ(f.changes, 4);
    }
    {
        // stop closes every source, yet the report already scheduled still fires; a second stop
        // changes nothing.
        SCOPED_TRACE("stopping keeps a quiet period that has begun");
        f.events.change("/Applications");
        f.watcher.stop();
        EXPECT_TRUE(f.events.live.empty());
        f.scheduler.advance(1200ms);
        EXPECT_EQ(f.changes, 5);
        f.watcher.stop();
    }
}

TEST(AppFolderWatcher, WatchesTheFoldersThatExistAndNeverTwice) {
    WatcherFixture f;
    f.events.existing = {"/Applications"};
    f.watcher.start();
    EXPECT_EQ(f.watcher.sourceCount(), 1u) << "a missing home folder is skipped silently";
    f.events.existing.insert("/home/u/Applications");
    // Starting again replaces the sources: opened reaches 3, one from the first start and two from
    // the second.
    f.watcher.start();
    EXPECT_EQ(f.watcher.sourceCount(), 2u);
    EXPECT_EQ(f.events.live.size(), 2u) << "the first start's sources are gone";
    EXPECT_EQ(f.events.opened, 3);
}

TEST(AppFolderWatcher, FoldersAreTheCatalogsWithoutTheSystemOnesThenTheDesktopEntries) {
    TempHome home;
    ::unsetenv("ORBITDECK_APP_ROOTS");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // An unset variable is restored as an empty one at the end.
    const std::string previous = dataDirs ? dataDirs : "";
    ::setenv("XDG_DATA_DIRS", (home / "system-data").c_str(), 1);
    // The expected order: /Applications, the home Applications folder, the user's applications
    // data folder, then the applications folder under each XDG_DATA_DIRS entry.
    EXPECT_EQ(watchedApplicationFolders(),
              (std::vector<fs::path>{"/Applications", home / "Applications",
                                     home / ".local/share/applications",
                                     home / "system-data/applications"}));
    ::setenv("XDG_DATA_DIRS", previous.c_str(), 1);
}

// Processes events until condition holds, for at most limit milliseconds.
template <typename Condition>
bool eventually(Condition condition, int limit = 10000) {
    // Pumps events in slices of up to 20 ms and checks the condition once more after the limit, so
    // a success during the last slice still counts.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(AppFolderWatcher, SeesApplicationsAddedAndRemovedOnDisk) {
    TempHome home;
    const fs::path apps = home / "Applications";
    fs::create_directories(apps / "Existing.app/Contents");
    InotifyFolderEvents events;
    VirtualScheduler scheduler;
    int changes = 0;
    // home/Missing does not exist yet, so only apps gets a source.
    AppFolderWatcher watcher(events, scheduler, {apps, home / "Missing"});
    watcher.setOnChange([&] { ++changes; });
    watcher.start();
    ASSERT_EQ(watcher.sourceCount(), 1u);

    // Waits for the watcher to schedule its report, then advances by the quiet period so onChange
    // runs.
    const auto reported = [&] {
        if (!eventually([&] { return scheduler.pendingCount() > 0; }))
            return false;
        scheduler.advance(AppFolderWatcher::quietPeriod);
        return true;
    };
    {
        SCOPED_TRACE("a change inside a bundle is not seen, an added bundle is");
        writeTextFile(apps / "Existing.app/Contents/Info.plist", "<plist/>");
        // Writing inside a bundle schedules nothing within 300 ms.
        EXPECT_FALSE(eventually([&] { return scheduler.pendingCount() > 0; }, 300));
        fs::create_directories(apps / "New.app/Contents");
        ASSERT_TRUE(reported());
        EXPECT_EQ(changes, 1);
    }
    {
        SCOPED_TRACE("a removed bundle is seen");
        fs::remove_all(apps / "New.app");
        ASSERT_TRUE(reported());
        EXPECT_EQ(changes, 2);
    }
    {
        SCOPED_TRACE("a renamed bundle is seen");
        fs::rename(apps / "Existing.app", apps / "Renamed.app");
        ASSERT_TRUE(reported());
        EXPECT_EQ(changes, 3);
    }
    {
        SCOPED_TRACE("a folder made after the start is watched from then on, again when made anew");
        // Advances the scheduler on each poll so any work it holds runs while the source count is
        // awaited.
        const auto watchedItself = [&](std::size_t count) {
            return eventually([&] {
                scheduler.advance(AppFolderWatcher::quietPeriod);
                return watcher.sourceCount() == count;
            });
        };
        // Two rounds show the folder is picked up again after being removed and made anew.
        for (int round = 0; round < 2; ++round) {
            fs::create_directory(home / "Missing");
            ASSERT_TRUE(watchedItself(2));
            const int before = changes;
            fs::create_directories(home / "Missing/Late.app");
            EXPECT_TRUE(eventually([&] {
                scheduler.advance(AppFolderWatcher::quietPeriod);
                return changes > before;
            }));
            fs::remove_all(home / "Missing");
            ASSERT_TRUE(watchedItself(1));
        }
    }
    {
        SCOPED_TRACE("nothing is seen after stopping");
        watcher.stop();
        fs::create_directories(apps / "Late.app");
        // Gives inotify 100 ms to deliver anything before checking that nothing was scheduled.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

} // namespace
} // namespace orbitdeck
