#pragma once

#include "library/library_sort_organization.h"
#include "onboarding/onboarding_layout_choice.h"
#include "window/library_commit.h"

#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace orbitdeck {

class LibraryCommit;
class Scheduler;
class WindowLifecycle;
class WindowSettings;

// What finishing the guide changes: the onboarded flag and the start mode, the guide's flag,
// and the toast of an import.
struct OnboardingParts {
    WindowSettings& settings;
    WindowLifecycle& lifecycle;
    LibraryCommit& commit;
    Scheduler& scheduler;
};

// What an import of the system launcher's arrangement came to: the installed applications taken
// from it (0 when none matched or the layout was refused; none when there was nothing to read)
// and what became of the new layout.
struct LaunchpadImport {
    std::optional<int> found;
    CommitResult saved = CommitResult::unchanged;
};

// What finishing the guide needs of the import and the organise actions.
struct OnboardingActions {
    // Whether the system launcher's database is there to import from.
    std::function<bool()> launchpadAvailable;
    // Imports that arrangement and then answers with what came of it.
    std::function<void(std::function<void(LaunchpadImport)>)> importLaunchpadLayout;
    std::function<void(LibraryOrganization)> performOrganization;
};

inline constexpr auto startModeAfterGuide = std::chrono::milliseconds(300);

// Marks the user as onboarded, closes the guide, acts on the starting layout and, 0.3 s later,
// brings the window into the stored start mode. No choice means the guide was skipped.
void finishOnboarding(const OnboardingParts& parts, const OnboardingActions& actions,
                      std::optional<OnboardingLayoutChoice> choice, QObject* context);

} // namespace orbitdeck
