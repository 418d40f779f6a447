/*
 * Shows and hides launcher windows with fades, keeps a full-screen window pinned to its monitor,
 * and moves a windowed one into a sensible frame. A generation counter ties each fade and deferred
 * step to the call that started it. Show, present and hide each advance the counter, and delayed
 * callbacks act only while it still matches, so a later call cancels earlier ones. isHiding_ marks
 * a fade-out in flight and turns further hides into no-ops until the fade-out ends. The last shown
 * window and the full-screen window are held weakly, so a destroyed window simply stops being
 * acted on.
 */
#include "system/window_presentation.h"

#include "platform/main_thread.h"

#include <QPointer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orbitdeck {

namespace {
using namespace std::chrono_literals;
constexpr auto fadeInDuration = 180ms;
constexpr auto fadeOutDuration = 140ms;
// Window managers may still move or resize a fresh full-screen window; apply the frame again.
constexpr std::chrono::milliseconds pinDelays[] = {150ms, 500ms, 1200ms};

// When the monitor is unknown, the frame is left as it is.
void applyFullScreenFrame(LauncherWindow& window) {
    // The monitor's own rectangle: one X screen spans every monitor, so a larger frame would
    // spill onto the neighbouring one.
    if (const std::optional<QRect> monitor = window.monitorGeometry())
        window.setFrame(*monitor, false);
}
} // namespace

WindowPresentation::WindowPresentation(Scheduler& scheduler, FocusHandover& focus, QObject* parent)
    : QObject(parent)
    , scheduler_(scheduler)
    , focus_(focus) {}

std::int64_t WindowPresentation::nextGeneration() {
    // Aborting rather than wrapping keeps generations strictly increasing, which the
    // stale-callback checks rely on.
    if (generation_ == std::numeric_limits<std::int64_t>::max()) {
        std::fputs("window presentation generation overflowed\n", stderr);
        std::abort();
    }
    return ++generation_;
}

void WindowPresentation::remember(const std::shared_ptr<LauncherWindow>& window) {
    if (window)
        presentedWindow_ = window;
}

void WindowPresentation::show(const std::shared_ptr<LauncherWindow>& window, bool immediately) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    remember(window);
    focus_.rememberFocused();
    // A null window falls back to the one remembered last; if that is gone too, the generation
    // still advances, so pending fades and hides from earlier calls stop.
    const std::shared_ptr<LauncherWindow> target = window ? window : presentedWindow_.lock();
    if (!target) {
        isHiding_ = false;
        nextGeneration();
        return;
    }
    // A hidden window starts transparent before it is raised, so the fade-in begins from zero; a
    // visible one fades from its current opacity.
    if (!target->isVisible() && !immediately)
        target->setOpacity(0.0);
    present(target, immediately);
}

void WindowPresentation::present(const std::shared_ptr<LauncherWindow>& window, bool immediately) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Advancing here cancels a pending fade-out's hideApplication and any older fade-in.
    const std::int64_t generation = nextGeneration();
    isHiding_ = false;
    // Window managers drop the full-screen state of a window they unmap: ask on every show.
    if (window == fullScreenWindow_.lock())
        window->setFullScreenChrome(true);
    window->bringForward();
    if (immediately) {
        window->setOpacity(1.0);
        return;
    }
    std::weak_ptr<LauncherWindow> weak = window;
    // The fade-in is deferred by a zero delay; the generation check drops it if another show or
    // hide came in the meantime.
    scheduler_.schedule(0ms, this, [this, weak, generation] {
        const std::shared_ptr<LauncherWindow> target = weak.lock();
        if (target && generation == generation_)
            target->fadeOpacity(1.0, fadeInDuration, FadeCurve::easeOut, {});
    });
}

void WindowPresentation::hide(const std::shared_ptr<LauncherWindow>& window, bool immediately) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // While a fade-out runs, further hides are ignored; a show clears isHiding_ and lets the next
    // hide through.
    if (isHiding_)
        return;
    remember(window);
    const std::int64_t generation = nextGeneration();
    // No window, or an immediate hide, skips the fade: the remembered window is unmapped at once
    // and the focus saved by show is restored.
    if (!window || immediately) {
        hideApplication();
        return;
    }
    isHiding_ = true;
    QPointer<WindowPresentation> self = this;
    window->fadeOpacity(0.0, fadeOutDuration, FadeCurve::easeIn, [self, generation] {
        // The callback may outlive this object, hence the QPointer; isHiding_ is cleared even when
        // a newer call took over, but only the matching generation hides.
        if (!self)
            return;
        self->isHiding_ = false;
        if (generation == self->generation_)
            self->hideApplication();
    });
}

