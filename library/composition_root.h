#pragma once

#include "library/application_catalog.h"
#include "library/application_launcher.h"
#include "library/application_windows.h"
#include "library/running_entries.h"

#include <memory>

namespace orbitdeck {

// The catalog and launcher the window works with, made once per run by the program's composition
// root, and the running copies of the desktop entries the launcher opens.
struct CompositionRoot {
    std::shared_ptr<const ApplicationCatalog> catalog;
    std::shared_ptr<ApplicationLauncher> launcher;
    std::shared_ptr<RunningEntries> runningEntries;
};

// The live catalog over the machine's application folders and the process-starting launcher;
// with windows, the launcher brings a running application forward instead of starting another,
// and knows which desktop entries run.
CompositionRoot makeLiveCompositionRoot(std::shared_ptr<ApplicationWindows> windows = nullptr);

} // namespace orbitdeck
