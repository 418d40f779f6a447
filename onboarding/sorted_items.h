#pragma once

#include "layout-core/layout_graph.h"
#include "layout-core/layout_item.h"
#include "library/library_sort.h"
#include "window/settings_enum_types.h"

#include <QString>

#include <string>
#include <vector>

namespace orbitdeck {

class LayoutState;
class LibraryState;

// The items in the order of a sort setting (manual keeps them); ties keep list order. Names,
// folder titles and collation are those of the interface language.
std::vector<LayoutItem> sortedItems(const LibraryState& library, const LayoutState& layout,
                                    LibraryLanguage language, const std::vector<LayoutItem>& items,
                                    LibrarySort sort);

// The title shown for a folder: the localised "Other" for the untouched utilities folder, the
// localised "New Folder" for a folder still bearing that name, else the stored name.
QString folderDisplayName(const LayoutFolder& folder, LibraryLanguage language);

} // namespace orbitdeck
