/*
 * Carries out the toolbar and background-menu commands and reacts to the window being shown,
 * hidden or activated. It does this by calling the state objects held by reference in parts_. Most
 * actions only set state or emit requests on WindowLifecycle and SelectionState, which the views
 * then act on. Each activation schedules refreshAfterActivation after a delay, and that method
 * reloads the app list at most once per refresh age after the first reload. Every public method
 * except the constructor asserts that it runs on the main thread.
 */
#include "window/window_actions.h"

#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/library_loader.h"
#include "window/library_settings_enums.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/selection_state.h"
#include "window/toast_state.h"
#include "window/window_lifecycle.h"
#include "window/window_seams.h"
#include "window/window_settings.h"

#include <QGuiApplication>
#include <QWindow>

#include <utility>

namespace orbitdeck {

WindowActions::WindowActions(Parts parts, QObject* parent)
    : QObject(parent)
    , parts_(parts) {}

void WindowActions::toggleFullScreen() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The mode is the opposite of the current one. It is stored in settings before the views are
    // asked to apply it.
    const LibraryStartup mode =
        parts_.lifecycle.isFullScreen() ? LibraryStartup::window : LibraryStartup::fullscreen;
    parts_.settings.setStartModeValue(mode);
    parts_.lifecycle.requestStartMode(mode);
}

void WindowActions::openSettings() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    parts_.lifecycle.setAppearanceOpen(true);
}

void WindowActions::closeSettings() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    parts_.lifecycle.setAppearanceOpen(false);
}

void WindowActions::refreshLibrary() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Arranging and every selection are cleared before the rescan starts.
    parts_.selection.stopArranging();
    parts_.selection.clearMultiSelection();
    parts_.selection.setSelectedItem(std::nullopt);
    parts_.lifecycle.requestIconCacheClear();
    // The completion restores the layout, looks up the wallpaper and shows the toast. The app
    // count in the toast is read from the library when the completion runs.
    parts_.loader.refreshApps(true, [this] {
        parts_.loader.restoreLayoutFromStore(true);
        parts_.lifecycle.requestWallpaperRefresh();
        parts_.toasts.showToast(localizedFormat(
            QStringLiteral("Refreshed · %lld apps"), parts_.settings.languageValue(),
            {static_cast<qint64>(parts_.library.apps().size())}));
    });
}

void WindowActions::changeStartMode(LibraryStartup mode) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A QML caller can pass any integer as the enum, so values outside its cases are filtered
    // here.
    if (!isCase(mode))
        return;
    parts_.settings.setStartModeValue(mode);
    parts_.lifecycle.setAppearanceOpen(false);
    // Yield once so the sheet closes before the window changes mode.
    parts_.scheduler.schedule(std::chrono::milliseconds(0), this,
                              [this, mode] { parts_.lifecycle.requestStartMode(mode); });
}

void WindowActions::applicationDidBecomeActive() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The delay gives the presentation time to report whether the launcher is still active when
    // the refresh runs.
    parts_.scheduler.schedule(std::chrono::milliseconds(activationDelayMilliseconds), this,
                              [this] { refreshAfterActivation(); });
}

void WindowActions::refreshAfterActivation() {
    LibraryPresentation* presentation = parts_.presentation;
    // Without a presentation there is no check, and the refresh goes ahead.
    if (presentation && !presentation->isApplicationActive())
        return;
    parts_.lifecycle.requestWallpaperRefresh();
    const auto now = parts_.scheduler.now();
    // The first activation of a run always reloads; afterwards only every 20 seconds.
    if (hasRefreshedApps_ &&
        now - lastAppRefresh_ <= std::chrono::seconds(activationRefreshAgeSeconds))
        return;
    // The time is recorded before the reload is requested, so later activations inside the window
    // return early.
    hasRefreshedApps_ = true;
    lastAppRefresh_ = now;
    parts_.loader.refreshApps(false);
}

void WindowActions::observe(QWindow& libraryWindow) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The first mapping is the launch, not a return.
    connect(&libraryWindow, &QWindow::visibleChanged, this,
            [this, shownBefore = libraryWindow.isVisible()](bool visible) mutable {
                if (!visible) {
                    libraryDidHide();
                } else if (std::exchange(shownBefore, true)) {
                    playOpenAnimation();
                    // A hide and show quicker than the platform's focus-out delay never leaves
                    // the active state, so no activation follows: the show counts as one.
                    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
                        applicationDidBecomeActive();
                }
            });
    // Each active-state change schedules its own delayed refresh through
    // applicationDidBecomeActive.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    applicationDidBecomeActive();
            });
}

void WindowActions::playOpenAnimation() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (!parts_.settings.fluidMotion())
        return;
    // Jumps to 1.08 with no motion, then asks for a spring back to 1.0, so the views animate only
    // the second change.
    parts_.lifecycle.setLibraryScale(1.08);
    parts_.lifecycle.setLibraryScale(1.0, WindowLifecycle::ScaleMotion::spring);
}

void WindowActions::libraryDidHide() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Arranging, the drop target, the selection and any drag are all reset while the launcher is
    // hidden.
    parts_.selection.setArranging(false);
    parts_.selection.setActiveDropTile(std::nullopt);
    parts_.selection.setSelectedItem(std::nullopt);
    parts_.selection.setDraggingItem(std::nullopt);
}

void WindowActions::handleLibraryCommand(LibraryCommand command) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Values outside the two cases fall out of the switch and do nothing.
    switch (command) {
    case LibraryCommand::settings:
        parts_.lifecycle.setAppearanceOpen(true);
        return;
    case LibraryCommand::welcome:
        emit welcomeRequested();
        return;
    }
}

} // namespace orbitdeck
