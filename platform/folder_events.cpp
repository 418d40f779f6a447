#include "platform/folder_events.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace orbitdeck {
namespace {

// Entries created, deleted or renamed in or out (links and unlinks included), and the folder's
// own rename or deletion. Writes inside files and subfolders are not of interest.
constexpr uint32_t watchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
// The watch has ended: the folder went away, or its volume did (reported unasked).
constexpr uint32_t goneEvents = IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT | IN_IGNORED;

class InotifySource final : public FolderEventSource {
public:
    InotifySource(int fd, std::function<void(FolderChange)> onEvent)
        : fd_(fd)
        , notifier_(fd, QSocketNotifier::Read)
        , onEvent_(std::move(onEvent)) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { read(); });
    }
    ~InotifySource() override {
        notifier_.setEnabled(false);
        ::close(fd_);
    }

private:
    void read() {
        ORBITDECK_ASSERT_MAIN_THREAD();
        alignas(inotify_event) char buffer[16 * 1024];
        bool any = false;
        uint32_t seen = 0;
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            any = true;
            for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                seen |= event->mask;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        if (any && onEvent_)
            onEvent_(seen & goneEvents ? FolderChange::gone : FolderChange::entries);
    }

    int fd_;
    QSocketNotifier notifier_;
    std::function<void(FolderChange)> onEvent_;
};

} // namespace

std::unique_ptr<FolderEventSource>
InotifyFolderEvents::watch(const std::filesystem::path& folder,
                           std::function<void(FolderChange)> onEvent) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        qCWarning(platformLog) << "cannot watch" << folder.c_str() << ":" << std::strerror(errno);
        return nullptr;
    }
    if (::inotify_add_watch(fd, folder.c_str(), watchedEvents) < 0) {
        // A folder not there (yet), or not ours to read, is no failure: its parent is watched
        // for it instead, and asked again at each change there.
        if (errno == EACCES)
            qCDebug(platformLog) << "cannot watch" << folder.c_str() << ":" << std::strerror(errno);
        else if (errno != ENOENT && errno != ENOTDIR)
            qCWarning(platformLog)
                << "cannot watch" << folder.c_str() << ":" << std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<InotifySource>(fd, std::move(onEvent));
}

} // namespace orbitdeck
