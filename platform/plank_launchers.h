#pragma once

#include "platform/launcher_dock.h"

#include <QString>

#include <functional>

namespace orbitdeck {

// Plank's launchers: one key file "<name>.dockitem" per kept application
// ([PlankDockItemPreferences] Launcher=<file URL>) in the launchers folder of each of its docks,
// <folder>/<dock>/launchers, which a running Plank follows. There while Plank runs and has a dock;
// an entry is added to every dock, through Plank's own Items interface on the session bus where
// it answers: Plank deletes an item file whose launcher it already shows, and it shows a running
// application's launcher unpinned, so only it can pin that one.
class PlankLaunchers final : public LauncherDock {
public:
    // $XDG_CONFIG_HOME/plank
    static std::filesystem::path standardFolder();

    // connection: the name of a bus connection to use instead of the session bus.
    explicit PlankLaunchers(std::filesystem::path folder, std::function<bool()> running = {},
                            QString connection = {});

    std::optional<std::vector<Launcher>> launchers() override;
    bool add(const std::filesystem::path& entry, const std::string& desktopFileId) override;
    bool remove(const Matches& matches) override;

private:
    struct Item {
        std::filesystem::path file;
        Launcher launcher;
    };
    std::optional<std::vector<std::filesystem::path>> dockFolders() const;
    std::vector<Item> items(const std::filesystem::path& launchersFolder) const;
    // Plank's answer to pinning the launcher in the dock; none when it does not answer on the bus.
    std::optional<bool> pinThroughPlank(const std::string& dock, const std::string& uri) const;

    std::filesystem::path folder_;
    std::function<bool()> running_;
    QString connection_;
};

} // namespace orbitdeck
