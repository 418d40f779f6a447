/*
 * Tests LibraryOrganizer's import of an external layout list, given as Entry values of apps and
 * titled folders. The fixture loads a window with five installed apps, name sort and page 1. It
 * installs a reader that returns the entries member, so each test sets entries before calling
 * importNow. importNow starts the import, checks the busy flag and runs the harness until the
 * callback brings the count found. The tests cover how entries become the page, the cases that
 * change nothing, and that the reader runs off the main thread while the window keeps going.
 */
#include "../window/window_state_harness.h"
#include "onboarding_parts.h"

#include "../arranging/arranging_wiring.h"
#include "arranging/command_layer.h"
#include "arranging/undo_actions.h"
#include "onboarding/backup_file_chooser.h"
#include "onboarding/library_organizer.h"
#include "onboarding/sorted_items.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace orbitdeck;
using namespace orbitdeck::testing;

namespace {

using Entry = LaunchpadImporter::Entry;

// Answers every file request at once with no file, as a cancelled dialog would.
class NoFiles final : public BackupFileChooser {
public:
    void chooseSaveLocation(const QString&, Answer answer) override { answer(std::nullopt); }
    void chooseFileToOpen(Answer answer) override { answer(std::nullopt); }
};

class LaunchpadImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<WindowHarness>(std::vector<WindowHarness::Extension>{
            [this](AmbergridWindow& window) { undo_ = installArranging(window).undo; },
            installSortedItems});
        harness->catalog.setApps({app("Alpha", "com.a"), app("Beta", "com.b"),
                                  app("Gamma", "com.c"), app("Delta", "com.d"),
                                  app("Epsilon", "com.e")});
        window = &harness->load();
        organizer = std::make_unique<LibraryOrganizer>(organizerParts(*window), files);
        // Captures this, so the reader returns whatever entries holds when the import runs.
        organizer->setLaunchpadReader([this] { return entries; });
        // Name sort and page 1 are set so the tests can see an import reset them or leave them
        // alone.
        window->settings()->setSortValue(LibrarySort::name);
        window->paging()->setPage(1);
    }

    // Starts the import and waits for its answer on the main thread.
    std::optional<int> importNow() {
        std::optional<std::optional<int>> answer;
        organizer->importLaunchpadLayout(
            [&](LaunchpadImport imported) { answer = imported.found; });
        EXPECT_TRUE(organizer->importingLaunchpad());
        harness->waitUntil([&] { return answer.has_value(); });
        EXPECT_FALSE(organizer->importingLaunchpad());
        // -1 marks that no answer came, keeping it apart from nullopt, which the import gives when
        // nothing was found.
        return answer.value_or(std::optional<int>{-1});
    }

    std::vector<std::string> folderItems(const std::string& payload) const {
        std::vector<std::string> ids;
        const std::optional<LayoutFolder> folder =
            window->layout()->layout().folder(FolderID{payload});
        // A folder id that is not in the layout gives an empty list.
        for (const LayoutItem& item : folder ? folder->items : std::vector<LayoutItem>{})
            ids.push_back(item.payload);
        return ids;
    }
    UndoActions& undo() { return *undo_; }

    std::unique_ptr<WindowHarness> harness;
    AmbergridWindow* window = nullptr;
    UndoActions* undo_ = nullptr;
    NoFiles files;
    std::unique_ptr<LibraryOrganizer> organizer;
    std::optional<std::vector<Entry>> entries;
};

} // namespace

