/*
 * Covers which entries the tile menu builds for application tiles, folder tiles, unknown ids,
 * multi-selections and tiles inside the open folder. It also checks what running those entries
 * changes. Most checks flatten a menu with names(), so order, dividers and submenus are compared
 * in one string. The running part chooses entries by name and then reads the page text, the
 * selection state and the fakes' records. A candidate is named by its bundle id, and a folder by
 * the id that folderID() returns.
 */
#include "tile_actions_fixture.h"

using namespace orbitdeck;
using namespace orbitdeck::testing;

using TileMenuContent = TileActionsTest;
using TileMenuActions = TileActionsTest;

// Six apps A to F on one page, so B's candidates are the other five, in page order.
TEST_F(TileMenuContent, AnApplicationGetsItsGroupsInOrder) {
    // Not running, not docked, no folder on the page.
    EXPECT_EQ(names(menu().entriesFor(tile("B"))),
              "tile-menu-open - tile-menu-group-with{tile-menu-group-bundle:com.example.a "
              "tile-menu-group-bundle:com.example.c tile-menu-group-bundle:com.example.d "
              "tile-menu-group-bundle:com.example.e tile-menu-group-bundle:com.example.f} "
              "tile-menu-hide tile-menu-reveal tile-menu-dock - tile-menu-trash");
    // The entry's name is fixed, while its title follows the dock state reported by isInDock.
    EXPECT_EQ(find(menu().entriesFor(tile("B")), QStringLiteral("tile-menu-dock"))->title,
              QStringLiteral("Keep in Dock"));

    // Running and docked, with folders: Quit, "Remove from Dock", folders in page order.
    places.running.insert("com.example.B");
    places.docked.insert("/Applications/B.app");
    ASSERT_TRUE(operations().createFolder(item("E"), item("F"), true));
    ASSERT_TRUE(operations().createFolder(item("A"), item("C"), true));
    // Each new folder takes the target's place and lists the target first, so C and A become [CA]
    // at A's old index.
    ASSERT_EQ(page(), "B [CA] D [FE]");
    const MenuEntries entries = menu().entriesFor(tile("B"));
    const std::string text = names(entries);
    // The first 32 characters hold "tile-menu-open", "tile-menu-quit" and the divider, so Quit
    // comes right after Open while the app runs.
    EXPECT_EQ(text.substr(0, 32), "tile-menu-open tile-menu-quit - ");
    // The two folders sit at page indexes 1 and 3, and the submenu has to list them in that order.
    const QString first = QStringLiteral("tile-menu-folder-") + folderID(1);
    const QString second = QStringLiteral("tile-menu-folder-") + folderID(3);
    EXPECT_NE(text.find("tile-menu-move-to-folder{" + first.toStdString() + " " +
                        second.toStdString() + "}"),
              std::string::npos);
    EXPECT_EQ(find(entries, QStringLiteral("tile-menu-dock"))->title,
              QStringLiteral("Remove from Dock"));
    // The trash entry carries the destructive flag.
    EXPECT_TRUE(find(entries, QStringLiteral("tile-menu-trash"))->destructive);

    // Refused by the Trash rule: no last divider and no "Move to Trash…".
    trash.refused.insert("D");
    // A refused app loses the final divider along with the trash entry, so the menu ends at the
    // dock entry.
    EXPECT_TRUE(names(menu().entriesFor(tile("D"))).ends_with("tile-menu-reveal tile-menu-dock"));

    // No dock the user sees can keep it: no Dock entry at all.
    places.dockable = false;
    // When no bundle is dockable the dock entry disappears altogether, and reveal becomes the last
    // entry.
    EXPECT_TRUE(names(menu().entriesFor(tile("D"))).ends_with("tile-menu-hide tile-menu-reveal"));
}

