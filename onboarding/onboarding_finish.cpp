#include "onboarding/onboarding_finish.h"

#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/ambergrid_window.h"
#include "window/localization.h"

namespace orbitdeck {

namespace {

void reportLaunchpadImport(AmbergridWindow& window, const LaunchpadImport& imported) {
    const std::optional<int>& found = imported.found;
    const QString text =
        !found || *found < 1
            ? localized(QStringLiteral("No Launchpad layout found"), window.language())
            : localizedFormat(QStringLiteral("Imported %lld apps from Launchpad · ⌘Z"),
                              window.language(), {static_cast<qint64>(*found)});
    window.commit().tell(imported.saved, text);
}

void importFromLaunchpad(AmbergridWindow& window, const OnboardingActions& actions) {
    if (!actions.importLaunchpadLayout)
        return reportLaunchpadImport(window, {});
    actions.importLaunchpadLayout(
        [&window](LaunchpadImport imported) { reportLaunchpadImport(window, imported); });
}

void tidyUp(const OnboardingActions& actions) {
    if (!actions.performOrganization)
        return;
    actions.performOrganization(LibraryOrganization::sortByName);
    actions.performOrganization(LibraryOrganization::systemUtilities);
}

} // namespace

void finishOnboarding(AmbergridWindow& window, const OnboardingActions& actions,
                      std::optional<OnboardingLayoutChoice> choice, QObject* context) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    window.settings()->setOnboarded(true);
    window.lifecycle()->setOnboardingOpen(false);
    if (choice == OnboardingLayoutChoice::launchpad)
        importFromLaunchpad(window, actions);
    else if (choice == OnboardingLayoutChoice::tidy)
        tidyUp(actions);
    window.scheduler().schedule(startModeAfterGuide, context, [&window] {
        window.lifecycle()->requestStartMode(window.settings()->startModeValue());
    });
}

} // namespace orbitdeck
