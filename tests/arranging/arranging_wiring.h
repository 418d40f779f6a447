/*
 * Builds the arranging objects the program uses over a test window: launch flow, undo actions,
 * layout operations, multi-selection, uninstall flow, tile menu, command layer and drag session.
 * Each is handed the window's state objects and environment seams. Later objects take earlier ones
 * by reference, so the order is fixed: the menu needs the five before it, and the command layer
 * needs the launch flow, undo, multi-selection, uninstall flow and menu. Every object is parented
 * to the window, which owns it under Qt's parent–child rule.
 */
#pragma once

// The arranging module's rooms over a test window, each given what the program gives it.

#include "../window/window_state_harness.h"

#include "arranging/command_layer.h"
#include "arranging/drag_session.h"
#include "arranging/launch_flow.h"
#include "arranging/layout_operations.h"
#include "arranging/multi_selection.h"
#include "arranging/tile_menu.h"
#include "arranging/undo_actions.h"
#include "arranging/uninstall_flow.h"

namespace orbitdeck::testing {

// Only the three pieces that tests call directly are kept; the launch flow and multi-selection are
// reached through the command layer.
struct ArrangingParts {
    CommandLayer* commands = nullptr;
    LayoutOperations* layoutOps = nullptr;
    UndoActions* undo = nullptr;
};

// Owned by the window, with the live drag provided to QML and the toggle connected.
inline ArrangingParts installArranging(AmbergridWindow& window) {
    // The seams are the environment functions (open, clock, move, trash, places, presentation)
    // that the harness can fake.
    const WindowEnvironment& seams = window.environment();
    LibraryCommit& commit = window.commit();
    WindowSettings& settings = *window.settings();
    LibraryState& library = *window.library();
    SelectionState& selection = *window.selection();
    const LayoutState& layout = *window.layout();
    auto* launch = new LaunchFlow({library, window.visible(), selection, *window.paging(), settings,
                                   *window.lifecycle(), commit, window, seams.openApplication,
                                   seams.wallClock},
                                  &window);
    auto* undo = new UndoActions(
        {commit, library, selection, settings, *window.lifecycle(), window, seams.moveItem},
        &window);
    auto* operations = new LayoutOperations(commit, layout, &window);
    auto* multi = new MultiSelection(
        {selection, window.visible(), *window.search(), layout, library, settings, commit},
        *operations, *undo, &window);
    auto* uninstall =
        new UninstallFlow({library, settings, *window.lifecycle(), commit, seams.trash}, &window);
    auto* menu = new TileMenu(
        {window.visible(), *window.paging(), settings, library, layout, selection, seams.places},
        {*launch, *operations, *undo, *multi, *uninstall}, &window);
    auto* commands = new CommandLayer({selection, *window.lifecycle(), settings, library, layout,
                                       *window.paging(), *window.search(), window.visible(), commit,
                                       window.scheduler(), window, seams.presentation},
                                      {*launch, *undo, *multi, *uninstall, *menu}, &window);
    // Emitting toggleRequested on the window then runs the command layer's toggle, just as the
    // program does.
    QObject::connect(&window, &AmbergridWindow::toggleRequested, commands,
                     &CommandLayer::toggleLibrary);
    // The drag session is not returned; it is only handed to provideLiveDrag.
    provideLiveDrag(new DragSession({selection, *window.paging(), *window.search(), settings,
                                     window.visible(), layout, library, window.scheduler(), window},
                                    *operations, &window));
    return {.commands = commands, .layoutOps = operations, .undo = undo};
}

} // namespace orbitdeck::testing
