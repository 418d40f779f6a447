/*
 * Carries out the drag session's hovers and drops on tiles, page edges, page dots and the open
 * folder's panel, and answers QML's folder and wiggle queries. Tile keys become layout items
 * through keyItem; the LiveDrag, PageEdge and FolderLeave rules in rules_ decide what a hover or
 * drop means, and each layout change goes through LayoutOperations with an undo step. Tile and
 * page drops go through moveNextToAsShown with shownOrder(), so a sorted grid is written as shown,
 * while drops inside a folder keep the folder's own order.
 */
#include "arranging/drag_session.h"

#include "arranging/drag_session_rules.h"
#include "arranging/layout_operations.h"
#include "arranging/rules/arrange_wiggle.h"
#include "arranging/rules/drag_payload.h"
#include "platform/main_thread.h"
#include "window/item_keys.h"
#include "window/layout_state.h"
#include "window/library_state.h"
#include "window/paging_state.h"
#include "window/query_state.h"
#include "window/visible_library.h"
#include "window/window_control.h"

namespace orbitdeck {

// An unknown key is ignored; otherwise the point within the tile and the tile's size go to the
// live rules.
void DragSession::hoverTile(const QString& key, double x, double y, double w, double h, double s) {
    if (const auto target = keyItem(key))
        rules_->live.hover(*target, TilePoint{.x = x, .y = y},
                           {.width = w, .height = h, .iconSize = s});
}

// A hover with no point tells the live rules the pointer has left this tile, so no size is needed.
void DragSession::leaveTile(const QString& key) {
    if (const auto target = keyItem(key))
        rules_->live.hover(*target, std::nullopt, {});
}

// tileDrop chooses among refusing, making a folder of the two items, moving into the target's
// folder, or placing before or after the target; a refused drop returns false and leaves the live
// state as it was.
bool DragSession::dropOnTile(const QString& key, double x, double y, double w, double h, double s) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto target = keyItem(key);
    if (!target)
        return false;
    const std::optional<LayoutItem> dragged = rules_->live.draggingItem();
    const TileDrop drop =
        tileDrop(dragged, *target, {.x = x, .y = y}, {.width = w, .height = h, .iconSize = s});
    if (drop.action == TileDrop::Action::refuse)
        return false;
    // Every accepted tile drop clears the live hover state before the layout changes.
    rules_->live.reset();
    switch (drop.action) {
    case TileDrop::Action::makeFolder:
        // createFolder returns false without committing unless both items are applications.
        return operations_.createFolder(*dragged, *target, true);
    case TileDrop::Action::moveIntoFolder:
        // Appends the dragged item at the end of the target folder's items.
        return operations_.appendItem(*dragged, target->folderID(), true);
    default:
        // Answers true even when the layout did not change, because moveNextToAsShown's result is
        // not used here.
        moveNextToAsShown(shownOrder(), operations_, *dragged, *target, drop.after, true);
        return true;
    }
}

// Turning an edge on is ignored while nothing is dragged, but turning it off always goes through.
// Example: on page 0 of 3, the leading neighbour -1 cannot advance and the trailing neighbour 1
// can.
void DragSession::edgeTargeted(bool trailing, bool targeted) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    PageEdge& edge = trailing ? rules_->trailingEdge : rules_->leadingEdge;
    if (targeted && !dragging())
        return;
    const int neighbour = parts_.paging.page() + (trailing ? 1 : -1);
    edge.setCanAdvance(neighbour >= 0 && neighbour < parts_.window.pageCount());
    edge.setTargeted(targeted);
}

bool DragSession::dropOnEdge(bool trailing, const QString& payload) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    PageEdge& edge = trailing ? rules_->trailingEdge : rules_->leadingEdge;
    // The item comes from the payload's JSON, not from the live drag; an unreadable payload
    // reaches the edge as nullopt.
    const auto drag = readLibraryDrag(payload.toStdString());
    return edge.drop(drag ? std::optional(drag->item) : std::nullopt);
}

bool DragSession::dropOnEdgePage(const LayoutItem& item, bool didAdvance, int step) {
    // current is clamped to the last page in case the paging page lies past the page count;
    // pageEdgeDropPage then picks it or current + step by didAdvance, e.g. current 2 and step -1
    // give neighbour 1.
    const int current = std::min(parts_.paging.page(), parts_.window.pageCount() - 1);
    return dropFirstOnPage(item, pageEdgeDropPage(didAdvance, current, current + step));
}

