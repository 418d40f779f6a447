#pragma once

#include <filesystem>

namespace orbitdeck {

// Running copies of desktop entries' applications, known by their windows (a process carries
// no desktop-file id).
class RunningEntries {
public:
    virtual ~RunningEntries() = default;
    virtual bool isRunning(const std::filesystem::path& entry) = 0;
    // Politely asks the first running copy to quit, closing its windows; nothing waits.
    virtual void quitFirst(const std::filesystem::path& entry) = 0;
};

} // namespace orbitdeck
