/*
 * Builds a grid tile's context menu as a list of MenuEntries and carries out the entry chosen from
 * it. entries picks between the multi-selection menu, a folder menu and an application menu, while
 * entriesFor and folderTileEntries are the view's entry points and resolve a TileId first. run
 * hands selection actions to MultiSelection and sends every other action through runOnTile to
 * LayoutOperations, UndoActions, LaunchFlow, UninstallFlow or AppPlaces. Entries read the dock and
 * running state when the menu is built, and runOnTile looks the application up again when the
 * choice arrives.
 */
#include "arranging/tile_menu.h"

#include "arranging/launch_flow.h"
#include "arranging/layout_operations.h"
#include "arranging/menu_entries.h"
#include "arranging/multi_selection.h"
#include "arranging/undo_actions.h"
#include "arranging/uninstall_flow.h"
#include "platform/main_thread.h"
#include "window/layout_state.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/paging_state.h"
#include "window/selection_state.h"
#include "window/visible_library.h"
#include "window/window_seams.h"
#include "window/window_settings.h"

#include <algorithm>

namespace orbitdeck {

TileMenu::TileMenu(State state, Parts parts, QObject* parent)
    : QObject(parent)
    , state_(state)
    , parts_(parts) {}

// The selection menu takes precedence whenever the clicked tile is one of two or more selected
// tiles; otherwise the tile's kind picks the menu.
MenuEntries TileMenu::entries(const LayoutItem& item, const std::vector<LayoutItem>& drawn) const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (parts_.selection.menuApplies(item))
        return parts_.selection.menuEntries();
    return item.isFolder() ? folderMenu(item) : applicationMenu(item, drawn);
}

// Returns the slice of visible items the grid draws: all of them when scrolling or when the page
// capacity is zero or less, otherwise only the current page.
std::vector<LayoutItem> TileMenu::drawnItems() const {
    std::vector<LayoutItem> items = state_.visible.visibleItems();
    const int capacity = state_.paging.navCapacity();
    if (state_.settings.browsingValue() != LibraryBrowsing::pages || capacity <= 0)
        return items;
    // The page shown: the last one when the stored page lies beyond the items.
    const int pages = VisibleLibrary::pageCount(items.size(), capacity);
    // With 25 items, a capacity of 10 and three pages, a stored page of 5 clamps to 2, so first is
    // 20 and last is 25, giving five tiles; a negative stored page clamps to 0.
    const auto page = static_cast<std::size_t>(std::clamp(state_.paging.page(), 0, pages - 1));
    // Both bounds are capped at the item count, so the iterator range never passes the end of the
    // vector.
    const std::size_t first = std::min(page * static_cast<std::size_t>(capacity), items.size());
    const std::size_t last = std::min(first + static_cast<std::size_t>(capacity), items.size());
    return {items.begin() + static_cast<std::ptrdiff_t>(first),
            items.begin() + static_cast<std::ptrdiff_t>(last)};
}

// A TileId without an item gives an empty menu.
MenuEntries TileMenu::entriesFor(const TileId& tile) const {
    const std::optional<LayoutItem>& item = tile.item();
    if (!item)
        return {};
    return entries(*item, drawnItems());
}

// Each entry carries the folder's TileId, which runOnTile reads back through
// choice.argument.folder().
MenuEntries TileMenu::folderMenu(const LayoutItem& item) const {
    const LibraryLanguage language = state_.settings.languageValue();
    const TileId folder(item);
    return {
        MenuEntry::makeAction(QStringLiteral("tile-menu-open-folder"),
                              localized(QStringLiteral("Open Folder"), language),
                              MenuAction::openFolder, folder),
        MenuEntry::makeAction(QStringLiteral("tile-menu-rename"),
                              localized(QStringLiteral("Rename…"), language),
                              MenuAction::openFolder, folder),
        MenuEntry::makeAction(QStringLiteral("tile-menu-ungroup"),
                              localized(QStringLiteral("Ungroup"), language), MenuAction::ungroup,
                              folder),
    };
}

// Offers drawn tiles in grid order as "Group With" targets, skipping folders and the tile itself.
MenuEntries TileMenu::groupWithEntries(const LayoutItem& item,
                                       const std::vector<LayoutItem>& drawn) const {
    std::size_t candidates = 0;
    MenuEntries entries;
    for (const LayoutItem& other : drawn) {
        // The limit counts candidates, not entries: a drawn item without an application descriptor
        // uses up one of the 30 slots but adds no entry.
        if (candidates == maxGroupCandidates)
            break;
        if (other.isFolder() || other == item)
            continue;
        ++candidates;
        // The payload is appended to the id so each entry's id is distinct within the submenu; the
        // argument is the other tile's TileId, which visibleTile resolves when the entry is
        // chosen.
        if (const AppDescriptor* app = state_.library.app(other.payload))
            entries.push_back(MenuEntry::makeAction(
                QStringLiteral("tile-menu-group-") + QString::fromStdString(other.payload),
                QString::fromStdString(app->displayName()), MenuAction::groupWith, TileId(other)));
    }
    // No candidates at all means no submenu is added.
    if (candidates == 0)
        return {};
    return {MenuEntry::makeSubmenu(
        QStringLiteral("tile-menu-group-with"),
        localized(QStringLiteral("Group With"), state_.settings.languageValue()),
        std::move(entries))};
}

