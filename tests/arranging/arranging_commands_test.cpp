/*
 * Exercises the arranging command layer over a loaded test window that holds applications A to F.
 * It covers launching, the Escape cascade, arrow and page keys, Ctrl+Z, hiding and undoing, saves
 * that fail, the undo-stack limit, the toggle and page turns. Each test drives one public entry
 * point (launching(), commands(), undo() or operations()). It then checks the window's state
 * objects, the bytes the harness stored under the WindowSettings keys, and the harness counters
 * for presentation, launches and file moves. Timed effects run on the harness's fake scheduler, so
 * advancing it takes the place of waiting.
 */
#include "arranging_fixture.h"

#include "arranging/multi_selection.h"
#include "window/stored_library_data.h"

using namespace std::chrono_literals;
using namespace orbitdeck;
using namespace orbitdeck::testing;

using ArrangingCommands = ArrangingTest;

TEST_F(ArrangingCommands, LaunchRecordsAndStoresOrRaisesTheAlert) {
    // With the launch set to fail, the app is marked as failed, but no count is stored and the
    // launcher is not hidden.
    harness->launchSucceeds = false;
    window->search()->setQuery("B");
    launching().launchApp(QString::fromStdString(item("B").payload));
    EXPECT_EQ(window->lifecycle()->failedApp(), "B");
    EXPECT_TRUE(window->library()->launchCounts().empty());
    EXPECT_TRUE(harness->stored(WindowSettings::countKey).isEmpty());
    EXPECT_EQ(harness->presentation.hides, 0);

    // Once launches succeed, openFromTile and launchApp each record one launch and each hide the
    // launcher, so the count for B reaches 2 and the hide counter reaches 2.
    harness->launchSucceeds = true;
    window->selection()->setOpenFolder(FolderID{"some-folder"});
    launching().openFromTile(QString::fromStdString(item("B").payload));
    // The stored last-opened date comes from the second launch: the harness's fixed Unix time plus
    // these 60 seconds, shifted by the constant in the expectation below.
    harness->clockOffsetSeconds = 60;
    launching().launchApp(QString::fromStdString(item("B").payload));
    const auto dates = decodeRecentUse(harness->stored(WindowSettings::lastOpenedKey));
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(dates.at(item("B").payload)),
                     static_cast<double>(fixedUnixSeconds + 60 - 978307200));
    // Comparing raw bytes pins the stored JSON encoding, not just the decoded values.
    EXPECT_EQ(harness->stored(WindowSettings::lastOpenedKey),
              QByteArray(R"({"bundle:com.example.b":788918460.0})"));
    EXPECT_EQ(harness->stored(WindowSettings::countKey),
              QByteArray(R"({"bundle:com.example.b":2})"));
    // A successful launch also clears the query and closes the folder opened above.
    EXPECT_TRUE(window->search()->query().isEmpty());
    EXPECT_FALSE(window->selection()->openFolder());
    EXPECT_EQ(harness->presentation.hides, 2);
    EXPECT_FALSE(harness->presentation.lastHideImmediate);

    // A count already at the top of its range stays there.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // The count is seeded at the int64 maximum, so one more launch must leave it at the maximum
    // instead of wrapping.
    window->library()->setLaunchCounts({{item("B").payload, most}});
    launching().launchApp(QString::fromStdString(item("B").payload));
    EXPECT_EQ(window->library()->launchCounts().at(item("B").payload), most);
}

