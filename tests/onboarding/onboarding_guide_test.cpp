/*
 * Tests the first-run guide at three levels: the raw-name conversion of the layout choice, a
 * standalone OnboardingView driven page by page, and an OnboardingPresenter inside a loaded window
 * harness. In the fixture, the presenter's launchpad check, import and organise callbacks are
 * replaced by fields the tests set and read back, so each finish choice can be matched to the
 * action it reached. The harness scheduler and store let tests check delayed timings and persisted
 * keys. The last test builds the guide through installOnboardingGuide with the real organiser and
 * a Launchpad database written under a temporary directory named by an environment variable.
 */
#include "../window/window_state_harness.h"
#include "onboarding_parts.h"

#include "launchpad_fixture.h"

#include "../arranging/arranging_wiring.h"
#include "onboarding/library_organizer.h"
#include "onboarding/onboarding_presenter.h"
#include "onboarding/onboarding_view.h"
#include "onboarding/sorted_items.h"
#include "window/library_hot_key.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

using namespace orbitdeck;
using namespace orbitdeck::testing;
using namespace std::chrono_literals;

namespace {

using Choice = std::optional<OnboardingLayoutChoice>;

// A loaded window with the guide's presenter, whose import and organise actions are recorded.
class OnboardingGuideTest : public ::testing::Test {
protected:
    // The callbacks read the fixture fields when they are called, not when the presenter is built,
    // so a test can flip databaseFound or imported between one showing of the guide and the next.
    void SetUp() override {
        harness = std::make_unique<WindowHarness>(std::vector<WindowHarness::Extension>{
            installArranging, installSortedItems, installOrganizer,
            [this](AmbergridWindow& window) {
                presenter = new OnboardingPresenter(
                    onboardingParts(window),
                    {.launchpadAvailable = [this] { return databaseFound; },
                     .importLaunchpadLayout =
                         [this](auto done) {
                             // Counting before calling done lets tests tell an import that was
                             // requested but found nothing apart from no request at all; done
                             // reports imported as found (empty, zero or a count) with the save
                             // marked changed.
                             ++imports;
                             done({.found = imported, .saved = CommitResult::changed});
                         },
                     .performOrganization =
                         [this](LibraryOrganization organization) {
                             // Requests are appended in call order, so a tidy finish shows up as
                             // its exact sequence of organisation steps.
                             organized.push_back(organization);
                         }},
                    &window);
            }});
        // The two apps are listed out of name order.
        harness->catalog.setApps({app("Beta", "beta"), app("Alpha", "alpha")});
        window = &harness->load();
    }

    // Opening goes through the lifecycle flag and then asks the presenter for its view, so the
    // pointer is whatever view the presenter built in reaction to the flag.
    OnboardingView* open() {
        window->lifecycle()->setOnboardingOpen(true);
        return presenter->guide();
    }

    std::unique_ptr<WindowHarness> harness;
    AmbergridWindow* window = nullptr;
    OnboardingPresenter* presenter = nullptr;
    // False by default, so a fresh guide preselects keep rather than launchpad.
    bool databaseFound = false;
    // Left empty, the import callback reports that nothing was found.
    std::optional<int> imported;
    int imports = 0;
    std::vector<LibraryOrganization> organized;
};

} // namespace

// Every choice must survive a trip to its raw name and back, while an unknown name such as "Keep"
// and the empty string yield no choice.
TEST(OnboardingLayoutChoice, RawValuesRoundTripAndUnknownNamesGiveNone) {
    for (OnboardingLayoutChoice choice : allOnboardingLayoutChoices)
        EXPECT_EQ(onboardingLayoutChoice(onboardingLayoutChoiceRawValue(choice)), choice);
    EXPECT_EQ(onboardingLayoutChoiceRawValue(OnboardingLayoutChoice::launchpad), "launchpad");
    EXPECT_FALSE(onboardingLayoutChoice("Keep"));
    EXPECT_FALSE(onboardingLayoutChoice(""));
}

