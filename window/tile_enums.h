#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "layout-core/layout_item.h"
#endif

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orbitdeck {

// What the views know of a tile besides its id, seen from QML as Tile.<Enum>.<case>.
namespace tile {
Q_NAMESPACE
QML_NAMED_ELEMENT(Tile)
// QML reaches lower-case cases only through their enumeration.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// The layout's own LayoutItem::Kind, case for case.
enum class Kind { application, folder, placeholder };
Q_ENUM_NS(Kind)

// What a chosen entry of a tile's menu does; the menu hands it back with the entry's argument.
enum class MenuAction {
    openFolder,
    ungroup,
    open,
    quit,
    groupWith,
    moveToFolder,
    moveOutOfFolder,
    hide,
    reveal,
    dock,
    trash,
    newFolderWithSelection,
    moveSelectionToFolder,
    hideSelectedApps,
    deselectAll,
};
Q_ENUM_NS(MenuAction)
} // namespace tile

using TileKind = tile::Kind;
using tile::MenuAction;

constexpr TileKind tileKind(LayoutItem::Kind kind) {
    switch (kind) {
    case LayoutItem::Kind::folder:
        return TileKind::folder;
    case LayoutItem::Kind::placeholder:
        return TileKind::placeholder;
    case LayoutItem::Kind::application:
        break;
    }
    return TileKind::application;
}

} // namespace orbitdeck
