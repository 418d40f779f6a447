#include "platform/defaults_store.h"

#include "platform/config_home.h"
#include "platform/durable_file.h"
#include "platform/main_thread.h"
#include "platform/platform_log.h"

#include <QDir>
#include <QMetaMethod>

#include <algorithm>
#include <utility>

namespace orbitdeck {
namespace {

// Far above any real domain (layouts of thousands of apps stay well under a megabyte).
constexpr qint64 maxDomainFileBytes = 64LL * 1024 * 1024;
// Another writer holds the lock only for one read-merge-write; a writer stuck longer (stopped,
// on a hung disk) must not hold the launcher: after this the write goes ahead without it.
constexpr std::chrono::milliseconds lockPatience{2000};
// How often a write waiting for the lock asks for it again.
constexpr std::chrono::milliseconds lockRetryInterval{50};

// An absent key holds no entries; none for a value of another shape.
std::optional<DefaultsEntries> entriesIn(const DefaultsEntryCodec& codec,
                                         const DefaultsDictionary& values, const QString& key) {
    const auto found = values.find(key);
    return found == values.end() ? DefaultsEntries{} : codec.read(found->second);
}

template <typename T>
std::optional<T> valueAs(const std::optional<DefaultsValue>& value) {
    if (value)
        if (const auto* typed = std::get_if<T>(&*value))
            return *typed;
    return std::nullopt;
}

} // namespace

QString DefaultsStore::domainFilePath(const QString& domain) {
    return configHome() + QStringLiteral("/orbitdeck/") + domain + QStringLiteral(".plist");
}

std::unique_ptr<DefaultsStore> DefaultsStore::openDomain(const QString& domain) {
    return std::make_unique<DefaultsStore>(domainFilePath(domain));
}

std::unique_ptr<DefaultsStore> DefaultsStore::openExistingDomain(const QString& domain) {
    const QString path = domainFilePath(domain);
    if (!QFileInfo::exists(path))
        return nullptr;
    return std::make_unique<DefaultsStore>(path);
}

DefaultsStore::DefaultsStore(QString filePath, QObject* parent)
    : QObject(parent)
    , filePath_(std::move(filePath))
    , ownScheduler_(std::make_unique<QtScheduler>())
    , scheduler_(*ownScheduler_) {
    load();
}

DefaultsStore::DefaultsStore(QString filePath, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , filePath_(std::move(filePath))
    , scheduler_(scheduler) {
    load();
}

void DefaultsStore::load() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    removeStaleTemporaries(filePath_);
    // Stamped before reading: a change made meanwhile is then read again, never missed.
    stamp_ = fileStamp(filePath_);
    const FileReadResult read = readFileCapped(filePath_, maxDomainFileBytes);
    if (std::holds_alternative<FileMissing>(read))
        return;
    if (std::holds_alternative<FileUnreadable>(read)) {
        writable_ = false;
        return;
    }
    if (const auto* bytes = std::get_if<QByteArray>(&read))
        if (auto document = decodeDefaultsPlist(*bytes)) {
            document_ = std::move(*document);
            return;
        }
    movedAsidePath_ = moveFileAside(filePath_);
    writable_ = !movedAsidePath_.isEmpty();
}

bool DefaultsStore::contains(const QString& key) const {
    return document_.values.contains(key);
}

bool DefaultsStore::holdsEntry(const QString& key) const {
    return contains(key) || hasOtherEntry(document_, key);
}

QStringList DefaultsStore::keys() const {
    QStringList keys;
    for (const auto& entry : document_.values)
        keys.append(entry.first);
    return keys;
}

std::optional<DefaultsValue> DefaultsStore::value(const QString& key) const {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto found = document_.values.find(key);
    if (found == document_.values.end())
        return std::nullopt;
    return found->second;
}

std::optional<bool> DefaultsStore::boolValue(const QString& key) const {
    return valueAs<bool>(value(key));
}

std::optional<qint64> DefaultsStore::integerValue(const QString& key) const {
    return valueAs<qint64>(value(key));
}

std::optional<double> DefaultsStore::realValue(const QString& key) const {
    const auto stored = value(key);
    if (const auto integer = valueAs<qint64>(stored))
        return static_cast<double>(*integer);
    return valueAs<double>(stored);
}

std::optional<QString> DefaultsStore::stringValue(const QString& key) const {
    return valueAs<QString>(value(key));
}

std::optional<QByteArray> DefaultsStore::dataValue(const QString& key) const {
    return valueAs<QByteArray>(value(key));
}

bool DefaultsStore::setValue(const QString& key, const DefaultsValue& value) {
    return setValues({{key, value}});
}

void DefaultsStore::mergeEntriesOf(const QString& key, DefaultsEntryCodec codec) {
    entryCodecs_.insert_or_assign(key, std::move(codec));
}

bool DefaultsStore::setValues(const DefaultsDictionary& values) {
    // Changed entries are judged against memory as the caller knew it, before a file someone
    // else wrote meanwhile is merged in: their new entries are not the caller's to remove.
    std::map<QString, DefaultsEntryChanges> entryChanges;
    for (const auto& [key, value] : values)
        if (auto changes = entryChangesTo(key, value))
            entryChanges.emplace(key, std::move(*changes));
    return write([&] {
        QStringList changed;
        for (const auto& [key, value] : values) {
            const auto changes = entryChanges.find(key);
            const DefaultsEntryChanges* entries =
                changes != entryChanges.end() ? &changes->second : nullptr;
            const DefaultsValue next =
                entries ? withEntryChanges(key, document_.values, *entries).value_or(value) : value;
            const auto found = document_.values.find(key);
            if (found != document_.values.end() && found->second == next)
                continue;
            notePending(key, entries);
            dropOtherEntry(document_, key);
            document_.values.insert_or_assign(key, next);
            changed.append(key);
        }
        return changed;
    });
}

bool DefaultsStore::remove(const QString& key) {
    return write([&] {
        const bool hadOther = dropOtherEntry(document_, key);
        const bool hadValue = document_.values.erase(key) > 0;
        if (!hadOther && !hadValue)
            return QStringList{};
        notePending(key, nullptr);
        return QStringList{key};
    });
}

std::optional<DefaultsEntryChanges>
DefaultsStore::entryChangesTo(const QString& key, const DefaultsValue& value) const {
    const auto codec = entryCodecs_.find(key);
    if (codec == entryCodecs_.end())
        return std::nullopt;
    const auto before = entriesIn(codec->second, document_.values, key);
    const auto after = codec->second.read(value);
    if (!before || !after)
        return std::nullopt;
    return entryChanges(*before, *after);
}

std::optional<DefaultsValue>
DefaultsStore::withEntryChanges(const QString& key, const DefaultsDictionary& values,
                                const DefaultsEntryChanges& changes) const {
    const auto codec = entryCodecs_.find(key);
    if (codec == entryCodecs_.end())
        return std::nullopt;
    auto entries = entriesIn(codec->second, values, key);
    if (!entries)
        return std::nullopt;
    applyEntryChanges(*entries, changes);
    return codec->second.write(*entries);
}

void DefaultsStore::notePending(const QString& key, const DefaultsEntryChanges* changes) {
    // A value already pending whole stays whole: its entries were never counted.
    if (changes && (!unsaved_.contains(key) || unsavedEntries_.contains(key)))
        addEntryChanges(unsavedEntries_[key], *changes);
    else
        unsavedEntries_.erase(key);
}

bool DefaultsStore::write(const std::function<QStringList()>& change) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    QStringList theirs;
    QStringList changed;
    bool saved = true;
    {
        const auto lock = lockDomain(std::chrono::milliseconds(0));
        // What is a change is judged against the file as it is now, not as it was read.
        theirs = mergeChangedFile(/*writing=*/false);
        changed = change();
        for (const QString& key : std::as_const(changed))
            unsaved_.insert(key);
        if (!changed.isEmpty()) {
            fileLacksUnsaved_ = true;
            if (mayWriteNow(*lock))
                saved = commit(theirs, *lock);
            else
                deferWrite();
        }
    }
    // Observers run once the lock is given back: one of them may write again.
    announce(theirs + changed);
    return saved;
}

