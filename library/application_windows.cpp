/*
 * Finds one application's top-level windows in the window manager's list and acts on them.
 * belongsTo decides each window in order. It first excludes processes started for other entries,
 * then accepts a matching executable. Otherwise it compares WM_CLASS exactly with StartupWMClass,
 * or, without one, case-blind with the desktop-file id or program name. resolvedCandidates
 * prepares the target and the window list before bringForward activates the topmost match.
 * runningCopies groups the matches by process, and closeFirstCopy closes the windows of the first
 * group.
 */
#include "library/application_windows.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <system_error>

namespace orbitdeck {

namespace fs = std::filesystem;

namespace {

// Only ASCII letters fold; other bytes must be equal, and so must the lengths.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

// "org.example.Foo.desktop" gives "org.example.Foo". ".desktop" alone stays as it is, so the
// result is never empty.
std::string_view withoutDesktopSuffix(std::string_view id) {
    constexpr std::string_view suffix = ".desktop";
    if (id.size() > suffix.size() && id.ends_with(suffix))
        id.remove_suffix(suffix.size());
    return id;
}

// An empty name never matches, so empty WM_CLASS strings cannot match an empty target value.
bool classNamed(const ClientWindow& window, std::string_view name, bool ignoreCase) {
    if (name.empty())
        return false;
    const auto same = [&](std::string_view value) {
        return ignoreCase ? equalIgnoringAsciiCase(value, name) : value == name;
    };
    return same(window.className) || same(window.instanceName);
}

// A different executable does not reject a window; it only falls through to the class checks.
// StartupWMClass "Foo" misses class "foo", while desktop id "Foo.desktop" would match it.
bool belongsTo(const WindowTarget& target, const ClientWindow& window) {
    if (window.pid && target.foreignPids.contains(*window.pid))
        return false;
    if (target.executable && window.executable &&
        window.executable->lexically_normal() == target.executable->lexically_normal())
        return true;
    // A declared StartupWMClass is the entry's own word on its windows; the names are a guess
    // and only stand in when it is missing.
    if (target.startupWMClass)
        return classNamed(window, *target.startupWMClass, false);
    return (target.desktopFileId &&
            classNamed(window, withoutDesktopSuffix(*target.desktopFileId), true)) ||
           (target.executableName && classNamed(window, *target.executableName, true));
}

} // namespace

// Searching from the back yields the last match, the topmost in the bottom-to-top list.
std::optional<std::uint32_t> matchingWindow(const WindowTarget& target,
                                            const std::vector<ClientWindow>& windows) {
    const auto found = std::find_if(windows.rbegin(), windows.rend(),
                                    [&](const ClientWindow& w) { return belongsTo(target, w); });
    if (found == windows.rend())
        return std::nullopt;
    return found->id;
}

// The executable stays unset, so a desktop entry matches by class names only and no /proc reads
// happen for it. An empty id gives no desktopFileId, and a program with no filename gives no
// executableName.
std::optional<WindowTarget> desktopEntryTarget(const std::string& desktopFileId,
                                               const std::optional<std::string>& startupWMClass,
                                               const std::optional<fs::path>& program,
                                               bool dbusActivatable) {
    if (dbusActivatable)
        return std::nullopt;
    WindowTarget target{.startupWMClass = startupWMClass};
    if (!desktopFileId.empty())
        target.desktopFileId = std::string(withoutDesktopSuffix(desktopFileId));
    if (program && !program->filename().empty())
        target.executableName = program->filename().string();
    return target;
}

std::optional<fs::path> processExecutable(int pid, const fs::path& proc) {
    // A pid of zero or below is refused before any path is built.
    if (pid <= 0)
        return std::nullopt;
    std::error_code error;
    fs::path executable = fs::read_symlink(proc / std::to_string(pid) / "exe", error);
    // A replaced or removed program reads as "<path> (deleted)": no longer what the bundle runs.
    if (error || executable.empty() || executable.string().ends_with(" (deleted)"))
        return std::nullopt;
    return executable;
}

namespace {

// The client windows with what matching needs: target's program with its links resolved, and
// the program of each window's process when target names one.
std::pair<WindowTarget, std::vector<ClientWindow>>
resolvedCandidates(ApplicationWindows& windows, const WindowTarget& target, const fs::path& proc) {
    // A copy, so the caller's target is unchanged.
    WindowTarget resolved = target;
    if (resolved.executable) {
        // The kernel reports the program with every symbolic link resolved.
        std::error_code error;
        // When the program is missing, canonical fails and the normalised path stands in; it can
        // still equal a window's executable.
        const fs::path canonical = fs::canonical(*resolved.executable, error);
        resolved.executable = error ? resolved.executable->lexically_normal() : canonical;
    }
    // The list is fetched fresh each call. /proc is read only when the target has an executable,
    // and an executable already known is kept.
    std::vector<ClientWindow> candidates = windows.clientWindows();
    if (resolved.executable) {
        for (ClientWindow& window : candidates) {
            if (window.pid && !window.executable)
                window.executable = processExecutable(*window.pid, proc);
        }
    }
    return {std::move(resolved), std::move(candidates)};
}

} // namespace

bool bringForward(ApplicationWindows& windows, const WindowTarget& target, const fs::path& proc) {
    const auto [resolved, candidates] = resolvedCandidates(windows, target, proc);
    const std::optional<std::uint32_t> window = matchingWindow(resolved, candidates);
    // activate is never called without a match.
    return window && windows.activate(*window);
}

std::vector<std::vector<std::uint32_t>>
runningCopies(ApplicationWindows& windows, const WindowTarget& target, const fs::path& proc) {
    const auto [resolved, candidates] = resolvedCandidates(windows, target, proc);
    // std::map orders copies by ascending pid, not by stacking; each copy keeps its windows bottom
    // to top.
    std::map<int, std::vector<std::uint32_t>> byProcess;
    std::vector<std::vector<std::uint32_t>> ofNoKnownProcess;
    for (const ClientWindow& window : candidates) {
        if (!belongsTo(resolved, window))
            continue;
        if (window.pid)
            byProcess[*window.pid].push_back(window.id);
        else
            ofNoKnownProcess.push_back({window.id});
    }
    std::vector<std::vector<std::uint32_t>> copies;
    for (auto& [pid, ids] : byProcess)
        copies.push_back(std::move(ids));
    // Each window with no known pid becomes a copy of its own, after every pid group.
    copies.insert(copies.end(), ofNoKnownProcess.begin(), ofNoKnownProcess.end());
    return copies;
}

// The first copy is the one with the lowest pid. asked sits right of ||, so close is called on
// every window even after one succeeds.
bool closeFirstCopy(ApplicationWindows& windows, const WindowTarget& target, const fs::path& proc) {
    const auto copies = runningCopies(windows, target, proc);
    if (copies.empty())
        return false;
    bool asked = false;
    for (const std::uint32_t window : copies.front())
        asked = windows.close(window) || asked;
    return asked;
}

} // namespace orbitdeck
