/*
 * Checks SettingsSheetModel over a test window with fake services: the open-at-login switch and
 * its error line, seeding the custom icon size, the close and mode actions, the window-state and
 * accessibility properties, the update check, the picker lists, and SheetSettings' reads and
 * writes. SheetFixture builds the harness first, then gives the model services over its window.
 * Because the model reads the login status when it gets its services, a test that needs another
 * starting status builds these pieces by hand in the same order.
 */
#include "settings/settings_sheet_model.h"

#include "fake_sheet_services.h"
#include "window/window_state_harness.h"

#include <gtest/gtest.h>

using namespace orbitdeck;
using namespace orbitdeck::testing;

namespace {

struct SheetFixture {
    // make() must come first, because over() dereferences the window's settings, lifecycle,
    // library and actions.
    SheetFixture() {
        harness.make();
        model.setServices(services.over(*harness.window));
    }
    WindowSettings& settings() { return *harness.window->settings(); }

    FakeSheetServices services;
    WindowHarness harness;
    SettingsSheetModel model;
};

} // namespace

TEST(SettingsSheetModel, OpenAtLoginShowsTheStatusReadBackAndTheLastError) {
    {
        SheetFixture sheet;
        sheet.services.login.error = QStringLiteral("Autostart folder is read-only");
        // The register fails, so the status read back is still notRegistered and the switch shows
        // off while the error is kept for display.
        sheet.model.setOpenAtLogin(true);
        EXPECT_EQ(sheet.services.login.registers, 1);
        EXPECT_FALSE(sheet.model.openAtLogin());
        EXPECT_EQ(sheet.model.loginError(), "Autostart folder is read-only");

        // A later successful switch clears the error line.
        sheet.services.login.error.reset();
        // With the error cleared the register succeeds, the status becomes enabled, and the old
        // error line is cleared.
        sheet.model.setOpenAtLogin(true);
        EXPECT_TRUE(sheet.model.openAtLogin());
        EXPECT_TRUE(sheet.model.loginError().isEmpty());

        sheet.model.setOpenAtLogin(false);
        EXPECT_EQ(sheet.services.login.unregisters, 1);
        EXPECT_FALSE(sheet.model.openAtLogin());
    }
    {
        // Accepted but still awaiting approval: the switch stays off, with no error.
        SheetFixture sheet;
        sheet.services.login.statusAfterRegister = LoginItemStatus::requiresApproval;
        sheet.model.setOpenAtLogin(true);
        // requiresApproval is not enabled, so the switch reads off, and since the register
        // succeeded there is no error.
        EXPECT_FALSE(sheet.model.openAtLogin());
        EXPECT_TRUE(sheet.model.loginError().isEmpty());
    }
    {
        // Read when the sheet is made, not again until the next presentation.
        FakeSheetServices services;
        services.login.currentStatus = LoginItemStatus::enabled;
        WindowHarness harness;
        harness.make();
        SettingsSheetModel model;
        // The status is read here, when services are set. Changing the fake afterwards and
        // refreshing accessibility does not read the login status again.
        model.setServices(services.over(*harness.window));
        EXPECT_TRUE(model.openAtLogin());
        services.login.currentStatus = LoginItemStatus::notRegistered;
        model.refreshAccessibility();
        EXPECT_TRUE(model.openAtLogin());
    }
}

TEST(SettingsSheetModel, CustomIconSizeStartsFromTheDensityEachTimeItIsSwitchedOn) {
    SheetFixture sheet;
    sheet.settings().setDensityValue(LibraryDensity::large);
    sheet.model.setCustomIconSize(true);
    // Large density seeds 76, which also becomes the effective size while the custom size is on.
    EXPECT_EQ(sheet.settings().customIconSize(), 76);
    EXPECT_EQ(sheet.settings().effectiveIconSize(), 76);

    sheet.model.setIconSizeFromSlider(90.7);
    // The slider value is truncated, so 90.7 is stored as 90.
    EXPECT_EQ(sheet.settings().customIconSize(), 90);

    sheet.model.setCustomIconSize(false);
    // Switching off stores 0, so switching on again seeds from the density rather than keeping 90.
    EXPECT_EQ(sheet.settings().customIconSize(), 0);
    sheet.model.setCustomIconSize(true);
    EXPECT_EQ(sheet.settings().customIconSize(), 76); // not the last slider position

    // An unreadable density seeds from the default density.
    sheet.harness.store->setValue(QStringLiteral("ambergrid.density"), QStringLiteral("huge"));
    sheet.model.setCustomIconSize(true);
    // An unknown density name is read as the default density, which seeds 62.
    EXPECT_EQ(sheet.settings().customIconSize(), 62);
}

