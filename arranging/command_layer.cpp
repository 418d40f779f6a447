/*
 * Turns keys, clicks and long presses into changes of the window's shared state, and forwards
 * launches, undo, multi-selection changes and uninstalls to the rooms it was given. handleKey is
 * the entry point for window keys: while the guide is open only Escape counts, and every other key
 * first checks loading, an open folder and the search state. Taps and long presses share the
 * selection's suppressNextTap flag, which a long press sets so the click ending that press is
 * swallowed once. Most handlers assert that they run on the main thread.
 */
#include "arranging/command_layer.h"

#include "arranging/launch_flow.h"
#include "arranging/multi_selection.h"
#include "arranging/tile_menu.h"
#include "arranging/undo_actions.h"
#include "arranging/uninstall_flow.h"
#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/layout_state.h"
#include "window/library_commit.h"
#include "window/library_state.h"
#include "window/paging_state.h"
#include "window/query_state.h"
#include "window/selection_state.h"
#include "window/visible_library.h"
#include "window/window_control.h"
#include "window/window_lifecycle.h"
#include "window/window_seams.h"
#include "window/window_settings.h"

#include <algorithm>

namespace orbitdeck {

namespace {

// How long leaving the guide by Escape waits before asking for the start mode.
constexpr auto guideEscapeDelay = std::chrono::milliseconds(300);

} // namespace

CommandLayer::CommandLayer(Parts parts, Rooms rooms, QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , rooms_(rooms) {}

void CommandLayer::requestUninstall(const QString& appID) {
    rooms_.uninstall.requestUninstall(appID);
}

// True when no search is active; arrows, undo and the starting point of the keyboard selection all
// depend on it.
bool CommandLayer::queryBlank() const {
    return !parts_.search.isSearching();
}

// The guide is marked done and closed at once; the start mode is read only when the delayed call
// fires, so a setting changed in between is the one used.
void CommandLayer::leaveGuideWithEscape() {
    parts_.settings.setOnboarded(true);
    parts_.lifecycle.setOnboardingOpen(false);
    parts_.scheduler.schedule(guideEscapeDelay, this, [this] {
        parts_.lifecycle.requestStartMode(parts_.settings.startModeValue());
    });
}

bool CommandLayer::handleKey(LibraryKey key) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    SelectionState& selection = parts_.selection;
    // While the guide is open every key but Escape passes on unhandled.
    if (parts_.lifecycle.onboardingOpen()) {
        if (key != LibraryKey::escape)
            return false;
        leaveGuideWithEscape();
        return true;
    }
    const bool folderOpen = selection.openFolder().has_value();
    const bool loaded = parts_.library.loaded();
    switch (key) {
    case LibraryKey::escape:
        // Escape works in stages: a multi-selection is cleared first, and only a press with none
        // clears the keyboard selection and closes one layer.
        if (!selection.multiSelection().empty()) {
            selection.clearMultiSelection();
        } else {
            selection.setSelectedItem(std::nullopt);
            handleEscape();
        }
        return true;
    case LibraryKey::left:
    case LibraryKey::right:
        if (!loaded || folderOpen)
            return false;
        // The search field keeps the key while typing with nothing selected.
        if (!queryBlank() && !selection.selectedItem())
            return false;
        moveSelection(key == LibraryKey::left ? -1 : 1);
        return true;
    case LibraryKey::up:
    case LibraryKey::down: {
        if (!loaded || folderOpen)
            return false;
        // With fewer than two navigation columns the step is 1; with 6 columns Down moves by +6
        // and Up by -6, and moveSelection clamps at either end.
        const int columns = std::max(parts_.paging.navColumns(), 1);
        const int step = parts_.paging.navColumns() < 2 ? 1 : columns;
        moveSelection(key == LibraryKey::up ? -step : step);
        return true;
    }
    case LibraryKey::enter: {
        const auto& selected = selection.selectedItem();
        if (folderOpen || !selected)
            return false;
        // Enter acts only if the selected item is still among the visible items, which a query may
        // have narrowed.
        const std::vector<LayoutItem> visible = parts_.visible.visibleItems();
        if (std::find(visible.begin(), visible.end(), *selected) == visible.end())
            return false;
        activate(*selected);
        return true;
    }
    case LibraryKey::undo:
        // Undo is refused while searching, inside a folder or with nothing to undo, leaving the
        // key unhandled.
        if (!queryBlank() || folderOpen || !parts_.commit.canUndo())
            return false;
        rooms_.undo.undo();
        return true;
    case LibraryKey::previousPage:
    case LibraryKey::nextPage:
        return turnPage(key == LibraryKey::previousPage ? -1 : 1);
    }
    // Reached only for key values no case lists; they pass on unhandled.
    return false;
}

// Moves the keyboard selection by offset within the visible items and, in paged browsing with no
// query, turns to the page that holds the new selection.
void CommandLayer::moveSelection(int offset) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::vector<LayoutItem> visible = parts_.visible.visibleItems();
    if (visible.empty())
        return;
    PagingState& paging = parts_.paging;
    const int count = static_cast<int>(visible.size());
    // navCapacity() > 0 is part of paged, which guards the division by the capacity further down.
    const bool paged = parts_.settings.browsingValue() == LibraryBrowsing::pages && queryBlank() &&
                       paging.navCapacity() > 0;
    const auto& selected = parts_.selection.selectedItem();
    const auto found =
        selected ? std::find(visible.begin(), visible.end(), *selected) : visible.end();
    // The start index: a found selection moves by offset and is clamped, so with 10 items, the
    // selection at 8 and offset +6 it lands on 9. With a query and no selection, offset is
    // clamped, so +1 picks item 1. Paged with no selection picks the first item of the current
    // page, for example page 2 with capacity 20 gives 40, capped at the last item. Otherwise it is
    // 0.
    int index = 0;
    if (found != visible.end())
        index = std::clamp(static_cast<int>(found - visible.begin()) + offset, 0, count - 1);
    else if (!queryBlank())
        index = std::clamp(offset, 0, count - 1);
    else if (paged)
        index = std::min(paging.page() * paging.navCapacity(), count - 1);
    parts_.selection.setSelectedItem(visible[static_cast<std::size_t>(index)]);
    if (!paged)
        return;
    // Index 45 with capacity 20 gives page 2; the page turns only when that differs from the
    // current one.
    const int targetPage = index / paging.navCapacity();
    if (targetPage == paging.page())
        return;
    paging.setDirection(targetPage > paging.page() ? PagingState::Direction::trailing
                                                   : PagingState::Direction::leading);
    paging.setPage(targetPage, parts_.settings.fluidMotion());
}

