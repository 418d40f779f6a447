/*
 * Wires the live launcher. LauncherRoot builds the defaults, updater, file and tile services, the
 * library composition root and the window state, then creates the arranging and onboarding objects
 * and the settings sheet services over them. The window environment hands the state its catalog
 * scan, launcher, clock, trash move and software search as closures built once here. attach
 * connects the real QQuickWindow to presentation, display mode and the key and swipe monitors;
 * libraryShown later starts the icon-theme watch, status area and app delegate and replays the
 * requests perform queued until then.
 */
#include "app/launcher_root.h"

#include "app/display_mode.h"
#include "arranging/command_layer.h"
#include "arranging/drag_session.h"
#include "arranging/launch_flow.h"
#include "arranging/layout_operations.h"
#include "arranging/multi_selection.h"
#include "arranging/tile_menu.h"
#include "arranging/undo_actions.h"
#include "arranging/uninstall_flow.h"
#include "library/library_sort_added_dates.h"
#include "library/live_catalog.h"
#include "library/software_centre.h"
#include "library/workspace_process.h"
#include "onboarding/backup_file_chooser.h"
#include "onboarding/library_organizer.h"
#include "onboarding/onboarding_presenter.h"
#include "onboarding/sorted_items.h"
#include "platform/app_updater.h"
#include "platform/application_restart.h"
#include "platform/desktop_appearance.h"
#include "platform/desktop_session.h"
#include "platform/freedesktop_trash.h"
#include "platform/main_thread.h"
#include "platform/standard_defaults.h"
#include "platform/status_item.h"
#include "platform/x11_client_windows.h"
#include "settings/app_icon.h"
#include "system/app_delegate.h"
#include "system/legacy_defaults_migration.h"
#include "system/page_swipe_monitor.h"
#include "window/library_hot_key.h"
#include "window/localization.h"
#include "window/qml/image_providers.h"
#include "window/qml/view_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace orbitdeck {

