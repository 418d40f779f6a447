/*
 * Launches applications and turns pages for QML. launch is the one path each launch takes: it asks
 * open to start the app and, on success, records the launch date and count in the library, stores
 * them through the commit and dismisses the launcher; on failure only the lifecycle's failed-app
 * alert is set. launchApp, launchFirstVisible and openFromTile each find an app and hand it to
 * launch.
 */
#include "arranging/launch_flow.h"

#include "platform/main_thread.h"
#include "window/library_commit.h"
#include "window/library_state.h"
#include "window/paging_state.h"
#include "window/selection_state.h"
#include "window/visible_library.h"
#include "window/window_control.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

#include <limits>

namespace orbitdeck {

LaunchFlow::LaunchFlow(Parts parts, QObject* parent)
    : QObject(parent)
    , parts_(std::move(parts)) {}

void LaunchFlow::launch(const AppDescriptor& app) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A missing open function counts as a failure.
    if (!parts_.open || !parts_.open(app)) {
        parts_.lifecycle.setFailedApp(QString::fromStdString(app.displayName()));
        return;
    }
    LibraryState& library = parts_.library;
    RecentUse dates = library.recentUse();
    // Without an injected clock the system clock gives the date.
    dates[app.id()] = parts_.clock ? parts_.clock() : std::chrono::system_clock::now();
    library.setRecentUse(std::move(dates));
    LaunchCounts counts = library.launchCounts();
    // Saturates: a stored count at the top of the range must not overflow.
    if (std::int64_t& count = counts[app.id()]; count < std::numeric_limits<std::int64_t>::max())
        ++count;
    library.setLaunchCounts(std::move(counts));
    parts_.commit.tell(parts_.commit.storeLaunchData());
    parts_.window.dismissLibrary();
}

void LaunchFlow::launchApp(const QString& appID) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // An unknown id does nothing.
    if (const AppDescriptor* app = parts_.library.app(appID.toStdString()))
        launch(AppDescriptor(*app));
}

void LaunchFlow::launchFirstVisible() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::vector<AppDescriptor> apps = parts_.visible.visibleApps();
    // With no visible application the submit does nothing.
    if (!apps.empty())
        launch(apps.front());
}

void LaunchFlow::openFromTile(const QString& appID) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The open folder is closed even when the app is unknown or fails to open.
    parts_.selection.setOpenFolder(std::nullopt);
    launchApp(appID);
}

void LaunchFlow::goToPage(int target, int current, int pageCount) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Targets out of range or equal to the current page do nothing; the direction is set before
    // the page, e.g. target 2 from current 1 is trailing.
    if (target < 0 || target >= pageCount || target == current)
        return;
    parts_.paging.setDirection(target > current ? PagingState::Direction::trailing
                                                : PagingState::Direction::leading);
    parts_.paging.setPage(target, parts_.settings.fluidMotion());
}

} // namespace orbitdeck
