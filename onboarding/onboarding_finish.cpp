/*
 * Ends the first-run guide. The onboarded flag is set and the guide closed first. The chosen
 * starting layout is then acted on, and a delayed call finally asks the window for its stored
 * start mode.
 */
#include "onboarding/onboarding_finish.h"

#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/library_commit.h"
#include "window/localization.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

namespace orbitdeck {

namespace {

void reportLaunchpadImport(const OnboardingParts& parts, const LaunchpadImport& imported) {
    const LibraryLanguage language = parts.settings.languageValue();
    const std::optional<int>& found = imported.found;
    // No count, or a count below 1, gives the not-found text. Otherwise the count fills the import
    // text, so found 12 reads as 12 apps imported. Either text goes to tell together with the
    // import's commit result.
    const QString text =
        !found || *found < 1
            ? localized(QStringLiteral("No Launchpad layout found"), language)
            : localizedFormat(QStringLiteral("Imported %lld apps from Launchpad · ⌘Z"), language,
                              {static_cast<qint64>(*found)});
    parts.commit.tell(imported.saved, text);
}

void importFromLaunchpad(const OnboardingParts& parts, const OnboardingActions& actions) {
    // Even without an import action the not-found toast still appears, through an empty
    // LaunchpadImport.
    if (!actions.importLaunchpadLayout)
        return reportLaunchpadImport(parts, {});
    actions.importLaunchpadLayout(
        [parts](LaunchpadImport imported) { reportLaunchpadImport(parts, imported); });
}

void tidyUp(const OnboardingActions& actions) {
    if (!actions.performOrganization)
        return;
    // Sort by name runs first, then the utilities action. Neither is one of the delayed flows, so
    // each commits its layout change at once, in this order.
    actions.performOrganization(LibraryOrganization::sortByName);
    actions.performOrganization(LibraryOrganization::systemUtilities);
}

} // namespace

void finishOnboarding(const OnboardingParts& parts, const OnboardingActions& actions,
                      std::optional<OnboardingLayoutChoice> choice, QObject* context) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    parts.settings.setOnboarded(true);
    parts.lifecycle.setOnboardingOpen(false);
    // A skip passes nullopt, which equals neither choice, so the layout is left as it is.
    if (choice == OnboardingLayoutChoice::launchpad)
        importFromLaunchpad(parts, actions);
    else if (choice == OnboardingLayoutChoice::tidy)
        tidyUp(actions);
    // The start mode setting is read when the delayed call runs, so a mode picked in the meantime
    // is the one used.
    parts.scheduler.schedule(startModeAfterGuide, context, [parts] {
        parts.lifecycle.requestStartMode(parts.settings.startModeValue());
    });
}

} // namespace orbitdeck
