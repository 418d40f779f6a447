#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "window/layout_state.h"
#include "window/library_commit.h"
#include "window/library_state.h"
#include "window/paging_state.h"
#include "window/query_state.h"
#include "window/selection_state.h"
#include "window/tile_list_model.h"
#include "window/toast_state.h"
#include "window/undo_stack.h"
#include "window/visible_library.h"
#include "window/window_actions.h"
#include "window/window_lifecycle.h"
#include "window/window_seams.h"
#include "window/window_settings.h"
#endif

#include "window/window_control.h"

#include <QObject>

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orbitdeck {

class LibraryLoader;

// The main window's state for QML: a thin owner of the state objects, one per concern, and of
// the commit every change of the library goes through. The rooms of higher modules are given
// the parts they act on by the composition root, and ask the window itself only through
// WindowControl.
class AmbergridWindow : public QObject, public WindowControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the executable makes the window state")
    Q_PROPERTY(orbitdeck::WindowSettings* settings READ settings CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::LibraryState* library READ library CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::QueryState* search READ search CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::PagingState* paging READ paging CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::SelectionState* selection READ selection CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::ToastState* toasts READ toasts CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::WindowLifecycle* lifecycle READ lifecycle CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::LayoutState* layout READ layout CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::TileListModel* tiles READ tiles CONSTANT FINAL)
    Q_PROPERTY(orbitdeck::WindowActions* actions READ actions CONSTANT FINAL)
    // Whether the empty state offers the software centre's search.
    Q_PROPERTY(bool canSearchAppStore READ canSearchAppStore CONSTANT FINAL)
    // Pages of the grid (columns × rows tiles each; at least one).
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged FINAL)

public:
    explicit AmbergridWindow(WindowEnvironment environment, QObject* parent = nullptr);
    ~AmbergridWindow() override;

    WindowSettings* settings() const { return settings_; }
    LibraryState* library() const { return library_; }
    QueryState* search() const { return query_; }
    PagingState* paging() const { return paging_; }
    SelectionState* selection() const { return selection_; }
    ToastState* toasts() const { return toasts_; }
    WindowLifecycle* lifecycle() const { return lifecycle_; }
    LayoutState* layout() const { return layout_; }
    TileListModel* tiles() const { return tiles_; }
    WindowActions* actions() const { return actions_; }
    LibraryLoader& loader() { return *loader_; }
    VisibleLibrary& visible() { return *visible_; }
    const VisibleLibrary& visible() const { return *visible_; }
    // The one road by which the layout, the hidden set and the launch data change and are stored.
    LibraryCommit& commit() { return commit_; }
    const WindowEnvironment& environment() const { return environment_; }
    Scheduler& scheduler() const { return *environment_.scheduler; }

    int pageCount() const override;
    void refreshApps() override;

    LibraryLanguage language() const { return settings_->languageValue(); }

    // Recomputes the visible tiles (the model diffs them).
    void refreshTiles();

    // The window came up: hands over the toggle, focuses search, restores the page.
    Q_INVOKABLE void windowDidAppear();
    // The body's load task: the first load of the library.
    Q_INVOKABLE void loadLibrary();
    // Clears the query, stops arranging and hides the launcher (at once without motion).
    Q_INVOKABLE void dismissLibrary() override;
    bool canSearchAppStore() const { return static_cast<bool>(environment_.searchSoftware); }
    // Searches the software centre for the query as typed, then hides the launcher.
    Q_INVOKABLE void searchAppStore();
    // Installs the launch triggers and the hot key with the toggle.
    void installTriggerHandlers();

signals:
    void pageCountChanged();
    // The toggle the hot key and the triggers run; the command layer connects to it.
    void toggleRequested();

private:
    void connectDerivedValues();
    void queryDidChange(const QString& previous);
    void pageDidChange();
    void sortDidChange();

    WindowEnvironment environment_;
    WindowSettings* settings_;
    LibraryState* library_;
    QueryState* query_;
    PagingState* paging_;
    SelectionState* selection_;
    ToastState* toasts_;
    WindowLifecycle* lifecycle_;
    LayoutState* layout_;
    TileListModel* tiles_;
    WindowActions* actions_;
    std::unique_ptr<VisibleLibrary> visible_;
    std::unique_ptr<LibraryLoader> loader_;
    LibraryCommit commit_;
    int lastPageCount_ = 1;
    QString previousQuery_;
};

} // namespace orbitdeck