namespace {

// The app's settings, with the earlier version's copied in on the first run.
DefaultsStore& migratedDefaults() {
    // The migration runs on every call; the constructor calls this once, to initialise defaults_.
    DefaultsStore& defaults = standardDefaults();
    migrateLegacyDefaults(defaults);
    return defaults;
}

// Resolves symlinks in the part of the path that exists and normalises the rest; on any filesystem
// error it falls back to a purely lexical form, so a/./b/../c becomes a/c.
std::string resolvedBundlePath(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return (error ? path.lexically_normal() : resolved).string();
}

// Putting a bundle back may cross filesystems (a volume's Trash); it is never lost on the way.
std::optional<QString> moveFileItem(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
    // restoreFromTrash reports failure as an error string, passed on as a QString; nullopt means
    // the move succeeded.
    if (const auto error = restoreFromTrash(from, to))
        return QString::fromStdString(*error);
    return std::nullopt;
}

// The window manager's windows for the launcher, which brings running applications forward.
class X11ApplicationWindows final : public ApplicationWindows {
public:
    // Lists the windows afresh on every call, copying id and pid and moving the two names out of
    // each listed entry.
    std::vector<ClientWindow> clientWindows() override {
        std::vector<ClientWindow> windows;
        for (X11ClientWindow& window : x11_.list()) {
            windows.push_back({.id = window.window,
                               .pid = window.pid,
                               .instanceName = std::move(window.instanceName),
                               .className = std::move(window.className)});
        }
        return windows;
    }
    // Both forward the window id to the X11 client list and return its success flag.
    bool activate(std::uint32_t window) override { return x11_.activate(window); }
    bool close(std::uint32_t window) override { return x11_.close(window); }

private:
    X11ClientWindows x11_;
};

// The software centre installed when the launcher starts; unset without one.
std::function<bool(const QString&)> softwareSearch() {
    // An empty std::function comes back when no centre is found, so callers must test it before
    // calling; otherwise the found centre is copied into the closure.
    const std::optional<SoftwareCentre> centre = findSoftwareCentre(softwareCentrePlaces());
    if (!centre)
        return {};
    return [centre = *centre](const QString& query) {
        // Runs the centre's program detached with its search arguments for the query and returns
        // whether the spawn succeeded.
        return spawnDetached(centre.program, centre.searchArguments(query.toStdString()));
    };
}

// What the window needs of the world: the catalog and the launcher, made once per run, and the
// platform's services.
WindowEnvironment liveEnvironment(const CompositionRoot& root, Scheduler& scheduler,
                                  DefaultsStore& defaults, LibraryPresentation& presentation,
                                  FolderWatch& watcher, TileServices& tiles) {
    // The closures capture root's catalog and launcher handles by value, not root itself;
    // softwareSearch() is evaluated here, once per environment. hasEnvironmentVariable is true for
    // a set variable even when its value is empty.
    return WindowEnvironment{
        .scheduler = &scheduler,
        .defaults = &defaults,
        .scanCatalog = [catalog = root.catalog] { return catalogScanOf(catalog->applications()); },
        .openApplication =
            [launcher = root.launcher](const AppDescriptor& app) {
                // Opens by the descriptor's bundle URL and passes the launcher's result back
                // unchanged.
                return launcher->open(app.bundleURL());
            },
        .scanAddedDates = addedDates,
        .moveItem = moveFileItem,
        .wallClock = [] { return std::chrono::system_clock::now(); },
        .hasEnvironmentVariable = [](const char* name) { return std::getenv(name) != nullptr; },
        .resolvedPath = resolvedBundlePath,
        .systemApplications = systemApplicationsRoot(),
        .presentation = &presentation,
        .watcher = &watcher,
        .searchSoftware = softwareSearch(),
        .trash = &tiles,
        .places = &tiles,
    };
}

// The icon chosen in the settings; a missing image leaves the icon as it is.
void applyApplicationIcon(const DefaultsStore& defaults) {
    if (const auto icon = appIconImage(storedAppIconStyle(defaults)))
        applicationIconTarget().setApplicationIcon(*icon);
}

// The application's own icon: dark tiles in a light-edged square, clear on light and dark
// panels alike (a plain light glyph disappears on a light panel).
QImage statusIcon() {
    // Requested at 44 by 44 pixels; the null size pointer asks for no original size back.
    DrawingProvider drawings;
    return drawings.requestImage(QStringLiteral("icons/orbitdeck"), nullptr, QSize(44, 44));
}

// The icons installed beside the program, for a status area that does not look under the
// installation's prefix; empty when the program does not run from an installation.
QString installedIconThemePath() {
    // Example: run from prefix/bin, this checks prefix/bin/../share/icons for the scalable app
    // icon and, if it is there, returns prefix/share/icons with the .. resolved by canonicalPath.
    const QString icons =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons");
    const QString icon = QStringLiteral("/hicolor/scalable/apps/" ORBITDECK_APP_ID ".svg");
    return QFileInfo::exists(icons + icon) ? QDir(icons).canonicalPath() : QString();
}

} // namespace

// The window state's environment is built from library_, scheduler_, defaults_, presentation_ and
// the system files' watcher, so those must already exist when window_ is built. The tile services'
// toast callback reaches window_ only when called.
LauncherRoot::LauncherRoot()
    : defaults_(migratedDefaults())
    , updater_(AppUpdater::liveSeams())
    , viewServices_({.desktop = &desktop_, .iconTheme = &iconTheme_, .updater = &updater_})
    , systemFiles_(scheduler_)
    , tileServices_(systemFiles_.trash(), systemFiles_.dock(), processes_, scheduler_,
                    [this](const QString& text) { window_.toasts()->showToast(text); })
    , library_(makeLiveCompositionRoot(std::make_shared<X11ApplicationWindows>()))
    , window_(liveEnvironment(library_, scheduler_, defaults_, presentation_,
                              systemFiles_.watcher(), tileServices_))
    , language_(defaults_, Localizer::system()) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The tile services get the composition root's running entries once both exist.
    tileServices_.setRunningEntries(library_.runningEntries);
    // Commands posted to commandCenter_, which the delegate receives in libraryShown, are handled
    // by the window's actions.
    QObject::connect(&commandCenter_, &LibraryCommandCenter::commandPosted, window_.actions(),
                     &WindowActions::handleLibraryCommand);
    // Arranging before onboarding and both before the sheet services: the sheet's parts take
    // unhide_ from makeArranging and organizer_ from makeOnboarding.
    makeArranging();
    makeOnboarding();
    // Without an in-app updater the check opens the download page, as from the status menu; a
    // build that names no page has no check to offer.
    std::function<void()> checkForUpdates;
    if (updater_.offersUpdates())
        checkForUpdates = [this] { updater_.checkForUpdates(); };
    sheetServices_ = std::make_unique<SettingsSheetServices>(
        SettingsSheetServices::Parts{.settings = *window_.settings(),
                                     .lifecycle = *window_.lifecycle(),
                                     .library = *window_.library(),
                                     .actions = *window_.actions(),
                                     .organizer = organizer_,
                                     .unhide = unhide_,
                                     .loginItem = &loginItem_,
                                     .accessibility = &trust_,
                                     .checkForUpdates = std::move(checkForUpdates)});
    // Publishes the member-owned bridge and view services, which stay valid as long as this root.
    LocalizationBridge::registerSingleton(&language_);
    ViewServices::provide(&viewServices_);
    followDesktopMotion();
}

