/*
 * Keeps a guide open exactly while the window's onboardingOpen flag is set. The constructor
 * follows the flag's changes and syncs once at the start. Each opening creates an OnboardingView
 * that finishes through finishOnboarding and clears shortcutPicked_; each closing schedules the
 * view for deletion. followStep calls pickFreeShortcut the first time a showing reaches the
 * shortcut page.
 */
#include "onboarding/onboarding_presenter.h"

#include "onboarding/onboarding_view.h"
#include "platform/main_thread.h"
#include "window/window_lifecycle.h"

#include <utility>

namespace orbitdeck {

OnboardingPresenter::OnboardingPresenter(OnboardingParts parts, OnboardingActions actions,
                                         QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , actions_(std::move(actions))
    , shortcuts_(parts_.settings, parts_.lifecycle) {
    connect(&parts_.lifecycle, &WindowLifecycle::onboardingOpenChanged, this,
            &OnboardingPresenter::followOpenFlag);
    followOpenFlag();
}

void OnboardingPresenter::finish(std::optional<OnboardingLayoutChoice> choice) {
    finishOnboarding(parts_, actions_, choice, this);
}

void OnboardingPresenter::followOpenFlag() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const bool open = parts_.lifecycle.onboardingOpen();
    // Does nothing when the flag and the guide already agree, so a repeated signal creates no
    // second view.
    if (open == (guide_ != nullptr))
        return;
    if (open) {
        // An empty launchpadAvailable action counts as no database.
        const bool launchpad = actions_.launchpadAvailable && actions_.launchpadAvailable();
        guide_ = new OnboardingView(
            launchpad, [this](std::optional<OnboardingLayoutChoice> choice) { finish(choice); },
            this);
        shortcutPicked_ = false;
        connect(guide_, &OnboardingView::stepChanged, this, &OnboardingPresenter::followStep);
    } else {
        // Later: the guide may be closing from inside its own finish.
        guide_->deleteLater();
        guide_ = nullptr;
    }
    emit guideChanged();
}

void OnboardingPresenter::followStep() {
    // Once per showing, so a held shortcut the user picks again on the page stays picked.
    if (guide_ && guide_->step() == OnboardingView::shortcutStep &&
        !std::exchange(shortcutPicked_, true))
        shortcuts_.pickFreeShortcut();
}

} // namespace orbitdeck
