/*
 * Checks the grid's sort orders on a loaded test window. SetUp installs the sortedItems hook as a
 * harness extension, gives the catalog five applications whose names differ only in case or in a
 * number, and loads the window. The sorted helper calls sortedItems directly and turns each result
 * into a readable name, so each test compares plain lists. The last steps change launch counts and
 * recent-use dates through the library and read the live tile list, to show it re-sorts on those
 * setters alone.
 */
#include "../window/window_state_harness.h"
#include "onboarding_parts.h"

#include "onboarding/sorted_items.h"

#include <gtest/gtest.h>

using namespace orbitdeck;
using namespace orbitdeck::testing;

namespace {

class SortedItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<WindowHarness>(
            std::vector<WindowHarness::Extension>{installSortedItems});
        // "App 1", "app 2" and "App 10" test numeric against text order with mixed case; "Same"
        // and "same" differ only in case, so they tie under a case-insensitive compare.
        harness->catalog.setApps({app("App 10", "ten"), app("app 2", "two"), app("App 1", "one"),
                                  app("Same", "same.first"), app("same", "same.second")});
        window = &harness->load();
    }

    // sort is a raw LibrarySort name; the optional from librarySortFromRawValue is dereferenced
    // without a check, so only names it knows may be passed.
    std::vector<std::string> sorted(const std::vector<LayoutItem>& items, const char* sort) {
        std::vector<std::string> names;
        for (const LayoutItem& item :
             sortedItems(*window->library(), *window->layout(), window->language(), items,
                         *librarySortFromRawValue(sort))) {
            // A folder has no library display name, so its payload, the folder id, is shown in
            // brackets instead.
            names.push_back(item.isFolder() ? "[" + item.payload + "]"
                                            : *window->library()->displayName(item.payload));
        }
        return names;
    }

    static LayoutItem item(const char* bundle) { return LayoutItem::application(appID(bundle)); }

    std::unique_ptr<WindowHarness> harness;
    AmbergridWindow* window = nullptr;
};

} // namespace

TEST_F(SortedItemsTest, NameOrdersAreNumericCaseInsensitiveAndKeepTies) {
    const std::vector items = {item("ten"), item("two"), item("one"), item("same.second"),
                               item("same.first")};
    EXPECT_EQ(sorted(items, "manual"),
              (std::vector<std::string>{"App 10", "app 2", "App 1", "same", "Same"}));
    // Numbers compare by value, so App 10 follows app 2, and case is ignored; "same" (same.second)
    // stays ahead of "Same" because it comes first in the input, so the sort is stable.
    EXPECT_EQ(sorted(items, "name"),
              (std::vector<std::string>{"App 1", "app 2", "App 10", "same", "Same"}));
    // Reversed by name only: equal names keep the list order.
    EXPECT_EQ(sorted(items, "nameReverse"),
              (std::vector<std::string>{"same", "Same", "App 10", "app 2", "App 1"}));
}

TEST_F(SortedItemsTest, UseOrdersPutMissingDataLastByName) {
    LaunchCounts counts{{appID("two"), 1}, {appID("ten"), 3}};
    window->library()->setLaunchCounts(counts);
    const std::vector items = {item("one"), item("two"), item("ten"), item("same.first")};
    // ten (3) and two (1) lead by count; one and same.first have no count and follow by name, as
    // App 1 then Same.
    EXPECT_EQ(sorted(items, "frequency"),
              (std::vector<std::string>{"App 10", "app 2", "App 1", "Same"}));

    RecentUse dates{{appID("same.first"), dateFromReferenceSeconds(5)},
                    {appID("one"), dateFromReferenceSeconds(9)}};
    window->library()->setRecentUse(dates);
    // one (9) is newer than same.first (5); two and ten have no date and fall back to name order,
    // so app 2 comes before App 10.
    EXPECT_EQ(sorted(items, "recent"),
              (std::vector<std::string>{"App 1", "Same", "app 2", "App 10"}));

    // The grid follows new counts and dates (a launch) with nothing else changing.
    window->settings()->setSortValue(LibrarySort::frequency);
    // A count of 7 beats ten's 3, so the front tile changes after this setter with no other call.
    window->library()->setLaunchCounts({{appID("one"), 7}});
    EXPECT_EQ(window->tiles()->items().front(), item("one"));
    window->settings()->setSortValue(LibrarySort::recent);
    // Date 20 is newer than one's 9, so two moves to the front.
    window->library()->setRecentUse({{appID("two"), dateFromReferenceSeconds(20)}});
    EXPECT_EQ(window->tiles()->items().front(), item("two"));
}

TEST_F(SortedItemsTest, FolderTitlesAndTheirPlaceInTheOrder) {
    const LayoutFolder utilities{.id = FolderID{"macos-utilities"}, .name = "Other", .items = {}};
    const LayoutFolder renamed{.id = FolderID{"macos-utilities"}, .name = "Tools", .items = {}};
    const LayoutFolder fresh{.id = FolderID{"X"}, .name = "New Folder", .items = {}};
    const LayoutFolder other{.id = FolderID{"Y"}, .name = "Other", .items = {}};
    // In the test window's language each shown title equals the stored name, whether or not the id
    // is the utilities id.
    EXPECT_EQ(folderDisplayName(utilities, window->language()), "Other");
    EXPECT_EQ(folderDisplayName(renamed, window->language()), "Tools");
    EXPECT_EQ(folderDisplayName(fresh, window->language()), "New Folder");
    EXPECT_EQ(folderDisplayName(other, window->language()), "Other");

    // A folder sorts among the applications by its title.
    EXPECT_EQ(CommitResult::changed,
              window->commit().updateLayout(true, [&](LibraryLayout& layout) {
                  // Moving same.first into the utilities folder takes "Same" off the page and puts
                  // the folder in its place.
                  return layout.gatherIntoUtilitiesFolder(LayoutTextSet{appID("same.first")});
              }));
    EXPECT_EQ(window->layout()->folderTitleOf("macos-utilities"), "Other");
    // An unknown folder id gives an empty title rather than an error.
    EXPECT_TRUE(window->layout()->folderTitleOf("missing").isEmpty());
    const std::vector items = window->layout()->pageItems();
    // The folder sorts by its title "Other", so it lands between App 10 and same.
    EXPECT_EQ(sorted(items, "name"),
              (std::vector<std::string>{"App 1", "app 2", "App 10", "[macos-utilities]", "same"}));
}
