#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace orbitdeck {

// Writes all of bytes to fd, going on after interruptions; false on the first failed write.
bool writeAll(int fd, std::string_view bytes);

// A file made new beside another, to be renamed over it once written.
struct NewTemporary {
    int fd = -1; // -1, with errno set, when none could be made
    std::filesystem::path path;
};

// Creates ".<name>.<thread>.<pid>.tmp" beside target (relative to folder, which may be
// AT_FDCWD) with O_EXCL and O_NOFOLLOW: whatever already has the name, a link above all, is
// never opened, and another fresh name is tried. One name per thread, so two threads writing one
// file never share a temporary; the process id comes last, where a sweep of killed writers' files
// reads it.
NewTemporary createTemporaryBeside(int folder, const std::filesystem::path& target, mode_t mode);

} // namespace orbitdeck
