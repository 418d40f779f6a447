/*
 * Builds an AmbergridWindow for tests with each outside dependency in its environment replaced: a
 * virtual scheduler, a defaults store under a temporary folder, FakeCatalog for scans, and
 * counting FakePresentation and FakeWatcher objects. Lambdas record launches and moves and return
 * a fixed clock. Tests set the public fields and seed the store and catalog, then call make() or
 * load(). The environment's lambdas capture the harness, so the window must not outlive it.
 * waitUntil spins the Qt event loop so queued work reaches the window before assertions run.
 */
#pragma once

// A headless main window on virtual time with a fake catalog, launcher, presentation and
// folder watcher, and its own throwaway defaults file.

#include "platform/defaults_store.h"
#include "platform/scheduler.h"
#include "window/ambergrid_window.h"
#include "window/library_command.h"
#include "window/library_loader.h"
#include "window/stored_library_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <future>
#include <mutex>

namespace orbitdeck::testing {

// Creates a single QCoreApplication on first use. argc and argv are static because Qt requires
// them to stay valid for as long as the application exists.
inline void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "window_state_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives for the whole test run
}

// Records what the window asks of it: counts of hides, shows, opens and installs, plus the toggle
// action and hot key. A test can call toggle itself and set the public flags the window reads
// back.
class FakePresentation final : public LibraryPresentation {
public:
    bool isApplicationActive() const override { return active; }
    bool isWindowShown() const override { return shown; }
    bool isHiding() const override { return hiding; }
    bool hasWindow() const override { return window; }
    // Hiding marks the window as not shown; show ignores its argument and marks it shown.
    void hide(bool immediately) override {
        ++hides;
        lastHideImmediate = immediately;
        shown = false;
    }
    void show(bool) override {
        ++shows;
        shown = true;
    }
    void openWindow() override { ++opens; }
    void installTriggerHandlers(std::function<void()> action, LibraryHotKey key) override {
        toggle = std::move(action);
        hotKey = rawValue(key);
        ++installs;
    }

    bool active = true;
    bool shown = true;
    bool hiding = false;
    bool window = true;
    int hides = 0;
    int shows = 0;
    int opens = 0;
    int installs = 0;
    bool lastHideImmediate = false;
    QString hotKey;
    std::function<void()> toggle;
};

// Keeps the change callback, so a test can call onChange to act as a folder change.
class FakeWatcher final : public FolderWatch {
public:
    void setOnChange(std::function<void()> action) override { onChange = std::move(action); }
    void start() override { ++starts; }

    std::function<void()> onChange;
    int starts = 0;
};

// Answers scans from the current list, or, when a test queued gates, waits for each in turn.
class FakeCatalog {
public:
    // The counter rises under the lock in both paths. With no gates, the current list is returned
    // at once. Otherwise the oldest gate is taken off the queue and waited on after the lock is
    // released, so setApps and gateNextScan on the test thread are not blocked meanwhile.
    CatalogScan scan() {
        std::shared_future<CatalogScan> gate;
        {
            std::lock_guard lock(mutex_);
            ++scans_;
            if (gates_.empty())
                return CatalogScan{.apps = apps_, .complete = complete_};
            gate = gates_.front();
            gates_.pop_front();
        }
        return gate.get();
    }
    void setApps(std::vector<AppDescriptor> apps, bool complete = true) {
        std::lock_guard lock(mutex_);
        apps_ = std::move(apps);
        complete_ = complete;
    }
    // The next scan waits until the returned promise is fulfilled.
    std::shared_ptr<std::promise<CatalogScan>> gateNextScan() {
        // The future is made shared so scan can copy it out of the queue before waiting on it.
        auto promise = std::make_shared<std::promise<CatalogScan>>();
        std::lock_guard lock(mutex_);
        gates_.push_back(promise->get_future().share());
        return promise;
    }
    int scans() {
        std::lock_guard lock(mutex_);
        return scans_;
    }

private:
    std::mutex mutex_;
    std::vector<AppDescriptor> apps_;
    bool complete_ = true;
    std::deque<std::shared_future<CatalogScan>> gates_;
    int scans_ = 0;
};

// Without a path, the app is placed at /Applications/<name>.app.
inline AppDescriptor app(const std::string& name, const std::string& bundleID,
                         const std::string& path = {}) {
    return AppDescriptor(name, bundleID, path.empty() ? "/Applications/" + name + ".app" : path);
}

inline std::string appID(const std::string& bundleID) {
    return "bundle:" + bundleID;
}

// 2026-01-01T00:00:00Z, so stored dates are exact.
inline constexpr std::int64_t fixedUnixSeconds = 1767225600;

class WindowHarness {
public:
    using Extension = std::function<void(AmbergridWindow&)>;

    // The store file sits in the config folder of the temporary home, and the window is not built
    // until make().
    explicit WindowHarness(std::vector<Extension> extensions = {}) {
        ensureApplication();
        store = std::make_unique<DefaultsStore>(home.filePath("config/orbitdeck.plist"));
        extensions_ = std::move(extensions);
    }

