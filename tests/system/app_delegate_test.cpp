/*
 * Drives the application delegate against fakes and checks what it does to them: a status area
 * that counts items made and still alive, a presentation that records each show call, a virtual
 * scheduler, a defaults store in a temporary configuration home, and counters for icon, restart
 * and quit. DelegateWorld owns all of these, and make() hands their addresses to the delegate
 * through its Seams, so a world must outlive every delegate made from it. Tests act through the
 * launch call, defaults writes and menu ids passed to perform, then read the fakes' counters and
 * the last item spec.
 */
#include "platform/app_updater.h"
#include "platform/defaults_store.h"
#include "platform/scheduler.h"
#include "support/temp_config_home.h"
#include "system/app_delegate.h"
#include "window/window_seams.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using orbitdeck::AmbergridAppDelegate;
using orbitdeck::AppUpdater;
using orbitdeck::DefaultsStore;
using orbitdeck::LibraryCommand;
using orbitdeck::LibraryCommandCenter;
using orbitdeck::StatusArea;
using orbitdeck::StatusItem;
using orbitdeck::StatusItemSpec;
using orbitdeck::StatusMenuEntry;
using orbitdeck::VirtualScheduler;

namespace {

// Counts calls to addItem in added and live items in alive, so destroying the returned item, by
// resetting the delegate or turning the setting off, shows up as alive falling.
class FakeStatusArea final : public StatusArea {
public:
    // Holds a reference to its area, so the area must outlive every item; each test makes its
    // delegate after the world and drops it before the world goes.
    class Item final : public StatusItem {
    public:
        explicit Item(FakeStatusArea& area)
            : area_(area) {
            ++area_.alive;
        }
        ~Item() override { --area_.alive; }

    private:
        FakeStatusArea& area_;
    };

    std::unique_ptr<StatusItem> addItem(StatusItemSpec spec) override {
        ++added;
        // Keeps the most recent spec so tests can invoke its callbacks (chosen, activated, menu)
        // the way the desktop's host would.
        last = std::move(spec);
        return std::make_unique<Item>(*this);
    }
    // A host is always reported and its changes are never signalled, so whether an item exists
    // depends only on the setting and the launch call.
    bool hostPresent() const override { return true; }
    void observeHost(std::function<void()>) override {}

    int added = 0;
    int alive = 0;
    StatusItemSpec last;
};

// show marks the window shown only when window is set, and shows records the immediately flag of
// every call, including calls made while there is no window.
class FakePresentation final : public orbitdeck::LibraryPresentation {
public:
    bool isApplicationActive() const override { return true; }
    bool isWindowShown() const override { return shown; }
    bool isHiding() const override { return false; }
    bool hasWindow() const override { return window; }
    void hide(bool) override { shown = false; }
    void show(bool immediately) override {
        shows.push_back(immediately);
        shown = window;
    }
    void openWindow() override {}
    void installTriggerHandlers(std::function<void()>, orbitdeck::LibraryHotKey) override {}

    bool window = true;
    bool shown = false;
    std::vector<bool> shows;
};

// Member order matters: opened is declared before updater, so it exists for as long as updater's
// openUrl callback can append to it, and defaults is constructed after home and destroyed before
// it.
struct DelegateWorld {
    // The download page a packager's build names; empty in a build that names none.
    explicit DelegateWorld(
        QString downloadPage = QStringLiteral("https://downloads.example.org/orbitdeck"))
        : updater({.infoValue = {},
                   .makeController = {},
                   .activate = {},
                   .openUrl = [this](const QUrl& url) { opened.push_back(url); },
                   .downloadPage = std::move(downloadPage)}) {}

    TempConfigHome home;
    std::unique_ptr<DefaultsStore> defaults =
        DefaultsStore::openDomain(QStringLiteral("orbitdeck"));
    VirtualScheduler scheduler;
    FakeStatusArea area;
    FakePresentation presentation;
    std::vector<QUrl> opened;
    LibraryCommandCenter commands;
    AppUpdater updater;
    int restarts = 0;
    int quits = 0;
    int iconsApplied = 0;

