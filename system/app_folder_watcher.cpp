#include "system/app_folder_watcher.h"

#include "catalog-core/desktop_entry.h"
#include "library/live_catalog.h"
#include "platform/main_thread.h"

#include <algorithm>

namespace orbitdeck {
namespace {

// The folder as a plain path, without a trailing separator, so its parents are found by name.
std::filesystem::path plainFolder(const std::filesystem::path& folder) {
    std::filesystem::path plain = folder.lexically_normal();
    if (!plain.has_filename() && plain.has_relative_path())
        plain = plain.parent_path();
    return plain;
}

} // namespace

AppFolderWatcher::AppFolderWatcher(FolderEvents& events, Scheduler& scheduler,
                                   std::vector<std::filesystem::path> folders, QObject* parent)
    : QObject(parent)
    , events_(events)
    , scheduler_(scheduler)
    , folders_(std::move(folders)) {
    for (auto& folder : folders_)
        folder = plainFolder(folder);
}

void AppFolderWatcher::setOnChange(std::function<void()> onChange) {
    onChange_ = std::move(onChange);
}

void AppFolderWatcher::start() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    stop();
    watched_.reserve(folders_.size());
    for (const auto& folder : folders_) {
        watched_.push_back(Watched{.folder = folder});
        attach(watched_.back(), watched_.size() - 1);
    }
}

void AppFolderWatcher::stop() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    for (const auto& watched : watched_) {
        if (watched.recheck)
            scheduler_.cancel(*watched.recheck);
    }
    // The sources are owned here and destroyed now, so none outlives the watcher.
    watched_.clear();
}

std::size_t AppFolderWatcher::sourceCount() const {
    return std::ranges::count_if(watched_, [](const Watched& watched) {
        return watched.source && watched.at == watched.folder;
    });
}

bool AppFolderWatcher::attach(Watched& watched, std::size_t index) {
    watched.source.reset();
    std::filesystem::path at = watched.folder;
    while (!(watched.source = watchLevel(index, at))) {
        if (!at.has_relative_path()) {
            watched.at.clear();
            return false;
        }
        at = at.parent_path();
    }
    // A level made between the failed look below and the parent's watch sent that watch
    // nothing: look once more, level by level, now that the parent is watched.
    while (at != watched.folder) {
        std::filesystem::path below = watched.folder;
        while (below.parent_path() != at)
            below = below.parent_path();
        auto deeper = watchLevel(index, below);
        if (!deeper)
            break;
        watched.source = std::move(deeper);
        at = std::move(below);
    }
    watched.at = at;
    return at == watched.folder;
}

std::unique_ptr<FolderEventSource>
AppFolderWatcher::watchLevel(std::size_t index, const std::filesystem::path& level) {
    return events_.watch(level, [this, index](FolderChange change) { changed(index, change); });
}

void AppFolderWatcher::changed(std::size_t index, FolderChange change) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    Watched& watched = watched_.at(index);
    const bool folderItself = watched.at == watched.folder;
    if (folderItself)
        scheduleChange();
    if (folderItself && change == FolderChange::entries)
        return;
    // The folder went away, or a parent waiting for it changed: watch anew, once this report's
    // source is done with (it may be replaced).
    if (watched.recheck)
        scheduler_.cancel(*watched.recheck);
    watched.recheck = scheduler_.schedule(std::chrono::milliseconds(0), this, [this, index] {
        Watched& again = watched_.at(index);
        again.recheck.reset();
        const bool wasWaiting = again.at != again.folder;
        // Its entries may have been written before its own watch began.
        if (attach(again, index) && wasWaiting)
            scheduleChange();
    });
}

void AppFolderWatcher::scheduleChange() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (pending_)
        scheduler_.cancel(*pending_);
    pending_ = scheduler_.schedule(quietPeriod, this, [this] {
        pending_.reset();
        if (onChange_)
            onChange_();
    });
}

std::vector<std::filesystem::path> watchedApplicationFolders() {
    std::vector<std::filesystem::path> folders = liveApplicationRoots();
    std::erase_if(folders, [](const std::filesystem::path& folder) {
        return folder.lexically_normal() == "/System/Applications";
    });
    // Package managers add and remove desktop entries here.
    for (auto& folder : desktopEntryFolders())
        folders.push_back(std::move(folder));
    return folders;
}

} // namespace orbitdeck
