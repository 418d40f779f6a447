/*
 * Decides whether an application can be kept in the docks, and adds or removes its launchers
 * there. Each public call first turns the path into an Entry, a normalised path plus a
 * desktop-file id, through entry(). entry() refuses anything that is not a desktop entry or has no
 * id. The call then walks every dock, asking it for its launchers afresh and comparing each with
 * matches(). A dock whose launchers() is empty counts as absent: canKeep and addToDock need at
 * least one present dock, and removeFromDock skips absent ones.
 */
#include "system/dock_integration.h"

#include "catalog-core/desktop_entry.h"
#include "platform/main_thread.h"
#include "system/system_log.h"

#include <algorithm>

namespace orbitdeck {

namespace fs = std::filesystem;

namespace {} // namespace

// Goes through absolute, lexical normalisation and weakly_canonical so that relative paths, '..'
// and links compare equal; when weakly_canonical reports an error, the lexically normalised path
// is kept instead.
std::string normalizedDockPath(const fs::path& url) {
    std::error_code error;
    const fs::path standard = fs::absolute(url, error).lexically_normal();
    const fs::path resolved = fs::weakly_canonical(standard, error);
    std::string path = (error ? standard : resolved).string();
    // Trailing slashes are stripped, so "/a/b/" equals "/a/b", but a lone "/" stays as the root.
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    return path;
}

DockIntegration::DockIntegration(std::vector<LauncherDock*> docks, DesktopFileIdOf desktopFileIdOf)
    : docks_(std::move(docks))
    , desktopFileIdOf_(std::move(desktopFileIdOf)) {
    // Without an injected lookup, ids are resolved against the desktop-entry folders on every
    // call.
    if (!desktopFileIdOf_) {
        desktopFileIdOf_ = [](const fs::path& entry) {
            return desktopFileId(desktopEntryFolders(), entry);
        };
    }
}

// An Entry exists only for desktop-entry paths whose id resolves; anything else yields nullopt,
// and every dock operation then answers false.
std::optional<DockIntegration::Entry> DockIntegration::entry(const fs::path& app) const {
    if (!isDesktopEntryPath(app))
        return std::nullopt;
    auto id = desktopFileIdOf_(app);
    if (!id)
        return std::nullopt;
    return Entry{.path = normalizedDockPath(app), .desktopFileId = std::move(*id)};
}

bool DockIntegration::matches(const LauncherDock::Launcher& launcher, const Entry& entry) const {
    // A launcher that names an id is compared by id alone; its file is not consulted.
    if (launcher.desktopFileId)
        return *launcher.desktopFileId == entry.desktopFileId;
    if (!launcher.file)
        return false;
    // The same entry, or another copy of the same id (the system's, which ours overrides).
    return normalizedDockPath(*launcher.file) == entry.path ||
           (isDesktopEntryPath(*launcher.file) &&
            desktopFileIdOf_(*launcher.file) == entry.desktopFileId);
}

// One present dock is enough; whether the app is already kept does not matter.
bool DockIntegration::canKeep(const fs::path& app) const {
    if (!entry(app))
        return false;
    return std::ranges::any_of(docks_,
                               [](LauncherDock* dock) { return dock->launchers().has_value(); });
}

bool DockIntegration::isInDock(const fs::path& app) const {
    const auto found = entry(app);
    if (!found)
        return false;
    return std::ranges::any_of(docks_, [&](LauncherDock* dock) {
        const auto launchers = dock->launchers();
        return launchers && std::ranges::any_of(*launchers, [&](const auto& launcher) {
                   return matches(launcher, *found);
               });
    });
}

bool DockIntegration::addToDock(const fs::path& app) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto found = entry(app);
    if (!found)
        return false;
    // No dock left to keep it (one that quit since the menu opened) keeps nothing either.
    bool anyDock = false;
    bool refused = false;
    for (LauncherDock* dock : docks_) {
        const auto launchers = dock->launchers();
        anyDock = anyDock || launchers.has_value();
        // Docks that already keep a matching launcher are skipped, so repeated calls add no
        // duplicates; every other present dock is still asked after an earlier one refused.
        if (launchers && std::ranges::none_of(*launchers, [&](const auto& launcher) {
                return matches(launcher, *found);
            }))
            if (!dock->add(app, found->desktopFileId)) {
                qCWarning(systemLog) << "a dock did not keep" << app.c_str();
                refused = true;
            }
    }
    // Example: one absent dock and one present dock that refuses gives anyDock true and refused
    // true, so false; with no present dock it is also false.
    return anyDock && !refused;
}

bool DockIntegration::removeFromDock(const fs::path& app) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto found = entry(app);
    if (!found)
        return false;
    // Starts true, so with no docks, or none present, the call reports success; unlike addToDock,
    // an absent dock is not a failure.
    bool removed = true;
    for (LauncherDock* dock : docks_) {
        if (dock->launchers())
            if (!dock->remove([&](const LauncherDock::Launcher& launcher) {
                    return matches(launcher, *found);
                })) {
                qCWarning(systemLog) << "a dock still keeps" << app.c_str();
                removed = false;
            }
    }
    return removed;
}

} // namespace orbitdeck