TEST_F(LaunchpadImportTest, TakesInstalledAppsOnceDissolvesSmallFoldersAndAppendsTheRest) {
    // The expected count is 4. com.c matched ignoring case gives 1, Tools keeps com.a and com.b
    // for 2, and Single keeps only com.d for 1; not.installed, gone and gone.too add nothing.
    entries = std::vector<Entry>{
        Entry{Entry::App{"COM.C"}}, // case differs from the installed identifier
        Entry{Entry::App{"not.installed"}},
        Entry{Entry::Folder{"Tools", {"com.a", "gone", "com.b"}}},
        Entry{Entry::Folder{"Single", {"com.d", "com.c"}}}, // com.c already placed: dissolves
        Entry{Entry::Folder{"", {"gone.too"}}},             // nothing installed: disappears
    };
    const std::size_t undoBefore = window->commit().undoStack().size();
    EXPECT_EQ(importNow(), 4);

    const std::vector<std::string> page = harness->pageIDs();
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0], appID("com.c"));
    EXPECT_EQ(folderItems(page[1]), (std::vector{appID("com.a"), appID("com.b")}));
    EXPECT_EQ(window->layout()->layout().folder(FolderID{page[1]})->name, "Tools");
    EXPECT_EQ(page[2], appID("com.d"));
    EXPECT_EQ(page[3], appID("com.e")) << "unlisted apps follow, uncounted";
    // A successful import switches to manual sort and the first page, recorded as one undo step.
    EXPECT_EQ(window->settings()->sortValue(), LibrarySort::manual);
    EXPECT_EQ(window->paging()->page(), 0);
    EXPECT_EQ(window->commit().undoStack().size(), undoBefore + 1);

    // An untitled folder gets the default name; one undo step brings the old layout back.
    entries = std::vector<Entry>{Entry{Entry::Folder{"", {"com.e", "com.d"}}}};
    // Both apps are installed, so the count is 2 and the folder stays, since it holds two items.
    EXPECT_EQ(importNow(), 2);
    EXPECT_EQ(window->layout()->layout().folder(FolderID{harness->pageIDs()[0]})->name,
              "New Folder");
    // Undoes only the second import, going back to the page the first one made.
    undo().undo();
    EXPECT_EQ(harness->pageIDs(), page);
}

TEST_F(LaunchpadImportTest, NothingFoundLeavesLayoutSortAndPageAlone) {
    const std::vector<std::string> page = harness->pageIDs();
    const std::size_t undoBefore = window->commit().undoStack().size();
    const auto unchanged = [&] {
        EXPECT_EQ(harness->pageIDs(), page);
        EXPECT_EQ(window->settings()->sortValue(), LibrarySort::name);
        EXPECT_EQ(window->paging()->page(), 1);
        EXPECT_EQ(window->commit().undoStack().size(), undoBefore);
    };
    // nullopt and an empty list both answer nullopt. A list with nothing installed answers 0, and
    // none of the three changes anything.
    entries = std::nullopt;
    EXPECT_EQ(importNow(), std::nullopt);
    unchanged();
    entries = std::vector<Entry>{};
    EXPECT_EQ(importNow(), std::nullopt);
    unchanged();
    entries = std::vector<Entry>{Entry{Entry::App{"not.installed"}}};
    EXPECT_EQ(importNow(), 0);
    unchanged();

    // One installed app is enough to apply, and com.b moves to the front.
    entries = std::vector<Entry>{Entry{Entry::App{"com.b"}}, Entry{Entry::App{"not.installed"}}};
    EXPECT_EQ(importNow(), 1);
    EXPECT_EQ(harness->pageIDs().front(), appID("com.b"));
}

TEST_F(LaunchpadImportTest, TheDatabaseIsReadWhileTheWindowGoesOn) {
    // A reader that holds until the main thread has run on without it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> readOnMain = true;
    const auto mainThread = std::this_thread::get_id();
    // Records whether it ran on the main thread, then blocks for up to 2 s until release.
    organizer->setLaunchpadReader([&, released] {
        readOnMain = std::this_thread::get_id() == mainThread;
        released.wait_for(std::chrono::seconds(2));
        return std::optional<std::vector<Entry>>{{Entry{Entry::App{"com.b"}}}};
    });
    std::optional<std::optional<int>> answer;
    organizer->importLaunchpadLayout([&](LaunchpadImport imported) { answer = imported.found; });
    EXPECT_TRUE(organizer->importingLaunchpad());
    // Made while the first import runs, so its callback must never fire.
    organizer->importLaunchpadLayout([](LaunchpadImport) { ADD_FAILURE() << "a second import"; });
    bool timerRan = false;
    // A zero-delay timer fires only if the event loop is free while the reader blocks.
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_TRUE(harness->waitUntil([&] { return timerRan; }, 1000)) << "the window was blocked";
    EXPECT_FALSE(answer);
    release.set_value();
    ASSERT_TRUE(harness->waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(readOnMain);
    EXPECT_EQ(*answer, 1);
    EXPECT_FALSE(organizer->importingLaunchpad());
    // The page's first item carries com.b's identifier in its "bundle:" form.
    EXPECT_EQ(window->layout()->pageItems().front().payload, "bundle:com.b");
}
