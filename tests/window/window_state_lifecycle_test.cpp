/*
 * Exercises the window state object over its life: paging as search, sort and browsing change, the
 * window actions and the application's commands, dismissal through the presentation, the
 * software-centre search, the lookup tables behind the grid, and the open zoom. Each test builds a
 * WindowHarness that supplies a fake catalog, a defaults store, a scheduler whose clock moves only
 * on advance(), and a presentation that counts installs and hides. The window is either made and
 * shown before the library loads, as at launch, or loaded at once. Work that runs off the main
 * thread is awaited with waitUntil.
 */
#include "window_state_harness.h"

#include "window/library_command.h"
#include "window/localization.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace orbitdeck;
using namespace orbitdeck::testing;

namespace {

// Names run "App 100", "App 101" and so on, all three digits wide for any count up to 900, so
// sorting by name keeps the index order; identifiers are com.example.app0, app1 and so on.
std::vector<AppDescriptor> manyApps(int count) {
    std::vector<AppDescriptor> apps;
    for (int index = 0; index < count; ++index) {
        const std::string name = "App " + std::to_string(100 + index);
        apps.push_back(app(name, "com.example.app" + std::to_string(index)));
    }
    return apps;
}

} // namespace

TEST(WindowStateLifecycle, PagesFollowSearchSortBrowsingAndTheRememberedPage) {
    WindowHarness harness;
    harness.catalog.setApps(manyApps(100));
    // Both keys are written before make() so the window finds them when it first appears.
    harness.store->setValue("ambergrid.rememberPage", DefaultsValue{true});
    harness.store->setValue("ambergrid.savedPage", DefaultsValue{qint64{2}});
    // As the launcher starts: the window appears first, the library loads after.
    AmbergridWindow& window = harness.make();
    window.windowDidAppear();
    EXPECT_EQ(window.paging()->page(), 2) << "the remembered page, before any tile arrived";
    EXPECT_TRUE(window.search()->searchFocused());
    EXPECT_EQ(harness.presentation.installs, 1);
    harness.load();
    // 42 + 42 + 16 tiles, so a third, partly filled page exists and page 2 is a valid page.
    EXPECT_EQ(window.pageCount(), 3) << "100 tiles at 42 a page";
    EXPECT_EQ(window.paging()->page(), 2) << "the load keeps the remembered page";
    EXPECT_EQ(window.settings()->savedPage(), 2);

    // Only the stored value changes; the next windowDidAppear reads it again and clamps -3 to the
    // first page.
    harness.store->setValue("ambergrid.savedPage", DefaultsValue{qint64{-3}});
    window.windowDidAppear();
    EXPECT_EQ(window.paging()->page(), 0) << "a negative stored page reads as 0";

    // Outside a search, turning the page also writes the remembered page.
    window.paging()->setPage(2);
    EXPECT_EQ(window.settings()->savedPage(), 2);
    // Every name starts with "App 1", so all 100 tiles match; starting a search still returns to
    // page 0 and remembers page 2.
    window.search()->setQuery("App 1");
    EXPECT_EQ(window.paging()->page(), 0);
    window.paging()->setPage(1);
    EXPECT_EQ(window.settings()->savedPage(), 2) << "pages seen while searching are not kept";
    // Narrowing the query keeps the page from before the first query (2), not the page turned to
    // while searching (1).
    window.search()->setQuery("App 10");
    EXPECT_EQ(window.search()->pageBeforeSearch(), 2);
    // A query of only whitespace ends the search, so the remembered page 2 comes back.
    window.search()->setQuery(" ");
    EXPECT_EQ(window.paging()->page(), 2) << "the search ends where it began";

    // Switching to the manual order keeps the page, while switching to name order resets it to 0.
    window.settings()->setSortValue(LibrarySort::manual);
    EXPECT_EQ(window.paging()->page(), 2);
    window.settings()->setSortValue(LibrarySort::name);
    EXPECT_EQ(window.paging()->page(), 0);
    window.paging()->setPage(1);
    // Scroll browsing puts every tile on one page, so the page resets to 0 and the count drops to
    // 1.
    window.settings()->setBrowsingValue(LibraryBrowsing::scroll);
    EXPECT_EQ(window.paging()->page(), 0);
    EXPECT_EQ(window.pageCount(), 1);
}

