/*
 * Drives WindowPresentation with a VirtualScheduler, whose advance runs timers at simulated times,
 * a FakeFocus that counts remember and restore calls, and a FakeWindow that records mapping,
 * alpha, fades, frames and full-screen requests. Showing maps the window transparent and queues a
 * fade-in. Hiding fades out, then unmaps the window and restores focus when the fade ends. A
 * generation counter lets later calls void work queued by earlier ones. Static helpers decide
 * whether a windowed frame must be replaced, and the full-screen style pins the frame to the
 * monitor on a schedule until the window goes windowed.
 */
#include "fakes.h"
#include "system/window_presentation.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace orbitdeck;
using orbitdeck::testing::FakeFocus;
using orbitdeck::testing::FakeWindow;

namespace {
// Wires one presentation to its scheduler and focus, plus a window that shares the same scheduler,
// so fades and timers advance together.
struct Presentation {
    VirtualScheduler scheduler;
    FakeFocus focus;
    WindowPresentation presentation{scheduler, focus};
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>(scheduler);
};
} // namespace

TEST(WindowPresentation, ShowsWithFadeAndHidesWithFocusHandedBack) {
    Presentation p;
    p.presentation.show(p.window, false);
    EXPECT_TRUE(p.window->mapped);
    EXPECT_EQ(p.window->alpha, 0.0) << "a hidden window starts transparent";
    EXPECT_EQ(p.focus.remembered, 1);
    // The fade-in is queued rather than started inside show; advancing by zero runs it.
    p.scheduler.advance(0ms);
    ASSERT_EQ(p.window->fades.size(), 1u);
    EXPECT_EQ(p.window->fades[0].duration, 180ms);
    EXPECT_EQ(p.window->fades[0].curve, FadeCurve::easeOut);
    p.scheduler.advance(180ms);
    EXPECT_EQ(p.window->alpha, 1.0);

    p.presentation.hide(p.window, false);
    EXPECT_TRUE(p.presentation.isHiding());
    EXPECT_EQ(p.window->fades.back().duration, 140ms);
    EXPECT_EQ(p.window->fades.back().curve, FadeCurve::easeIn);
    // One millisecond short of the 140 ms fade-out the window must still be mapped, because
    // unmapping and focus restore happen only when the fade ends.
    p.scheduler.advance(139ms);
    EXPECT_TRUE(p.window->mapped);
    p.scheduler.advance(1ms);
    EXPECT_FALSE(p.presentation.isHiding());
    EXPECT_FALSE(p.window->mapped);
    EXPECT_EQ(p.focus.restored, 1);
}

TEST(WindowPresentation, GenerationAndHidingGuards) {
    {
        SCOPED_TRACE("a second hide during the fade-out is ignored");
        Presentation p;
        p.presentation.show(p.window, true);
        p.presentation.hide(p.window, false);
        const auto generation = p.presentation.generation();
        // The hiding guard drops the repeated hide before it bumps the generation, so exactly one
        // unmap and one focus restore follow.
        p.presentation.hide(p.window, false);
        EXPECT_EQ(p.presentation.generation(), generation);
        p.scheduler.advance(1s);
        EXPECT_EQ(p.window->unmapped, 1);
        EXPECT_EQ(p.focus.restored, 1);
    }
    {
        SCOPED_TRACE("a show during the fade-out cancels the hide and fades back in");
        Presentation p;
        p.presentation.show(p.window, true);
        p.presentation.hide(p.window, false);
        // Halfway through the 140 ms fade-out, the show raises the generation so the pending end
        // of the hide does nothing.
        p.scheduler.advance(70ms);
        p.presentation.show(p.window, false);
        EXPECT_FALSE(p.presentation.isHiding());
        p.scheduler.advance(1s);
        EXPECT_TRUE(p.window->mapped);
        EXPECT_EQ(p.window->unmapped, 0);
        EXPECT_EQ(p.focus.restored, 0);
        EXPECT_EQ(p.window->alpha, 1.0);
    }
    {
        SCOPED_TRACE("a hide before the queued fade-in drops that fade");
        Presentation p;
        p.presentation.show(p.window, false);
        // The immediate hide bumps the generation, so the fade-in queued by the animated show
        // finds itself stale and never starts.
        p.presentation.hide(p.window, true);
        p.scheduler.advance(1s);
        EXPECT_TRUE(p.window->fades.empty());
        EXPECT_FALSE(p.window->mapped);
    }
    {
        SCOPED_TRACE("hide without a window or immediately: at once, no fade");
        Presentation p;
        p.presentation.show(p.window, true);
        // With a null window, hide falls back to the window last shown and acts at once.
        p.presentation.hide(nullptr, false);
        EXPECT_FALSE(p.window->mapped) << "the last presented window is unmapped";
        EXPECT_EQ(p.focus.restored, 1);
        p.presentation.show(p.window, true);
        p.presentation.hide(p.window, true);
        EXPECT_FALSE(p.window->mapped);
        EXPECT_TRUE(p.window->fades.empty());
        EXPECT_EQ(p.focus.restored, 2);
    }
    {
        SCOPED_TRACE("activation fades a transparent window back in, but not while hiding");
        Presentation p;
        p.presentation.show(p.window, true);
        p.window->alpha = 0.2;
        p.presentation.hide(p.window, false);
        // Activation during the fade-out adds no fade-in, so the fade-out stays the only fade
        // recorded.
        p.presentation.applicationActivated();
        p.scheduler.advance(0ms);
        EXPECT_EQ(p.window->fades.size(), 1u);
        p.scheduler.advance(1s);
        p.presentation.show(p.window, true);
        p.window->alpha = 0.5;
        // Once the window is shown and not hiding, activation fades a partly transparent window up
        // to full alpha.
        p.presentation.applicationActivated();
        p.scheduler.advance(1s);
        EXPECT_EQ(p.window->alpha, 1.0);
    }
    {
        SCOPED_TRACE("show with no window and none remembered only counts a generation");
        Presentation p;
        p.presentation.show(nullptr, false);
        // There is nothing to map, but the generation still goes from 0 to 1.
        EXPECT_EQ(p.presentation.generation(), 1);
        EXPECT_FALSE(p.presentation.isHiding());
    }
}