TEST_F(ArrangingCommands, EscapeWalksTheCascadeInOrder) {
    window->search()->setQuery("x"); // first: a query change clears selections
    // Every layer of the cascade is set up at once, so that each Escape below removes exactly one
    // layer.
    window->selection()->setArranging(true);
    window->selection()->setOpenFolder(FolderID{"f"});
    window->lifecycle()->setAppearanceOpen(true);
    window->selection()->setMultiSelection({item("A"), item("B")});
    window->selection()->setSelectedItem(item("A"));

    EXPECT_TRUE(commands().handleKey(LibraryKey::escape));
    EXPECT_TRUE(window->selection()->multiSelection().empty());
    EXPECT_TRUE(window->selection()->selectedItem()) << "only the multi-selection goes";

    // After the multi-selection, each press removes the next layer in turn: the single selection
    // together with the appearance panel, then the folder, then arranging, then the query. Only
    // when all of these are clear does Escape hide the launcher.
    const auto escape = [&] { return commands().handleKey(LibraryKey::escape); };
    EXPECT_TRUE(escape());
    EXPECT_FALSE(window->selection()->selectedItem());
    EXPECT_FALSE(window->lifecycle()->appearanceOpen());
    EXPECT_TRUE(window->selection()->openFolder());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(window->selection()->openFolder());
    EXPECT_TRUE(window->selection()->arranging());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(window->selection()->arranging());
    EXPECT_EQ(window->search()->query(), "x");
    EXPECT_TRUE(escape());
    EXPECT_TRUE(window->search()->query().isEmpty());
    EXPECT_EQ(harness->presentation.hides, 0);
    EXPECT_TRUE(escape());
    EXPECT_EQ(harness->presentation.hides, 1);

    // In the first-run guide only Escape is taken: it finishes the guide.
    window->lifecycle()->setOnboardingOpen(true);
    // While the guide is open, keys other than Escape are refused, so the caller can pass them on.
    EXPECT_FALSE(commands().handleKey(LibraryKey::right));
    EXPECT_TRUE(escape());
    EXPECT_TRUE(window->settings()->onboarded());
    EXPECT_FALSE(window->lifecycle()->onboardingOpen());
    // The pending startup mode is read only after 300 ms of fake time, so finishing the guide sets
    // it after a delay.
    harness->scheduler.advance(300ms);
    EXPECT_EQ(window->lifecycle()->pendingMode(), LibraryStartup::fullscreen);
}

TEST_F(ArrangingCommands, ArrowsMoveTheSelectionAcrossPages) {
    // A capacity of 4 with 2 columns gives page 0 the rows A B and C D, and page 1 the row E F.
    // Left with nothing selected picks A. Down then Right goes from A to C to D. Right from D
    // crosses to E on page 1, with the direction trailing.
    window->paging()->setNavCapacity(4);
    window->paging()->setNavColumns(2);
    EXPECT_TRUE(commands().handleKey(LibraryKey::left));
    EXPECT_EQ(window->selection()->selectedItem(), item("A")) << "the current page's first";
    commands().handleKey(LibraryKey::down);
    commands().handleKey(LibraryKey::right);
    EXPECT_EQ(window->selection()->selectedItem(), item("D"));
    EXPECT_TRUE(commands().handleKey(LibraryKey::right));
    EXPECT_EQ(window->selection()->selectedItem(), item("E"));
    EXPECT_EQ(window->paging()->page(), 1);
    EXPECT_EQ(window->paging()->direction(), "trailing");
    // F is the last item, so further Right presses leave the selection on it.
    commands().handleKey(LibraryKey::right);
    commands().handleKey(LibraryKey::right);
    EXPECT_EQ(window->selection()->selectedItem(), item("F")) << "the last item stays";
    // F is in the second column, so two presses of Up end on B in page 0's top row, and the page
    // turns back with the direction leading.
    commands().handleKey(LibraryKey::up);
    commands().handleKey(LibraryKey::up);
    EXPECT_EQ(window->selection()->selectedItem(), item("B"));
    EXPECT_EQ(window->paging()->page(), 0);
    EXPECT_EQ(window->paging()->direction(), "leading");

    // Typing: right and left belong to the search field until something is selected.
    window->search()->setQuery("e");
    // Changing the query clears the selection, which hands Left and Right to the search field.
    EXPECT_FALSE(window->selection()->selectedItem());
    EXPECT_FALSE(commands().handleKey(LibraryKey::right));
    // Down takes the key and selects the first hit.
    EXPECT_TRUE(commands().handleKey(LibraryKey::down));
    EXPECT_EQ(window->selection()->selectedItem(), item("E")) << "the only hit";

    // Return opens the selected, visible application.
    EXPECT_TRUE(commands().handleKey(LibraryKey::enter));
    EXPECT_EQ(harness->launched, std::vector{item("E").payload});

    // Return on a folder tile opens that folder; the selection it came from is cleared first.
    ASSERT_TRUE(operations().createFolder(item("A"), item("B"), true));
    const LayoutItem folder = window->layout()->layout().pageItems().front();
    window->selection()->setSelectedItem(folder);
    EXPECT_TRUE(commands().handleKey(LibraryKey::enter));
    EXPECT_EQ(window->selection()->openFolder(), folder.folderID());
    EXPECT_FALSE(window->selection()->selectedItem());
    // Closing the folder and then opening a different one sets up the check that arrow keys are
    // refused while any folder is open.
    window->selection()->setOpenFolder(std::nullopt);
    window->selection()->setOpenFolder(FolderID{"f"});
    EXPECT_FALSE(commands().handleKey(LibraryKey::left)) << "not while a folder is open";
}

