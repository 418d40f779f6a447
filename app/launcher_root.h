#pragma once

#include "app/quick_presentation.h"
#include "library/composition_root.h"
#include "platform/accessibility_trust.h"
#include "platform/app_updater.h"
#include "platform/application_instance.h"
#include "platform/desktop_appearance.h"
#include "platform/login_item.h"
#include "platform/running_applications.h"
#include "platform/scheduler.h"
#include "settings/settings_sheet_model.h"
#include "system/library_key_monitor.h"
#include "system/system_files.h"
#include "system/tile_services.h"
#include "window/ambergrid_window.h"
#include "window/library_command.h"
#include "window/localization_bridge.h"
#include "window/qml/desktop_icon_theme_watch.h"
#include "window/qml/view_services.h"

#include <memory>
#include <vector>

class QQuickWindow;

namespace orbitdeck {

class AmbergridAppDelegate;
class CommandLayer;
class DefaultsStore;
class DisplayMode;
class FileRequest;
class LayoutOperations;
class OnboardingPresenter;
class Organizer;
class PageSwipeMonitor;
class StatusArea;
class UndoableUnhide;
class ViewHost;

// The composition root: every object of the launcher but its views, made here in the order
// they need each other, each given only what it acts on. The window scene hands the views what
// they bind to, and the window once it exists.
class LauncherRoot {
public:
    LauncherRoot();
    ~LauncherRoot();

    // What the views bind to: the window state as `win`, the interface language, the arranging
    // module's keys, clicks, launching and layout edits, the first-run guide, the settings
    // sheet's services and the backup file dialog's request.
    AmbergridWindow* state() { return &window_; }
    LocalizationBridge* language() { return &language_; }
    CommandLayer* commands() { return commands_; }
    LayoutOperations* layoutOps() { return layoutOps_; }
    OnboardingPresenter* onboarding() { return onboarding_; }
    SettingsSheetServices* sheetServices() { return sheetServices_.get(); }
    FileRequest* files() { return files_; }

    // Starts reading the library; its catalog scan runs in the background.
    void loadLibrary();
    // The window exists: whatever presents it and watches its input gets it; the views' host
    // hears of open menus and swipes.
    void attach(QQuickWindow& window, ViewHost& host);
    // The library reached the screen: what can wait for the first frame starts now.
    void libraryShown();
    // A request from another start or a desktop action; kept until the library is on screen.
    void perform(InstanceRequest request);

private:
    void makeArranging();
    void makeOnboarding();
    void followDesktopMotion();

    // The settings every reader shares, migrated once before anything reads them, and the one
    // clock of every delay.
    DefaultsStore& defaults_;
    QtScheduler scheduler_;
    // The menus' and the status item's commands to the window.
    LibraryCommandCenter commandCenter_;
    // The desktop's look and motion preference, read in the background from the start, its icon
    // theme, followed once the grid is on screen, and the update check; the views reach them
    // through their services.
    DesktopPreferencesWatch desktop_;
    DesktopIconThemeWatch iconTheme_;
    AppUpdater updater_;
    ViewServices viewServices_;
    // The platform the window works with: the application folders' watcher, the Trash and the
    // docks, the running applications, the window's presentation.
    SystemFiles systemFiles_;
    ProcessTable processes_;
    TileServices tileServices_;
    QuickPresentation presentation_;
    // The catalog and the launcher of the library, which knows the desktop entries' running
    // copies, and the window state over them.
    CompositionRoot library_;
    AmbergridWindow window_;
    // The arranging and onboarding modules' rooms, owned by the window state, and what the
    // settings sheet runs of them.
    CommandLayer* commands_ = nullptr;
    LayoutOperations* layoutOps_ = nullptr;
    UndoableUnhide* unhide_ = nullptr;
    Organizer* organizer_ = nullptr;
    OnboardingPresenter* onboarding_ = nullptr;
    FileRequest* files_ = nullptr;
    // The settings sheet's services, and the views' language.
    XdgAutostartLoginItem loginItem_;
    X11AccessibilityTrust trust_;
    std::unique_ptr<SettingsSheetServices> sheetServices_;
    LocalizationBridge language_;
    // The window's keys; with the window, its swipes and display mode.
    LibraryKeyMonitor keys_;
    std::unique_ptr<PageSwipeMonitor> swipes_;
    std::unique_ptr<DisplayMode> displayMode_;
    // Made once the library is on screen: the status item and the application delegate.
    std::unique_ptr<StatusArea> statusArea_;
    std::unique_ptr<AmbergridAppDelegate> delegate_;
    std::vector<InstanceRequest> pendingRequests_;
};

} // namespace orbitdeck