TEST(WindowPresentation, WindowedFrameRules) {
    const QRect visible(0, 25, 1440, 875);
    // A width of 1000 fits under 85% of 1440 (1224) and the frame lies on the visible area, so the
    // frame is kept.
    EXPECT_EQ(WindowPresentation::normalizedWindowedFrame(QRect(100, 100, 1000, 700), visible),
              std::nullopt);
    const auto replaced =
        WindowPresentation::normalizedWindowedFrame(QRect(100, 100, 600, 700), visible);
    ASSERT_TRUE(replaced);
    // Centring: x is (1440 − 893) / 2 = 273.5, which lands on 274, and y is 25 + (875 − 613) / 2 =
    // 156.
    EXPECT_EQ(*replaced, QRect(274, 156, 893, 613)) << "centred on the visible area";
    EXPECT_TRUE(WindowPresentation::normalizedWindowedFrame(QRect(100, 100, 1300, 700), visible))
        << "wider than 85% of the visible width";
    EXPECT_TRUE(WindowPresentation::normalizedWindowedFrame(QRect(3000, 100, 1000, 700), visible))
        << "off the visible area";
    EXPECT_EQ(
        WindowPresentation::normalizedWindowedFrame(QRect(0, 0, 1000, 500), QRect(0, 0, 900, 600))
            ->size(),
        QSize(780, 600))
        << "small screens get the minimum size";
    // The 780 width is kept and centred, with x = (960 − 780) / 2 = 90, while the height is
    // clamped to the visible 516.
    EXPECT_EQ(
        WindowPresentation::normalizedWindowedFrame(QRect(0, 0, 1040, 680), QRect(0, 24, 960, 516)),
        QRect(90, 24, 780, 516))
        << "a screen of 1920×1080 at 200 %: the minimum gives way to the visible area";

    VirtualScheduler scheduler;
    FakeWindow window(scheduler);
    window.currentFrame = QRect(10, 10, 600, 400);
    window.mapped = true;
    WindowPresentation::normalizeWindowedFrame(window);
    ASSERT_EQ(window.frames.size(), 1u);
    EXPECT_TRUE(window.frames[0].animate) << "a visible window animates to its new frame";
    // Clearing available leaves the window without a monitor, so no new frame is recorded.
    window.available.reset();
    window.currentFrame = QRect(10, 10, 600, 400);
    WindowPresentation::normalizeWindowedFrame(window);
    EXPECT_EQ(window.frames.size(), 1u) << "no monitor leaves the frame alone";
}

TEST(WindowPresentation, FullScreenAndWindowedStyles) {
    Presentation p;
    p.window->currentFrame = QRect(100, 100, 600, 400);
    p.presentation.applyWindowStyle(p.window, true);
    EXPECT_EQ(p.presentation.fullScreenWindow(), p.window);
    EXPECT_EQ(p.window->chrome, std::vector{true});
    EXPECT_EQ(p.window->currentFrame, QRect(0, 0, 1440, 900)) << "the monitor's rectangle";
    // Pins fire at 0, 150, 500 and 1200 ms, so advancing 1200 ms covers all four.
    p.scheduler.advance(1200ms);
    EXPECT_EQ(p.window->frames.size(), 4u) << "pinned now and at 0.15, 0.5 and 1.2 s";

    p.presentation.applyWindowStyle(p.window, true);
    EXPECT_EQ(p.window->chrome.size(), 1u) << "a second full-screen style only re-pins";
    p.scheduler.advance(2s);
    EXPECT_EQ(p.window->frames.size(), 8u);
    p.presentation.hide(p.window, true);
    // After an immediate hide and show, the show must request full screen again because the style
    // is still full-screen.
    p.presentation.show(p.window, true);
    EXPECT_EQ(p.window->chrome, (std::vector{true, true}))
        << "the window manager dropped full screen with the unmapping: every show asks again";

    p.window->monitor = QRect(0, 0, 1280, 800);
    // For a full-screen window, a screen change refits it to the new monitor rectangle.
    p.presentation.screensChanged();
    EXPECT_EQ(p.window->currentFrame, QRect(0, 0, 1280, 800));

    p.presentation.applyWindowStyle(p.window, false);
    EXPECT_EQ(p.presentation.fullScreenWindow(), nullptr);
    EXPECT_EQ(p.window->chrome, (std::vector{true, true, false}));
    const auto framesAfterSwitch = p.window->frames.size();
    p.scheduler.advance(2s);
    EXPECT_EQ(p.window->frames.size(), framesAfterSwitch) << "pins stop once windowed";
    // Switching to windowed normalizes the frame, since the 1280-wide full-screen frame exceeds
    // 85% of the visible width.
    EXPECT_EQ(p.window->currentFrame.size(), QSize(893, 613)) << "the full-screen frame is too big";

    // Once the window is windowed, neither a screen change nor a show adds frames or full-screen
    // requests.
    p.presentation.screensChanged();
    p.presentation.show(p.window, true);
    EXPECT_EQ(p.window->frames.size(), framesAfterSwitch);
    EXPECT_EQ(p.window->chrome.size(), 3u) << "a windowed show asks for no full screen";
}