    // Each call builds a new delegate over the same fakes; the version defaults to 2.1, which the
    // tests expect in the menu's version line.
    std::unique_ptr<AmbergridAppDelegate> make(QString version = QStringLiteral("2.1")) {
        return std::make_unique<AmbergridAppDelegate>(AmbergridAppDelegate::Seams{
            .defaults = defaults.get(),
            .scheduler = &scheduler,
            .statusArea = &area,
            .presentation = &presentation,
            .commands = &commands,
            .updater = &updater,
            .applyApplicationIcon = [this] { ++iconsApplied; },
            .statusIcon = [] { return QImage(4, 4, QImage::Format_ARGB32); },
            .version = std::move(version),
            .restart = [this] { ++restarts; },
            .quit = [this] { ++quits; },
        });
    }
};

// Separators become an em dash so a whole menu compares as one vector of strings.
std::vector<QString> titles(const std::vector<StatusMenuEntry>& entries) {
    std::vector<QString> result;
    for (const StatusMenuEntry& entry : entries)
        result.push_back(entry.separator ? QStringLiteral("—") : entry.title);
    return result;
}

} // namespace

TEST(AppDelegate, StatusItemFollowsTheSetting) {
    DelegateWorld world;
    auto delegate = world.make();
    EXPECT_EQ(world.area.added, 0); // nothing before start-up
    // Launching creates the item from the spec: one alive, titled Orbitdeck, with the non-null 4x4
    // image from statusIcon.
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(world.area.alive, 1);
    EXPECT_EQ(world.area.last.title, "Orbitdeck");
    EXPECT_FALSE(world.area.last.icon.isNull());

    // Writing false takes the item away at once, without another launch call.
    world.defaults->setValue(QStringLiteral("ambergrid.menuBarIcon"), false);
    EXPECT_EQ(world.area.alive, 0);
    EXPECT_FALSE(delegate->hasStatusItem());
    world.defaults->remove(QStringLiteral("ambergrid.menuBarIcon")); // absent means shown
    EXPECT_EQ(world.area.alive, 1);

    // Writes that agree with the item, or hold no Boolean false, leave it alone.
    world.defaults->setValue(QStringLiteral("ambergrid.menuBarIcon"), true);
    world.defaults->setValue(QStringLiteral("ambergrid.menuBarIcon"), QStringLiteral("false"));
    world.defaults->setValue(QStringLiteral("ambergrid.skin"), QStringLiteral("dusk"));
    // Two adds in all: the launch and the re-add after the key was removed; the three writes above
    // added none.
    EXPECT_EQ(world.area.added, 2);
    EXPECT_EQ(world.area.alive, 1);

    delegate->applicationDidFinishLaunching(); // once only
    EXPECT_EQ(world.area.added, 2);
    // The icon is applied once across both launch calls as well.
    EXPECT_EQ(world.iconsApplied, 1);
    // Dropping the delegate destroys its item.
    delegate.reset();
    EXPECT_EQ(world.area.alive, 0);

    {
        // Switched off before start-up: no item until the setting turns it on.
        DelegateWorld off;
        // Written before the delegate exists, so launching reads false and adds nothing.
        off.defaults->setValue(QStringLiteral("ambergrid.menuBarIcon"), false);
        auto quiet = off.make();
        quiet->applicationDidFinishLaunching();
        EXPECT_EQ(off.area.added, 0);
        off.defaults->setValue(QStringLiteral("ambergrid.menuBarIcon"), true);
        EXPECT_EQ(off.area.alive, 1);
    }
}