TEST(WindowStateLifecycle, WindowActionsAndNotifications) {
    WindowHarness harness;
    harness.catalog.setApps(manyApps(3));
    AmbergridWindow& window = harness.load();
    WindowActions& actions = *window.actions();
    // Counts each request to apply the pending start mode; every toggle or mode change below is
    // measured against it.
    QSignalSpy apply(window.lifecycle(), &WindowLifecycle::applyPendingStartupModeRequested);

    // The harness does not enter full screen itself, so the flag is set by hand before the second
    // toggle reads it back as window mode.
    actions.toggleFullScreen();
    EXPECT_EQ(window.settings()->startModeValue(), LibraryStartup::fullscreen);
    window.lifecycle()->setFullScreen(true);
    actions.toggleFullScreen();
    EXPECT_EQ(window.settings()->startModeValue(), LibraryStartup::window);
    EXPECT_EQ(window.lifecycle()->pendingMode(), LibraryStartup::window);
    EXPECT_EQ(apply.count(), 2);

    // The sheet closes first; the mode follows once the main thread has yielded.
    window.lifecycle()->setAppearanceOpen(true);
    // The sheet closes at once, but the apply request waits for the scheduler's zero-delay tick.
    actions.changeStartMode(LibraryStartup::fullscreen);
    EXPECT_FALSE(window.lifecycle()->appearanceOpen());
    EXPECT_EQ(apply.count(), 2);
    harness.scheduler.advance(0ms);
    EXPECT_EQ(apply.count(), 3);
    EXPECT_EQ(window.lifecycle()->pendingMode(), LibraryStartup::fullscreen);
    EXPECT_EQ(window.lifecycle()->pendingModeName(), "fullscreen") << "as the report shows it";
    window.lifecycle()->setAppearanceOpen(true);
    // 2 is not a LibraryStartup value, so the change is rejected before anything else happens: the
    // sheet stays open and no request is emitted.
    actions.changeStartMode(static_cast<LibraryStartup>(2));
    harness.scheduler.advance(0ms);
    EXPECT_TRUE(window.lifecycle()->appearanceOpen()) << "a value that is no mode does nothing";
    EXPECT_EQ(apply.count(), 3);
    window.lifecycle()->setAppearanceOpen(false);

    // The settings command opens the appearance sheet directly, while the welcome command only
    // emits welcomeRequested for a listener.
    actions.handleLibraryCommand(LibraryCommand::settings);
    EXPECT_TRUE(window.lifecycle()->appearanceOpen());
    QSignalSpy welcome(&actions, &WindowActions::welcomeRequested);
    actions.handleLibraryCommand(LibraryCommand::welcome);
    EXPECT_EQ(welcome.count(), 1);

    // The application's commands arrive through the notification, after their delay.
    window.lifecycle()->setAppearanceOpen(false);
    // The posted command waits the full 350 ms: nothing at 349 ms, the sheet opens at the 350th.
    postLibraryCommand(harness.scheduler, harness.commands, LibraryCommand::settings, 350ms);
    harness.scheduler.advance(349ms);
    EXPECT_FALSE(window.lifecycle()->appearanceOpen());
    harness.scheduler.advance(1ms);
    EXPECT_TRUE(window.lifecycle()->appearanceOpen());
    // With a zero delay the command arrives within the call itself, since the count rises without
    // the scheduler advancing.
    postLibraryCommand(harness.scheduler, harness.commands, LibraryCommand::welcome, 0ms);
    EXPECT_EQ(welcome.count(), 2);

    window.selection()->setArranging(true);
    window.selection()->setSelectedItem(LayoutItem::application("x"));
    // Hiding the library ends arranging and clears the selection.
    actions.libraryDidHide();
    EXPECT_FALSE(window.selection()->arranging());
    EXPECT_FALSE(window.selection()->selectedItem());

    // The manual refresh: quiet, arranging and selections gone, its own toast.
    harness.catalog.setApps(manyApps(4));
    window.selection()->setArranging(true);
    // The refresh scans asynchronously, so the test polls until its toast shows; the new catalog
    // holds four apps, matching the count in the toast.
    actions.refreshLibrary();
    ASSERT_TRUE(harness.waitUntil([&] { return window.toasts()->visible(); }));
    EXPECT_EQ(window.toasts()->text(), "Refreshed · 4 apps");
    EXPECT_FALSE(window.selection()->arranging());
    EXPECT_EQ(window.tiles()->count(), 4);
}

