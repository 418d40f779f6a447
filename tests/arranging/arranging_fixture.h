/*
 * Sets up a WindowHarness with the arranging wiring installed as an extension, fills its catalog
 * with applications A to F, and loads the window. It then exposes the arranging pieces and helpers
 * that turn a letter into an id, layout item, key or tile. page() renders the current page as a
 * short string, so tests can compare whole arrangements in one expectation.
 */
#pragma once

#include "../window/window_state_harness.h"

#include "arranging/command_layer.h"
#include "arranging/launch_flow.h"
#include "arranging/layout_operations.h"
#include "arranging/undo_actions.h"
#include "arranging_wiring.h"

#include <gtest/gtest.h>

namespace orbitdeck::testing {

// A loaded window with the arranging operations and applications A…F in catalog order.
class ArrangingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The extension runs while the window is being built, so arranging is filled in before
        // load() returns.
        harness = std::make_unique<WindowHarness>(std::vector<WindowHarness::Extension>{
            [this](AmbergridWindow& window) { arranging = installArranging(window); }});
        // prepare() runs before the catalog is filled and the window is loaded, so subclasses can
        // set up fakes that the window reads at start.
        prepare(*harness);
        std::vector<AppDescriptor> apps;
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            apps.push_back(app(name, std::string("com.example.") + name));
        harness->catalog.setApps(apps);
        // The pointer refers into the harness and is valid only while the harness lives.
        window = &harness->load();
    }

    // Runs before the window is made (fakes for its environment).
    virtual void prepare(WindowHarness&) {}

    // Ids are lower-cased bundle identifiers.
    static std::string idOf(const char* name) {
        return appID("com.example." + QString::fromLatin1(name).toLower().toStdString());
    }
    static LayoutItem item(const char* name) { return LayoutItem::application(idOf(name)); }
    static QString key(const char* name) {
        return QString::fromStdString("application:" + idOf(name));
    }
    static TileId tile(const char* name) { return TileId(item(name)); }

    CommandLayer& commands() { return *arranging.commands; }
    LayoutOperations& operations() { return *arranging.layoutOps; }
    UndoActions& undo() { return *arranging.undo; }
    LaunchFlow& launching() { return *commands().launching(); }

    // Page items as names: apps by their letter, folders as [letters].
    std::string page() const {
        std::string text;
        const LibraryLayout& layout = window->layout()->layout();
        const auto name = [](const LayoutItem& entry) {
            // substr(19) drops the 19-character "bundle:com.example." prefix, so a payload such as
            // "bundle:com.example.b" renders as "B".
            return QString::fromStdString(entry.payload.substr(19)).toUpper().toStdString();
        };
        for (const LayoutItem& entry : layout.pageItems()) {
            if (!text.empty())
                text += ' ';
            if (!entry.isFolder()) {
                text += name(entry);
                continue;
            }
            // A folder renders its members with no spaces inside brackets, such as "[CA]".
            text += '[';
            const std::optional<LayoutFolder> folder = layout.folder(entry.folderID());
            for (const LayoutItem& inner : folder->items)
                text += name(inner);
            text += ']';
        }
        return text;
    }

    std::unique_ptr<WindowHarness> harness;
    AmbergridWindow* window = nullptr;
    // Filled in by the extension when the window is built.
    ArrangingParts arranging;
};

} // namespace orbitdeck::testing