// The order is fixed: Open, Quit for a running application, a separator, the Group With submenu,
// the move-to-folder entries and Hide, then, only for a known application, the place entries and
// Move to Trash.
MenuEntries TileMenu::applicationMenu(const LayoutItem& item,
                                      const std::vector<LayoutItem>& drawn) const {
    const LibraryLanguage language = state_.settings.languageValue();
    const AppDescriptor* app = state_.library.app(item.payload);
    AppPlaces* places = state_.places;
    MenuEntries entries;
    if (app) {
        entries.push_back(MenuEntry::makeAction(QStringLiteral("tile-menu-open"),
                                                localized(QStringLiteral("Open"), language),
                                                MenuAction::open));
        const auto& bundleID = app->bundleIdentifier();
        // Quit needs the places seam, a bundle identifier and a running process; a missing places
        // pointer simply drops the entry.
        if (places && bundleID && places->isRunning(*app))
            entries.push_back(MenuEntry::makeAction(QStringLiteral("tile-menu-quit"),
                                                    localized(QStringLiteral("Quit"), language),
                                                    MenuAction::quit));
        entries.push_back(MenuEntry::makeSeparator());
    }
    entries.append(groupWithEntries(item, drawn));
    entries.append(moveToFolderEntries(state_.layout, language, MenuAction::moveToFolder));
    entries.push_back(MenuEntry::makeAction(
        QStringLiteral("tile-menu-hide"),
        localized(QStringLiteral("Hide from Orbitdeck"), language), MenuAction::hide));
    // An item whose payload has no descriptor still gets grouping, moving and hiding, which act on
    // the layout alone.
    if (!app)
        return entries;
    entries.append(placeEntries(*app));
    // The trash entry sits after its own separator and appears only when UninstallFlow reports
    // that the trash seam can take this application.
    if (parts_.uninstall.canUninstall(*app)) {
        entries.push_back(MenuEntry::makeSeparator());
        entries.push_back(
            MenuEntry::makeAction(QStringLiteral("tile-menu-trash"),
                                  localized(QStringLiteral("Move to Trash…"), language),
                                  MenuAction::trash, {}, true, true));
    }
    return entries;
}

// Without a places seam there are no place entries at all, not even reveal.
MenuEntries TileMenu::placeEntries(const AppDescriptor& app) const {
    AppPlaces* places = state_.places;
    if (!places)
        return {};
    const LibraryLanguage language = state_.settings.languageValue();
    MenuEntries entries{
        MenuEntry::makeAction(QStringLiteral("tile-menu-reveal"),
                              localized(QStringLiteral("Show in Finder"), language),
                              MenuAction::reveal),
    };
    // Only where a dock the user sees can keep it: elsewhere the entry would do nothing.
    if (places->canKeepInDock(app.bundleURL())) {
        // The title shows the dock state at the moment the menu opens; toggleDock reads that state
        // again when the entry runs.
        const bool docked = places->isInDock(app.bundleURL());
        entries.push_back(MenuEntry::makeAction(
            QStringLiteral("tile-menu-dock"),
            localized(docked ? QStringLiteral("Remove from Dock") : QStringLiteral("Keep in Dock"),
                      language),
            MenuAction::dock));
    }
    return entries;
}

// A folder tile inside the open folder gets only "Move Out of Folder"; an application also gets
// Hide and, when it is known, the place entries, in that order.
MenuEntries TileMenu::folderTileEntries(const TileId& tile) const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::optional<LayoutItem>& item = tile.item();
    if (!item)
        return {};
    const LibraryLanguage language = state_.settings.languageValue();
    MenuEntries entries;
    if (!item->isFolder()) {
        entries.push_back(MenuEntry::makeAction(
            QStringLiteral("tile-menu-hide"),
            localized(QStringLiteral("Hide from Orbitdeck"), language), MenuAction::hide));
        if (const AppDescriptor* app = state_.library.app(item->payload))
            entries.append(placeEntries(*app));
    }
    entries.push_back(MenuEntry::makeAction(
        QStringLiteral("tile-menu-move-out"),
        localized(QStringLiteral("Move Out of Folder"), language), MenuAction::moveOutOfFolder));
    return entries;
}

