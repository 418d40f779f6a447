/*
 * Builds the live launcher parts. LiveParts assembles the application over its own presentation,
 * file watcher and tile services, then, once attach hands it the window, wires display mode and
 * the key and swipe monitors to it. Work that needs the session bus or the X server waits for
 * libraryShown, which creates the status area and app delegate at most once. Instance requests
 * other than quit that arrive earlier are queued and replayed in arrival order at that point.
 */
#include "app/launcher_parts.h"

#include "app/application_assembly.h"
#include "app/display_mode.h"
#include "app/quick_presentation.h"
#include "arranging/command_layer.h"
#include "platform/app_updater.h"
#include "platform/application_restart.h"
#include "platform/desktop_appearance.h"
#include "platform/desktop_session.h"
#include "platform/scheduler.h"
#include "platform/status_item.h"
#include "settings/app_icon.h"
#include "system/app_delegate.h"
#include "system/legacy_defaults_migration.h"
#include "system/library_key_monitor.h"
#include "system/page_swipe_monitor.h"
#include "system/system_files.h"
#include "system/tile_services.h"
#include "window/ambergrid_window.h"
#include "window/localization.h"
#include "window/localization_bridge.h"
#include "window/qml/desktop_icon_theme_watch.h"
#include "window/qml/image_providers.h"
#include "window/qml/view_host.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>

#include <utility>
#include <vector>

namespace orbitdeck {

namespace {

// Owns every live service by value; members are built in declaration order, so the presentation,
// files and tile services that the assembly's seams point to exist before assembled_ is built.
class LiveParts final : public LauncherParts {
public:
    // Assembles first, then binds entry_ to the assembled entry and builds the language from that
    // entry's defaults; the trash and places seams are both served by tileServices_.
    LiveParts()
        : assembled_(
              assembleApplication({.presentation = &presentation_,
                                   .watcher = &files_.watcher(),
                                   .trash = &tileServices_,
                                   .places = &tileServices_,
                                   .migrateLegacyDefaults =
                                       [](DefaultsStore& store) { migrateLegacyDefaults(store); }}))
        , entry_(*assembled_.entry)
        , language_(entry_.defaults(), Localizer::system()) {
        // The tile services learn the running entries only now, since the entry that holds them
        // exists only after assembly.
        tileServices_.setRunningEntries(entry_.runningEntries());
        LocalizationBridge::registerSingleton(&language_);
        // Applies the reduce-motion preference now and on every later change, before any window is
        // attached.
        followDesktopMotion();
    }

    AmbergridWindow* state() override { return &entry_.window(); }
    LocalizationBridge* language() override { return &language_; }
    CommandLayer* commands() override { return assembled_.commands; }
    LayoutOperations* layoutOps() override { return assembled_.layoutOps; }
    OnboardingPresenter* onboarding() override { return assembled_.onboarding; }
    void loadLibrary() override { entry_.window().loadLibrary(); }

    // Called once the QQuickWindow exists; DisplayMode and the monitors need that window, which is
    // why they are made here and not in the constructor.
    void attach(QQuickWindow& window, ViewHost& host) override {
        WindowLifecycle* lifecycle = entry_.window().lifecycle();
        lifecycle->setWaylandSession(currentDesktopSession() == DesktopSession::wayland);
        presentation_.attach(window, entry_.defaults(),
                             [lifecycle](bool refused, const QList<int>& taken) {
                                 lifecycle->setTakenHotKeys(taken);
                                 lifecycle->setHotKeyRefused(refused);
                             });
        // Asked again while hidden, so the next show follows a changed desktop without waiting.
        QObject::connect(&window, &QWindow::visibleChanged, &window, [](bool visible) {
            if (!visible)
                DesktopPreferencesWatch::shared().refresh();
        });
        AmbergridWindow& state = entry_.window();
        state.actions()->observe(window);
        displayMode_ = std::make_unique<DisplayMode>(window, *state.lifecycle(), *state.settings(),
                                                     presentation_, scheduler_);
        keys_.setLibraryWindow(&window);
        // Returns false without asking the command layer while a menu is open. host is captured by
        // reference here and in the swipe callbacks, so it must outlive the monitors.
        keys_.setOnKey([this, &host](LibraryKey key) {
            return !host.menuOpen() && assembled_.commands->handleKey(key);
        });
        // The monitor asks the host whether a swipe at a given point turns pages; moves and ends
        // are re-emitted as the host's signals with the travel and, at the end, the velocity.
        swipes_ = std::make_unique<PageSwipeMonitor>(
            &window, scheduler_, [&host](QPointF at) { return host.turnsPagesAt(at); });
        swipes_->setOnMove([&host](double travel) { emit host.swipeMoved(travel); });
        swipes_->setOnEnd(
            [&host](double travel, double velocity) { emit host.swipeEnded(travel, velocity); });
    }

