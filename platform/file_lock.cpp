#include "platform/file_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace orbitdeck {

namespace {
constexpr int retryIntervalMs = 5;
} // namespace

// No link is followed (one could make us create a file where it points) and a FIFO put there
// opens without waiting for a writer.
FileLock::FileLock(const QString& path, std::chrono::milliseconds patience)
    : fd_(::open(QFile::encodeName(path).constData(),
                 O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0600)) {
    if (!fd_.valid()) {
        failure_ = errno == ELOOP ? QStringLiteral("it is a link") : qt_error_string(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        failure_ = QStringLiteral("it is not a regular file");
        return;
    }
    const QDeadlineTimer deadline(patience);
    for (;;) {
        if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
            state_ = State::held;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            failure_ = qt_error_string(errno);
            return;
        }
        if (deadline.hasExpired()) {
            state_ = State::busy;
            return;
        }
        QThread::msleep(retryIntervalMs);
    }
}

} // namespace orbitdeck
