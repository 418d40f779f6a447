/*
 * Builds the layout edits as changes applied to a LibraryLayout and runs each through
 * LibraryCommit with updateLayout. The anonymous-namespace helpers and createFolderFromItems work
 * on a layout directly and answer whether they changed it; each public operation wraps one of
 * them, or a direct layout call, in a lambda, so the commit decides on undo and storing. Any
 * commit result but unchanged answers true. New folders get a fresh uppercase UUID as their ID and
 * the name New Folder.
 */
#include "arranging/layout_operations.h"

#include "platform/main_thread.h"
#include "window/layout_state.h"
#include "window/library_commit.h"

#include <QUuid>

#include <unordered_set>

namespace orbitdeck {

namespace {

const char* newFolderName = "New Folder";

std::string newFolderID() {
    // A random UUID without braces, in capitals, for each new folder.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

// Moves one item to the end of a folder; an item already last stays (no change).
bool appendToFolderEnd(LibraryLayout& layout, const LayoutItem& item, const FolderID& folder) {
    // No graph, no such folder or an item not in the layout means no move. The end index is the
    // folder's size, one less when the item already sits in this folder, since its removal
    // shortens the list; e.g. a folder of 4 holding the item at 3 gives destination 3, its own
    // index, so no change.
    if (!layout.graph)
        return false;
    const std::optional<LayoutFolder> target = layout.folder(folder);
    if (!target)
        return false;
    const std::optional<LayoutPosition> from = layout.position(item);
    if (!from)
        return false;
    auto destination = static_cast<std::int64_t>(target->items.size());
    if (from->container == LayoutContainer::folder(folder)) {
        destination -= 1;
        if (from->index == destination)
            return false;
    }
    return layout.apply(LayoutCommand::move(*from, LayoutPosition{
                                                       .container = LayoutContainer::folder(folder),
                                                       .index = destination,
                                                   }));
}

// A list that already forms the folder's end moves each item and lands where it started:
// that is no change, and must not leave an undo step.
bool appendAll(LibraryLayout& layout, const std::vector<LayoutItem>& items,
               const FolderID& folder) {
    // The graph is copied first so that moves ending where they began answer false even though
    // each step moved.
    const std::optional<LayoutGraph> before = layout.graph;
    bool moved = false;
    for (const LayoutItem& item : items)
        moved = appendToFolderEnd(layout, item, folder) || moved;
    return moved && layout.graph != before;
}

// Takes every item out, last first, each just after the folder's tile; all or nothing.
bool ungroupAll(LibraryLayout& layout, const FolderID& folder) {
    // Taken last first, each item lands ahead of those already out, so they end in folder order. A
    // failed move returns false at once; the moves made so far stay in this copy, and the false
    // answer makes the commit drop the whole change.
    const std::optional<LayoutFolder> found = layout.folder(folder);
    if (!layout.graph || !found)
        return false;
    for (auto item = found->items.rbegin(); item != found->items.rend(); ++item) {
        if (!layout.moveOutOfFolder(*item, folder))
            return false;
    }
    return true;
}

} // namespace

bool createFolderFromItems(LibraryLayout& layout, const std::vector<LayoutItem>& items) {
    // Needs two or more items whose first two are applications.
    if (items.size() < 2 || items[0].kind != LayoutItem::Kind::application ||
        items[1].kind != LayoutItem::Kind::application || !layout.graph)
        return false;
    if (!layout.apply(LayoutCommand::createFolder(FolderID{newFolderID()}, newFolderName,
                                                  items[1].payload, items[0].payload)))
        return false;
    std::optional<FolderID> folder;
    // The folder is found by scanning the page's folder tiles for the one holding the first item.
    for (const LayoutItem& tile : layout.pageItems()) {
        if (!tile.isFolder())
            continue;
        const auto candidate = layout.folder(tile.folderID());
        if (candidate && std::find(candidate->items.begin(), candidate->items.end(), items[0]) !=
                             candidate->items.end()) {
            folder = tile.folderID();
            break;
        }
    }
    if (!folder)
        return false;
    // The remaining items are appended in list order; their result is not used, so the answer is
    // true once the folder exists.
    appendAll(layout, std::vector<LayoutItem>(items.begin() + 2, items.end()), *folder);
    return true;
}

LayoutOperations::LayoutOperations(LibraryCommit& commit, const LayoutState& layout,
                                   QObject* parent)
    : QObject(parent)
    , commit_(commit)
    , layout_(layout) {}

bool LayoutOperations::updateLayout(bool recordUndo, const Change& change) {
    // The result is told for every commit, including unchanged ones.
    const CommitResult result = commit_.updateLayout(recordUndo, change);
    commit_.tell(result);
    return result != CommitResult::unchanged;
}

bool LayoutOperations::moveItem(const LayoutItem& item, const LayoutItem& target, bool after,
                                const std::optional<std::vector<LayoutItem>>& order,
                                bool recordUndo) {
    return updateLayout(recordUndo, [&](LibraryLayout& layout) {
        // An order is written first only when it rearranges exactly the page's items: with page
        // [A,B,C], order [C,A,B] is written, while [C,A] and [A,B,D] are skipped. The item is then
        // placed at the target's index in the possibly reordered layout.
        if (order && layout.graph) {
            const std::vector<LayoutItem>& page = layout.pageItems();
            const std::unordered_set<LayoutItem> wanted(order->begin(), order->end());
            const std::unordered_set<LayoutItem> present(page.begin(), page.end());
            // Only a reordering of exactly the page's items is written.
            if (*order != page && order->size() == page.size() && wanted == present)
                layout.applyOrder(*order);
        }
        // A move onto itself answers false, which also discards any order written above.
        if (item == target)
            return false;
        const std::optional<LayoutPosition> position = layout.position(target);
        if (!position)
            return false;
        return layout.move(item, position->container, position->index + (after ? 1 : 0));
    });
}

bool LayoutOperations::appendItem(const LayoutItem& item, const FolderID& folder, bool recordUndo) {
    return updateLayout(recordUndo, [&](LibraryLayout& layout) {
        // The folder's current size is its end index; a missing folder is no change.
        const std::optional<LayoutFolder> target = layout.folder(folder);
        if (!target)
            return false;
        return layout.move(item, LayoutContainer::folder(folder),
                           static_cast<std::int64_t>(target->items.size()));
    });
}

bool LayoutOperations::createFolder(const LayoutItem& source, const LayoutItem& target,
                                    bool recordUndo) {
    // Only two applications make a folder; anything else returns false without a commit.
    if (source.kind != LayoutItem::Kind::application ||
        target.kind != LayoutItem::Kind::application)
        return false;
    return updateLayout(recordUndo, [&](LibraryLayout& layout) {
        return layout.apply(LayoutCommand::createFolder(FolderID{newFolderID()}, newFolderName,
                                                        source.payload, target.payload));
    });
}

bool LayoutOperations::ungroupFolder(const FolderID& folder, bool recordUndo) {
    return updateLayout(recordUndo,
                        [&](LibraryLayout& layout) { return ungroupAll(layout, folder); });
}

bool LayoutOperations::moveOutOfFolder(const LayoutItem& item, const FolderID& folder,
                                       bool recordUndo) {
    return updateLayout(
        recordUndo, [&](LibraryLayout& layout) { return layout.moveOutOfFolder(item, folder); });
}

bool LayoutOperations::groupSelectedItems(const std::vector<LayoutItem>& items, bool recordUndo) {
    return updateLayout(
        recordUndo, [&](LibraryLayout& layout) { return createFolderFromItems(layout, items); });
}

bool LayoutOperations::moveSelectedItems(const std::vector<LayoutItem>& items,
                                         const FolderID& folder, bool recordUndo) {
    return updateLayout(recordUndo,
                        [&](LibraryLayout& layout) { return appendAll(layout, items, folder); });
}

bool LayoutOperations::renameFolder(const FolderID& folder, const QString& name, bool recordUndo) {
    return updateLayout(recordUndo, [&](LibraryLayout& layout) {
        return layout.renameFolder(folder, name.toStdString());
    });
}

bool LayoutOperations::commitFolderRename(const QString& folderID, const QString& name) {
    // Compares with the title shown rather than the stored name, so saving the shown text
    // unchanged records no undo step; an unknown folder is refused.
    const FolderID id{folderID.toStdString()};
    const std::optional<LayoutFolder> folder = layout_.layout().folder(id);
    if (!folder || name == layout_.folderTitle(*folder))
        return false;
    return renameFolder(id, name, true);
}

} // namespace orbitdeck