// The first constructor argument says whether a database exists (false here, so keep is the
// default choice), and the second receives the finish result.
TEST(OnboardingView, PagesStayWithinTheGuideAndRecordTheirDirection) {
    WindowHarness harness; // the application object for the signals
    std::vector<Choice> finished;
    OnboardingView guide(false, [&](Choice choice) { finished.push_back(choice); });
    QSignalSpy steps(&guide, &OnboardingView::stepChanged);
    EXPECT_EQ(guide.step(), 0);
    EXPECT_TRUE(guide.forward());

    // Going back from page 0 is clamped: the step stays 0 and forward turns false, yet no
    // stepChanged is emitted because the step itself did not change.
    guide.go(false, -1);
    EXPECT_EQ(guide.step(), 0);
    EXPECT_FALSE(guide.forward());
    EXPECT_EQ(steps.count(), 0);

    // Five presses on four pages (0 to 3): three advance to the last page and the other two press
    // Get Started, which reports only once.
    for (int i = 0; i < 5; ++i)
        guide.defaultAction(); // Return: Continue up to the last page, then Get Started
    EXPECT_EQ(guide.step(), 3);
    EXPECT_TRUE(guide.forward());
    ASSERT_EQ(finished.size(), 1u) << "Get Started ends the guide once, however often pressed";
    EXPECT_EQ(finished.front(), OnboardingLayoutChoice::keep);

    // The view can still be paged after finishing; back from 3 gives 2, and a forward jump of 10
    // is clamped to the last page, 3.
    guide.go(false, -1);
    EXPECT_EQ(guide.step(), 2);
    EXPECT_FALSE(guide.forward());
    guide.go(true, 10);
    EXPECT_EQ(guide.step(), 3);
}

// Escape on page 1 does nothing; back on page 0 it finishes with no choice, and a later Get
// Started reports no second finish.
TEST(OnboardingView, EscapeSkipsOnlyFromTheFirstPage) {
    WindowHarness harness;
    std::vector<Choice> finished;
    OnboardingView guide(true, [&](Choice choice) { finished.push_back(choice); });
    guide.go(true, 1);
    guide.cancelAction();
    EXPECT_TRUE(finished.empty());
    guide.go(false, -1);
    guide.cancelAction();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.front(), std::nullopt);
    guide.getStarted();
    EXPECT_EQ(finished.size(), 1u);
}

TEST(OnboardingView, LayoutChoiceStartsFromTheDatabaseAndRefusesAnImportWithoutOne) {
    WindowHarness harness;
    {
        // With a database the default is launchpad, and both tidy and launchpad are accepted; the
        // callback is empty because this block never finishes.
        OnboardingView guide(true, {});
        EXPECT_EQ(guide.layoutChoice(), OnboardingLayoutChoice::launchpad);
        EXPECT_TRUE(guide.chooseLayout(QStringLiteral("tidy")));
        EXPECT_EQ(guide.layoutChoiceName(), QStringLiteral("tidy"));
        EXPECT_TRUE(guide.chooseLayout(QStringLiteral("launchpad")));
    }
    {
        std::vector<Choice> finished;
        OnboardingView guide(false, [&](Choice choice) { finished.push_back(choice); });
        EXPECT_EQ(guide.layoutChoice(), OnboardingLayoutChoice::keep);
        // Without a database launchpad is refused like an unknown name, the choice stays keep, and
        // Get Started reports keep.
        EXPECT_FALSE(guide.chooseLayout(QStringLiteral("launchpad")));
        EXPECT_FALSE(guide.chooseLayout(QStringLiteral("everything")));
        EXPECT_EQ(guide.layoutChoice(), OnboardingLayoutChoice::keep);
        guide.getStarted();
        EXPECT_EQ(finished, std::vector<Choice>{OnboardingLayoutChoice::keep});
    }
}

// The presenter holds no view before opening; skipping drops the view and clears the lifecycle
// flag, and the next showing is a new view at step 0 whose default reads databaseFound again.
TEST_F(OnboardingGuideTest, EachShowingIsAFreshGuideAskingForTheDatabaseAgain) {
    EXPECT_EQ(presenter->guide(), nullptr);
    OnboardingView* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layoutChoice(), OnboardingLayoutChoice::keep);
    first->go(true, 2);
    first->skip();
    EXPECT_EQ(presenter->guide(), nullptr);
    EXPECT_FALSE(window->lifecycle()->onboardingOpen());

    databaseFound = true;
    OnboardingView* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->step(), 0);
    EXPECT_EQ(second->layoutChoice(), OnboardingLayoutChoice::launchpad);
}