// Defined in this file, where DisplayMode, PageSwipeMonitor, StatusArea and the delegate are
// complete types, as their unique_ptr deleters need.
LauncherRoot::~LauncherRoot() = default;

// Launching, undo, the layout operations, the multi-selection, the Trash, the tile menu, the
// command layer over them, and the live drag.
void LauncherRoot::makeArranging() {
    // Construction order follows the references each object takes: launch and undo first,
    // layoutOps_ before the selection and drag session that use it, uninstall before the tile
    // menu, and the command layer over launch, undo, selection, uninstall and the tile menu.
    AmbergridWindow& state = window_;
    const WindowEnvironment& environment = state.environment();
    LibraryCommit& commit = state.commit();
    auto* launch = new LaunchFlow({.library = *state.library(),
                                   .visible = state.visible(),
                                   .selection = *state.selection(),
                                   .paging = *state.paging(),
                                   .settings = *state.settings(),
                                   .lifecycle = *state.lifecycle(),
                                   .commit = commit,
                                   .window = state,
                                   .open = environment.openApplication,
                                   .clock = environment.wallClock},
                                  &state);
    // Undo moves items back with the environment's moveItem, which returns an error text on
    // failure.
    auto* undo = new UndoActions({.commit = commit,
                                  .library = *state.library(),
                                  .selection = *state.selection(),
                                  .settings = *state.settings(),
                                  .lifecycle = *state.lifecycle(),
                                  .window = state,
                                  .moveItem = environment.moveItem},
                                 &state);
    // Kept in layoutOps_ for the views; the selection and the drag session below share this one
    // instance.
    layoutOps_ = new LayoutOperations(commit, *state.layout(), &state);
    auto* selection = new MultiSelection({.selection = *state.selection(),
                                          .visible = state.visible(),
                                          .search = *state.search(),
                                          .layout = *state.layout(),
                                          .library = *state.library(),
                                          .settings = *state.settings(),
                                          .commit = commit},
                                         *layoutOps_, *undo, &state);
    // Uninstalling goes through the environment's trash seam, which here is the tile services
    // object.
    auto* uninstall = new UninstallFlow({.library = *state.library(),
                                         .settings = *state.settings(),
                                         .lifecycle = *state.lifecycle(),
                                         .commit = commit,
                                         .trash = environment.trash},
                                        &state);
    auto* tileMenu = new TileMenu({.visible = state.visible(),
                                   .paging = *state.paging(),
                                   .settings = *state.settings(),
                                   .library = *state.library(),
                                   .layout = *state.layout(),
                                   .selection = *state.selection(),
                                   .places = environment.places},
                                  {.launch = *launch,
                                   .operations = *layoutOps_,
                                   .undo = *undo,
                                   .selection = *selection,
                                   .uninstall = *uninstall},
                                  &state);
    // commands_ also gets the root's scheduler and presentation; the key monitor and the toggle
    // signal both end up here.
    commands_ = new CommandLayer({.selection = *state.selection(),
                                  .lifecycle = *state.lifecycle(),
                                  .settings = *state.settings(),
                                  .library = *state.library(),
                                  .layout = *state.layout(),
                                  .paging = *state.paging(),
                                  .search = *state.search(),
                                  .visible = state.visible(),
                                  .commit = commit,
                                  .scheduler = scheduler_,
                                  .window = state,
                                  .presentation = &presentation_},
                                 {.launch = *launch,
                                  .undo = *undo,
                                  .selection = *selection,
                                  .uninstall = *uninstall,
                                  .tileMenu = *tileMenu},
                                 &state);
    // The hot key and the launch triggers toggle the launcher.
    QObject::connect(&state, &AmbergridWindow::toggleRequested, commands_,
                     &CommandLayer::toggleLibrary);
    // The drag session is handed to provideLiveDrag and not kept in a member here.
    provideLiveDrag(new DragSession({.selection = *state.selection(),
                                     .paging = *state.paging(),
                                     .search = *state.search(),
                                     .settings = *state.settings(),
                                     .visible = state.visible(),
                                     .layout = *state.layout(),
                                     .library = *state.library(),
                                     .scheduler = scheduler_,
                                     .window = state},
                                    *layoutOps_, &state));
    // The undo object also serves as the unhide service the settings sheet receives.
    unhide_ = undo;
}

