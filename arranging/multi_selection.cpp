/*
 * Keeps the set of tiles picked with modifier clicks and acts on them. Clicks toggle single items
 * in SelectionState's set or extend it over a range of the visible order; the actions read the set
 * back in visible order without folders, then group, move or hide those items through
 * LayoutOperations or UndoActions and clear the selection. menuEntries builds the tile menu shown
 * for such a selection.
 */
#include "arranging/multi_selection.h"

#include "arranging/layout_operations.h"
#include "arranging/menu_entries.h"
#include "arranging/undo_actions.h"
#include "platform/main_thread.h"
#include "window/layout_state.h"
#include "window/library_commit.h"
#include "window/localization.h"
#include "window/query_state.h"
#include "window/selection_state.h"
#include "window/visible_library.h"
#include "window/window_settings.h"

#include <algorithm>

namespace orbitdeck {

namespace {

// The item's position in items, or nullopt when it is absent.
std::optional<std::size_t> indexOf(const std::vector<LayoutItem>& items, const LayoutItem& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - items.begin());
}

} // namespace

MultiSelection::MultiSelection(Parts parts, LayoutOperations& operations, UndoActions& undo,
                               QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , operations_(operations)
    , undo_(undo) {}

// An extending click adds every non-folder tile between the anchor and the clicked item in visible
// order, both ends included; e.g. anchor at 5 and click at 2 add indexes 2 to 5. Without an anchor
// the set's first item stands in. When either end is not visible, or extend is off, the click
// toggles the item alone.
void MultiSelection::toggleSelection(const LayoutItem& item, bool extend) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    SelectionState& selection = parts_.selection;
    SelectionState::ItemSet selected = selection.multiSelection();
    if (extend) {
        std::optional<LayoutItem> anchor = selection.selectionAnchor();
        if (!anchor && !selected.empty())
            anchor = *selected.begin();
        const std::vector<LayoutItem> visible = parts_.visible.visibleItems();
        const auto from = anchor ? indexOf(visible, *anchor) : std::nullopt;
        const auto to = indexOf(visible, item);
        if (from && to) {
            for (std::size_t index = std::min(*from, *to); index <= std::max(*from, *to); ++index) {
                if (!visible[index].isFolder())
                    selected.insert(visible[index]);
            }
            selection.setMultiSelection(std::move(selected));
            return;
        }
    }
    // A failed erase means the item was absent, so it is added instead.
    if (!selected.erase(item))
        selected.insert(item);
    selection.setMultiSelection(std::move(selected));
}

// Follows the visible order rather than the order of clicks, and leaves out selected items that
// are not visible.
std::vector<LayoutItem> MultiSelection::selectedItemsInOrder() const {
    const SelectionState::ItemSet& selected = parts_.selection.multiSelection();
    std::vector<LayoutItem> items;
    for (const LayoutItem& item : parts_.visible.visibleItems()) {
        if (!item.isFolder() && selected.contains(item))
            items.push_back(item);
    }
    return items;
}

bool MultiSelection::menuApplies(const LayoutItem& item) const {
    const SelectionState::ItemSet& selected = parts_.selection.multiSelection();
    // Applies only with two or more selected and the pressed tile among them.
    return selected.size() >= 2 && selected.contains(item);
}

bool MultiSelection::modifierClick(const LayoutItem& item, int modifiers) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    // Only Shift or Control clicks on applications outside search are taken. Control toggles and
    // makes the item the anchor for a later Shift click; Shift extends and keeps the anchor.
    if ((!shift && !control) || item.kind != LayoutItem::Kind::application ||
        parts_.search.isSearching())
        return false;
    toggleSelection(item, shift);
    if (!shift)
        parts_.selection.setSelectionAnchor(item);
    return true;
}

void MultiSelection::newFolderWithSelection() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::vector<LayoutItem> items = selectedItemsInOrder();
    // With fewer than two selected items the selection stays as it is.
    if (items.size() < 2)
        return;
    operations_.groupSelectedItems(items, true);
    deselectAll();
}

void MultiSelection::moveSelectionToFolder(const FolderID& folder) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The selection is cleared whether or not any item moved.
    operations_.moveSelectedItems(selectedItemsInOrder(), folder, true);
    deselectAll();
}

void MultiSelection::hideSelectedApps() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Hides by payload id through the undo actions; the count in the message is the number of ids
    // asked for.
    std::vector<std::string> ids;
    for (const LayoutItem& item : selectedItemsInOrder())
        ids.push_back(item.payload);
    if (ids.empty())
        return;
    LibraryCommit& commit = parts_.commit;
    const CommitResult hidden = undo_.hide(ids);
    deselectAll();
    commit.tell(hidden, localizedFormat(QStringLiteral("%lld apps hidden · ⌘Z"),
                                        parts_.settings.languageValue(),
                                        {static_cast<qint64>(ids.size())}));
}

void MultiSelection::deselectAll() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    parts_.selection.clearMultiSelection();
}

MenuEntries MultiSelection::menuEntries() const {
    const LibraryLanguage language = parts_.settings.languageValue();
    // The count comes from the visible selection, and the new-folder action gets count >= 2 as its
    // last argument.
    const auto count = static_cast<qint64>(selectedItemsInOrder().size());
    MenuEntries entries{
        MenuEntry::makeText(
            QStringLiteral("tile-menu-selection-count"),
            localizedFormat(QStringLiteral("%lld apps selected"), language, {count})),
        MenuEntry::makeAction(QStringLiteral("tile-menu-new-folder"),
                              localized(QStringLiteral("New Folder with Selection"), language),
                              MenuAction::newFolderWithSelection, {}, count >= 2),
    };
    entries.append(moveToFolderEntries(parts_.layout, language, MenuAction::moveSelectionToFolder));
    entries.append(MenuEntry::makeAction(QStringLiteral("tile-menu-hide-selected"),
                                         localized(QStringLiteral("Hide Selected Apps"), language),
                                         MenuAction::hideSelectedApps));
    entries.append(MenuEntry::makeSeparator());
    entries.append(MenuEntry::makeAction(QStringLiteral("tile-menu-deselect-all"),
                                         localized(QStringLiteral("Deselect All"), language),
                                         MenuAction::deselectAll));
    return entries;
}

} // namespace orbitdeck
