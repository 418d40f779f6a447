/*
 * Builds the AppEntry from the given seams with one extension that, given the window, installs the
 * arranging, sorted-items, organizer and onboarding modules and copies their operation pointers
 * into the returned struct. Those pointers are set only when AppEntry runs that extension; until
 * then they stay null.
 */
#include "app/application_assembly.h"

#include "arranging/arranging_install.h"
#include "arranging/undo_actions.h"
#include "onboarding/backup_file_chooser.h"
#include "onboarding/library_organizer.h"
#include "onboarding/onboarding_presenter.h"
#include "onboarding/sorted_items.h"
#include "window/ambergrid_window.h"

namespace orbitdeck {

AssembledApplication assembleApplication(AppEntry::Seams seams) {
    AssembledApplication assembled;
    const auto install = [&assembled](AmbergridWindow& window) {
        const ArrangingParts arranging = installArranging(window);
        assembled.commands = arranging.commands;
        assembled.layoutOps = arranging.layoutOps;
        assembled.unhide = arranging.undo;
        installSortedItems(window);
        const OrganizerParts organizing = installOrganizer(window);
        assembled.organizer = organizing.organizer;
        window.attachFiles(organizing.files);
        // The guide takes the organizer installed just above and dereferences it, so
        // installOrganizer must run first.
        assembled.onboarding = installOnboardingGuide(window, *organizing.organizer);
    };
    assembled.entry =
        std::make_unique<AppEntry>(std::move(seams), std::vector<AppEntry::Extension>{install});
    return assembled;
}

} // namespace orbitdeck