// Dismissal clears the query and arranging, asks the presentation for an animated hide, and zooms
// the library to 1.06 with an ease-in; 320 ms later the scale jumps back to 1.0.
TEST(WindowStateLifecycle, DismissingHidesThroughThePresentation) {
    WindowHarness harness;
    AmbergridWindow& window = harness.load();
    window.search()->setQuery("abc");
    window.selection()->setArranging(true);
    window.dismissLibrary();
    EXPECT_TRUE(window.search()->query().isEmpty());
    EXPECT_FALSE(window.selection()->arranging());
    EXPECT_EQ(harness.presentation.hides, 1);
    EXPECT_FALSE(harness.presentation.lastHideImmediate);
    EXPECT_DOUBLE_EQ(window.lifecycle()->libraryScale(), 1.06);
    EXPECT_EQ(window.lifecycle()->libraryScaleMotion(), WindowLifecycle::ScaleMotion::easeIn);
    harness.scheduler.advance(320ms);
    EXPECT_DOUBLE_EQ(window.lifecycle()->libraryScale(), 1.0);
    EXPECT_EQ(window.lifecycle()->libraryScaleMotion(), WindowLifecycle::ScaleMotion::none)
        << "back without animation";

    // Without motion: at once and without the zoom.
    window.settings()->setEffectsValue(LibraryEffects::off);
    window.dismissLibrary();
    EXPECT_TRUE(harness.presentation.lastHideImmediate);
    EXPECT_DOUBLE_EQ(window.lifecycle()->libraryScale(), 1.0);

    // While a fade-out runs nothing happens.
    harness.presentation.hiding = true;
    window.search()->setQuery("kept");
    window.dismissLibrary();
    EXPECT_EQ(window.search()->query(), "kept");
    EXPECT_EQ(harness.presentation.hides, 2);
}

TEST(WindowStateLifecycle, StoreSearchGoesToTheSoftwareCentreAsTyped) {
    {
        // Without a searchSoftware callback the store search is not offered, yet searchAppStore
        // still dismisses.
        SCOPED_TRACE("no software centre: nothing to offer, the button still only hides");
        WindowHarness harness;
        AmbergridWindow& window = harness.load();
        EXPECT_FALSE(window.canSearchAppStore());
        window.search()->setQuery("zzz");
        window.searchAppStore();
        EXPECT_EQ(harness.presentation.hides, 1);
    }
    WindowHarness harness;
    std::vector<QString> searched;
    bool starts = true;
    // Records every query handed to the software centre and reports whether it started, according
    // to the flag starts.
    harness.searchSoftware = [&](const QString& query) {
        searched.push_back(query);
        return starts;
    };
    AmbergridWindow& window = harness.load();
    EXPECT_TRUE(window.canSearchAppStore());
    {
        SCOPED_TRACE("the query exactly as typed, spaces and quotes included");
        // Leading and trailing spaces, quotes, an ampersand and non-Latin text all reach the
        // callback unchanged.
        const QString typed = QString::fromUtf8("  c++ & \"tools\" 'x' 微信 ");
        window.search()->setQuery(typed);
        window.searchAppStore();
        EXPECT_EQ(searched, std::vector<QString>{typed});
        EXPECT_TRUE(window.search()->query().isEmpty());
        EXPECT_EQ(harness.presentation.hides, 1);
    }
    {
        SCOPED_TRACE("a software centre that does not start still dismisses");
        // The callback now reports failure; the query is still recorded and the window still
        // hides.
        starts = false;
        harness.presentation.shown = true;
        window.search()->setQuery("abc");
        window.searchAppStore();
        EXPECT_EQ(searched.size(), 2u);
        EXPECT_EQ(harness.presentation.hides, 2);
    }
}