TEST_F(ArrangingCommands, CommandZOnlyWithABlankQueryAndNoOpenFolder) {
    // With an empty stack the key is not taken, so it can reach other handlers.
    EXPECT_FALSE(commands().handleKey(LibraryKey::undo)) << "nothing to undo";
    undo().hide(item("C").payload);
    window->search()->setQuery("a");
    EXPECT_FALSE(commands().handleKey(LibraryKey::undo));
    // A query of only spaces counts as blank, so here the open folder alone blocks the undo.
    window->search()->setQuery("  ");
    window->selection()->setOpenFolder(FolderID{"f"});
    EXPECT_FALSE(commands().handleKey(LibraryKey::undo));
    window->selection()->setOpenFolder(std::nullopt);
    // With the query blank and no folder open, the undo runs and removes C's hide.
    EXPECT_TRUE(commands().handleKey(LibraryKey::undo));
    EXPECT_TRUE(window->library()->hiddenIDs().empty());
}

TEST_F(ArrangingCommands, HidingAndUndoingEveryKind) {
    window->selection()->setSelectedItem(item("C"));
    undo().hide(item("C").payload);
    // The English table shows the key people press here.
    EXPECT_EQ(window->toasts()->text(), "“C” hidden · Ctrl+Z");
    // Hiding the selected app also drops the selection.
    EXPECT_FALSE(window->selection()->selectedItem());
    EXPECT_EQ(harness->stored(WindowSettings::hiddenKey), R"(["bundle:com.example.c"])");
    // Only five tiles remain once C is hidden.
    EXPECT_EQ(window->tiles()->count(), 5);
    // An id that is not installed is still hidden and gives a toast with an empty name, but the
    // hidden-app list shows installed apps only.
    undo().hide(std::string("bundle:not.installed"));
    EXPECT_EQ(window->toasts()->text(), "“” hidden · Ctrl+Z");
    EXPECT_EQ(window->library()->hiddenAppRows().size(), 1u) << "only installed ones are listed";

    // Hidden: the set from before comes back.
    undo().undo();
    // One undo brings back the set as it was before the last hide, which still holds C.
    EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{item("C").payload});
    EXPECT_EQ(window->toasts()->text(), "Undone");

    // Unhide all from the settings is one step.
    undo().unhideWithUndo("");
    EXPECT_TRUE(window->library()->hiddenIDs().empty());
    // A single undo brings back the whole set that the unhide cleared.
    undo().undo();
    EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{item("C").payload});

    // An undo takes back its own step only: a hide another launcher made meanwhile stays.
    undo().hide(item("D").payload);
    (void)window->commit().updateHidden([&](HiddenIDs& ids) { ids.insert(item("E").payload); });
    undo().undo();
    // C stays from earlier and E stays from the outside change; only D's own step is taken back.
    EXPECT_EQ(window->library()->hiddenIDs(), (HiddenIDs{item("C").payload, item("E").payload}));
    (void)window->commit().updateHidden([&](HiddenIDs& ids) { ids.erase(item("E").payload); });

    // Layout: the stored bytes from before, assigned and written back.
    const QByteArray before = harness->stored(WindowSettings::layoutKey);
    operations().createFolder(item("A"), item("B"), true);
    // The folder's toast is dismissed, so the "Undone" text checked below must come from the undo.
    window->toasts()->dismissToast();
    undo().undo();
    EXPECT_EQ(page(), "A B C D E F");
    // The undo writes back exactly the bytes stored before the folder was made.
    EXPECT_EQ(harness->stored(WindowSettings::layoutKey), before);
    EXPECT_EQ(window->toasts()->text(), "Undone");

    // Backup: layout, hidden set and sort come back in one step.
    window->settings()->setSortValue(LibrarySort::name);
    // The backup is pushed directly. Its layout lists only F, so F comes first and the other apps
    // follow it; its hidden set and sort replace the current ones.
    window->commit().pushUndo(LibraryUndo{LibraryUndo::Backup{
        .data = R"({"items":[{"application":{"_0":"bundle:com.example.f"}}],"folders":[]})",
        .ids = {item("A").payload},
        .sort = LibrarySort::nameReverse}});
    undo().undo();
    EXPECT_EQ(page(), "F A B C D E");
    EXPECT_EQ(window->settings()->sortValue(), LibrarySort::nameReverse);
    EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{item("A").payload});

    // Uninstall: a failed move back reports and consumes the step.
    const AppDescriptor gone = app("Gone", "com.example.gone");
    // The stack size is taken before the push. After the push and a failed undo it is back to this
    // size, so the failed step was popped, not kept.
    const std::size_t steps = window->commit().undoStack().size();
    harness->moveError = QStringLiteral("denied");
    window->commit().pushUndo(LibraryUndo{
        LibraryUndo::Uninstall{.app = gone, .trashURL = "/trash/Gone.app", .data = "{}"}});
    undo().undo();
    // The error text is the app's name followed by the move error.
    EXPECT_EQ(window->lifecycle()->uninstallError(), "Gone: denied");
    EXPECT_EQ(window->commit().undoStack().size(), steps) << "the step is consumed";

    harness->moveError.reset();
    // These layout bytes put Gone first, which is where it should return.
    const QByteArray stored =
        R"({"items":[{"application":{"_0":"bundle:com.example.gone"}}],"folders":[]})";
    window->commit().pushUndo(LibraryUndo{
        LibraryUndo::Uninstall{.app = gone, .trashURL = "/trash/Gone.app", .data = stored}});
    auto apps = window->library()->apps();
    // Gone is added to the catalog so that the library can find it once it is moved back.
    apps.push_back(gone);
    harness->catalog.setApps(apps);
    undo().undo();
    // The last move goes from the trash path to the app's bundle URL.
    EXPECT_EQ(harness->moves.back().second, gone.bundleURL());
    EXPECT_EQ(window->toasts()->text(), "“Gone” restored");
    EXPECT_EQ(harness->stored(WindowSettings::layoutKey), stored);
    // The library picks up the returned app asynchronously, so the test polls until it appears
    // before checking its place.
    ASSERT_TRUE(harness->waitUntil([&] { return window->library()->app(gone.id()) != nullptr; }));
    EXPECT_EQ(window->layout()->pageItems().front(), LayoutItem::application(gone.id()))
        << "it returns to its old place";
}

