#include "app/display_mode.h"

#include "app/quick_presentation.h"
#include "platform/main_thread.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

#include <QPointer>
#include <QWindow>

#include <optional>

namespace orbitdeck {

namespace {
using namespace std::chrono_literals;
// Window managers change the state in steps (a show maps the window before full screen is
// granted again, an unmap clears the state late): the state counts once it has held this long.
constexpr auto settleDelay = 250ms;

} // namespace

DisplayMode::DisplayMode(QWindow& window, WindowLifecycle& lifecycle, WindowSettings& settings,
                         QuickPresentation& presentation, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , window_(window)
    , lifecycle_(lifecycle)
    , settings_(settings)
    , presentation_(presentation)
    , scheduler_(scheduler) {
    connect(&lifecycle_, &WindowLifecycle::applyStartupRequested, this,
            &DisplayMode::applyStartupIfNeeded);
    connect(&lifecycle_, &WindowLifecycle::applyPendingStartupModeRequested, this,
            &DisplayMode::applyPendingMode);
    // The views ask before the window is mapped; the first mapping tries again.
    connect(&window_, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            applyStartupIfNeeded();
    });
    presentation_.observeWindowState([self = QPointer<DisplayMode>(this)] {
        if (self)
            self->windowStateChanged();
    });
}

void DisplayMode::applyStartupIfNeeded() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (lifecycle_.didApplyStartup() || !window_.isVisible())
        return;
    lifecycle_.setDidApplyStartup(true);
    lifecycle_.setPendingMode(settings_.startModeValue());
    applyPendingMode();
}

bool DisplayMode::inSystemFullScreen() const {
    return presentation_.inFullScreenState() && !presentation_.holdsFullScreen();
}

void DisplayMode::applyPendingMode() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::optional<LibraryStartup> mode = lifecycle_.pendingMode();
    if (lifecycle_.modeTransitionInProgress() || !mode || !window_.isVisible())
        return;
    const bool fullScreen = *mode == LibraryStartup::fullscreen;
    // Full screen by the window manager's doing is left before the windowed frame is set; the
    // launcher's own full screen takes it over as it is.
    if (!fullScreen && inSystemFullScreen()) {
        lifecycle_.setModeTransitionInProgress(true);
        applying_ = true;
        window_.setWindowStates(window_.windowStates() & ~Qt::WindowFullScreen);
        applying_ = false;
        settleLater();
        return;
    }
    lifecycle_.setPendingMode(std::nullopt);
    applying_ = true;
    presentation_.applyDisplayMode(fullScreen);
    lifecycle_.setFullScreen(fullScreen);
    applying_ = false;
    lifecycle_.requestWallpaperRefresh();
}

void DisplayMode::windowStateChanged() {
    // A hidden window loses the state (the next show asks again); changes the launcher makes
    // itself are already in its own state.
    if (applying_ || !lifecycle_.didApplyStartup() || !window_.isVisible() ||
        presentation_.isHiding())
        return;
    if (!settle_ && presentation_.inFullScreenState() == lifecycle_.isFullScreen() &&
        !lifecycle_.modeTransitionInProgress() && !presentation_.stateRequestInFlight())
        return;
    lifecycle_.setModeTransitionInProgress(true);
    settleLater();
}

void DisplayMode::settleLater() {
    scheduler_.cancel(settle_);
    settle_ = scheduler_.schedule(settleDelay, this, [this] {
        settle_ = 0;
        // The events may come in any order: what counts is the state read once they are over.
        // The launcher's own request still on its way is waited for; its answer counts.
        if (presentation_.stateRequestInFlight())
            settleLater();
        else
            fullScreenDidChange(presentation_.inFullScreenState());
    });
}

void DisplayMode::fullScreenDidChange(bool fullScreen) {
    lifecycle_.setModeTransitionInProgress(false);
    // Hidden meanwhile: the unmapped window's state says nothing; the next show asks again.
    const bool shown = window_.isVisible() && !presentation_.isHiding();
    if (shown) {
        lifecycle_.setFullScreen(fullScreen);
        lifecycle_.requestWallpaperRefresh();
    }
    if (shown && fullScreen != presentation_.holdsFullScreen() && !lifecycle_.pendingMode()) {
        // The window manager changed it: the chrome, frame and layout follow. The start mode
        // is the user's own choice and stays as it is.
        lifecycle_.setPendingMode(fullScreen ? LibraryStartup::fullscreen : LibraryStartup::window);
    }
    scheduler_.schedule(0ms, this, [this] { applyPendingMode(); });
}

} // namespace orbitdeck
