/*
 * Lists the folders on the layout's page and builds the tile menu's Move to Folder submenu from
 * them. pageFolders walks the page tiles in order, skipping tiles that are not folders and folders
 * the layout cannot find; moveToFolderEntries turns each into an action carrying the folder's tile
 * id, under one localized submenu.
 */
#include "arranging/menu_entries.h"

#include "window/layout_state.h"
#include "window/localization.h"

namespace orbitdeck {

std::vector<std::pair<FolderID, QString>> pageFolders(const LayoutState& state) {
    std::vector<std::pair<FolderID, QString>> folders;
    const LibraryLayout& layout = state.layout();
    for (const LayoutItem& tile : layout.pageItems()) {
        if (!tile.isFolder())
            continue;
        if (const std::optional<LayoutFolder> folder = layout.folder(tile.folderID()))
            folders.emplace_back(tile.folderID(), state.folderTitle(*folder));
    }
    return folders;
}

MenuEntries moveToFolderEntries(const LayoutState& layout, LibraryLanguage language,
                                MenuAction action) {
    MenuEntries entries;
    for (const auto& [id, title] : pageFolders(layout)) {
        // Each entry's ID joins a fixed prefix with the raw folder ID, so entries differ by
        // folder.
        const QString folderID = QString::fromStdString(id.rawValue);
        entries.push_back(MenuEntry::makeAction(QStringLiteral("tile-menu-folder-") + folderID,
                                                title, action, TileId(LayoutItem::folder(id))));
    }
    // With no folders on the page no submenu is offered at all.
    if (entries.isEmpty())
        return {};
    return {MenuEntry::makeSubmenu(QStringLiteral("tile-menu-move-to-folder"),
                                   localized(QStringLiteral("Move to Folder"), language),
                                   std::move(entries))};
}

} // namespace orbitdeck