bool DefaultsStore::saveUnsaved() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (unsaved_.isEmpty())
        return true;
    auto patience = lockPatience;
    if (deferredSince_)
        patience -= std::chrono::duration_cast<std::chrono::milliseconds>(scheduler_.now() -
                                                                          *deferredSince_);
    QStringList theirs;
    bool saved = true;
    {
        const auto lock = lockDomain(std::max(patience, std::chrono::milliseconds(0)));
        saved = commit(theirs, *lock);
    }
    announce(theirs);
    return saved;
}

void DefaultsStore::deferWrite() {
    if (!deferredSince_)
        deferredSince_ = scheduler_.now();
    if (!retry_)
        retry_ = scheduler_.schedule(lockRetryInterval, this, [this] {
            retry_.reset();
            writeDeferred();
        });
}

void DefaultsStore::writeDeferred() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (!deferredSince_)
        return;
    QStringList theirs;
    bool saved = true;
    {
        const auto lock = lockDomain(std::chrono::milliseconds(0));
        if (lock->state() == FileLock::State::busy) {
            // Past the patience, what is pending is written again without the lock only when
            // the file misses it, as when the lock holder's file landed over ours.
            theirs = mergeChangedFile(/*writing=*/false);
            if (!mayWriteNow(*lock) || !fileLacksUnsaved_) {
                deferWrite();
                announce(theirs);
                return;
            }
        }
        saved = commit(theirs, *lock);
    }
    announce(theirs);
    if (!saved)
        emit deferredSaveFailed();
}