    // The body runs at most once, since delegate_ is set further down and never cleared here.
    void libraryShown() override {
        // The status item talks to the session bus: that waits until the grid is on screen.
        if (delegate_)
            return;
        // As do the questions to the X server that follow the desktop's icon theme.
        DesktopIconThemeWatch::shared().start();
        statusArea_ = makeDBusStatusArea();
        delegate_ = std::make_unique<AmbergridAppDelegate>(AmbergridAppDelegate::Seams{
            .defaults = &entry_.defaults(),
            .scheduler = &scheduler_,
            .statusArea = statusArea_.get(),
            .presentation = &presentation_,
            .updater = &AppUpdater::shared(),
            .applyApplicationIcon = [this] { applyApplicationIcon(entry_.defaults()); },
            .statusIcon = [] { return statusIcon(); },
            .statusIconName = QStringLiteral(ORBITDECK_APP_ID),
            .statusIconThemePath = installedIconThemePath(),
            .version = QCoreApplication::applicationVersion(),
            .restart = [] { restartApplication(); },
            .quit = [] { QCoreApplication::quit(); },
        });
        delegate_->setOpenMainWindow([this] { presentation_.openWindow(); });
        delegate_->applicationDidFinishLaunching();
        // std::exchange empties the queue before iterating, so each request runs once, in arrival
        // order, after launch has finished; perform no longer queues because delegate_ is now set.
        for (const InstanceRequest request : std::exchange(pendingRequests_, {}))
            perform(request);
    }

    // quit acts at once, even before the library is shown; any other request waits in
    // pendingRequests_. Example: activate then settings before the first frame are later run as
    // showMainWindow then openWindowAndPost(settings).
    void perform(InstanceRequest request) override {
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
        case InstanceRequest::toggle:
            assembled_.commands->toggleLibrary();
            break;
        case InstanceRequest::quit:
            break;
        }
    }

private:
    // The icon chosen in the settings; a missing image leaves the icon as it is.
    static void applyApplicationIcon(const DefaultsStore& defaults) {
        if (const auto icon = appIconImage(storedAppIconStyle(defaults)))
            applicationIconTarget().setApplicationIcon(*icon);
    }

    // The application's own icon: dark tiles in a light-edged square, clear on light and dark
    // panels alike (a plain light glyph disappears on a light panel).
    static QImage statusIcon() {
        DrawingProvider drawings;
        // Requested at 44 by 44 pixels; the null size pointer asks for no original size back.
        return drawings.requestImage(QStringLiteral("icons/orbitdeck"), nullptr, QSize(44, 44));
    }

    // The icons installed beside the program, for a status area that does not look under the
    // installation's prefix; empty when the program does not run from an installation.
    static QString installedIconThemePath() {
        // Example: a program in prefix/bin looks in prefix/bin/../share/icons, and when the
        // scalable app icon is there, canonicalPath returns prefix/share/icons with the ..
        // resolved.
        const QString icons =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons");
        const QString icon = QStringLiteral("/hicolor/scalable/apps/" ORBITDECK_APP_ID ".svg");
        return QFileInfo::exists(icons + icon) ? QDir(icons).canonicalPath() : QString();
    }

    // The desktop's reduce-motion preference, read in the background from the start.
    void followDesktopMotion() {
        // settings is the connection's context, so Qt drops the link when it is destroyed; a
        // preference the desktop does not report counts as motion allowed. apply runs once by hand
        // so the setting is right before the first change.
        DesktopPreferencesWatch& desktop = DesktopPreferencesWatch::shared();
        WindowSettings* settings = entry_.window().settings();
        const auto apply = [settings, &desktop] {
            settings->setReduceMotion(desktop.current().reduceMotion.value_or(false));
        };
        QObject::connect(&desktop, &DesktopPreferencesWatch::changed, settings, apply);
        apply();
    }

    // Before the window state, which keeps a pointer to the watcher.
    QtScheduler filesScheduler_;
    SystemFiles files_{filesScheduler_};
    ProcessTable processes_;
    // The toast callback reaches entry_ only when called, which is after assembly has bound it.
    TileServices tileServices_{files_.trash(), files_.dock(), processes_,
                               [this](const QString& text) { entry_.window().showToast(text); }};
    QuickPresentation presentation_;
    AssembledApplication assembled_;
    AppEntry& entry_;
    LocalizationBridge language_;
    QtScheduler scheduler_;
    LibraryKeyMonitor keys_;
    std::unique_ptr<PageSwipeMonitor> swipes_;
    std::unique_ptr<DisplayMode> displayMode_;
    std::unique_ptr<StatusArea> statusArea_;
    std::unique_ptr<AmbergridAppDelegate> delegate_;
    std::vector<InstanceRequest> pendingRequests_;
};

} // namespace

std::unique_ptr<LauncherParts> makeLauncherParts() {
    return std::make_unique<LiveParts>();
}

} // namespace orbitdeck
