#pragma once

#include "library/application_windows.h"
#include "library/running_entries.h"
#include "library/workspace.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orbitdeck {

// Opens a bundle by starting Contents/MacOS/<CFBundleExecutable> as a detached process in its
// own session, so it outlives the launcher and never becomes its zombie; a desktop entry is
// started through GIO. With the window manager's windows at hand, an application already
// running is brought forward instead, and a desktop entry's running copies are known by them.
class ProcessWorkspace final : public Workspace, public RunningEntries {
public:
    explicit ProcessWorkspace(std::shared_ptr<ApplicationWindows> windows = nullptr);
    bool openApplication(const std::filesystem::path& bundle) override;
    bool isRunning(const std::filesystem::path& entry) override;
    void quitFirst(const std::filesystem::path& entry) override;

private:
    // The processes of other entries this launcher started and that still run.
    std::set<int> startedForOthers(const std::filesystem::path& entry);
    // What finds the entry's windows, never those of another entry's process; none for an entry
    // that cannot be read. forActivation: none for an entry D-Bus activates either, which
    // activating again brings forward by itself.
    std::optional<WindowTarget> windowsOf(const std::filesystem::path& entry, bool forActivation);

    std::shared_ptr<ApplicationWindows> windows_;
    // Process → the entry it was started for.
    std::map<int, std::filesystem::path> started_;
};

// The executable a bundle declares; none when it is missing, escapes Contents/MacOS, or is not
// an executable regular file.
std::optional<std::filesystem::path> bundleExecutable(const std::filesystem::path& bundle);

// Starts program with arguments, detached (new session, double fork). True once exec succeeded.
bool spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

} // namespace orbitdeck
