#pragma once

#include "platform/folder_events.h"
#include "platform/scheduler.h"
#include "window/window_seams.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orbitdeck {

// Watches the application folders that users and installers change and, once a burst of
// changes has been quiet for 1.2 s, tells its owner once. It knows nothing of applications.
// A folder that is missing (a user's own folder before their first entry) is waited for in its
// nearest parent that exists, and watched from when it appears, again after each removal.
class AppFolderWatcher final : public QObject, public FolderWatch {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds quietPeriod{1200};

    AppFolderWatcher(FolderEvents& events, Scheduler& scheduler,
                     std::vector<std::filesystem::path> folders, QObject* parent = nullptr);

    void setOnChange(std::function<void()> onChange) override;
    // (Re)starts watching; a folder that cannot be watched is waited for in its nearest parent
    // that can, and one without such a parent is skipped silently.
    void start() override;
    // Stops watching; a pending quiet period still runs out.
    void stop();
    // Restarts the quiet period; the event handlers call it.
    void scheduleChange();

    // The folders watched themselves, not through a parent waiting for them.
    std::size_t sourceCount() const;

private:
    struct Watched {
        std::filesystem::path folder;
        // The folder, or the nearest parent that could be watched while it cannot.
        std::filesystem::path at = {};
        std::unique_ptr<FolderEventSource> source = nullptr;
        std::optional<Scheduler::Token> recheck = std::nullopt;
    };

    // Watches the folder, else its nearest parent that can be watched; true when it is the
    // folder itself.
    bool attach(Watched& watched, std::size_t index);
    std::unique_ptr<FolderEventSource> watchLevel(std::size_t index,
                                                  const std::filesystem::path& level);
    void changed(std::size_t index, FolderChange change);

    FolderEvents& events_;
    Scheduler& scheduler_;
    std::vector<std::filesystem::path> folders_;
    std::function<void()> onChange_;
    std::vector<Watched> watched_;
    std::optional<Scheduler::Token> pending_;
};

// "/Applications" and "$HOME/Applications" (the catalog's roots without
// "/System/Applications"), in that order, or the catalog's override folders when it has one;
// then the desktop-entry folders.
std::vector<std::filesystem::path> watchedApplicationFolders();

} // namespace orbitdeck