TEST(SettingsSheetModel, WindowActionsCloseTheSheetAndApplyTheMode) {
    SheetFixture sheet;
    WindowLifecycle& lifecycle = *sheet.harness.window->lifecycle();
    {
        lifecycle.setAppearanceOpen(true);
        // close() only clears the lifecycle's appearanceOpen flag here.
        sheet.model.close();
        EXPECT_FALSE(lifecycle.appearanceOpen());
    }
    {
        // The mode already chosen still closes the sheet and is applied again.
        int applied = 0;
        QObject::connect(&lifecycle, &WindowLifecycle::applyPendingStartupModeRequested,
                         [&applied] { ++applied; });
        lifecycle.setAppearanceOpen(true);
        // The sheet closes at once, but the mode is applied through the scheduler, so nothing is
        // counted until time is advanced by 1 ms.
        sheet.model.changeMode(LibraryStartup::fullscreen);
        EXPECT_FALSE(lifecycle.appearanceOpen());
        sheet.harness.scheduler.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(lifecycle.pendingMode(), LibraryStartup::fullscreen);

        lifecycle.setAppearanceOpen(true);
        sheet.model.changeMode(LibraryStartup::window);
        sheet.harness.scheduler.advance(std::chrono::milliseconds(1));
        // Choosing window also writes the start mode to settings, and the apply request is raised
        // again, bringing the count to 2.
        EXPECT_EQ(sheet.settings().startModeValue(), LibraryStartup::window);
        EXPECT_EQ(applied, 2);
    }
    {
        SCOPED_TRACE("without the modules that run them, organise and unhide change nothing");
        AmbergridWindow& window = *sheet.harness.window;
        // Storing must not fail, so the hidden id is really there before the test checks that
        // unhide leaves it.
        EXPECT_NE(window.commit().storeHidden(HiddenIDs{"com.example.hidden"}),
                  CommitResult::notSaved);
        const QByteArray layout = sheet.settings().data(WindowSettings::layoutKey);
        const LibrarySort sort = sheet.settings().sortValue();
        // With no organizer or unhide given, these calls find nothing to run. The scheduler is
        // advanced 1 s so that any deferred work would have run before the checks.
        sheet.model.organize(QStringLiteral("sortByName"));
        sheet.model.organize(QStringLiteral("welcome"));
        sheet.model.unhide(QStringLiteral("com.example.hidden"));
        sheet.harness.scheduler.advance(std::chrono::seconds(1));
        EXPECT_TRUE(window.library()->hiddenIDs().contains("com.example.hidden"));
        EXPECT_EQ(sheet.settings().data(WindowSettings::layoutKey), layout);
        EXPECT_EQ(sheet.settings().sortValue(), sort);
        EXPECT_TRUE(lifecycle.uninstallError().isEmpty());
    }
}

