#pragma once

#include <QHash>
#include <QScopeGuard>
#include <QString>

#include <atomic>
#include <exception>
#include <future>
#include <mutex>

namespace orbitdeck {

// One read of a source at a time: whoever asks for a source another thread is reading waits for
// that read and takes its value, rather than read the same file again beside it.
template <typename Value>
class JoinedReads {
public:
    // The value of read(), or of the read of `source` already running.
    template <typename Read>
    Value get(const QString& source, Read read) {
        std::unique_lock lock(mutex_);
        if (const auto running = running_.constFind(source); running != running_.cend()) {
            const std::shared_future<Value> result = *running;
            ++waiting_;
            lock.unlock();
            const auto waited = qScopeGuard([this] { --waiting_; });
            return result.get();
        }
        std::promise<Value> promise;
        running_.insert(source, promise.get_future().share());
        lock.unlock();
        try {
            Value value = read();
            promise.set_value(value);
            forget(source);
            return value;
        } catch (...) {
            // Those waiting fail as this one does, rather than wait for ever.
            promise.set_exception(std::current_exception());
            forget(source);
            throw;
        }
    }

    // Those waiting for another's read now.
    int waiting() const { return waiting_; }

private:
    void forget(const QString& source) {
        const std::scoped_lock lock(mutex_);
        running_.remove(source);
    }

    std::mutex mutex_;
    std::atomic<int> waiting_ = 0;
    QHash<QString, std::shared_future<Value>> running_;
};

} // namespace orbitdeck
