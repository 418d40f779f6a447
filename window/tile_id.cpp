/*
 * Exposes a TileId's wrapped layout item to QML as its payload id, key text and folder. It also
 * wraps a whole item list as TileIds; an empty TileId gives empty strings and no folder.
 */
#include "window/tile_id.h"

#include "window/item_keys.h"

namespace orbitdeck {

QString TileId::id() const {
    return item_ ? QString::fromStdString(item_->payload) : QString();
}

std::optional<FolderID> TileId::folder() const {
    if (!isFolder())
        return std::nullopt;
    // isFolder has already confirmed that item_ holds a value, so the dereference is reached only
    // with an item.
    return item_->folderID();
}

QString TileId::key() const {
    return item_ ? itemKey(*item_) : QString();
}

QList<TileId> tileIds(const std::vector<LayoutItem>& items) {
    QList<TileId> ids;
    ids.reserve(static_cast<qsizetype>(items.size()));
    for (const LayoutItem& item : items)
        ids.append(TileId(item));
    return ids;
}

} // namespace orbitdeck
