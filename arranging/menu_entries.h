#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "layout-core/layout_item.h"
#endif

#include "window/menu_entry.h"
#include "window/settings_enum_types.h"

#include <QString>

#include <utility>
#include <vector>

namespace orbitdeck {

class LayoutState;

// The folder tiles of the page whose folder exists, in stored page order, with their titles.
std::vector<std::pair<FolderID, QString>> pageFolders(const LayoutState& layout);
// "Move to Folder" with one entry per page folder, the folder its argument; empty when the page
// has none.
MenuEntries moveToFolderEntries(const LayoutState& layout, LibraryLanguage language,
                                MenuAction action);

} // namespace orbitdeck