TEST_F(TileMenuContent, UnknownTilesFoldersAndSelectionsGetTheirOwnMenus) {
    // An id no application has: only the layout entries and "Hide".
    const LayoutItem gone = LayoutItem::placeholder("bundle:com.example.gone");
    // The second argument is the set of drawn tiles; when the tile is alone there is nothing to
    // group with, so Hide remains.
    EXPECT_EQ(names(menu().entries(gone, {gone})), "tile-menu-hide");
    // One other drawn application is enough to bring back the Group With submenu, holding only
    // that one.
    EXPECT_EQ(names(menu().entries(gone, {gone, item("A")})),
              "tile-menu-group-with{tile-menu-group-bundle:com.example.a} tile-menu-hide");

    ASSERT_TRUE(operations().createFolder(item("A"), item("B"), true));
    // A folder tile gets a menu of its own that has no application entries.
    EXPECT_EQ(names(menu().entriesFor(folderTile(0))),
              "tile-menu-open-folder tile-menu-rename tile-menu-ungroup");

    // A selection of one, or of tiles without this one: the ordinary menu.
    ctrlClick("C");
    // The first 14 characters are "tile-menu-open": a selection of one still gets the ordinary
    // menu.
    EXPECT_EQ(names(menu().entriesFor(tile("C"))).substr(0, 14), "tile-menu-open");
    ctrlClick("D");
    // Two tiles are now selected, but E is not among them, so E still gets its ordinary menu.
    EXPECT_EQ(names(menu().entriesFor(tile("E"))).substr(0, 14), "tile-menu-open");
    const MenuEntries entries = menu().entriesFor(tile("C"));
    // The clicked tile is in a selection of two, so the menu switches to the selection form:
    // count, new folder, the page's folders, hide, and deselect.
    EXPECT_EQ(names(entries),
              "tile-menu-selection-count tile-menu-new-folder tile-menu-move-to-folder{" +
                  ("tile-menu-folder-" + folderID(0)).toStdString() +
                  "} tile-menu-hide-selected - tile-menu-deselect-all");
    EXPECT_EQ(entries[0].title, QStringLiteral("2 apps selected"));
    // Two selected applications are enough to enable the new-folder entry.
    EXPECT_TRUE(entries[1].enabled);
}

// Builds its own harness with 40 apps, so the cap on Group With candidates is reached.
TEST(TileMenuCandidates, GroupWithStopsAtThirtyAndSkipsFolders) {
    ArrangingParts arranging;
    WindowHarness harness(
        {[&arranging](AmbergridWindow& window) { arranging = installArranging(window); }});
    std::vector<AppDescriptor> apps;
    for (int number = 0; number < 40; ++number)
        apps.push_back(
            app("App" + std::to_string(number), "com.example.n" + std::to_string(number)));
    harness.catalog.setApps(apps);
    AmbergridWindow& window = harness.load();
    TileMenu& menu = *arranging.commands->tileMenu();
    const std::vector<LayoutItem> drawn = window.visible().visibleItems();
    // Drawn item 5 is the target and drops out of its own candidate list.
    const MenuEntries entries = menu.entries(drawn[5], drawn);
    // Index 2 follows Open and the divider.
    const MenuEntries group = entries[2].entries;
    // The list stops at 30 even though 39 candidates exist.
    ASSERT_EQ(group.size(), 30);
    EXPECT_EQ(group.back().title, QStringLiteral("App30"));

    // Only folders around it: no "Group With".
    const LayoutItem folder = LayoutItem::folder(FolderID{"f"});
    // A folder cannot be a candidate, so Hide moves up to index 2.
    EXPECT_EQ(menu.entries(drawn[0], {drawn[0], folder})[2].name, QStringLiteral("tile-menu-hide"));
}

// Runs entries by name on real tiles, checking the layout, the selection and the fakes after each
// one.
TEST_F(TileMenuActions, EntriesActOnTheirTile) {
    // "Group With": the candidate's place, candidate first.
    choose(tile("A"), QStringLiteral("tile-menu-group-bundle:com.example.c"));
    // Grouping with a candidate builds the same folder that dropping A on C would build: [CA] at
    // C's place.
    EXPECT_EQ(page(), "B [CA] D E F");
    const TileId folder = folderTile(1);
    // The folder entry's name ends in the folder id, which is how a tile gets moved into that
    // folder.
    choose(tile("E"), QStringLiteral("tile-menu-folder-") + folder.id());
    EXPECT_EQ(page(), "B [CAE] D F");

    // Opening from the menu centres the folder and clears the keyboard selection.
    window->selection()->setSelectedItem(item("B"));
    window->selection()->setFolderAnchor({0.1, 0.9});
    choose(folder, QStringLiteral("tile-menu-rename"));
    EXPECT_EQ(window->selection()->openFolderID(), folder.id());
    EXPECT_EQ(window->selection()->folderAnchor(), QPointF(0.5, 0.5));
    EXPECT_FALSE(window->selection()->selectedItem());

    // Ungroup puts the items back in folder order where the folder stood.
    window->selection()->setOpenFolder(std::nullopt);
    choose(folder, QStringLiteral("tile-menu-ungroup"));
    // [CAE] stood at index 1, so C, A and E take indexes 1 to 3, and D and F follow.
    EXPECT_EQ(page(), "B C A E D F");

    // Dock, quit, reveal, hide and open reach their services.
    places.running.insert("com.example.D");
    // The first dock choice adds the bundle and the second removes it, because the entry toggles
    // on isInDock.
    choose(tile("D"), QStringLiteral("tile-menu-dock"));
    EXPECT_TRUE(places.docked.contains("/Applications/D.app"));
    choose(tile("D"), QStringLiteral("tile-menu-dock"));
    EXPECT_TRUE(places.docked.empty());
    choose(tile("D"), QStringLiteral("tile-menu-quit"));
    EXPECT_EQ(places.quits, std::vector<std::string>{"com.example.D"});
    choose(tile("D"), QStringLiteral("tile-menu-reveal"));
    EXPECT_EQ(places.revealed.size(), 1u);
    choose(tile("D"), QStringLiteral("tile-menu-open"));
    EXPECT_EQ(harness->launched.back(), idOf("D"));
    choose(tile("F"), QStringLiteral("tile-menu-hide"));
    EXPECT_TRUE(window->library()->hiddenIDs().contains(idOf("F")));
    choose(tile("B"), QStringLiteral("tile-menu-trash"));
    // The trash entry does not move anything by itself; it only makes B the uninstall flow's
    // candidate.
    EXPECT_EQ(uninstalling().candidateID(), QString::fromStdString(idOf("B")));
}

