/*
 * Opens applications by bringing an existing window forward or by starting a new process.
 * spawnDetached starts a bundle's program, as checked by bundleExecutable: its child forks again
 * and exits, so the grandchild runs in a new session and is no child of the launcher, and a pipe
 * tells whether exec succeeded. A desktop entry's launch reports a pid, kept in started_, so that
 * windows of processes started for other entries are left out when this entry's copies are sought.
 */
#include "library/workspace_process.h"

#include "catalog-core/desktop_entry.h"
#include "catalog-core/failure_log.h"
#include "catalog-core/info_plist.h"
#include "library/desktop_entry_launch.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace orbitdeck {
namespace {

// Only async-signal-safe calls between fork and exec: the launcher is multithreaded.
[[noreturn]] void runDetachedChild(int reportFd, const char* program, char* const* argv) {
    ::setsid();
    // The middle child exits at once, so the parent's waitpid returns quickly and the grandchild
    // never becomes the launcher's zombie; a failed fork sends errno down the pipe.
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] auto written = ::write(reportFd, &error, sizeof error);
        }
        ::_exit(0);
    }
    // The signal mask inherited from the forking thread is cleared, so the application receives
    // signals normally.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Only stdin is replaced; stdout and stderr stay inherited.
    if (const int devNull = ::open("/dev/null", O_RDONLY); devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        if (devNull != STDIN_FILENO)
            ::close(devNull);
    }
    // Descriptors the launcher holds open must not leak into the application.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execv(program, argv);
    // Reached only when execv fails; the parent reads this errno, and 127 is the exit status.
    const int error = errno;
    [[maybe_unused]] auto written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

std::optional<std::filesystem::path> bundleExecutable(const std::filesystem::path& bundle) {
    const auto info = readBundleInfo(bundle);
    if (!info || !info->executable)
        return std::nullopt;
    const std::string& name = *info->executable;
    // Rejecting ".", ".." and any '/' keeps the program inside Contents/MacOS: a name such as
    // ../../bin/sh is refused.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return std::nullopt;
    auto program = bundle / "Contents" / "MacOS" / name;
    struct stat status {};
    if (::stat(program.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::access(program.c_str(), X_OK) != 0)
        return std::nullopt;
    return program;
}

bool spawnDetached(const std::filesystem::path& program,
                   const std::vector<std::string>& arguments) {
    // owned keeps the strings alive while argv points into them; argv[0] is the program path.
    std::vector<std::string> owned{program.string()};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The write end closes on a successful exec, so an empty read means the program started.
    int report[2];
    // O_CLOEXEC keeps the pipe out of every exec, the application's included.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        logFailure(libraryLog, failedOn("cannot start", program.native(), errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        runDetachedChild(report[1], owned.front().c_str(), argv.data());
    }
    ::close(report[1]);
    if (child < 0) {
        logFailure(libraryLog, failedOn("cannot start", program.native(), errno));
        ::close(report[0]);
        return false;
    }
    int status = 0;
    // Reaps the middle child, which exits right after its fork, retrying on EINTR.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t count = 0;
    do {
        // Blocks until the grandchild's exec closes the write end or the child writes an errno.
        count = ::read(report[0], &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    ::close(report[0]);
    // A non-zero count means fork or exec failed in the child.
    if (count != 0)
        logFailure(libraryLog, failedOn("cannot start", program.native(), error));
    return count == 0;
}

ProcessWorkspace::ProcessWorkspace(std::shared_ptr<ApplicationWindows> windows)
    : windows_(std::move(windows)) {}

std::set<int> ProcessWorkspace::startedForOthers(const std::filesystem::path& entry) {
    // A process that has ended is forgotten, before its number is given to another.
    std::erase_if(started_, [](const auto& record) {
        // Signal 0 only probes: ESRCH means the process is gone and its record is dropped, while
        // EPERM keeps it.
        return ::kill(record.first, 0) != 0 && errno == ESRCH;
    });
    std::set<int> others;
    for (const auto& [pid, startedFor] : started_)
        if (startedFor != entry)
            others.insert(pid);
    return others;
}

std::optional<WindowTarget> ProcessWorkspace::windowsOf(const std::filesystem::path& entry,
                                                        bool forActivation) {
    const auto fields = readDesktopEntry(entry, {});
    if (!fields)
        return std::nullopt;
    // The entry's desktop-file id under the desktop-entry folders, else its file name.
    const std::string id =
        desktopFileId(desktopEntryFolders(), entry).value_or(entry.filename().string());
    std::optional<std::filesystem::path> program;
    if (const auto executable = desktopEntryExecutable(entry))
        program = *executable;
    auto target = desktopEntryTarget(id, fields->startupWMClass, program,
                                     forActivation && fields->dbusActivatable);
    if (target)
        target->foreignPids = startedForOthers(entry);
    return target;
}

bool ProcessWorkspace::isRunning(const std::filesystem::path& entry) {
    if (!windows_ || !isDesktopEntryPath(entry))
        return false;
    const auto target = windowsOf(entry, false);
    return target && !runningCopies(*windows_, *target).empty();
}

void ProcessWorkspace::quitFirst(const std::filesystem::path& entry) {
    if (!windows_ || !isDesktopEntryPath(entry))
        return;
    if (const auto target = windowsOf(entry, false); !target || !closeFirstCopy(*windows_, *target))
        logFailure(libraryLog, {"cannot quit ", entry.native(), ": no window of it to close"});
}

bool ProcessWorkspace::openApplication(const std::filesystem::path& bundle) {
    if (isDesktopEntryPath(bundle)) {
        if (windows_) {
            // An entry already running is brought forward instead of started again.
            if (const auto target = windowsOf(bundle, true)) {
                if (bringForward(*windows_, *target))
                    return true;
            }
        }
        std::optional<int> pid;
        if (!launchDesktopEntry(bundle, &pid))
            return false;
        // A launch that reports no pid records nothing, so its windows cannot be told apart later.
        if (pid)
            started_[*pid] = bundle;
        return true;
    }
    const auto program = bundleExecutable(bundle);
    if (!program) {
        logFailure(libraryLog, {"cannot start ", bundle.native(), ": no program in the bundle"});
        return false;
    }
    // A bundle whose program already has windows is brought forward, matched by its executable
    // path.
    if (windows_ && bringForward(*windows_, WindowTarget{.executable = *program}))
        return true;
    return spawnDetached(*program, {});
}

} // namespace orbitdeck
