#pragma once

// The onboarding module's rooms given the parts of a test window, as the program gives them.

#include "../window/window_state_harness.h"

#include "onboarding/library_organizer.h"
#include "onboarding/onboarding_finish.h"

namespace orbitdeck::testing {

inline LibraryOrganizer::Parts organizerParts(AmbergridWindow& window) {
    return {.lifecycle = *window.lifecycle(),
            .settings = *window.settings(),
            .library = *window.library(),
            .layout = *window.layout(),
            .paging = *window.paging(),
            .commit = window.commit(),
            .toasts = *window.toasts(),
            .scheduler = window.scheduler(),
            .clock = window.environment().wallClock};
}

inline OnboardingParts onboardingParts(AmbergridWindow& window) {
    return {.settings = *window.settings(),
            .lifecycle = *window.lifecycle(),
            .commit = window.commit(),
            .scheduler = window.scheduler()};
}

} // namespace orbitdeck::testing
