/*
 * Keeps a cache folder open as a descriptor once it and its parent prove to be real folders of the
 * effective user that no one else may write. All later file access goes relative to that
 * descriptor. open normalises the path, makes and opens the grandparent the ordinary way, then
 * checks the parent and then the folder itself. read, write, entries and remove accept only plain
 * names. read deletes non-regular entries other than folders. write goes through a fresh temporary
 * file and renameat. Failures come back as a message from open, an errno from write, or an empty
 * result plus a log entry.
 */
#include "catalog-core/private_folder.h"

#include "catalog-core/failure_log.h"
#include "catalog-core/file_descriptor.h"
#include "catalog-core/info_plist.h"
#include "catalog-core/new_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

namespace orbitdeck {
namespace {

namespace fs = std::filesystem;

// A group of the user's alone: a user private group, whose folders a umask of 002 makes
// group-writable, lets nobody else in.
bool isUsersOwnGroup(gid_t group) {
    // One buffer split in halves, one for the passwd strings and one for the group strings, so
    // user->pw_name stays valid while the group is read.
    std::vector<char> buffer(64 * 1024);
    passwd userEntry{};
    passwd* user = nullptr;
    // The group must be the user's primary group.
    if (::getpwuid_r(::geteuid(), &userEntry, buffer.data(), buffer.size() / 2, &user) != 0 ||
        user == nullptr || user->pw_gid != group)
        return false;
    struct group groupEntry {};
    struct group* found = nullptr;
    char* rest = buffer.data() + buffer.size() / 2;
    // The group must also carry the user's own name.
    if (::getgrgid_r(group, &groupEntry, rest, buffer.size() / 2, &found) != 0 ||
        found == nullptr || std::string_view(found->gr_name) != user->pw_name)
        return false;
    // Every listed member must be the user; an empty member list passes. With mode 0775 and such a
    // group, othersMayWrite answers false.
    for (char** member = found->gr_mem; *member != nullptr; ++member)
        if (std::string_view(*member) != user->pw_name)
            return false;
    return true;
}

// Whether someone else could add, remove or swap files in a folder with status.
bool othersMayWrite(const struct stat& status) {
    // World-writable always counts. Group-writable counts only when the group is not the user's
    // private one.
    if ((status.st_mode & S_IWOTH) != 0)
        return true;
    return (status.st_mode & S_IWGRP) != 0 && !isUsersOwnGroup(status.st_gid);
}

// Opens (making it when missing) the folder named path in holder, a real folder of the user's
// that only they may write; answers why not otherwise.
std::variant<int, std::string> openOwnFolder(int holder, const fs::path& path) {
    const std::string name = path.filename().native();
    // An existing folder falls through to the same checks as a new one; the 0700 only applies to a
    // folder made here.
    if (::mkdirat(holder, name.c_str(), 0700) != 0 && errno != EEXIST)
        return failedOn("cannot make", path.native(), errno);
    // O_NOFOLLOW makes a link at the name fail, and O_DIRECTORY refuses anything but a folder.
    FileDescriptor folder(
        ::openat(holder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!folder.valid()) {
        // Saved first, since fstatat may change errno. The fstatat only serves to name a link
        // plainly.
        const int failure = errno;
        if (::fstatat(holder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(status.st_mode))
            return path.native() + " is a link";
        return failedOn("cannot open", path.native(), failure);
    }
    // The checks look at the opened descriptor, so a swap at the name after opening cannot change
    // what is checked.
    if (::fstat(folder.get(), &status) != 0)
        return failedOn("cannot look at", path.native(), errno);
    if (status.st_uid != ::geteuid())
        return path.native() + " belongs to another user";
    if (othersMayWrite(status))
        return path.native() + " may be written by others";
    // The caller takes over the descriptor.
    return folder.release();
}

// A name in the folder, never a path out of it.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

// lexically_normal leaves "/a/b/" with an empty filename, so the trailing separator is dropped
// first. A relative path, or one whose parent is the root ("/x"), is refused. For
// "/home/u/.cache/orbitdeck", "/home/u" is followed, while ".cache" and "orbitdeck" are checked.
std::variant<PrivateFolder, std::string> PrivateFolder::open(const fs::path& requested) {
    fs::path folder = requested.lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    const fs::path parent = folder.parent_path();
    if (folder.is_relative() || !parent.has_filename())
        return folder.native() + " is no folder of the launcher's own";
    // The user's own path: made as any program makes it, and followed.
    const fs::path above = parent.parent_path();
    // Failures here surface when above is opened.
    std::error_code ignored;
    fs::create_directories(above, ignored);
    FileDescriptor holder(::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!holder.valid())
        return failedOn("cannot open", above.native(), errno);
    auto own = openOwnFolder(holder.get(), parent);
    if (const auto* refused = std::get_if<std::string>(&own))
        return *refused;
    // The parent's descriptor closes when open returns; only the folder's own descriptor is kept.
    const FileDescriptor ownHolder(std::get<int>(own));
    own = openOwnFolder(ownHolder.get(), folder);
    if (const auto* refused = std::get_if<std::string>(&own))
        return *refused;
    return PrivateFolder(folder, std::get<int>(own));
}

PrivateFolder::PrivateFolder(fs::path path, int fd)
    : path_(std::move(path))
    , fd_(fd) {}

// The moved-from object gets -1, so its destructor closes nothing.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_))
    , fd_(std::exchange(other.fd_, -1)) {}

PrivateFolder::~PrivateFolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::string> PrivateFolder::read(const std::string& name,
                                               std::size_t maxBytes) const {
    if (!isPlainName(name))
        return std::nullopt;
    // Non-blocking: a FIFO opens at once, and is then seen for what it is.
    FileDescriptor file(
        ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A missing file is an ordinary miss, not logged.
    if (!file.valid() && errno == ENOENT)
        return std::nullopt;
    // Kept before fstat or fstatat can overwrite errno.
    const int failure = errno;
    struct stat status {};
    const bool seen = file.valid()
                          ? ::fstat(file.get(), &status) == 0
                          : ::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (seen && !S_ISREG(status.st_mode)) {
        // Nothing the launcher wrote: a folder is left alone, anything else goes.
        if (!S_ISDIR(status.st_mode))
            ::unlinkat(fd_, name.c_str(), 0);
        return std::nullopt;
    }
    // A regular file that could not be opened, for example one the user cannot read, is logged and
    // left in place.
    if (!file.valid()) {
        logFailure(catalogLog, failedOn("cannot read", (path_ / name).native(), failure));
        return std::nullopt;
    }
    return readSmallOpenFile(file.get(), path_ / name, maxBytes);
}

int PrivateFolder::write(const std::string& name, std::string_view bytes) const {
    if (!isPlainName(name))
        return EINVAL;
    // name has no parent path, so the temporary is a bare name inside fd_, beside the target.
    const NewTemporary temporary = createTemporaryBeside(fd_, name, 0600);
    if (temporary.fd < 0)
        return errno;
    FileDescriptor file(temporary.fd);
    // A failure that sets no errno, such as write returning 0, reports as EIO.
    errno = 0;
    // Write, then close so that late write errors show, then rename. The rename replaces any
    // non-folder at the name in one step. On any failure the temporary is unlinked.
    if (!writeAll(file.get(), bytes) || !file.close() ||
        ::renameat(fd_, temporary.path.c_str(), fd_, name.c_str()) != 0) {
        const int failure = errno != 0 ? errno : EIO;
        ::unlinkat(fd_, temporary.path.c_str(), 0);
        return failure;
    }
    return 0;
}

std::vector<PrivateFolder::Entry> PrivateFolder::entries() const {
    std::vector<Entry> found;
    // A description of its own: the folder's offset is shared by every thread listing it.
    const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On success fdopendir owns listing and closedir closes it; on failure it must be closed by
    // hand.
    DIR* folder = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (folder == nullptr) {
        logFailure(catalogLog, failedOn("cannot list", path_.native(), errno));
        if (listing >= 0)
            ::close(listing);
        return found;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        struct stat status {};
        // An entry gone between readdir and fstatat is skipped.
        if (name == "." || name == ".." ||
            ::fstatat(fd_, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        found.push_back({
            .name = std::string(name),
            .regular = S_ISREG(status.st_mode),
            .size = static_cast<std::int64_t>(status.st_size),
            .modifiedNanoseconds =
                static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                status.st_mtim.tv_nsec,
        });
    }
    ::closedir(folder);
    return found;
}

// With flag 0, unlinkat never removes a folder. Answers false for a bad name or any failure.
bool PrivateFolder::remove(const std::string& name) const {
    return isPlainName(name) && ::unlinkat(fd_, name.c_str(), 0) == 0;
}

} // namespace orbitdeck
