/*
 * Implements the selection state's notifying setters: each hands its member, the new value and the
 * matching change signal to assignAndNotify. The few getters that need work turn stored layout
 * items and folder ids into the forms QML reads. stopArranging orders two setters so the drop
 * target is cleared before arranging ends.
 */
#include "window/selection_state.h"

#include "window/state_assign.h"

#include <algorithm>

namespace orbitdeck {

void SelectionState::setArranging(bool arranging) {
    assignAndNotify(this, arranging_, arranging, &SelectionState::arrangingChanged);
}

// Clearing the drop tile first means listeners of arrangingChanged already see no lit drop target.
void SelectionState::stopArranging() {
    setActiveDropTile(std::nullopt);
    setArranging(false);
}

void SelectionState::setSelectedItem(std::optional<LayoutItem> item) {
    assignAndNotify(this, selectedItem_, std::move(item), &SelectionState::selectedItemChanged);
}

void SelectionState::setMultiSelection(ItemSet items) {
    assignAndNotify(this, multiSelection_, std::move(items),
                    &SelectionState::multiSelectionChanged);
}

// The set's iteration order is unspecified, so tiles are sorted by TileId::key to give QML a
// stable order between reads.
QList<TileId> SelectionState::multiSelectedTiles() const {
    QList<TileId> tiles;
    for (const LayoutItem& item : multiSelection_)
        tiles.append(TileId(item));
    std::ranges::sort(tiles, {}, &TileId::key);
    return tiles;
}

void SelectionState::setDraggingItem(std::optional<LayoutItem> item) {
    assignAndNotify(this, draggingItem_, std::move(item), &SelectionState::draggingItemChanged);
}

void SelectionState::setActiveDropTile(std::optional<LayoutItem> item) {
    assignAndNotify(this, activeDropTile_, std::move(item), &SelectionState::activeDropTileChanged);
}

void SelectionState::setOpenFolder(std::optional<FolderID> folder) {
    assignAndNotify(this, openFolder_, std::move(folder), &SelectionState::openFolderChanged);
}

// No open folder gives a null QString, which QML reads as an empty string.
QString SelectionState::openFolderID() const {
    return openFolder_ ? QString::fromStdString(openFolder_->rawValue) : QString();
}

void SelectionState::setFolderAnchor(QPointF anchor) {
    assignAndNotify(this, folderAnchor_, anchor, &SelectionState::folderAnchorChanged);
}

void SelectionState::setSuppressNextTap(bool suppress) {
    assignAndNotify(this, suppressNextTap_, suppress, &SelectionState::suppressNextTapChanged);
}

} // namespace orbitdeck
