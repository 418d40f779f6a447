#include "catalog-core/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace orbitdeck {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

NewTemporary createTemporaryBeside(int folder, const std::filesystem::path& target, mode_t mode) {
    // Appended piece by piece: GCC 12 at -O3 takes "." + a temporary string for overlapping
    // copies (-Wrestrict).
    std::string stem = ".";
    stem += target.filename().native();
    stem += '.';
    stem += std::to_string(::gettid());
    std::string pid = ".";
    pid += std::to_string(::getpid());
    pid += ".tmp";
    std::string name = stem + pid;
    // A name taken is a killed writer's leftover or something planted: either way not ours to
    // open. A few random names are enough to step around either.
    for (int attempt = 0; attempt < 16; ++attempt) {
        NewTemporary made{.fd = -1, .path = target.parent_path() / name};
        do
            made.fd = ::openat(folder, made.path.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        while (made.fd < 0 && errno == EINTR);
        if (made.fd >= 0 || errno != EEXIST)
            return made;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%08x",
                      static_cast<unsigned>(std::random_device{}()));
        name = stem + suffix + pid;
    }
    errno = EEXIST;
    return {};
}

} // namespace orbitdeck