// Skipping marks the user onboarded in settings and in the store, runs neither action and shows no
// toast; the start-mode request follows 300 ms later, not at 299 ms.
TEST_F(OnboardingGuideTest, FinishingMarksOnboardedAndAppliesTheStartModeLater) {
    window->settings()->setStartModeValue(LibraryStartup::window);
    QSignalSpy applied(window->lifecycle(), &WindowLifecycle::applyPendingStartupModeRequested);
    open()->skip();
    EXPECT_TRUE(window->settings()->onboarded());
    EXPECT_EQ(harness->store->boolValue(QStringLiteral("ambergrid.onboarded.v1")), true);
    EXPECT_FALSE(window->lifecycle()->onboardingOpen());
    EXPECT_EQ(imports, 0);
    EXPECT_TRUE(organized.empty());
    EXPECT_TRUE(window->toasts()->text().isEmpty());

    harness->scheduler.advance(299ms);
    EXPECT_EQ(applied.count(), 0);
    harness->scheduler.advance(1ms);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(window->lifecycle()->pendingMode(), LibraryStartup::window);
}

// Keep calls neither action, tidy requests sortByName then systemUtilities, and each launchpad
// finish imports: empty and zero both toast the not-found text, 12 toasts the count with the undo
// hint, giving 3 imports in all.
TEST_F(OnboardingGuideTest, EachChoiceActsOnTheLayoutOnlyThroughItsOwnAction) {
    {
        open()->getStarted(); // keep
        EXPECT_EQ(imports, 0);
        EXPECT_TRUE(organized.empty());
    }
    {
        OnboardingView* guide = open();
        guide->chooseLayout(QStringLiteral("tidy"));
        guide->getStarted();
        EXPECT_EQ(organized, (std::vector{LibraryOrganization::sortByName,
                                          LibraryOrganization::systemUtilities}));
        EXPECT_EQ(imports, 0);
    }
    databaseFound = true;
    for (const std::optional<int> found : {std::optional<int>{}, std::optional<int>{0}}) {
        imported = found;
        open()->getStarted(); // launchpad, preselected
        EXPECT_EQ(window->toasts()->text(), QStringLiteral("No Launchpad layout found"));
    }
    imported = 12;
    open()->getStarted();
    EXPECT_EQ(imports, 3);
    EXPECT_EQ(window->toasts()->text().toStdString(), "Imported 12 apps from Launchpad · Ctrl+Z");
}