void WindowPresentation::hideApplication() {
    if (const std::shared_ptr<LauncherWindow> window = presentedWindow_.lock())
        window->unmap();
    focus_.restoreFocus();
}

void WindowPresentation::applicationActivated() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::shared_ptr<LauncherWindow> window = presentedWindow_.lock();
    // On activation, a remembered window that is not fully opaque and not being hidden is
    // presented again with a fade.
    if (!isHiding_ && window && window->opacity() < 1.0)
        present(window, false);
}

void WindowPresentation::screensChanged() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (const std::shared_ptr<LauncherWindow> window = fullScreenWindow_.lock())
        pinFullScreenFrame(window);
}

void WindowPresentation::applyWindowStyle(const std::shared_ptr<LauncherWindow>& window,
                                          bool fullScreen) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Comparing with the weak pointer's lock means a destroyed former full-screen window never
    // matches.
    const bool isFullScreenWindow = fullScreenWindow_.lock() == window;
    if (fullScreen) {
        // Already full-screen: only the frame is pinned again; the chrome and the raise are not
        // repeated.
        if (isFullScreenWindow) {
            pinFullScreenFrame(window);
            return;
        }
        fullScreenWindow_ = window;
        window->setFullScreenChrome(true);
        pinFullScreenFrame(window);
        window->bringForward();
        return;
    }
    // Leaving full screen drops the chrome and raises the window before its windowed frame is
    // checked.
    if (isFullScreenWindow) {
        fullScreenWindow_.reset();
        window->setFullScreenChrome(false);
        window->bringForward();
    }
    normalizeWindowedFrame(*window);
}

void WindowPresentation::pinFullScreenFrame(const std::shared_ptr<LauncherWindow>& window) {
    applyFullScreenFrame(*window);
    std::weak_ptr<LauncherWindow> weak = window;
    // Besides the immediate application, the frame is applied again after 150, 500 and 1200 ms,
    // each time only while the same window is still the full-screen one.
    for (const auto delay : pinDelays) {
        scheduler_.schedule(delay, this, [this, weak] {
            const std::shared_ptr<LauncherWindow> target = weak.lock();
            if (target && target == fullScreenWindow_.lock())
                applyFullScreenFrame(*target);
        });
    }
}

std::optional<QRect> WindowPresentation::normalizedWindowedFrame(const QRect& frame,
                                                                 const QRect& visible) {
    // A frame counts as reasonable when it is at most 85% of the visible area in each direction,
    // at least 700 wide, and overlaps that area; such frames are left alone (nullopt).
    const bool reasonable = frame.width() <= 0.85 * visible.width() &&
                            frame.height() <= 0.85 * visible.height() && frame.width() >= 700 &&
                            frame.intersects(visible);
    if (reasonable)
        return std::nullopt;
    // The smallest default gives way to a smaller screen (a scaled one has few logical pixels).
    const int width = std::min(std::max(static_cast<int>(std::lround(0.62 * visible.width())), 780),
                               visible.width());
    const int height = std::min(
        std::max(static_cast<int>(std::lround(0.70 * visible.height())), 600), visible.height());
    // Example: a visible area of 0,0 1920x1080 gives width max(1190,780)=1190 and height
    // max(756,600)=756, centred at 960,540, so QRect(365,162,1190,756); a 700-wide area caps the
    // width at 700.
    const double midX = visible.x() + visible.width() / 2.0;
    const double midY = visible.y() + visible.height() / 2.0;
    return QRect(static_cast<int>(std::lround(midX - width / 2.0)),
                 static_cast<int>(std::lround(midY - height / 2.0)), width, height);
}

void WindowPresentation::normalizeWindowedFrame(LauncherWindow& window) {
    // Without a known available area on the monitor, the frame is left unchanged.
    const std::optional<QRect> visible = window.monitorAvailableGeometry();
    if (!visible)
        return;
    if (const std::optional<QRect> frame = normalizedWindowedFrame(window.frame(), *visible))
        window.setFrame(*frame, window.isVisible());
}

} // namespace orbitdeck