    // Every write fails while blocked, as on a full disk: the settings folder becomes a file, in
    // which nothing can be made, root included. Unblocked, the folder is back, empty.
    void blockWrites(bool blocked) {
        // Whatever is at config, folder or file, is removed first. When blocked, an empty file
        // takes its place, so no path under config can be created.
        const QString folder = home.filePath("config");
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (!blocked) {
            QDir().mkpath(folder);
            return;
        }
        QFile blocker(folder);
        blocker.open(QIODevice::WriteOnly);
    }

    // Builds the window; tests seed the store and the catalog first.
    AmbergridWindow& make() {
        // Values passed by copy (scanAddedDates, systemApplications, searchSoftware, trash and
        // places) are read only here, so they must be set before make(). scanCatalog is checked on
        // every scan, so it can be changed later.
        window = std::make_unique<AmbergridWindow>(WindowEnvironment{
            .scheduler = &scheduler,
            .defaults = store.get(),
            .scanCatalog = [this] { return scanCatalog ? scanCatalog() : catalog.scan(); },
            .openApplication =
                [this](const AppDescriptor& opened) {
                    // Every launch request is recorded whether or not it succeeds; launchSucceeds
                    // decides the result.
                    launched.push_back(opened.id());
                    return launchSucceeds;
                },
            .scanAddedDates = scanAddedDates,
            .moveItem =
                [this](const std::filesystem::path& from, const std::filesystem::path& to) {
                    moves.emplace_back(from, to);
                    return moveError;
                },
            .wallClock =
                [this] {
                    // The offset is read on each call, so a test moves time by changing
                    // clockOffsetSeconds. An offset of 60 gives fixedUnixSeconds plus one minute.
                    return std::chrono::system_clock::time_point(
                        std::chrono::seconds(fixedUnixSeconds + clockOffsetSeconds));
                },
            .hasEnvironmentVariable =
                [this](const char* name) {
                    // Only AMBERGRID_TEST_DEFAULTS reports as present, and only while
                    // testDefaultsSet is true.
                    return testDefaultsSet && name == std::string_view("AMBERGRID_TEST_DEFAULTS");
                },
            .resolvedPath = [](const std::filesystem::path& path) { return path.string(); },
            .systemApplications = systemApplications,
            .presentation = &presentation,
            .watcher = &watcher,
            .searchSoftware = searchSoftware,
            .trash = trash,
            .places = places,
        });
        // Commands that menus post to the center are delivered to the window's actions.
        QObject::connect(&commands, &LibraryCommandCenter::commandPosted, window->actions(),
                         &WindowActions::handleLibraryCommand);
        // Extensions run after the window and its command connection exist, in the order given.
        for (const Extension& extension : extensions_)
            extension(*window);
        return *window;
    }

    // Processes events for up to 10 ms between checks, and returns false once the limit passes,
    // 5000 ms by default.
    bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The first load, waited for.
    AmbergridWindow& load() {
        // The window is made only if none exists, so a test can call make(), seed its state, and
        // then load().
        if (!window)
            make();
        window->loadLibrary();
        waitUntil([this] { return window->library()->loaded(); });
        return *window;
    }

    // A refresh, waited for until it has finished.
    void refresh(bool quietly) {
        // The completion callback sets a flag on this stack frame, and the loop polls that flag.
        bool done = false;
        window->loader().refreshApps(quietly, [&done] { done = true; });
        waitUntil([&done] { return done; });
    }

    // An absent key reads as empty bytes.
    QByteArray stored(const char* key) const {
        return store->dataValue(QString::fromLatin1(key)).value_or(QByteArray());
    }
    void setStored(const char* key, const QByteArray& bytes) {
        store->setValue(QString::fromLatin1(key), DefaultsValue{bytes});
    }

    // Collects the payload of each page item, in order.
    std::vector<std::string> pageIDs() const {
        std::vector<std::string> ids;
        for (const LayoutItem& item : window->layout()->pageItems())
            ids.push_back(item.payload);
        return ids;
    }

    QTemporaryDir home;
    std::unique_ptr<DefaultsStore> store;
    VirtualScheduler scheduler;
    // The commands the menus post to the window.
    LibraryCommandCenter commands;
    FakePresentation presentation;
    FakeWatcher watcher;
    FakeCatalog catalog;
    // Replaces the fake catalog, e.g. with a real scan of fixture folders.
    std::function<CatalogScan()> scanCatalog;
    // Holds the ids of the apps the window asked to open, in request order.
    std::vector<std::string> launched;
    bool launchSucceeds = true;
    std::filesystem::path systemApplications = "/System/Applications";
    // Holds each from/to pair passed to moveItem; each move returns moveError.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
    std::optional<QString> moveError;
    std::int64_t clockOffsetSeconds = 0;
    bool testDefaultsSet = true;
    // Set before make() by tests that need them.
    AppTrash* trash = nullptr;
    AppPlaces* places = nullptr;
    std::function<bool(const QString&)> searchSoftware;
    // Runs on a worker thread.
    std::function<AppDates(const std::vector<AppDescriptor>&)> scanAddedDates;
    // Declared after every member the window points at, so it is destroyed while the store,
    // scheduler and fakes still exist.
    std::unique_ptr<AmbergridWindow> window;

private:
    std::vector<Extension> extensions_;
};

} // namespace orbitdeck::testing
