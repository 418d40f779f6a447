/*
 * Builds each kind of menu entry, setting only the fields that kind uses and leaving the rest at
 * the defaults declared with the type.
 */
#include "window/menu_entry.h"

namespace orbitdeck {

MenuEntry MenuEntry::makeAction(const QString& name, const QString& title, MenuAction action,
                                const TileId& argument, bool enabled, bool destructive) {
    MenuEntry entry;
    entry.name = name;
    entry.title = title;
    // An empty argument suits the actions that take no tile.
    entry.choice = {.action = action, .argument = argument};
    entry.enabled = enabled;
    entry.destructive = destructive;
    return entry;
}

MenuEntry MenuEntry::makeSeparator() {
    MenuEntry entry;
    // A divider keeps an empty name, title and choice.
    entry.kind = Kind::separator;
    return entry;
}

MenuEntry MenuEntry::makeText(const QString& name, const QString& title) {
    MenuEntry entry;
    entry.kind = Kind::text;
    entry.name = name;
    entry.title = title;
    // Text is drawn but disabled, so it can never be chosen.
    entry.enabled = false;
    return entry;
}

MenuEntry MenuEntry::makeSubmenu(const QString& name, const QString& title,
                                 QList<MenuEntry> entries) {
    MenuEntry entry;
    entry.kind = Kind::submenu;
    entry.name = name;
    entry.title = title;
    // Nested entries may be submenus in turn, so menus can nest to any depth.
    entry.entries = std::move(entries);
    return entry;
}

} // namespace orbitdeck