TEST_F(ArrangingCommands, EveryChangeThatCannotBeSavedIsToldInPlaceOfItsToast) {
    const QString failed = "Changes could not be saved";
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"a hide", [&] { undo().hide(idOf("C")); }},
        {"another hide", [&] { undo().hide(idOf("D")); }},
        {"a folder", [&] { operations().createFolder(item("A"), item("B"), true); }},
        {"an undo", [&] { undo().undo(); }},
        {"an unhide", [&] { undo().unhideWithUndo(""); }},
        {"the selection hidden",
         [&] {
             window->selection()->setMultiSelection({item("E"), item("F")});
             commands().multiSelect()->hideSelectedApps();
         }},
    };
    // Every save fails from here on, while the changes are still applied in memory.
    harness->blockWrites(true);
    for (const auto& [what, action] : actions) {
        // Advancing 3 s lets the previous toast expire, which the assertion checks, so each
        // expectation sees only the toast from its own action.
        harness->scheduler.advance(3s);
        ASSERT_FALSE(window->toasts()->visible());
        action();
        EXPECT_EQ(window->toasts()->text().toStdString(), failed.toStdString()) << what;
    }
    // Only E and F remain hidden in memory, because the unhide cleared the earlier hides before
    // the selection was hidden.
    EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs({idOf("E"), idOf("F")}))
        << "the changes hold in memory";

    // With writes allowed again, the next save writes the whole set held in memory. A is therefore
    // stored together with E and F, which were never saved before.
    harness->blockWrites(false);
    undo().hide(idOf("A"));
    EXPECT_EQ(window->toasts()->text(), "“A” hidden · Ctrl+Z");
    EXPECT_EQ(decodeHiddenIDs(harness->stored(WindowSettings::hiddenKey)),
              HiddenIDs({idOf("A"), idOf("E"), idOf("F")}));
}