std::unique_ptr<FileLock> DefaultsStore::lockDomain(std::chrono::milliseconds patience) const {
    // The lock file lives beside the domain file (beside a link, not its target), in our own
    // folder, which the first write makes anyway.
    const QFileInfo file(filePath_);
    if (!file.isSymLink() && !QFileInfo(file.absolutePath()).isDir())
        QDir().mkpath(file.absolutePath());
    return std::make_unique<FileLock>(filePath_ + QStringLiteral(".lock"), patience);
}

bool DefaultsStore::mayWriteNow(const FileLock& lock) const {
    // Nothing is written to a file that could not be read: that fails now, not later.
    if (lock.held() || !writable_)
        return true;
    const bool waitedEnough = deferredSince_ && scheduler_.now() - *deferredSince_ >= lockPatience;
    return lock.state() != FileLock::State::busy || waitedEnough;
}

void DefaultsStore::warnUnlocked(const FileLock& lock) const {
    qCWarning(platformLog).noquote() << "writing" << filePath_ << "without its lock:"
                                     << (lock.state() == FileLock::State::busy
                                             ? QStringLiteral("another writer holds it")
                                             : "the lock file cannot be used: " + lock.failure());
}

void DefaultsStore::announce(const QStringList& keys) {
    if (watcher_)
        watchFile();
    for (const QString& key : keys)
        emit valueChanged(key);
}

QMetaObject::Connection DefaultsStore::observe(const QString& key, const QObject* context,
                                               std::function<void()> onChange) {
    return connect(this, &DefaultsStore::valueChanged, context,
                   [key, onChange = std::move(onChange)](const QString& changed) {
                       if (changed == key)
                           onChange();
                   });
}

bool DefaultsStore::commit(QStringList& theirs, const FileLock& lock) {
    theirs += mergeChangedFile(/*writing=*/true);
    FileStamp written;
    if (!writable_)
        qCWarning(platformLog).noquote()
            << "not saved to" << filePath_ << ": it could not be read, so it is left as it is";
    else if (!lock.held())
        warnUnlocked(lock);
    const bool saved =
        writable_ && writeFileDurably(filePath_, encodeDefaultsPlist(document_), &written);
    if (!saved) {
        // Left for the next write or the quit, which tell of their own failure.
        deferredSince_.reset();
        if (retry_)
            scheduler_.cancel(*std::exchange(retry_, std::nullopt));
        return false;
    }
    stamp_ = written;
    fileLacksUnsaved_ = false;
    // The lock's holder may still rename its file over this one: until written under the lock,
    // the changes stay pending and are merged over whatever lands. They are written again
    // without the lock a patience later at the soonest, so that two writers whose changes
    // differ do not take turns rewriting the file while the holder stalls.
    if (lock.state() == FileLock::State::busy) {
        deferredSince_ = scheduler_.now();
        deferWrite();
    } else {
        settle();
    }
    return true;
}