// The sort orders and folder titles in the interface language, the organiser with the file
// dialog it asks, and the first-run guide, whose finish runs the organiser's import and tidy-up.
void LauncherRoot::makeOnboarding() {
    AmbergridWindow& state = window_;
    // The sort closure captures state by reference and reads its language on each call, so sort
    // order follows a later change of interface language; the folder-title closure below does the
    // same.
    state.visible().setSortItems([&state](const std::vector<LayoutItem>& items, LibrarySort sort) {
        return sortedItems(*state.library(), *state.layout(), state.language(), items, sort);
    });
    state.layout()->setFolderTitle([&state](const LayoutFolder& folder) {
        return folderDisplayName(folder, state.language());
    });

    // The chooser is kept in files_ and lent to the organizer, which asks it.
    auto* chooser = new QuickBackupFileChooser(&state);
    files_ = chooser;
    auto* organizer = new LibraryOrganizer({.lifecycle = *state.lifecycle(),
                                            .settings = *state.settings(),
                                            .library = *state.library(),
                                            .layout = *state.layout(),
                                            .paging = *state.paging(),
                                            .commit = state.commit(),
                                            .toasts = *state.toasts(),
                                            .scheduler = scheduler_,
                                            .clock = state.environment().wallClock},
                                           *chooser, &state);
    // A welcome request from the window's actions runs the welcome organisation; organizer is the
    // connection's context, so the link ends with it.
    QObject::connect(state.actions(), &WindowActions::welcomeRequested, organizer,
                     [organizer] { organizer->performOrganization(LibraryOrganization::welcome); });
    organizer_ = organizer;

    // The guide gets the organizer only as three closures, each capturing the raw organizer
    // pointer; importLaunchpadLayout passes its done callback through unchanged.
    onboarding_ = new OnboardingPresenter(
        {.settings = *state.settings(),
         .lifecycle = *state.lifecycle(),
         .commit = state.commit(),
         .scheduler = scheduler_},
        {.launchpadAvailable = [organizer] { return organizer->launchpadAvailable(); },
         .importLaunchpadLayout =
             [organizer](std::function<void(LaunchpadImport)> done) {
                 organizer->importLaunchpadLayout(std::move(done));
             },
         .performOrganization =
             [organizer](LibraryOrganization organization) {
                 organizer->performOrganization(organization);
             }},
        &state);
}

// The desktop's reduce-motion preference, read in the background from the start.
void LauncherRoot::followDesktopMotion() {
    // settings is the connection's context, so Qt drops the link when it is destroyed; a
    // preference the desktop does not report counts as motion allowed. apply runs once by hand so
    // the setting is right before the first change.
    WindowSettings* settings = window_.settings();
    const auto apply = [settings, this] {
        settings->setReduceMotion(desktop_.current().reduceMotion.value_or(false));
    };
    QObject::connect(&desktop_, &DesktopPreferencesWatch::changed, settings, apply);
    apply();
}

void LauncherRoot::loadLibrary() {
    window_.loadLibrary();
}

