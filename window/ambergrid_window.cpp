/*
 * Builds the window state: the constructor creates each state object as a Qt child, then the tile
 * model, the visible-library view, the loader and the actions, which take references to those
 * objects. It finishes by wiring signals so that tiles, paging and selection follow every change.
 * refreshTiles recomputes the tile list from VisibleLibrary and emits pageCountChanged only when
 * the count differs. Query, page and sort changes adjust paging and selection through the private
 * DidChange handlers. dismissLibrary and searchAppStore hide the launcher through the presentation
 * seam when one is given.
 */
#include "window/ambergrid_window.h"

#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/library_loader.h"
#include "window/stored_library_data.h"
#include "window/window_actions.h"

#include <algorithm>
#include <iterator>

namespace orbitdeck {

namespace {

// How long after the dismiss motion starts the library scale is set back to 1.0.
constexpr auto dismissScaleReset = std::chrono::milliseconds(320);

} // namespace

// Members are initialised in declaration order; commit_ is declared after layout_, library_,
// settings_ and toasts_, so its references point at built objects. settings_ reads environment_
// after it has been moved in, which works because environment_ is declared first. tiles_ and
// actions_ start null and are set in the body.
AmbergridWindow::AmbergridWindow(WindowEnvironment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , settings_(new WindowSettings(*environment_.defaults, this))
    , library_(new LibraryState(this))
    , query_(new QueryState(this))
    , paging_(new PagingState(this))
    , selection_(new SelectionState(this))
    , toasts_(new ToastState(*environment_.scheduler, this))
    , lifecycle_(new WindowLifecycle(this))
    , layout_(new LayoutState(this))
    , tiles_(nullptr)
    , actions_(nullptr)
    , commit_(*layout_, *library_, *settings_, *toasts_) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The callback builds a tile's text. A folder gets its title and up to previewLimit preview
    // paths, and an app gets its display name and bundle path. A folder missing from the layout,
    // or an unknown app, leaves the text empty.
    tiles_ = new TileListModel(
        [this](const LayoutItem& item) {
            TileListModel::TileText text;
            if (item.isFolder()) {
                if (const auto folder = layout_->layout().folder(item.folderID())) {
                    text.name = layout_->folderTitle(*folder);
                    // The icon previews what the panel shows: no hidden or missing apps.
                    for (const LayoutItem& inner : folder->items) {
                        // Checked before each append, so the preview never holds more than
                        // previewLimit paths.
                        if (text.previewPaths.size() == TileListModel::previewLimit)
                            break;
                        // Nested folders are not previewed.
                        if (inner.isFolder() || !library_->showsInFolder(inner.payload))
                            continue;
                        if (const AppDescriptor* app = library_->app(inner.payload))
                            text.previewPaths.append(
                                QString::fromStdString(app->bundleURL().string()));
                    }
                }
            } else if (const AppDescriptor* app = library_->app(item.payload)) {
                text.name = QString::fromStdString(app->displayName());
                text.path = QString::fromStdString(app->bundleURL().string());
            }
            return text;
        },
        this);
    // The loader needs commit_, which the initialiser list has already built, and actions_ needs
    // *loader_, so the loader must be created before it.
    visible_ = std::make_unique<VisibleLibrary>(*library_, *layout_, *query_, *settings_);
    loader_ = std::make_unique<LibraryLoader>(
        LibraryLoader::Parts{.library = *library_,
                             .layout = *layout_,
                             .settings = *settings_,
                             .commit = commit_,
                             .lifecycle = *lifecycle_,
                             .toasts = *toasts_,
                             .scheduler = *environment_.scheduler},
        LibraryLoader::Seams{.scanCatalog = environment_.scanCatalog,
                             .scanAddedDates = environment_.scanAddedDates,
                             .resolvedPath = environment_.resolvedPath,
                             .systemApplications = environment_.systemApplications,
                             .hasEnvironmentVariable = environment_.hasEnvironmentVariable,
                             .watcher = environment_.watcher});
    actions_ = new WindowActions(WindowActions::Parts{.lifecycle = *lifecycle_,
                                                      .settings = *settings_,
                                                      .selection = *selection_,
                                                      .library = *library_,
                                                      .toasts = *toasts_,
                                                      .loader = *loader_,
                                                      .scheduler = *environment_.scheduler,
                                                      .presentation = environment_.presentation},
                                 this);
    // Connections are made last, once every member they touch exists.
    connectDerivedValues();
}

AmbergridWindow::~AmbergridWindow() = default;

void AmbergridWindow::connectDerivedValues() {
    // One refresh serves nine signals. sortChanged, browsingChanged and layoutChanged also get
    // handlers connected further down, and Qt runs handlers in connection order, so refreshTiles
    // runs before sortDidChange, before the reset to page 0 and before the open-folder check.
    const auto tilesChanged = [this] { refreshTiles(); };
    connect(layout_, &LayoutState::layoutChanged, this, tilesChanged);
    connect(layout_, &LayoutState::folderTitlesChanged, this, tilesChanged);
    connect(library_, &LibraryState::appsChanged, this, tilesChanged);
    connect(library_, &LibraryState::hiddenChanged, this, tilesChanged);
    connect(library_, &LibraryState::orderingDataChanged, this, tilesChanged);
    connect(settings_, &WindowSettings::sortChanged, this, tilesChanged);
    connect(settings_, &WindowSettings::languageChanged, this, tilesChanged);
    connect(paging_, &PagingState::navCapacityChanged, this, tilesChanged);
    connect(settings_, &WindowSettings::browsingChanged, this, tilesChanged);
    connect(query_, &QueryState::queryChanged, this, [this] {
        // previousQuery_ is replaced before queryDidChange runs, and the old text is passed in so
        // the handler can tell whether a search started or ended.
        const QString previous = previousQuery_;
        previousQuery_ = query_->query();
        queryDidChange(previous);
        refreshTiles();
    });
    connect(paging_, &PagingState::pageChanged, this, [this] { pageDidChange(); });
    connect(settings_, &WindowSettings::sortChanged, this, [this] { sortDidChange(); });
    connect(settings_, &WindowSettings::browsingChanged, this, [this] { paging_->setPage(0); });
    connect(settings_, &WindowSettings::hotKeyChanged, this, [this] { installTriggerHandlers(); });
    connect(settings_, &WindowSettings::showWallpaperChanged, lifecycle_,
            &WindowLifecycle::requestWallpaperRefresh);
    // The open folder goes when the layout no longer holds it, so keys are not refused.
    connect(layout_, &LayoutState::layoutChanged, this, [this] {
        // A folder id that no longer resolves in the layout is cleared.
        const auto& open = selection_->openFolder();
        if (open && !layout_->layout().folder(*open))
            selection_->setOpenFolder(std::nullopt);
    });
}

// Any browsing mode other than pages shows one page; otherwise the count comes from the current
// tile count and the page capacity.
int AmbergridWindow::pageCount() const {
    if (settings_->browsingValue() != LibraryBrowsing::pages)
        return 1;
    return VisibleLibrary::pageCount(static_cast<std::size_t>(tiles_->count()),
                                     paging_->navCapacity());
}

void AmbergridWindow::refreshApps() {
    loader_->refreshApps(true);
}

void AmbergridWindow::refreshTiles() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    tiles_->setItems(visible_->visibleItems());
    const int pages = pageCount();
    // lastPageCount_ starts at 1, so a first refresh that also yields one page emits nothing.
    if (pages != lastPageCount_) {
        lastPageCount_ = pages;
        emit pageCountChanged();
    }
}