void DefaultsStore::settle() {
    unsaved_.clear();
    unsavedEntries_.clear();
    deferredSince_.reset();
    if (retry_)
        scheduler_.cancel(*std::exchange(retry_, std::nullopt));
}

QStringList DefaultsStore::mergeChangedFile(bool writing) {
    const std::optional<FileStamp> now = fileStamp(filePath_);
    // Unchanged, or gone: a file that vanished takes nothing from memory.
    if (now == stamp_ || !now)
        return {};
    const FileReadResult read = readFileCapped(filePath_, maxDomainFileBytes);
    const auto* bytes = std::get_if<QByteArray>(&read);
    std::optional<DefaultsDocument> disk = bytes ? decodeDefaultsPlist(*bytes) : std::nullopt;
    // Merely watching, a file another writer is still writing in place is left for its next
    // change.
    if (std::holds_alternative<FileMissing>(read) || (!disk && !writing))
        return {};
    if (std::holds_alternative<FileUnreadable>(read)) {
        writable_ = false;
        return {};
    }
    if (!disk) {
        // Someone left a file that is no domain: kept aside, memory stays as it is.
        movedAsidePath_ = moveFileAside(filePath_);
        writable_ = !movedAsidePath_.isEmpty();
        stamp_ = std::nullopt;
        return {};
    }
    bool lacksUnsaved = false;
    for (const QString& key : std::as_const(unsaved_)) {
        std::optional<DefaultsValue> mine;
        if (const auto entries = unsavedEntries_.find(key); entries != unsavedEntries_.end())
            mine = withEntryChanges(key, disk->values, entries->second);
        if (const auto memory = document_.values.find(key);
            !mine && memory != document_.values.end())
            mine = memory->second;
        const auto found = disk->values.find(key);
        const bool fileHasMine = mine ? found != disk->values.end() && found->second == *mine
                                      : found == disk->values.end();
        lacksUnsaved = lacksUnsaved || !fileHasMine;
        dropOtherEntry(*disk, key);
        if (mine)
            disk->values.insert_or_assign(key, *mine);
        else
            disk->values.erase(key);
    }
    fileLacksUnsaved_ = lacksUnsaved;
    QStringList theirs;
    for (const auto& [key, value] : document_.values) {
        const auto found = disk->values.find(key);
        if (found == disk->values.end() || !(found->second == value))
            theirs.append(key);
    }
    for (const auto& [key, value] : disk->values)
        if (!document_.values.contains(key))
            theirs.append(key);
    document_ = std::move(*disk);
    stamp_ = now;
    return theirs;
}

void DefaultsStore::reloadIfChanged() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const QStringList theirs = mergeChangedFile(/*writing=*/false);
    for (const QString& key : theirs)
        emit valueChanged(key);
    if (watcher_)
        watchFile();
}

void DefaultsStore::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&DefaultsStore::valueChanged) && !watcher_)
        watchFile();
}

void DefaultsStore::watchFile() {
    // The folder tells of a replaced file (writers rename over it), the file of one rewritten
    // in place; a replaced file drops out of the watch and is added again here.
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
                &DefaultsStore::reloadIfChanged);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, &DefaultsStore::reloadIfChanged);
    }
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!watcher_->directories().contains(folder) && QFileInfo(folder).isDir())
        watcher_->addPath(folder);
    if (!watcher_->files().contains(filePath_) && QFileInfo(filePath_).isFile())
        watcher_->addPath(filePath_);
}

} // namespace orbitdeck