TEST_F(ArrangingCommands, ThirtyOneStepsLeaveThirty) {
    // 31 hides push 31 undo steps.
    for (int step = 0; step < 31; ++step)
        undo().hide("bundle:extra." + std::to_string(step));
    // The stack keeps 30 steps, and the oldest is dropped.
    EXPECT_EQ(window->commit().undoStack().size(), 30u);
    // Undoing until the stack is empty reverts 30 hides, but the dropped first step cannot be
    // reverted.
    while (!window->commit().undoStack().empty())
        undo().undo();
    // The very first hide can no longer be undone.
    EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{"bundle:extra.0"});
}

TEST_F(ArrangingCommands, ToggleShowsOrDismisses) {
    harness->presentation.shown = true;
    window->selection()->setMultiSelection({item("A")});
    window->search()->setQuery("abc");
    // The signal goes through the connection made in the wiring to toggleLibrary. Because the
    // launcher is shown, the toggle hides it and clears both the query and the multi-selection.
    emit window->toggleRequested();
    EXPECT_EQ(harness->presentation.hides, 1);
    EXPECT_TRUE(window->search()->query().isEmpty());
    EXPECT_TRUE(window->selection()->multiSelection().empty());

    // Fading out: the toggle shows it again.
    harness->presentation.shown = true;
    // A launcher that is shown but still fading out counts as going away, so the toggle shows and
    // opens it again and focuses the search field.
    harness->presentation.hiding = true;
    harness->presentation.window = false;
    commands().toggleLibrary();
    EXPECT_EQ(harness->presentation.shows, 1);
    EXPECT_EQ(harness->presentation.opens, 1);
    EXPECT_TRUE(window->search()->searchFocused());
}

TEST_F(ArrangingCommands, PageTurnsStayInRangeAndAnimateOnlyWhenFluid) {
    LaunchFlow& flow = launching();
    // With 3 pages, targets -1 and 3 are out of range. After these three calls the page is still 0
    // and the direction reads trailing.
    flow.goToPage(-1, 0, 3);
    flow.goToPage(3, 0, 3);
    flow.goToPage(0, 0, 3);
    EXPECT_EQ(window->paging()->page(), 0);
    EXPECT_EQ(window->paging()->direction(), "trailing");

    flow.goToPage(2, 0, 3);
    EXPECT_EQ(window->paging()->page(), 2);
    // Under the default effects setting, the page turn animates.
    EXPECT_TRUE(window->paging()->animatePageChange());
    // With reduced effects, the turn back to page 1 still sets the direction to leading but does
    // not animate.
    window->settings()->setEffectsValue(LibraryEffects::reduced);
    flow.goToPage(1, 2, 3);
    EXPECT_EQ(window->paging()->page(), 1);
    EXPECT_EQ(window->paging()->direction(), "leading");
    EXPECT_FALSE(window->paging()->animatePageChange());
}