TEST_F(OnboardingGuideTest, AHeldShortcutGivesWayToAFreeOneAndTheLastPageOffersTheTriggers) {
    WindowLifecycle& lifecycle = *window->lifecycle();
    WindowSettings& settings = *window->settings();
    GuideShortcuts& shortcuts = *presenter->shortcuts();
    // Records the held keys as ints, and marks the hot key refused only when the current setting
    // is among them.
    const auto taken = [&](std::initializer_list<LibraryHotKey> held) {
        QList<int> values;
        for (const LibraryHotKey key : held)
            values.append(static_cast<int>(key));
        lifecycle.setTakenHotKeys(values);
        lifecycle.setHotKeyRefused(std::ranges::find(held, settings.hotKeyValue()) != held.end());
    };
    settings.setHotKeyValue(LibraryHotKey::optionSpace);
    taken({LibraryHotKey::optionSpace});
    EXPECT_TRUE(shortcuts.noShortcut());

    // On the shortcut page, once per showing: picked back, the held one stays.
    OnboardingView* guide = open();
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::optionSpace) << "not before the page";
    // Entering page 1 swaps the held optionSpace for commandOptionSpace, the next of the three
    // offered keys; merely opening the guide did not.
    guide->go(true, 1);
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::commandOptionSpace);
    taken({LibraryHotKey::optionSpace});
    EXPECT_FALSE(shortcuts.noShortcut());
    // The user picks the held key back; leaving the page and returning does not swap again, as the
    // swap happens once per showing.
    settings.setHotKeyValue(LibraryHotKey::optionSpace);
    taken({LibraryHotKey::optionSpace});
    guide->go(false, -1);
    guide->go(true, 1);
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::optionSpace);

    // Kept held: the last page turns on F4 and a corner, a corner of the user's own kept.
    EXPECT_TRUE(shortcuts.noShortcut());
    QSignalSpy changed(&shortcuts, &GuideShortcuts::changed);
    // Each trigger emits changed once: F4 is stored as true, and the corner is stored as
    // bottomLeft when none is set.
    shortcuts.openWithF4();
    EXPECT_TRUE(shortcuts.f4Key());
    EXPECT_EQ(harness->store->boolValue(QStringLiteral("ambergrid.f4Key")), true);
    shortcuts.openWithHotCorner();
    EXPECT_EQ(harness->store->stringValue(QStringLiteral("ambergrid.hotCorner")), "bottomLeft");
    EXPECT_EQ(changed.count(), 2);
    // A corner the user already chose is kept by a later call.
    harness->store->setValue(QStringLiteral("ambergrid.hotCorner"), QStringLiteral("topRight"));
    shortcuts.openWithHotCorner();
    EXPECT_EQ(harness->store->stringValue(QStringLiteral("ambergrid.hotCorner")), "topRight");
    guide->skip();

    // Every offered one held: nothing to pick, and nothing opens the launcher even when off.
    taken({LibraryHotKey::optionSpace, LibraryHotKey::commandOptionSpace,
           LibraryHotKey::controlOptionSpace});
    // With all three offered keys held there is nothing free to switch to, so the setting stays.
    open()->go(true, 1);
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::optionSpace);
    // Off with every key held counts as no shortcut; off with some free does not.
    settings.setHotKeyValue(LibraryHotKey::off);
    taken({LibraryHotKey::optionSpace, LibraryHotKey::commandOptionSpace,
           LibraryHotKey::controlOptionSpace});
    EXPECT_TRUE(shortcuts.noShortcut());
    // Turned off while others are free: the user's choice, not a missing way in.
    taken({LibraryHotKey::optionSpace});
    EXPECT_FALSE(shortcuts.noShortcut());
}

TEST_F(OnboardingGuideTest, UnstoredShortcutIsTheFirstFreeOneAndNoneFreeIsToldOnceAfterTheGuide) {
    WindowLifecycle& lifecycle = *window->lifecycle();
    WindowSettings& settings = *window->settings();
    const QString key = QStringLiteral("ambergrid.hotKey");
    const QList<int> allTaken{static_cast<int>(LibraryHotKey::optionSpace),
                              static_cast<int>(LibraryHotKey::commandOptionSpace),
                              static_cast<int>(LibraryHotKey::controlOptionSpace)};
    // Removing the stored key makes the setting fall back to the unstored value.
    harness->store->remove(key);

    // What the desktop leaves free stands in, and is not stored; a stored choice holds.
    settings.setUnstoredHotKey(unstoredHotKey({static_cast<int>(LibraryHotKey::optionSpace)}));
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::commandOptionSpace);
    EXPECT_FALSE(harness->store->contains(key));
    // A stored choice outranks any unstored value set afterwards.
    settings.setHotKeyValue(LibraryHotKey::optionSpace);
    settings.setUnstoredHotKey(LibraryHotKey::controlOptionSpace);
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::optionSpace);
    harness->store->remove(key);

    // Nothing free: said once the guide is over, skipped or not, and never again.
    settings.setUnstoredHotKey(unstoredHotKey(allTaken));
    open();
    lifecycle.setTakenHotKeys(allTaken);
    lifecycle.setHotKeyRefused(true);
    EXPECT_TRUE(lifecycle.uninstallError().isEmpty()) << "not over the guide";
    presenter->guide()->skip();
    EXPECT_EQ(lifecycle.errorTitle(),
              QStringLiteral("No shortcut will open Orbitdeck: another program holds it."));
    EXPECT_TRUE(lifecycle.uninstallError().contains(QStringLiteral("orbitdeck --toggle")));
    EXPECT_FALSE(harness->store->contains(key));
    // After the error is cleared, another showing and a change in the held list do not raise it
    // again.
    lifecycle.setUninstallError({});
    open()->skip();
    lifecycle.setTakenHotKeys({});
    lifecycle.setTakenHotKeys(allTaken);
    EXPECT_TRUE(lifecycle.uninstallError().isEmpty());
}

