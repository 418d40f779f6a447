#include "platform/running_applications.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orbitdeck {

namespace fs = std::filesystem;

ProcessTable::ProcessTable(fs::path proc)
    : proc_(std::move(proc)) {}

namespace {

// Calls found with the id and program of each process of this user that has one; stops early
// when found answers true.
void forEachOwnProcess(const fs::path& proc,
                       const std::function<bool(int pid, const fs::path& executable)>& found) {
    std::error_code error;
    for (fs::directory_iterator entry(proc, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        struct stat status {};
        if (::stat(entry->path().c_str(), &status) != 0 || status.st_uid != ::getuid())
            continue;
        std::error_code linkError;
        // Gone, a zombie or a kernel thread: no executable to read, so not running here.
        const fs::path executable = fs::read_symlink(entry->path() / "exe", linkError);
        if (!linkError && found(std::stoi(name), executable))
            return;
    }
}

// ":0.0" and ":0" are one display: the screen number is dropped.
std::string displayOnly(std::string display) {
    const auto colon = display.rfind(':');
    if (const auto dot = display.rfind('.');
        colon != std::string::npos && dot != std::string::npos && dot > colon)
        display.resize(dot);
    return display;
}

// The DISPLAY a process was started with ("" without one); none when its environment cannot be
// read (another user's, or one that may not be inspected).
std::optional<std::string> displayOf(const fs::path& process) {
    std::ifstream variables(process / "environ", std::ios::binary);
    if (!variables)
        return std::nullopt;
    constexpr std::string_view name = "DISPLAY=";
    for (std::string variable; std::getline(variables, variable, '\0');)
        if (variable.starts_with(name))
            return displayOnly(variable.substr(name.size()));
    if (variables.bad())
        return std::nullopt;
    return std::string();
}

} // namespace

std::vector<int> ProcessTable::instances(const std::string&, const fs::path& bundle) {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(bundle, error);
    if (error || root.empty())
        return {};
    const std::string prefix = (root / "").string();
    std::vector<int> found;
    forEachOwnProcess(proc_, [&](int pid, const fs::path& executable) {
        if (executable.string().starts_with(prefix))
            found.push_back(pid);
        return false;
    });
    return found;
}

bool ownProcessRuns(const std::string& program, const fs::path& proc) {
    const char* ours = std::getenv("DISPLAY");
    const std::string display = displayOnly(ours != nullptr ? ours : "");
    bool runs = false;
    forEachOwnProcess(proc, [&](int pid, const fs::path& executable) {
        if (executable.filename() != program)
            return false;
        const auto theirs = displayOf(proc / std::to_string(pid));
        runs = !theirs || *theirs == display;
        return runs;
    });
    return runs;
}

void ProcessTable::terminate(int pid) {
    if (pid > 0)
        ::kill(pid, SIGTERM);
}

} // namespace orbitdeck