// Nothing happens when no folder is open. After the move the layout may no longer hold the folder,
// and then the open folder is cleared so the panel does not stay on a folder that no longer
// exists.
void TileMenu::moveOutOfOpenFolder(const LayoutItem& item) {
    const std::optional<FolderID> folder = state_.selection.openFolder();
    if (!folder)
        return;
    parts_.operations.moveOutOfFolder(item, *folder, true);
    if (!state_.layout.layout().folder(*folder))
        state_.selection.setOpenFolder(std::nullopt);
}

void TileMenu::openFolderFromMenu(const FolderID& folder) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    SelectionState& selection = state_.selection;
    selection.setFolderAnchor({0.5, 0.5});
    selection.setSelectedItem(std::nullopt);
    selection.setOpenFolder(folder);
}

// Reads the dock state at run time rather than from the menu, so a dock changed after the menu
// opened still flips to the opposite state.
void TileMenu::toggleDock(const LayoutItem& item) {
    AppPlaces* places = state_.places;
    const AppDescriptor* app = state_.library.app(item.payload);
    if (!places || !app)
        return;
    if (places->isInDock(app->bundleURL()))
        places->removeFromDock(app->bundleURL());
    else
        places->addToDock(app->bundleURL());
}

void TileMenu::run(const MenuChoice& choice, const TileId& tile) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    MultiSelection& selection = parts_.selection;
    // The selection menu's actions need no tile.
    switch (choice.action) {
    case MenuAction::newFolderWithSelection:
        return selection.newFolderWithSelection();
    case MenuAction::moveSelectionToFolder:
        if (const std::optional<FolderID> folder = choice.argument.folder())
            selection.moveSelectionToFolder(*folder);
        return;
    case MenuAction::hideSelectedApps:
        return selection.hideSelectedApps();
    case MenuAction::deselectAll:
        return selection.deselectAll();
    default:
        break;
    }
    // Every remaining action needs the tile's item; a TileId without one is ignored.
    if (tile.item())
        runOnTile(choice, *tile.item());
}

// Resolves the Group With target by payload against the current visible items, so a target that
// has since been hidden or put into a folder yields nothing and no folder is created.
std::optional<LayoutItem> TileMenu::visibleTile(const TileId& tile) const {
    const std::optional<LayoutItem>& wanted = tile.item();
    if (!wanted || wanted->isFolder())
        return std::nullopt;
    for (const LayoutItem& item : state_.visible.visibleItems())
        if (!item.isFolder() && item.payload == wanted->payload)
            return item;
    return std::nullopt;
}

// Each case checks what it needs (a folder argument, a descriptor, the places seam) and does
// nothing when that is missing.
void TileMenu::runOnTile(const MenuChoice& choice, const LayoutItem& item) {
    // The folder the entry names: the folder tile itself, or the one to move into.
    const std::optional<FolderID> folder = choice.argument.folder();
    const std::string& id = item.payload;
    const AppDescriptor* app = state_.library.app(id);
    AppPlaces* places = state_.places;
    switch (choice.action) {
    case MenuAction::openFolder:
        // The layout is checked for the folder as well, since it may have been ungrouped after the
        // menu opened.
        if (folder && state_.layout.layout().folder(*folder))
            openFolderFromMenu(*folder);
        break;
    case MenuAction::ungroup:
        if (folder)
            parts_.operations.ungroupFolder(*folder, true);
        break;
    case MenuAction::open:
        // Any open folder is closed before the launch, whether or not the descriptor is found.
        state_.selection.setOpenFolder(std::nullopt);
        if (app)
            parts_.launch.launch(AppDescriptor(*app));
        break;
    case MenuAction::quit:
        if (places && app && app->bundleIdentifier())
            places->quitFirst(*app);
        break;
    case MenuAction::groupWith:
        if (const std::optional<LayoutItem> target = visibleTile(choice.argument))
            parts_.operations.createFolder(item, *target, true);
        break;
    case MenuAction::moveToFolder:
        if (folder)
            parts_.operations.appendItem(item, *folder, true);
        break;
    case MenuAction::moveOutOfFolder:
        moveOutOfOpenFolder(item);
        break;
    case MenuAction::hide:
        // Hide needs only the id, so it also reaches items without a descriptor.
        parts_.undo.hide(id);
        break;
    case MenuAction::reveal:
        if (places && app)
            places->reveal(app->bundleURL());
        break;
    case MenuAction::dock:
        toggleDock(item);
        break;
    case MenuAction::trash:
        if (app)
            parts_.uninstall.requestUninstall(AppDescriptor(*app));
        break;
    // These are listed so the switch names every action without a default; run has already handled
    // them.
    case MenuAction::newFolderWithSelection:
    case MenuAction::moveSelectionToFolder:
    case MenuAction::hideSelectedApps:
    case MenuAction::deselectAll:
        break;
    }
}

} // namespace orbitdeck