// Welcome closes the appearance settings at once and opens a new guide at step 0 only after 250
// ms.
TEST_F(OnboardingGuideTest, WelcomeCommandClosesTheSettingsAndReopensTheGuide) {
    window->settings()->setOnboarded(true);
    window->lifecycle()->setAppearanceOpen(true);
    window->actions()->handleLibraryCommand(LibraryCommand::welcome);
    EXPECT_FALSE(window->lifecycle()->appearanceOpen());
    EXPECT_EQ(presenter->guide(), nullptr);
    harness->scheduler.advance(249ms);
    EXPECT_FALSE(window->lifecycle()->onboardingOpen());
    harness->scheduler.advance(1ms);
    ASSERT_TRUE(window->lifecycle()->onboardingOpen());
    ASSERT_NE(presenter->guide(), nullptr);
    EXPECT_EQ(presenter->guide()->step(), 0);
}

// The guide as the application assembles it: its import and tidy-up are the organiser's.
TEST(OnboardingGuideInstall, FinishesThroughTheOrganisersImportAndTidyUp) {
    // The organiser looks for the Launchpad database under this variable's directory, so the
    // fixture can be written into a temporary one.
    QTemporaryDir darwin;
    qputenv("ORBITDECK_DARWIN_USER_DIR", darwin.path().toLocal8Bit());
    OnboardingPresenter* presenter = nullptr;
    WindowHarness harness(
        {installArranging, installSortedItems, [&presenter](AmbergridWindow& window) {
             presenter = installOnboardingGuide(window, *installOrganizer(window));
         }});
    harness.catalog.setApps({app("Zed", "zed"), app("Alpha", "alpha"), app("Mid", "mid")});
    AmbergridWindow& window = harness.load();
    ASSERT_NE(presenter, nullptr);
    const auto openGuide = [&] {
        window.lifecycle()->setOnboardingOpen(true);
        return presenter->guide();
    };

    // No database yet: the import is not offered; tidy sorts by name.
    OnboardingView* guide = openGuide();
    EXPECT_FALSE(guide->launchpadAvailable());
    guide->chooseLayout(QStringLiteral("tidy"));
    guide->getStarted();
    // Tidy leaves the pages in name order.
    EXPECT_EQ(harness.pageIDs(), (std::vector{appID("alpha"), appID("mid"), appID("zed")}));

    // With one, it is offered and chosen at once; Mid, not in it, goes last.
    LaunchpadFixture(std::filesystem::path(darwin.path().toStdString()) /
                     "com.apple.dock.launchpad/db/db")
        .item({1, 1, 0, 0})
        .item({2, 3, 1, 0})
        .item({3, 4, 2, 0})
        .item({4, 4, 2, 1})
        .app(3, "Zed")
        .app(4, "com.elsewhere");
    // Availability is checked on each showing, so the database written above is seen now and
    // launchpad is preselected.
    guide = openGuide();
    EXPECT_TRUE(guide->launchpadAvailable());
    guide->getStarted();
    // The database is read off the main thread; the toast follows once it is applied.
    EXPECT_TRUE(harness.waitUntil([&] { return window.toasts()->text().contains("Launchpad"); }));
    EXPECT_EQ(window.toasts()->text().toStdString(), "Imported 1 apps from Launchpad · Ctrl+Z");
    // Zed, the one imported app, leads, and the others keep their earlier order, alpha then mid.
    EXPECT_EQ(harness.pageIDs(), (std::vector{appID("zed"), appID("alpha"), appID("mid")}));
    // Unset so that later tests do not read the temporary directory.
    qunsetenv("ORBITDECK_DARWIN_USER_DIR");
}
