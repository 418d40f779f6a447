// A full disk under one folder, for a program started with this library in LD_PRELOAD: while the
// file FULL_DISK_MARKER exists, every write to a file opened for writing below FULL_DISK_FOLDER
// fails with ENOSPC, as on a full file system; lock files (*.lock) are spared, as a full disk
// spares them (they hold no data). Without the marker, or elsewhere, files behave as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Descriptors at or above 4096 are never tracked, so writes to them always go through.
constexpr int trackedDescriptors = 4096;
// One flag per descriptor number, set when that descriptor was opened as a full-disk file; atomic
// so that threads opening and writing at the same time each read a whole value.
std::array<std::atomic<bool>, trackedDescriptors> full{};

template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT finds the next definition after this library, normally the C library's, so each
    // wrapper calls through without recursing into itself.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// True only when both variables are set, the file is opened for writing, its path lies strictly
// inside the folder and is not a lock file, and the marker exists at this moment. With folder
// /tmp/d, /tmp/d/a.db matches, while /tmp/d itself and /tmp/dx/a do not. The marker is checked
// only at open, so a descriptor keeps the state it got then.
bool underFullFolder(const char* path, int flags) {
    const char* folder = std::getenv("FULL_DISK_FOLDER");
    const char* marker = std::getenv("FULL_DISK_MARKER");
    // O_ACCMODE isolates the access mode, so O_WRONLY and O_RDWR both count as writing.
    if (!path || !folder || !marker || (flags & O_ACCMODE) == O_RDONLY)
        return false;
    const std::string_view file(path);
    const std::string_view prefix(folder);
    return file.starts_with(prefix) && file.size() > prefix.size() && file[prefix.size()] == '/' &&
           !file.ends_with(".lock") && access(marker, F_OK) == 0;
}

// Each open overwrites the slot, so a reused descriptor number never inherits the previous file's
// flag. A failed open's -1 is returned unchanged, together with its errno.
int track(int fd, const char* path, int flags) {
    if (fd >= 0 && fd < trackedDescriptors)
        full[static_cast<std::size_t>(fd)] = underFullFolder(path, flags);
    return fd;
}

// When it refuses, it sets ENOSPC, and the wrappers return -1 without calling the real function.
bool refused(int fd) {
    if (fd < 0 || fd >= trackedDescriptors || !full[static_cast<std::size_t>(fd)])
        return false;
    errno = ENOSPC;
    return true;
}

// A mode argument is passed only with O_CREAT or O_TMPFILE; otherwise no variadic argument is read
// and 0 is forwarded. It is read as int because of default argument promotion.
mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // Resolved on the first call only; the initialisation of a function-local static is
    // thread-safe.
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return track(real(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return track(real(path, flags, mode), path, flags);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return track(real(folder, path, flags, mode), path, flags);
}

// The flag is cleared before the real close, so the number is unflagged for its next owner.
int close(int fd) {
    if (fd >= 0 && fd < trackedDescriptors)
        full[static_cast<std::size_t>(fd)] = false;
    static const auto real = next<int (*)(int)>("close");
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return refused(fd) ? -1 : real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return refused(fd) ? -1 : real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return refused(fd) ? -1 : real(fd, data, size, offset);
}

// A refused writev fails as a whole, and none of its parts are written.
ssize_t writev(int fd, const struct iovec* parts, int count) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return refused(fd) ? -1 : real(fd, parts, count);
}

} // extern "C"
