#pragma once

#include "platform/defaults_entries.h"
#include "platform/defaults_plist_codec.h"
#include "platform/defaults_value.h"
#include "platform/durable_file.h"
#include "platform/file_lock.h"
#include "platform/scheduler.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orbitdeck {

// One preferences domain kept in one property-list file. Every change is written through at
// once and durably. A file that cannot be parsed is moved aside and the domain starts empty; a
// file that cannot be read or moved is left alone and the domain stays read-only in memory, so
// the user's file is never overwritten blindly.
//
// Other writers (a second copy, a script, a sync tool) may change the file too. A write first
// re-reads a file that changed since it was last read and puts only this store's own changes on
// top, so neither side erases the other's keys; a lock file beside the domain file keeps two
// such writes from overlapping. The lock is never waited for: while another writer holds it,
// changes stay in memory and are written as soon as it is free. Once the patience is over they
// are also written without it, yet stay pending: the lock holder's file may still land over
// them, so they are merged over whatever lands and, at most once a patience, written again
// until a write under the lock stores them. A key holding a set or map of ids (mergeEntriesOf)
// merges as the entries this store added, changed and removed, never as one whole value over
// another writer's. A change that could not be written yet goes with the next write, or with
// saveUnsaved() at quit. While anyone observes the store, the file is watched and changes made by
// others reach memory and valueChanged.
class DefaultsStore : public QObject {
    Q_OBJECT
public:
    // "$XDG_CONFIG_HOME/orbitdeck/<domain>.plist" ($HOME/.config when the variable is unset).
    static QString domainFilePath(const QString& domain);
    // The domain file, created on the first write.
    static std::unique_ptr<DefaultsStore> openDomain(const QString& domain);
    // Only a domain whose file exists, e.g. a legacy suite that is read once; none otherwise.
    static std::unique_ptr<DefaultsStore> openExistingDomain(const QString& domain);

    explicit DefaultsStore(QString filePath, QObject* parent = nullptr);
    // A write waiting for the lock is retried through scheduler (virtual time in tests).
    DefaultsStore(QString filePath, Scheduler& scheduler, QObject* parent = nullptr);

    QString filePath() const { return filePath_; }
    // False after the file could not be read or moved aside; writes then change memory only.
    bool isWritable() const { return writable_; }
    // Where an unparsable file went, empty when none was moved.
    QString movedAsidePath() const { return movedAsidePath_; }

    bool contains(const QString& key) const;
    // Also true for an entry of a kind the typed reads do not handle (an array, a date).
    bool holdsEntry(const QString& key) const;
    QStringList keys() const;
    const DefaultsDictionary& dictionary() const { return document_.values; }
    std::optional<DefaultsValue> value(const QString& key) const;

    // Typed reads: none when the key is absent or holds another kind of value. An integer
    // also reads as a real, as the defaults model allows.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> realValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;

    // Merges the changes to key's value entry by entry from now on.
    void mergeEntriesOf(const QString& key, DefaultsEntryCodec codec);

    // Each answers false when writing the change to the disk failed; a change waiting for the
    // lock counts as saved (deferredSaveFailed tells if its write fails later). Memory and
    // observers change either way.
    bool setValue(const QString& key, const DefaultsValue& value);
    // Several keys committed in one write, e.g. by a migration.
    bool setValues(const DefaultsDictionary& values);
    bool remove(const QString& key);
    // Writes every change that has not been stored yet (one waiting for the lock, or one whose
    // write failed), waiting for a busy lock at most the patience left; for quitting. Answers
    // whether the file holds them.
    bool saveUnsaved();

    // Calls onChange (on context's thread) whenever key changes, until context is destroyed.
    QMetaObject::Connection observe(const QString& key, const QObject* context,
                                    std::function<void()> onChange);

    // Takes in what others wrote to the file since it was last read, emitting valueChanged for
    // each key that changed; the file watch calls it, tests may too.
    void reloadIfChanged();

signals:
    void valueChanged(const QString& key);
    // A write that waited for the lock failed after the change that asked for it had answered:
    // its changes are in memory only until a later write succeeds (the reason is logged).
    void deferredSaveFailed();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void load();
    // Sets or removes in memory and writes; change answers the keys it changed.
    bool write(const std::function<QStringList()>& change);
    // What setting key to value changes entry by entry, against memory as callers know it; none
    // for a key merged whole or a value of another shape.
    std::optional<DefaultsEntryChanges> entryChangesTo(const QString& key,
                                                       const DefaultsValue& value) const;
    // key's value in values with changes applied; none when that value is of another shape.
    std::optional<DefaultsValue> withEntryChanges(const QString& key,
                                                  const DefaultsDictionary& values,
                                                  const DefaultsEntryChanges& changes) const;
    // Keeps what a change of key leaves pending: its entries, or (changes absent) the value.
    void notePending(const QString& key, const DefaultsEntryChanges* changes);
    // The lock around one read-merge-write of the domain; may come back without the lock.
    std::unique_ptr<FileLock> lockDomain(std::chrono::milliseconds patience) const;
    // Whether a write goes ahead with lock as it came: held, unusable, or busy past the
    // patience of a write already waiting.
    bool mayWriteNow(const FileLock& lock) const;
    void warnUnlocked(const FileLock& lock) const;
    void deferWrite();
    void writeDeferred();
    // Writes memory to the file, first merging a file changed by someone else; the keys they
    // changed are added to theirs. Written under the lock (or where no lock can be had), the
    // changes are stored; written while another holds it, they stay pending.
    bool commit(QStringList& theirs, const FileLock& lock);
    void settle();
    void announce(const QStringList& keys);
    // Merges a file changed by someone else into memory, keeping the unsaved keys; answers the
    // keys whose values others changed. Before a write, a file that is no domain is moved
    // aside; merely watching, it is left alone.
    QStringList mergeChangedFile(bool writing);
    void watchFile();

    QString filePath_;
    std::unique_ptr<Scheduler> ownScheduler_;
    Scheduler& scheduler_;
    DefaultsDocument document_;
    QString movedAsidePath_;
    bool writable_ = true;
    // The file as last read or written; none when there was none.
    std::optional<FileStamp> stamp_;
    // Keys set or removed here that have not been stored under the lock yet, and of those
    // merged by entry, the entries changed.
    QSet<QString> unsaved_;
    std::map<QString, DefaultsEntryCodec> entryCodecs_;
    std::map<QString, DefaultsEntryChanges> unsavedEntries_;
    // The file misses an unsaved change: memory changed since the last write, or another
    // writer's file landed over it.
    bool fileLacksUnsaved_ = false;
    // Since when a write waits for the lock; its retry.
    std::optional<MonotonicTime> deferredSince_;
    std::optional<Scheduler::Token> retry_;
    QFileSystemWatcher* watcher_ = nullptr;
};

} // namespace orbitdeck