bool DragSession::dropOnPageDot(int page, const QString& payload) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto drag = readLibraryDrag(payload.toStdString());
    // Refused while searching, or when the payload does not read as a library drag.
    if (!drag || parts_.search.isSearching())
        return false;
    return dropFirstOnPage(drag->item, page);
}

bool DragSession::dropFirstOnPage(const LayoutItem& item, int page) {
    // pageDrop plans the target and side that put the item first on the page; with no plan, or
    // when the move changes nothing, the page stays, otherwise the view turns to the plan's page.
    const auto plan = pageDrop(item, page, parts_.window.pageCount(), parts_.visible.visibleItems(),
                               parts_.paging.navCapacity());
    if (!plan ||
        !moveNextToAsShown(shownOrder(), operations_, item, plan->target, plan->after, true))
        return false;
    goToPage(plan->page);
    return true;
}

void DragSession::hoverFolderBackdrop(const QString& folderID) {
    // Schedules the leave for this folder; hoverFolderPanel cancels it when the pointer comes back
    // over the panel.
    rules_->folderLeave.schedule(FolderID{folderID.toStdString()});
}

void DragSession::hoverFolderPanel() {
    rules_->folderLeave.cancel();
}

bool DragSession::dropOnFolderBackdrop(const QString& folderID) {
    return rules_->folderLeave.dropOnBackdrop(FolderID{folderID.toStdString()});
}

// A drop on the panel outside any tile only clears the live state and reports the drop as taken,
// leaving the layout as it is.
bool DragSession::dropOnFolderPanel() {
    rules_->live.reset();
    return true;
}

bool DragSession::dropInFolder(const QString& key, double x, double cellWidth) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto target = keyItem(key);
    const auto dragged = rules_->live.draggingItem();
    // Cleared before any check, so a refused drop also ends the hover; dropping a tile on itself
    // is refused.
    rules_->live.reset();
    if (!target || !dragged || *dragged == *target)
        return false;
    const bool after = placesAfterInFolder(x, cellWidth);
    // Folder contents keep their own order: the sort is neither read nor changed.
    return operations_.updateLayout(true, [&](LibraryLayout& layout) {
        // The item goes to the target's index, or one past it when after, e.g. target index 3 with
        // after gives 4.
        const auto position = layout.position(*target);
        return position &&
               layout.move(*dragged, position->container, position->index + (after ? 1 : 0));
    });
}

FolderGeometry DragSession::folderGeometry(int shownCount, int gridColumns, double iconSize) const {
    // A negative count is clamped to 0 before the size_t cast, which would otherwise wrap it to a
    // huge value.
    return FolderGeometry(orbitdeck::folderPanelGeometry(
        static_cast<std::size_t>(std::max(shownCount, 0)), gridColumns, iconSize));
}

QList<TileId> DragSession::shownFolderItems(const QString& folderID) const {
    // An unknown folder gives an empty list; otherwise its items are filtered by whether the
    // library shows each id in a folder.
    const auto folder = parts_.layout.layout().folder(FolderID{folderID.toStdString()});
    if (!folder)
        return {};
    const LibraryState& library = parts_.library;
    return tileIds(orbitdeck::shownFolderItems(
        folder->items, [&](const std::string& id) { return library.showsInFolder(id); }));
}

QString DragSession::folderTitle(const QString& folderID) const {
    // An unknown folder gets an empty title.
    const auto folder = parts_.layout.layout().folder(FolderID{folderID.toStdString()});
    return folder ? parts_.layout.folderTitle(*folder) : QString();
}

WiggleMotion DragSession::wiggleTiming(const QString& key) const {
    const auto item = keyItem(key);
    // A key naming no item seeds the timing with 0. The seconds are rounded to whole milliseconds,
    // e.g. 0.1234 s becomes 123.
    const WiggleTiming timing = orbitdeck::wiggleTiming(item ? wiggleSeed(*item) : 0);
    return {.duration = qRound(timing.duration * 1000),
            .delay = qRound(timing.delay * 1000),
            .angle = wiggleDegrees,
            .lift = wiggleLift};
}

} // namespace orbitdeck
