/*
 * Sorts layout items and names folders in the window's language. Both rely on a lookup that turns
 * a string-table key into its localized text. sortedItems gathers display names, folder titles,
 * launch counts, recent use and added dates into one context and hands the sorting to the
 * library's sortedItems.
 */
#include "onboarding/sorted_items.h"

#include "library/folder_titles.h"
#include "library/library_sort.h"
#include "platform/main_thread.h"
#include "window/layout_state.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/setting_enum.h"

namespace orbitdeck {

namespace {

// The folder titles are keys of the string tables (the table check finds them here).
static_assert(textKey("Other") == LibraryLayout::utilitiesFolderName);
static_assert(!textKey("New Folder").empty());

LocalizedText tableLookup(LibraryLanguage language) {
    // The lookup copies the language by value, so it stays usable after this function returns.
    return [language](std::string_view key) {
        return localized(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                         language)
            .toStdString();
    };
}

} // namespace

QString folderDisplayName(const LayoutFolder& folder, LibraryLanguage language) {
    return QString::fromStdString(folderDisplayName(folder, tableLookup(language)));
}

std::vector<LayoutItem> sortedItems(const LibraryState& library, const LayoutState& layout,
                                    LibraryLanguage language, const std::vector<LayoutItem>& items,
                                    LibrarySort sort) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Manual order returns the items unchanged and reads no library data.
    if (sort == LibrarySort::manual)
        return items;
    std::unordered_map<std::string, std::string> names;
    for (const AppDescriptor& app : library.apps())
        names.emplace(app.id(), app.displayName()); // the first of a repeated id
    const std::unordered_map<std::string, std::string> titles =
        folderTitles(layout.layout(), tableLookup(language));
    // The language's lproj name is the language id the sort receives in its context.
    const std::string languageID = Localizer::system().lprojName(language).toStdString();
    const LibrarySortContext context{
        .displayNames = names,
        .folderTitles = titles,
        .launchCounts = library.launchCounts(),
        .recentUse = library.recentUse(),
        .addedDates = library.addedDates(),
        .languageID = languageID,
    };
    return orbitdeck::sortedItems(items, sort, context);
}

} // namespace orbitdeck