TEST(AppDelegate, StatusMenuEntriesInOrder) {
    DelegateWorld world;
    auto delegate = world.make();
    const auto menu = delegate->statusMenu();
    EXPECT_EQ(titles(menu),
              (std::vector<QString>{"Open Orbitdeck", "Settings…", "Check for Updates…", "—",
                                    "Orbitdeck 2.1", "—", "Restart Orbitdeck", "Quit Orbitdeck"}));
    // Checked before indexing so a shorter menu fails here instead of reading past the end.
    ASSERT_EQ(menu.size(), 8U);
    EXPECT_EQ(menu[1].key, ",");
    EXPECT_EQ(menu[7].key, "q");
    EXPECT_TRUE(menu[0].key.isEmpty());
    EXPECT_FALSE(menu[4].enabled); // the version line
    // Indices 3 and 5 are separators and 4 is the version line; every other entry is enabled.
    for (std::size_t i : {0U, 1U, 2U, 6U, 7U})
        EXPECT_TRUE(menu[i].enabled) << i;
    EXPECT_EQ(menu[0].id, AmbergridAppDelegate::open);
    EXPECT_EQ(menu[7].id, AmbergridAppDelegate::quit);

    // The titles follow the interface language each time; the version line stays as it is.
    world.defaults->setValue(QStringLiteral("ambergrid.language"), QStringLiteral("german"));
    // statusMenu is built anew on each call, so the language written just before takes effect
    // without a relaunch.
    const auto german = delegate->statusMenu();
    EXPECT_EQ(german[0].title, "Orbitdeck öffnen");
    EXPECT_EQ(german[4].title, "Orbitdeck 2.1");

    // Without a version the line reads "Orbitdeck " and nothing more.
    EXPECT_EQ(world.make(QString())->statusMenu()[4].title, "Orbitdeck ");

    // A build that names no download page has no update check to offer.
    DelegateWorld noPage{QString()};
    // Seven entries: the update check is gone and every other entry keeps its relative order.
    EXPECT_EQ(titles(noPage.make()->statusMenu()),
              (std::vector<QString>{"Open Orbitdeck", "Settings…", "—", "Orbitdeck 2.1", "—",
                                    "Restart Orbitdeck", "Quit Orbitdeck"}));
}

TEST(AppDelegate, MenuActionsReachWindowUpdaterAndProcess) {
    DelegateWorld world;
    auto delegate = world.make();
    // Records each command the delegate posts to the command center.
    QSignalSpy commands(&world.commands, &LibraryCommandCenter::commandPosted);

    // "Settings…" while hidden: the window comes first, the sheet 0.35 s later.
    delegate->perform(AmbergridAppDelegate::settings);
    // One show with immediately false, and the window is marked shown.
    EXPECT_EQ(world.presentation.shows, std::vector<bool>{false});
    EXPECT_TRUE(world.presentation.shown);
    // At 349 ms nothing is posted; the command arrives exactly when 350 ms have passed.
    world.scheduler.advance(349ms);
    EXPECT_EQ(commands.count(), 0);
    world.scheduler.advance(1ms);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].value<LibraryCommand>(), LibraryCommand::settings);

    delegate->perform(AmbergridAppDelegate::open);
    EXPECT_EQ(world.presentation.shows.size(), 2U);
    // With a download page configured, the update entry opens one URL through the updater's
    // openUrl.
    delegate->perform(AmbergridAppDelegate::updates);
    EXPECT_EQ(world.opened.size(), 1U);
    delegate->perform(AmbergridAppDelegate::restart);
    delegate->perform(AmbergridAppDelegate::quit);
    // Id 0 is the version line; performing it changes no counter, so restarts and quits stay at
    // one each.
    delegate->perform(0); // the version line has no action
    EXPECT_EQ(world.restarts, 1);
    EXPECT_EQ(world.quits, 1);

    // The item's own menu and a primary click go the same way.
    delegate->applicationDidFinishLaunching();
    // The spec's chosen callback routes the id to the same handling as perform.
    world.area.last.chosen(AmbergridAppDelegate::quit);
    EXPECT_EQ(world.quits, 2);
    // A primary click shows the window, the third show call so far.
    world.area.last.activated();
    EXPECT_EQ(world.presentation.shows.size(), 3U);
    EXPECT_EQ(titles(world.area.last.menu()), titles(delegate->statusMenu()));
}

// showMainWindow calls show(false) every time; while the presentation has no window it also calls
// the open-window callback, if one is set.
TEST(AppDelegate, ShowingWithoutWindowOpensTheScene) {
    DelegateWorld world;
    world.presentation.window = false;
    auto delegate = world.make();
    int opened = 0;
    delegate->showMainWindow(); // nothing set yet: no crash
    delegate->setOpenMainWindow([&] { ++opened; });
    delegate->showMainWindow();
    // Only the call made with a callback set and no window opens the scene.
    EXPECT_EQ(opened, 1);
    world.presentation.window = true;
    delegate->showMainWindow();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(world.presentation.shows, (std::vector<bool>{false, false, false}));
}