// For example, with page 3 showing, "" → "ma" saves 3 and shows page 0. "ma" → "mai" resets to
// page 0 and keeps the saved 3. "mai" → "" restores page 3. The previous query counts as a search
// only if it is non-blank after trimming. The selection is cleared on every change, and arranging
// stops whenever a search is active.
void AmbergridWindow::queryDidChange(const QString& previous) {
    const bool searching = query_->isSearching();
    const bool wasSearching = !previous.trimmed().isEmpty();
    if (searching) {
        if (!wasSearching)
            query_->setPageBeforeSearch(paging_->page());
        paging_->setPage(0);
    } else if (wasSearching) {
        paging_->setPage(query_->pageBeforeSearch());
    }
    selection_->setSelectedItem(std::nullopt);
    if (searching)
        selection_->stopArranging();
}

void AmbergridWindow::pageDidChange() {
    // Pages shown during a search are never remembered.
    if (settings_->rememberPage() && !query_->isSearching())
        settings_->setSavedPage(paging_->page());
}

// Every sort except manual returns to page 0, and the added sort also reloads the added dates it
// orders by.
void AmbergridWindow::sortDidChange() {
    if (settings_->sortValue() != LibrarySort::manual)
        paging_->setPage(0);
    if (settings_->sortValue() == LibrarySort::added)
        loader_->refreshAddedDates();
}

// The triggers are installed before startup is requested. A negative stored page is clamped to
// page 0.
void AmbergridWindow::windowDidAppear() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    installTriggerHandlers();
    query_->setSearchFocused(true);
    if (settings_->rememberPage())
        paging_->setPage(std::max(settings_->savedPage(), 0));
    lifecycle_->requestStartup();
}

void AmbergridWindow::loadLibrary() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    loader_->loadLibrary();
}

// Without a presentation nothing is installed. A hot key change runs this again through the
// hotKeyChanged connection, so the new key replaces the old one.
void AmbergridWindow::installTriggerHandlers() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (environment_.presentation)
        environment_.presentation->installTriggerHandlers([this] { emit toggleRequested(); },
                                                          settings_->hotKeyValue());
}

// The software centre search is optional, but the launcher is dismissed either way.
void AmbergridWindow::searchAppStore() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Untrimmed: the software centre gets exactly what the field shows.
    if (environment_.searchSoftware)
        environment_.searchSoftware(query_->query());
    dismissLibrary();
}

void AmbergridWindow::dismissLibrary() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    LibraryPresentation* presentation = environment_.presentation;
    // While a hide is already under way, a second dismiss does nothing, so the query is not
    // cleared again and the scale motion is not restarted.
    if (presentation && presentation->isHiding())
        return;
    query_->clear();
    selection_->stopArranging();
    // With fluid motion, the library grows to 1.06 while it fades, and the scheduled reset brings
    // it back to 1.0 after 320 ms.
    if (settings_->fluidMotion()) {
        lifecycle_->setLibraryScale(1.06, WindowLifecycle::ScaleMotion::easeIn);
        scheduler().schedule(dismissScaleReset, this, [this] { lifecycle_->setLibraryScale(1.0); });
    }
    // hide receives true, meaning at once, when motion is not allowed.
    if (presentation)
        presentation->hide(!settings_->motionAllowed());
}

} // namespace orbitdeck
