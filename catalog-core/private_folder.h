#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbitdeck {

// A folder the launcher keeps to itself (a cache), held open so that nothing in it is reached
// through a link. It and the folder holding it must be real folders of the user's that nobody
// else may write, made with mode 0700 when missing; the folders above are the user's own path
// and may be links they made (a cache moved to another disk). Files are named relative to the
// open folder and never followed: a file is written new under a fresh name and renamed over the
// old one, so a link or FIFO planted at a name is replaced, not written through. Safe from any
// thread.
class PrivateFolder {
public:
    struct Entry {
        std::string name;
        bool regular = false; // a plain file, not a link, FIFO or folder
        std::int64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
    };

    // Opens folder, making it and its parent when missing; answers why when it cannot be trusted.
    static std::variant<PrivateFolder, std::string> open(const std::filesystem::path& folder);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    ~PrivateFolder();

    const std::filesystem::path& path() const { return path_; }

    // Each name is one in the folder: a path leading out of it reads, writes and removes nothing.

    // The bytes of the regular file name of at most maxBytes; none otherwise. Never follows a
    // link or waits on a FIFO: either is removed, as the write that follows would replace it.
    std::optional<std::string> read(const std::string& name, std::size_t maxBytes) const;
    // Replaces the file name by bytes in one rename, so a reader never sees half of it. Answers
    // 0, or the errno of the step that failed (EISDIR when a folder holds the name: left alone).
    int write(const std::string& name, std::string_view bytes) const;
    // What the folder holds, links and other special files as they are, not followed.
    std::vector<Entry> entries() const;
    bool remove(const std::string& name) const;

private:
    PrivateFolder(std::filesystem::path path, int fd);

    std::filesystem::path path_;
    int fd_;
};

} // namespace orbitdeck
