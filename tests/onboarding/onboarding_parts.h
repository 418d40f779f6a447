#pragma once

// The onboarding module's rooms given the parts of a test window, as the program gives them.

#include "../window/window_state_harness.h"

#include "onboarding/backup_file_chooser.h"
#include "onboarding/library_organizer.h"
#include "onboarding/onboarding_finish.h"
#include "onboarding/onboarding_presenter.h"
#include "onboarding/sorted_items.h"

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

// The grid's sort orders and folder titles in the interface language.
inline void installSortedItems(AmbergridWindow& window) {
    window.visible().setSortItems(
        [&window](const std::vector<LayoutItem>& items, LibrarySort sort) {
            return sortedItems(*window.library(), *window.layout(), window.language(), items, sort);
        });
    window.layout()->setFolderTitle([&window](const LayoutFolder& folder) {
        return folderDisplayName(folder, window.language());
    });
}

// The organiser with the views' file chooser, owned by the window, running its welcome command.
inline LibraryOrganizer* installOrganizer(AmbergridWindow& window) {
    auto* organizer =
        new LibraryOrganizer(organizerParts(window), *new QuickBackupFileChooser(&window), &window);
    QObject::connect(window.actions(), &WindowActions::welcomeRequested, organizer,
                     [organizer] { organizer->performOrganization(LibraryOrganization::welcome); });
    return organizer;
}

// The guide, whose import and tidy-up are the organiser's.
inline OnboardingPresenter* installOnboardingGuide(AmbergridWindow& window,
                                                   LibraryOrganizer& organizer) {
    OnboardingActions actions{
        .launchpadAvailable = [&organizer] { return organizer.launchpadAvailable(); },
        .importLaunchpadLayout =
            [&organizer](std::function<void(LaunchpadImport)> done) {
                organizer.importLaunchpadLayout(std::move(done));
            },
        .performOrganization =
            [&organizer](LibraryOrganization organization) {
                organizer.performOrganization(organization);
            }};
    return new OnboardingPresenter(onboardingParts(window), std::move(actions), &window);
}

} // namespace orbitdeck::testing
