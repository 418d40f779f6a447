#include "library/composition_root.h"

#include "library/live_catalog.h"
#include "library/workspace_launcher.h"
#include "library/workspace_process.h"

#include <utility>

namespace orbitdeck {

CompositionRoot makeLiveCompositionRoot(std::shared_ptr<ApplicationWindows> windows) {
    // One workspace: it knows the processes it started for each entry, which are never another
    // entry's running copy.
    auto workspace = std::make_shared<ProcessWorkspace>(std::move(windows));
    return CompositionRoot{
        .catalog = std::make_shared<LiveCatalog>(),
        .launcher = std::make_shared<WorkspaceLauncher>(workspace),
        .runningEntries = workspace,
    };
}

} // namespace orbitdeck
