/*
 * Holds the launcher window's transient interaction state: arranging mode, the keyboard selection
 * and its anchor, the multi-selection, the dragged item, the lit drop tile, a pending reorder and
 * the open folder with its anchor point. Items stored as optional LayoutItem values reach QML only
 * as TileId values made by tileOf, with an empty TileId for none. Properties QML binds to change
 * through notifying setters; the anchor, the drag-undo flag and the pending reorder are plain C++
 * fields set without signals. QML cannot create instances; the window state makes them.
 */
#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "layout-core/layout_item.h"
#endif

#include "window/tile_id.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <unordered_set>

namespace orbitdeck {

// A reorder held for later: the item it is placed against, and whether it goes after it (false by
// default).
struct PendingReorder {
    LayoutItem target;
    bool after = false;
};

// Arranging mode, the keyboard selection, the multi-selection, the drag and the open folder.
// Items travel to QML as tile ids (none: the empty id).
class SelectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window state")
    Q_PROPERTY(bool arranging READ arranging WRITE setArranging NOTIFY arrangingChanged FINAL)
    Q_PROPERTY(orbitdeck::TileId selectedItem READ selectedTile NOTIFY selectedItemChanged FINAL)
    // In the order of their keys.
    Q_PROPERTY(QList<orbitdeck::TileId> multiSelection READ multiSelectedTiles NOTIFY
                   multiSelectionChanged FINAL)
    Q_PROPERTY(orbitdeck::TileId draggingItem READ draggingTile NOTIFY draggingItemChanged FINAL)
    Q_PROPERTY(
        orbitdeck::TileId activeDropTile READ activeDropTileId NOTIFY activeDropTileChanged FINAL)
    // The id of the open folder, empty when none is open.
    Q_PROPERTY(QString openFolder READ openFolderID NOTIFY openFolderChanged FINAL)
    Q_PROPERTY(QPointF folderAnchor READ folderAnchor WRITE setFolderAnchor NOTIFY
                   folderAnchorChanged FINAL)
    Q_PROPERTY(bool suppressNextTap READ suppressNextTap WRITE setSuppressNextTap NOTIFY
                   suppressNextTapChanged FINAL)

public:
    using ItemSet = std::unordered_set<LayoutItem>;

    using QObject::QObject;

    bool arranging() const { return arranging_; }
    void setArranging(bool arranging);
    // Arranging ends, and with it any tile lit as a drop target.
    Q_INVOKABLE void stopArranging();

    const std::optional<LayoutItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::optional<LayoutItem> item);
    TileId selectedTile() const { return tileOf(selectedItem_); }

    const ItemSet& multiSelection() const { return multiSelection_; }
    void setMultiSelection(ItemSet items);
    QList<TileId> multiSelectedTiles() const;
    // An empty tile id has no item, so it is never reported as selected.
    Q_INVOKABLE bool isMultiSelected(const orbitdeck::TileId& tile) const {
        return tile.item() && multiSelection_.contains(*tile.item());
    }
    // Goes through setMultiSelection so QML hears of the cleared set like any other change.
    Q_INVOKABLE void clearMultiSelection() { setMultiSelection({}); }
    const std::optional<LayoutItem>& selectionAnchor() const { return selectionAnchor_; }
    // Not a QML property, so setting it emits nothing and no binding follows it.
    void setSelectionAnchor(std::optional<LayoutItem> item) { selectionAnchor_ = std::move(item); }

    const std::optional<LayoutItem>& draggingItem() const { return draggingItem_; }
    void setDraggingItem(std::optional<LayoutItem> item);
    TileId draggingTile() const { return tileOf(draggingItem_); }
    const std::optional<LayoutItem>& activeDropTile() const { return activeDropTile_; }
    void setActiveDropTile(std::optional<LayoutItem> item);
    TileId activeDropTileId() const { return tileOf(activeDropTile_); }
    bool dragUndoRecorded() const { return dragUndoRecorded_; }
    // Set without a signal; nothing in QML reads it.
    void setDragUndoRecorded(bool recorded) { dragUndoRecorded_ = recorded; }
    const std::optional<PendingReorder>& pendingReorder() const { return pendingReorder_; }
    // Plain assignment with no signal; a caller that needs to react must poll pendingReorder.
    void setPendingReorder(std::optional<PendingReorder> value) {
        pendingReorder_ = std::move(value);
    }

    const std::optional<FolderID>& openFolder() const { return openFolder_; }
    void setOpenFolder(std::optional<FolderID> folder);
    QString openFolderID() const;
    QPointF folderAnchor() const { return folderAnchor_; }
    void setFolderAnchor(QPointF anchor);

    bool suppressNextTap() const { return suppressNextTap_; }
    void setSuppressNextTap(bool suppress);

signals:
    void arrangingChanged();
    void selectedItemChanged();
    void multiSelectionChanged();
    void draggingItemChanged();
    void activeDropTileChanged();
    void openFolderChanged();
    void folderAnchorChanged();
    void suppressNextTapChanged();

private:
    // Shared by every TileId getter so "no item" always maps to a default-built TileId.
    static TileId tileOf(const std::optional<LayoutItem>& item) {
        return item ? TileId(*item) : TileId();
    }

    bool arranging_ = false;
    std::optional<LayoutItem> selectedItem_;
    // Unordered, which is why multiSelectedTiles sorts before handing it out.
    ItemSet multiSelection_;
    std::optional<LayoutItem> selectionAnchor_;
    std::optional<LayoutItem> draggingItem_;
    std::optional<LayoutItem> activeDropTile_;
    bool dragUndoRecorded_ = false;
    std::optional<PendingReorder> pendingReorder_;
    std::optional<FolderID> openFolder_;
    // QML reads (0.5, 0.5) until setFolderAnchor is first called.
    QPointF folderAnchor_{0.5, 0.5};
    bool suppressNextTap_ = false;
};

} // namespace orbitdeck