void CommandLayer::activate(LayoutItem item) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (item.isFolder()) {
        // Setting the open folder also fires DragSession's openFolderChanged handler, which may
        // replace this centre anchor with the press position when that folder's tile was the last
        // one pressed.
        parts_.selection.setFolderAnchor({0.5, 0.5});
        parts_.selection.setSelectedItem(std::nullopt);
        parts_.selection.setOpenFolder(item.folderID());
        return;
    }
    // A payload that names no known application does nothing; a known one is launched with a copy
    // of its descriptor.
    if (const AppDescriptor* app = parts_.library.app(item.payload))
        rooms_.launch.launch(AppDescriptor(*app));
}

void CommandLayer::handleEscape() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Only the first open layer closes on each press; the library is dismissed only when none is
    // left.
    if (parts_.lifecycle.appearanceOpen())
        parts_.lifecycle.setAppearanceOpen(false);
    else if (parts_.selection.openFolder())
        closeFolder();
    else if (parts_.selection.arranging())
        parts_.selection.stopArranging();
    else if (!parts_.search.query().isEmpty())
        parts_.search.clear();
    else
        parts_.window.dismissLibrary();
}

void CommandLayer::toggleLibrary() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The multi-selection is cleared on every toggle, even without a presentation.
    parts_.selection.clearMultiSelection();
    LibraryPresentation* presentation = parts_.presentation;
    if (!presentation)
        return;
    // A launcher that is active, shown and not already hiding is dismissed; in any other state it
    // is shown.
    if (presentation->isApplicationActive() && presentation->isWindowShown() &&
        !presentation->isHiding()) {
        parts_.window.dismissLibrary();
        return;
    }
    // show is passed true when motion is not allowed; the window is opened only if none exists
    // yet, and the search field then takes focus.
    presentation->show(!parts_.settings.motionAllowed());
    if (!presentation->hasWindow())
        presentation->openWindow();
    parts_.search.setSearchFocused(true);
}