// Group With draws its candidates only from the tiles of the page being shown.
TEST_F(TileMenuContent, GroupWithOffersOnlyTheTilesOfThePageShown) {
    // Two pages of four: the second shows E and F.
    window->paging()->setNavCapacity(4);
    window->paging()->setPage(1);
    // On page 1 with a capacity of 4, F is E's only candidate; the first 80 characters stop just
    // past the submenu.
    EXPECT_EQ(names(menu().entriesFor(tile("E"))).substr(0, 80),
              "tile-menu-open - tile-menu-group-with{tile-menu-group-bundle:com.example.f} tile");
    // A page beyond the items counts as the last one; scrolling draws every tile.
    window->paging()->setPage(7);
    EXPECT_EQ(menu().drawnItems(), (std::vector{item("E"), item("F")}));
    // In scroll mode every tile is drawn, so all six count.
    window->settings()->setBrowsingValue(LibraryBrowsing::scroll);
    EXPECT_EQ(menu().drawnItems().size(), 6u);
}

TEST_F(TileMenuContent, TilesInsideTheOpenFolderGetTheirOwnMenu) {
    ASSERT_TRUE(operations().createFolder(item("B"), item("A"), true));
    window->selection()->setOpenFolder(window->layout()->pageItems()[0].folderID());
    // Tiles in the open folder lose Open and the group and folder submenus, and gain Move Out.
    EXPECT_EQ(names(menu().folderTileEntries(tile("A"))),
              "tile-menu-hide tile-menu-reveal tile-menu-dock tile-menu-move-out");
    EXPECT_EQ(
        find(menu().folderTileEntries(tile("A")), QStringLiteral("tile-menu-move-out"))->title,
        QStringLiteral("Move Out of Folder"));
    // An id no application has: only hide and the move out.
    EXPECT_EQ(
        names(menu().folderTileEntries(TileId(LayoutItem::placeholder("bundle:com.example.gone")))),
        "tile-menu-hide tile-menu-move-out");
}

// Moving tiles out one at a time leaves the panel open until the folder disappears.
TEST_F(TileMenuActions, MoveOutOfFolderKeepsThePanelUntilTheFolderIsGone) {
    ASSERT_TRUE(operations().createFolder(item("B"), item("A"), true));
    ASSERT_TRUE(
        operations().appendItem(item("C"), window->layout()->pageItems()[0].folderID(), true));
    const FolderID folder = window->layout()->pageItems()[0].folderID();
    window->selection()->setOpenFolder(folder);
    // A failed assertion inside the lambda returns only from the lambda.
    const auto moveOut = [&](const char* name) {
        const std::optional<MenuEntry> entry =
            find(menu().folderTileEntries(tile(name)), QStringLiteral("tile-menu-move-out"));
        ASSERT_TRUE(entry);
        menu().run(entry->choice, tile(name));
    };
    const std::size_t steps = window->commit().undoStack().size();
    moveOut("A");
    // A moved-out tile lands right after the folder's place, and each move is one undo step.
    EXPECT_EQ(page(), "[BC] A D E F");
    EXPECT_EQ(window->commit().undoStack().size(), steps + 1);
    EXPECT_EQ(window->selection()->openFolder(), folder);
    moveOut("B");
    // Taking out the last tile dissolves the folder. C ends at index 0 and B and A follow, since
    // each was placed right after the folder in turn.
    moveOut("C");
    EXPECT_EQ(page(), "C B A D E F");
    EXPECT_FALSE(window->selection()->openFolder());

    // Hide from inside the folder hides that application, nothing behind the panel.
    ASSERT_TRUE(operations().createFolder(item("E"), item("D"), true));
    // After the earlier moves the page reads C B A [DE] F, so the new folder sits at index 3.
    window->selection()->setOpenFolder(window->layout()->pageItems()[3].folderID());
    const std::optional<MenuEntry> hide =
        find(menu().folderTileEntries(tile("E")), QStringLiteral("tile-menu-hide"));
    ASSERT_TRUE(hide);
    // The argument is left empty, so the tile passed to run is what picks the app to hide.
    menu().run({.action = hide->choice.action, .argument = {}}, tile("E"));
    EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs({idOf("E")}));
}