// Two apps share the identifier com.example.same; lookups by that identifier resolve to the first
// one listed, "First".
TEST(WindowStateLifecycle, LookupTablesAndTheItemsTheGridShows) {
    WindowHarness harness;
    harness.catalog.setApps({app("First", "com.example.same", "/Applications/First.app"),
                             app("Second", "com.example.same", "/Applications/Second.app"),
                             app("Other", "com.example.other")});
    // A placeholder shows only while its identity is installed, as an application would.
    harness.setStored(WindowSettings::layoutKey,
                      R"({"items":[{"placeholder":{"_0":"bundle:com.example.gone"}},)"
                      R"({"placeholder":{"_0":"bundle:com.example.same"}}],"folders":[]})");
    // The placeholder for com.example.gone is dropped and the one for com.example.same stays,
    // ahead of the application tile for Other.
    AmbergridWindow& window = harness.load();
    EXPECT_EQ(window.visible().visibleItems(),
              (std::vector{LayoutItem::placeholder(appID("com.example.same")),
                           LayoutItem::application(appID("com.example.other"))}));
    EXPECT_EQ(window.library()->displayName(appID("com.example.same")), "First");
    // Hiding Other removes it from the visible items and the search index but keeps it in the app
    // table, and lists it among the hidden rows with its display name.
    EXPECT_NE(window.commit().storeHidden({appID("com.example.other")}), CommitResult::notSaved);
    EXPECT_TRUE(window.library()->app(appID("com.example.other"))) << "hidden stays in byID";
    EXPECT_TRUE(window.library()->search("Other").empty()) << "but leaves the index";
    EXPECT_EQ(window.visible().visibleItems(),
              std::vector{LayoutItem::placeholder(appID("com.example.same"))});
    EXPECT_EQ(window.library()->hiddenAppRows(),
              (std::vector<HiddenAppRow>{{.id = appID("com.example.other"), .name = "Other"}}));
}

// With fluid effects the open animation first sets the scale to 1.08 without motion, then springs
// back to 1.0; the connection records each scale change in order.
TEST(WindowStateLifecycle, ShowingAgainSettlesFromTheOpenZoomOnlyWithFluidMotion) {
    WindowHarness harness;
    AmbergridWindow& window = harness.load();
    using Motion = WindowLifecycle::ScaleMotion;
    std::vector<std::pair<double, Motion>> steps;
    QObject::connect(window.lifecycle(), &WindowLifecycle::libraryScaleChanged, [&] {
        steps.emplace_back(window.lifecycle()->libraryScale(),
                           window.lifecycle()->libraryScaleMotion());
    });
    window.actions()->playOpenAnimation();
    EXPECT_EQ(steps, (std::vector<std::pair<double, Motion>>{{1.08, Motion::none},
                                                             {1.0, Motion::spring}}));

    // Reduced or off effects skip the zoom entirely, emitting no scale change.
    for (const LibraryEffects effects : {LibraryEffects::reduced, LibraryEffects::off}) {
        steps.clear();
        window.settings()->setEffectsValue(effects);
        window.actions()->playOpenAnimation();
        EXPECT_TRUE(steps.empty()) << rawValue(effects).toStdString();
    }
    window.settings()->setEffectsValue(LibraryEffects::fluid);
    // The system reduce-motion setting overrides fluid effects in the same way.
    window.settings()->setReduceMotion(true);
    window.actions()->playOpenAnimation();
    EXPECT_TRUE(steps.empty());
}