void CommandLayer::closeFolder() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    parts_.selection.setOpenFolder(std::nullopt);
}

void CommandLayer::openFolder(const QString& folderID) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    SelectionState& selection = parts_.selection;
    // The suppress flag is consumed here, so one long press swallows only one click.
    if (selection.suppressNextTap()) {
        selection.setSuppressNextTap(false);
        return;
    }
    // An ID the layout does not know is ignored and leaves the selection as it was.
    if (!parts_.layout.hasFolder(folderID))
        return;
    selection.setSelectedItem(std::nullopt);
    selection.setOpenFolder(FolderID{folderID.toStdString()});
}

void CommandLayer::tileTapped(const TileId& tile, int modifiers) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::optional<LayoutItem>& item = tile.item();
    if (!item)
        return;
    // Folder tiles return before the suppress check below, because openFolder makes that check
    // itself.
    if (item->isFolder())
        return openFolder(QString::fromStdString(item->payload));
    SelectionState& selection = parts_.selection;
    if (selection.suppressNextTap()) {
        selection.setSuppressNextTap(false);
        return;
    }
    // A modifier click handled by the multi-selection ends here, before a plain click could clear
    // that selection.
    if (rooms_.selection.modifierClick(*item, modifiers))
        return;
    if (!selection.multiSelection().empty()) {
        selection.clearMultiSelection();
        return;
    }
    // While arranging, a plain click on an application does not launch it.
    if (selection.arranging())
        return;
    if (parts_.library.app(item->payload))
        rooms_.launch.openFromTile(QString::fromStdString(item->payload));
}

void CommandLayer::tileLongPressEnded() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // During a search a long press neither starts arranging nor marks the next click to be
    // swallowed.
    if (parts_.search.isSearching())
        return;
    parts_.selection.setSuppressNextTap(true);
    parts_.selection.setArranging(true);
}

void CommandLayer::editLayout() {
    tileLongPressEnded();
    // Cleared right after the long-press path sets it, since no tile click follows here; it is
    // cleared even when a search kept arranging from starting.
    parts_.selection.setSuppressNextTap(false);
}

void CommandLayer::handleBackgroundClick() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    SelectionState& selection = parts_.selection;
    // Clicks on empty space are ignored while an item is being dragged.
    if (selection.draggingItem())
        return;
    if (!selection.multiSelection().empty())
        selection.clearMultiSelection();
    else if (selection.arranging())
        parts_.selection.stopArranging();
    else if (selection.selectedItem())
        clearSelection();
    else if (parts_.settings.clickToClose())
        parts_.window.dismissLibrary();
}

void CommandLayer::clearSelection() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    parts_.selection.setSelectedItem(std::nullopt);
}

bool CommandLayer::turnPage(int offset) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (parts_.settings.browsingValue() != LibraryBrowsing::pages ||
        parts_.lifecycle.onboardingOpen())
        return false;
    // Like the page bar's chevrons: without a page to go to the shortcut is off, and the key
    // goes on to the search field.
    const int current = parts_.paging.page();
    const int target = current + offset;
    // The target must lie within the window's page count; with 3 pages, offset -1 from page 0
    // gives -1, which is refused.
    if (target < 0 || target >= parts_.window.pageCount())
        return false;
    rooms_.launch.goToPage(target, current, parts_.window.pageCount());
    return true;
}

} // namespace orbitdeck
