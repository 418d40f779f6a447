#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "layout-core/layout_item.h"
#include "window/library_key.h"
#endif

#include "window/tile_id.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orbitdeck {

class LaunchFlow;
class LayoutState;
class LibraryCommit;
class LibraryPresentation;
class LibraryState;
class MultiSelection;
class PagingState;
class QueryState;
class Scheduler;
class SelectionState;
class TileMenu;
class UndoActions;
class UninstallFlow;
class VisibleLibrary;
class WindowControl;
class WindowLifecycle;
class WindowSettings;

// The window keys, the Escape cascade, the keyboard selection and the toggle of the launcher.
class CommandLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the arranging module")
    // Launching and page turns; undo and the hidden set.
    Q_PROPERTY(orbitdeck::LaunchFlow* launching READ launching CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::UndoActions* undoing READ undoing CONSTANT FINAL)
    // The tile menu, the multi-selection and the uninstall confirmation.
    Q_PROPERTY(orbitdeck::TileMenu* tileMenu READ tileMenu CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::MultiSelection* multiSelect READ multiSelect CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::UninstallFlow* uninstalling READ uninstalling CONSTANT FINAL)
    Q_MOC_INCLUDE("arranging/launch_flow.h")
    Q_MOC_INCLUDE("arranging/multi_selection.h")
    Q_MOC_INCLUDE("arranging/tile_menu.h")
    Q_MOC_INCLUDE("arranging/undo_actions.h")
    Q_MOC_INCLUDE("arranging/uninstall_flow.h")

public:
    // The state the keys and clicks act on.
    struct Parts {
        SelectionState& selection;
        // The guide and the settings sheet, which Escape closes.
        WindowLifecycle& lifecycle;
        WindowSettings& settings;
        const LibraryState& library;
        // The folders a click may open.
        const LayoutState& layout;
        PagingState& paging;
        QueryState& search;
        const VisibleLibrary& visible;
        // Whether there is a step to undo.
        const LibraryCommit& commit;
        Scheduler& scheduler;
        // Hides the launcher; the pages shown.
        WindowControl& window;
        // Shows and hides the launcher window; none without one.
        LibraryPresentation* presentation = nullptr;
    };
    // The rooms it hands clicks and menu choices to, which the views reach through it.
    struct Rooms {
        LaunchFlow& launch;
        UndoActions& undo;
        MultiSelection& selection;
        UninstallFlow& uninstall;
        TileMenu& tileMenu;
    };

    CommandLayer(Parts parts, Rooms rooms, QObject* parent = nullptr);

    // True when the key was handled (and is swallowed).
    bool handleKey(LibraryKey key);
    Q_INVOKABLE void moveSelection(int offset);
    // By value: the item may be the selection, which opening a folder clears.
    void activate(LayoutItem item);
    // Closes, in order: the settings, an open folder, arranging, a query; else hides.
    Q_INVOKABLE void handleEscape();
    Q_INVOKABLE void toggleLibrary();
    Q_INVOKABLE void closeFolder();
    // A folder tile's click: swallowed after a long press; else clears the keyboard selection
    // and opens the folder.
    Q_INVOKABLE void openFolder(const QString& folderID);

    // A click on a tile with its Qt modifier flags. Swallowed once after a long press; Shift or
    // Ctrl outside a search changes the multi-selection; a plain click only clears an existing
    // multi-selection; a folder opens; an application launches unless arranging.
    Q_INVOKABLE void tileTapped(const orbitdeck::TileId& tile, int modifiers);
    // A long press on a tile was held: arranging, and the click ending the press is swallowed.
    Q_INVOKABLE void tileLongPressEnded();
    // "Edit Layout": arranging as after a long press, with no tile click pending.
    Q_INVOKABLE void editLayout();
    // A click on empty space; the first rule that applies wins, the last one hides.
    Q_INVOKABLE void handleBackgroundClick();
    Q_INVOKABLE void clearSelection();
    // Ctrl+Left and Ctrl+Right: the page before or after, in paged browsing; false (not
    // handled) when there is none.
    Q_INVOKABLE bool turnPage(int offset);

    LaunchFlow* launching() const { return &rooms_.launch; }
    UndoActions* undoing() const { return &rooms_.undo; }
    TileMenu* tileMenu() const { return &rooms_.tileMenu; }
    MultiSelection* multiSelect() const { return &rooms_.selection; }
    UninstallFlow* uninstalling() const { return &rooms_.uninstall; }

    // The delete badge and the menu: asks before moving the application to the Trash.
    Q_INVOKABLE void requestUninstall(const QString& appID);

private:
    bool queryBlank() const;
    void leaveGuideWithEscape();

    Parts parts_;
    Rooms rooms_;
};

} // namespace orbitdeck