// Needs the QQuickWindow, so DisplayMode and the monitors are made here. host is captured by
// reference in the key and swipe callbacks and must outlive them.
void LauncherRoot::attach(QQuickWindow& window, ViewHost& host) {
    WindowLifecycle* lifecycle = window_.lifecycle();
    lifecycle->setWaylandSession(currentDesktopSession() == DesktopSession::wayland);
    WindowSettings* settings = window_.settings();
    // Each time presentation reports a hot-key registration, the callback writes into the captured
    // lifecycle and settings: the keys others hold, whether registration was refused, then the
    // shortcut derived from the taken list.
    presentation_.attach(window, defaults_,
                         [lifecycle, settings](bool refused, const QList<int>& taken) {
                             lifecycle->setTakenHotKeys(taken);
                             lifecycle->setHotKeyRefused(refused);
                             // Last: a new unstored shortcut is registered at once.
                             settings->setUnstoredHotKey(unstoredHotKey(taken));
                         });
    // Asked again while hidden, so the next show follows a changed desktop without waiting.
    QObject::connect(&window, &QWindow::visibleChanged, &window, [this](bool visible) {
        if (!visible)
            desktop_.refresh();
    });
    window_.actions()->observe(window);
    displayMode_ = std::make_unique<DisplayMode>(window, *lifecycle, *window_.settings(),
                                                 presentation_, scheduler_);
    keys_.setLibraryWindow(&window);
    // Returns false without asking the command layer while a menu is open, so the command layer
    // sees no keys then.
    keys_.setOnKey(
        [this, &host](LibraryKey key) { return !host.menuOpen() && commands_->handleKey(key); });
    // The host decides per point whether a swipe turns pages; moves report the travel, ends report
    // the travel and velocity.
    swipes_ = std::make_unique<PageSwipeMonitor>(
        &window, scheduler_, [&host](QPointF at) { return host.turnsPagesAt(at); });
    swipes_->setOnMove([&host](double travel) { host.reportSwipeMove(travel); });
    swipes_->setOnEnd(
        [&host](double travel, double velocity) { host.reportSwipeEnd(travel, velocity); });
}

// The body runs at most once: delegate_ is set below and never cleared here.
void LauncherRoot::libraryShown() {
    // The status item talks to the session bus: that waits until the grid is on screen.
    if (delegate_)
        return;
    // As do the questions to the X server that follow the desktop's icon theme.
    iconTheme_.start();
    statusArea_ = makeDBusStatusArea();
    // The settings offer the status item only while a tray would show it.
    StatusArea* area = statusArea_.get();
    WindowLifecycle* lifecycle = window_.lifecycle();
    // hostPresent is read on each host change and once right away, so the flag is right before the
    // first change is reported.
    area->observeHost([area, lifecycle] { lifecycle->setStatusHostPresent(area->hostPresent()); });
    lifecycle->setStatusHostPresent(area->hostPresent());
    // The delegate gets raw pointers to members of this root and to the status area, which
    // statusArea_ keeps owning; its callbacks capture this or nothing.
    delegate_ = std::make_unique<AmbergridAppDelegate>(AmbergridAppDelegate::Seams{
        .defaults = &defaults_,
        .scheduler = &scheduler_,
        .statusArea = statusArea_.get(),
        .presentation = &presentation_,
        .commands = &commandCenter_,
        .updater = &updater_,
        .applyApplicationIcon = [this] { applyApplicationIcon(defaults_); },
        .statusIcon = [] { return statusIcon(); },
        .statusIconName = QStringLiteral(ORBITDECK_APP_ID),
        .statusIconThemePath = installedIconThemePath(),
        .version = QCoreApplication::applicationVersion(),
        .restart = [] { restartApplication(); },
        .quit = [] { QCoreApplication::quit(); },
    });
    delegate_->setOpenMainWindow([this] { presentation_.openWindow(); });
    delegate_->applicationDidFinishLaunching();
    // std::exchange empties the queue first, so requests replay once each, in arrival order, after
    // launch has finished; perform no longer queues because delegate_ is set.
    for (const InstanceRequest request : std::exchange(pendingRequests_, {}))
        perform(request);
}

// quit bypasses the queue and acts even before the library is shown. Example: activate then toggle
// before the first frame are queued, and later run as showMainWindow then toggleLibrary.
void LauncherRoot::perform(InstanceRequest request) {
    if (request == InstanceRequest::quit) {
        QCoreApplication::quit();
        return;
    }
    if (!delegate_) {
        pendingRequests_.push_back(request);
        return;
    }
    switch (request) {
    case InstanceRequest::activate:
        delegate_->showMainWindow();
        break;
    case InstanceRequest::settings:
        delegate_->openWindowAndPost(LibraryCommand::settings);
        break;
    case InstanceRequest::welcome:
        delegate_->openWindowAndPost(LibraryCommand::welcome);
        break;
    // toggle goes to the command layer directly rather than through the delegate.
    case InstanceRequest::toggle:
        commands_->toggleLibrary();
        break;
    // Handled before the switch; listed so every value appears.
    case InstanceRequest::quit:
        break;
    }
}

} // namespace orbitdeck
