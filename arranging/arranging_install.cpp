/*
 * Builds the arranging parts for one window and wires them together. Each part gets references to
 * the window's shared state objects and to the environment's services, and each is passed the
 * window as its last constructor argument. The order follows what each part needs: launch, undo
 * and layout operations come first, the multi-selection needs layout operations and undo, the tile
 * menu needs all four, and the command layer needs the tile menu too. The drag session is built
 * last and is handed to QML as a provided singleton instead of being returned.
 */
#include "arranging/arranging_install.h"

#include "arranging/command_layer.h"
#include "arranging/drag_session.h"
#include "arranging/launch_flow.h"
#include "arranging/layout_operations.h"
#include "arranging/multi_selection.h"
#include "arranging/tile_menu.h"
#include "arranging/undo_actions.h"
#include "arranging/uninstall_flow.h"
#include "window/ambergrid_window.h"

namespace orbitdeck {

ArrangingParts installArranging(AmbergridWindow& window) {
    // Taken once because several parts need the environment's services: opening applications, the
    // clock, moving items, the trash, places and presentation.
    const WindowEnvironment& environment = window.environment();
    // The same commit object goes to every part that changes the library, so undo and the other
    // parts see one history.
    LibraryCommit& commit = window.commit();
    // Launching gets the service that opens an application and the wall clock, plus the window
    // itself for control over what is shown.
    auto* launch = new LaunchFlow({.library = *window.library(),
                                   .visible = window.visible(),
                                   .selection = *window.selection(),
                                   .paging = *window.paging(),
                                   .settings = *window.settings(),
                                   .lifecycle = *window.lifecycle(),
                                   .commit = commit,
                                   .window = window,
                                   .open = environment.openApplication,
                                   .clock = environment.wallClock},
                                  &window);
    // Undo gets the environment's move service alongside the commit it reverses.
    auto* undo = new UndoActions({.commit = commit,
                                  .library = *window.library(),
                                  .selection = *window.selection(),
                                  .settings = *window.settings(),
                                  .lifecycle = *window.lifecycle(),
                                  .window = window,
                                  .moveItem = environment.moveItem},
                                 &window);
    // Layout operations need only the commit and the layout; the multi-selection, tile menu and
    // drag session all change the layout through this one object.
    auto* layoutOps = new LayoutOperations(commit, *window.layout(), &window);
    // Takes layoutOps and undo by reference, so both must already exist at this point.
    auto* selection = new MultiSelection({.selection = *window.selection(),
                                          .visible = window.visible(),
                                          .search = *window.search(),
                                          .layout = *window.layout(),
                                          .library = *window.library(),
                                          .settings = *window.settings(),
                                          .commit = commit},
                                         *layoutOps, *undo, &window);
    // The uninstall flow is the only part given the environment's trash service.
    auto* uninstall = new UninstallFlow({.library = *window.library(),
                                         .settings = *window.settings(),
                                         .lifecycle = *window.lifecycle(),
                                         .commit = commit,
                                         .trash = environment.trash},
                                        &window);
    // The second brace list holds the rooms the menu hands its choices to; every one of them must
    // be built before this line.
    auto* tileMenu = new TileMenu({.visible = window.visible(),
                                   .paging = *window.paging(),
                                   .settings = *window.settings(),
                                   .library = *window.library(),
                                   .layout = *window.layout(),
                                   .selection = *window.selection(),
                                   .places = environment.places},
                                  {.launch = *launch,
                                   .operations = *layoutOps,
                                   .undo = *undo,
                                   .selection = *selection,
                                   .uninstall = *uninstall},
                                  &window);
    // presentation may be null; CommandLayer::toggleLibrary then only clears the multi-selection
    // and returns.
    auto* commands = new CommandLayer({.selection = *window.selection(),
                                       .lifecycle = *window.lifecycle(),
                                       .settings = *window.settings(),
                                       .library = *window.library(),
                                       .layout = *window.layout(),
                                       .paging = *window.paging(),
                                       .search = *window.search(),
                                       .visible = window.visible(),
                                       .commit = commit,
                                       .scheduler = window.scheduler(),
                                       .window = window,
                                       .presentation = environment.presentation},
                                      {.launch = *launch,
                                       .undo = *undo,
                                       .selection = *selection,
                                       .uninstall = *uninstall,
                                       .tileMenu = *tileMenu},
                                      &window);
    // The window's toggle request is routed to the command layer, which decides whether to show or
    // dismiss the launcher.
    QObject::connect(&window, &AmbergridWindow::toggleRequested, commands,
                     &CommandLayer::toggleLibrary);
    // The drag session goes to provideLiveDrag, which stores it so QML's singleton factory hands
    // out this same instance; it keeps its own reference to layoutOps.
    provideLiveDrag(new DragSession({.selection = *window.selection(),
                                     .paging = *window.paging(),
                                     .search = *window.search(),
                                     .settings = *window.settings(),
                                     .visible = window.visible(),
                                     .layout = *window.layout(),
                                     .library = *window.library(),
                                     .scheduler = window.scheduler(),
                                     .window = window},
                                    *layoutOps, &window));
    // Only these three parts go back to the caller; the others are reached through the command
    // layer's properties.
    return {.commands = commands, .layoutOps = layoutOps, .undo = undo};
}

} // namespace orbitdeck
