/*
 * Supplies the shared fixture for the tile menu, multi-selection and uninstall tests. FakeTrash
 * and FakePlaces stand in for the Trash and dock, running-app and file-manager services. Each fake
 * answers from public fields a test can set, and records every call it receives for later checks.
 * TileActionsTest hands both fakes to the window harness in prepare, and reaches the menu,
 * selection and uninstall objects through commands(). Its string helpers flatten menus into text
 * so a whole menu can be compared in one expectation.
 */
#pragma once

#include "arranging_fixture.h"

#include "arranging/multi_selection.h"
#include "arranging/tile_menu.h"
#include "arranging/uninstall_flow.h"
#include "window/tile_id.h"

#include <optional>

#include <map>
#include <set>

namespace orbitdeck::testing {

// Trash fake keyed by display name: the sets and maps below decide each answer, and the vectors
// record each call in order.
class FakeTrash final : public AppTrash {
public:
    // An app is refused only when its display name was put into refused; every other app may be
    // uninstalled.
    bool isUninstallable(const AppDescriptor& app) override {
        return !refused.contains(app.displayName());
    }
    // Counts each scan, so a test can tell whether the leftover list was computed again; a name
    // with no entry in leftovers yields an empty list.
    std::vector<std::filesystem::path> leftoverURLs(const AppDescriptor& app) override {
        ++leftoverScans;
        const auto found = leftovers.find(app.displayName());
        return found == leftovers.end() ? std::vector<std::filesystem::path>() : found->second;
    }
    // Every bundle gets the same size; resetting size makes every size unknown.
    std::optional<QString> formattedSize(const std::filesystem::path&) override { return size; }
    // Calls done synchronously, before returning, with whatever trashURL and error currently hold;
    // so a test sets error or resets trashURL before choosing to trigger a failed move or a move
    // with no Trash place.
    void moveToTrash(const AppDescriptor& app, std::function<void(Moved)> done) override {
        moved.push_back(app.displayName());
        done(Moved{.trashURL = trashURL, .error = error});
    }
    // Records the list even when it is empty, then finishes synchronously, so a test sees one
    // entry per recycle call.
    void recycleItems(const std::vector<std::filesystem::path>& items,
                      std::function<void()> done) override {
        recycled.push_back(items);
        done();
    }
    void forget(const AppDescriptor& app) override { forgotten.push_back(app.displayName()); }

    // Display names whose apps isUninstallable refuses.
    std::set<std::string> refused;
    // Leftover paths per display name, returned as they stand by leftoverURLs.
    std::map<std::string, std::vector<std::filesystem::path>> leftovers;
    std::optional<QString> size = QStringLiteral("12 MB");
    std::optional<std::filesystem::path> trashURL = std::filesystem::path("/trash/App.app");
    std::optional<QString> error;
    int leftoverScans = 0;
    std::vector<std::string> moved;
    std::vector<std::vector<std::filesystem::path>> recycled;
    std::vector<std::string> forgotten;
};

// Dock and running-app fake: docking is keyed by bundle path, running and quitting by bundle
// identifier.
class FakePlaces final : public AppPlaces {
public:
    // One switch for every bundle; false makes each bundle undockable.
    bool canKeepInDock(const std::filesystem::path&) override { return dockable; }
    bool isInDock(const std::filesystem::path& bundle) override { return docked.contains(bundle); }
    // Adding and removing change the docked set itself, so a later isInDock call sees the change
    // and a dock entry toggles.
    void addToDock(const std::filesystem::path& bundle) override { docked.insert(bundle); }
    void removeFromDock(const std::filesystem::path& bundle) override { docked.erase(bundle); }
    bool isRunning(const AppDescriptor& app) override {
        return running.contains(*app.bundleIdentifier());
    }
    void quitFirst(const AppDescriptor& app) override { quits.push_back(*app.bundleIdentifier()); }
    void reveal(const std::filesystem::path& bundle) override { revealed.push_back(bundle); }

    bool dockable = true;
    std::set<std::filesystem::path> docked;
    std::set<std::string> running;
    std::vector<std::string> quits;
    std::vector<std::filesystem::path> revealed;
};

// The arranging window with a fake Trash and fake dock, running list and file manager.
class TileActionsTest : public ArrangingTest {
protected:
    // Points the harness at the fixture's own fakes, so the window under test calls these objects
    // and the test can read what they recorded.
    void prepare(WindowHarness& made) override {
        made.trash = &trash;
        made.places = &places;
    }

    // The casts turn the command object's accessors into the concrete types whose test-facing
    // methods the tests call.
    TileMenu& menu() { return *qobject_cast<TileMenu*>(commands().tileMenu()); }
    MultiSelection& selecting() { return *qobject_cast<MultiSelection*>(commands().multiSelect()); }
    UninstallFlow& uninstalling() {
        return *qobject_cast<UninstallFlow*>(commands().uninstalling());
    }
    // Gives the multi-selection as a set of upper-cased names cut from each entry's payload, so a
    // test compares it with the letters it clicked, in any order.
    std::set<std::string> selected() const {
        std::set<std::string> names;
        for (const LayoutItem& entry : window->selection()->multiSelection())
            names.insert(QString::fromStdString(entry.payload.substr(19)).toUpper().toStdString());
        return names;
    }
    // Both clicks go through the same tap path as a real click, differing only in the modifier.
    void ctrlClick(const char* name) { commands().tileTapped(tile(name), Qt::ControlModifier); }
    void shiftClick(const char* name) { commands().tileTapped(tile(name), Qt::ShiftModifier); }

    // Entry names in order, "-" for a divider; a submenu as name{children}.
    static std::string names(const MenuEntries& entries) {
        // Example: open, a divider, then a submenu with x and y flattens to "open - group{x y}".
        std::string text;
        for (const MenuEntry& entry : entries) {
            // Spaces go between entries only, so the text has no leading or trailing space.
            if (!text.empty())
                text += ' ';
            if (entry.kind == MenuEntry::Kind::separator) {
                text += '-';
                continue;
            }
            text += entry.name.toStdString();
            if (entry.kind == MenuEntry::Kind::submenu)
                text += '{' + names(entry.entries) + '}';
        }
        return text;
    }
    // Searches depth-first and returns the first entry with the name, checking an entry itself
    // before its children.
    static std::optional<MenuEntry> find(const MenuEntries& entries, const QString& name) {
        for (const MenuEntry& entry : entries) {
            if (entry.name == name)
                return entry;
            if (std::optional<MenuEntry> inner = find(entry.entries, name))
                return inner;
        }
        return std::nullopt;
    }
    // Chooses the named entry of the menu opened on the tile.
    void choose(const TileId& tile, const QString& name) {
        // Looks the entry up in the menu built for this tile, then runs that entry's choice
        // against the same tile, as a click would.
        const std::optional<MenuEntry> entry = find(menu().entriesFor(tile), name);
        // When the entry is missing this failed assertion returns only from choose; the calling
        // test continues.
        ASSERT_TRUE(entry) << name.toStdString();
        menu().run(entry->choice, tile);
    }
    // Index into the page's items in page order, so 0 is the first tile on the page.
    TileId folderTile(std::size_t pageIndex) const {
        return TileId(window->layout()->pageItems()[pageIndex]);
    }
    // The id of the folder at the page index, as menu entry names carry it.
    QString folderID(std::size_t pageIndex) const { return folderTile(pageIndex).id(); }

    FakeTrash trash;
    FakePlaces places;
};

} // namespace orbitdeck::testing