TEST(SettingsSheetModel, FollowsTheWindowsWallpaperStateAndAccessibilityTrust) {
    SheetFixture sheet;
    EXPECT_FALSE(sheet.model.wallpaperUnavailable());
    int changes = 0;
    QObject::connect(&sheet.model, &SettingsSheetModel::windowStateChanged,
                     [&changes] { ++changes; });
    // Each lifecycle or hotkey change below raises windowStateChanged exactly once: wallpaper 1,
    // hotkey refused 2, cleared 3, hotkey off 4, Wayland 5, tray host 6.
    sheet.harness.window->lifecycle()->setWallpaperUnavailable(true);
    EXPECT_TRUE(sheet.model.wallpaperUnavailable());
    EXPECT_EQ(changes, 1);

    // The footnote says what the session allows: nothing to grant on X11, a desktop binding
    // on Wayland; that the shortcut works only while the launcher holds it.
    EXPECT_TRUE(sheet.model.shortcutsFootnote().startsWith("The global shortcut works right away"));
    sheet.harness.window->lifecycle()->setHotKeyRefused(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(sheet.model.shortcutsFootnote().startsWith("Your shortcut is in use"));
    EXPECT_TRUE(sheet.model.shortcutsFootnote().contains("“orbitdeck --toggle”"));
    sheet.harness.window->lifecycle()->setHotKeyRefused(false);
    sheet.settings().setHotKeyValue(LibraryHotKey::off);
    EXPECT_EQ(changes, 4);
    // With the hotkey off in an X11 session, the footnote is exactly this sentence and has no
    // command hint.
    EXPECT_EQ(sheet.model.shortcutsFootnote(),
              "Hot corner, pinch and F4 need no permission in an X11 session.");
    sheet.harness.window->lifecycle()->setWaylandSession(true);
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(sheet.model.shortcutsFootnote().contains("“orbitdeck --toggle”"));
    // The status item's switch only where a tray shows the item.
    EXPECT_FALSE(sheet.model.statusItemOffered());
    sheet.harness.window->lifecycle()->setStatusHostPresent(true);
    EXPECT_EQ(changes, 6);
    EXPECT_TRUE(sheet.model.statusItemOffered());

    EXPECT_FALSE(sheet.model.accessibilityGranted());
    // Trust is read only when refreshAccessibility is called, not each time the property is read.
    sheet.services.trust.trusted = true;
    sheet.model.refreshAccessibility();
    EXPECT_TRUE(sheet.model.accessibilityGranted());
}

TEST(SettingsSheetModel, TheUpdateButtonRunsTheCheckItIsGiven) {
    // The running program gives one where its build names a download page (the real-window
    // settings test looks for the button): without one there is no button.
    SheetFixture sheet;
    // The fixture passed no update function, so there is no check to offer. Giving one through new
    // services turns the button on, and calling it runs the function once.
    EXPECT_FALSE(sheet.model.canCheckForUpdates());
    int checks = 0;
    sheet.model.setServices(
        sheet.services.over(*sheet.harness.window, nullptr, nullptr, [&checks] { ++checks; }));
    EXPECT_TRUE(sheet.model.canCheckForUpdates());
    sheet.model.checkForUpdates();
    EXPECT_EQ(checks, 1);
}

TEST(SettingsSheetModel, PickersListTheirCasesInDeclarationOrder) {
    SheetFixture sheet;
    const PickerEntries languages = sheet.model.languageChoices();
    // Twelve languages in declaration order: system first, English second, Russian last.
    ASSERT_EQ(languages.size(), 12);
    EXPECT_EQ(languages.front().value, static_cast<int>(LibraryLanguage::system));
    EXPECT_EQ(languages[1].value, static_cast<int>(LibraryLanguage::english));
    EXPECT_EQ(languages[1].title, "English");
    EXPECT_EQ(languages.back().value, static_cast<int>(LibraryLanguage::russian));

    const PickerEntries columns = sheet.model.columnChoices();
    // Ten column choices. The first has a title that is a string key, and the last has the value
    // 12.
    ASSERT_EQ(columns.size(), 10);
    EXPECT_EQ(columns.front().titleIsKey, true);
    EXPECT_EQ(columns.back().value, 12);
}

TEST(SheetSettings, ReadsDefaultsForMissingOrUnknownValuesAndIgnoresUnknownCases) {
    SheetFixture sheet;
    SheetSettings& stored = *sheet.model.sheetSettings();
    DefaultsStore& store = *sheet.harness.store;
    {
        // The tab defaults to general, and an unknown stored name also reads as general. setTab
        // stores the raw name, and an out-of-range value is ignored.
        EXPECT_EQ(stored.tab(), LibraryAppearanceTab::general);
        store.setValue(QStringLiteral("ambergrid.settingsTab"), QStringLiteral("advanced"));
        EXPECT_EQ(stored.tab(), LibraryAppearanceTab::general);
        stored.setTab(LibraryAppearanceTab::grid);
        EXPECT_EQ(store.stringValue(QStringLiteral("ambergrid.settingsTab")), "grid");
        stored.setTab(static_cast<LibraryAppearanceTab>(-1));
        EXPECT_EQ(stored.tab(), LibraryAppearanceTab::grid);
    }
    {
        EXPECT_TRUE(stored.menuBarIcon());
        EXPECT_EQ(stored.hotCorner(), HotCorner::off);
        EXPECT_FALSE(stored.pinchToOpen());
        EXPECT_FALSE(stored.f4Key());
        EXPECT_EQ(stored.appIcon(), AppIconStyle::midnight);
        // A string where a boolean belongs reads as the default, true.
        store.setValue(QStringLiteral("ambergrid.menuBarIcon"), QStringLiteral("yes"));
        EXPECT_TRUE(stored.menuBarIcon());
    }
    {
        // Every write is stored at once and signalled once, whoever wrote it.
        int cornerChanges = 0;
        QObject::connect(&stored, &SheetSettings::hotCornerChanged,
                         [&cornerChanges] { ++cornerChanges; });
        stored.setHotCorner(HotCorner::topLeft);
        EXPECT_EQ(store.stringValue(QStringLiteral("ambergrid.hotCorner")), "topLeft");
        // A direct write to the store raises the signal just as the setter does, so one setter
        // call plus one store write give a count of 2.
        store.setValue(QStringLiteral("ambergrid.hotCorner"), QStringLiteral("bottomRight"));
        EXPECT_EQ(stored.hotCorner(), HotCorner::bottomRight);
        EXPECT_EQ(cornerChanges, 2);
        // A number that is no corner, as QML may hand over, changes nothing.
        stored.setHotCorner(static_cast<HotCorner>(99));
        EXPECT_EQ(stored.hotCorner(), HotCorner::bottomRight);
        EXPECT_EQ(cornerChanges, 2);
        // Each boolean setter stores a true boolean under its own key, checked below with
        // boolValue.
        stored.setF4Key(true);
        stored.setPinchToOpen(true);
        stored.setMenuBarIcon(false);
        EXPECT_EQ(store.boolValue(QStringLiteral("ambergrid.f4Key")), true);
        EXPECT_EQ(store.boolValue(QStringLiteral("ambergrid.pinchToOpen")), true);
        EXPECT_EQ(store.boolValue(QStringLiteral("ambergrid.menuBarIcon")), false);
    }
}
