/*
 * Exercises DefaultsStore, a property-list store with one file per domain under a temporary
 * configuration home. It covers typed reads and writes, change signals, merging with other stores
 * and processes through a sibling lock file, and deferred saves timed by a VirtualScheduler. It
 * also covers links, unparsable or hostile files, and entries of kinds the store does not expose.
 * Helpers write raw bytes (XML as text, binary through libplist, or a hand-built binary with
 * shared references). Another helper starts a QCoreApplication so file-watch events can be
 * delivered, and one spins the event loop until a condition holds. Stores on one path are opened
 * independently, and a fresh store is how each test sees what reached the file.
 */
#include "platform/defaults_store.h"

#include "support/temp_config_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using orbitdeck::DefaultsStore;
using orbitdeck::DefaultsValue;
using orbitdeck::FileLock;
using namespace std::chrono_literals;

namespace {

// Any open failure gives an empty array, so a missing file and an empty one read alike.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first; WriteOnly truncates and writes the same file in place with no
    // lock, as an outside script would.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The same document in the binary form, as another program might have written it.
QByteArray binaryPlist(const char* xml) {
    // libplist parses the XML and serialises it as binary; both of the library's buffers are freed
    // here after the bytes are copied into result.
    plist_t root = nullptr;
    plist_from_xml(xml, static_cast<uint32_t>(std::strlen(xml)), &root);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, static_cast<qsizetype>(length));
    std::free(bytes);
    plist_free(root);
    return result;
}

// A binary plist of `count` arrays, each holding two references to the next.
QByteArray doublingArrays(int count) {
    // Each object offset and the table offset are stored as one byte, so the body must stay under
    // 256 bytes; for count 40 it is 8 header bytes + 39 arrays of 3 bytes + 1 empty array = 126.
    QByteArray bytes("bplist00");
    QByteArray offsets;
    for (int i = 0; i < count; ++i) {
        offsets.append(static_cast<char>(bytes.size()));
        // Every array but the last refers twice to object i+1, so copying references doubles the
        // node count at each level.
        if (i + 1 < count)
            bytes.append('\xA2').append(static_cast<char>(i + 1)).append(static_cast<char>(i + 1));
        else
            bytes.append('\xA0');
    }
    const auto tableOffset = static_cast<char>(bytes.size());
    bytes.append(offsets);
    const char trailer[32] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, static_cast<char>(count),
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, tableOffset};
    bytes.append(trailer, sizeof trailer);
    return bytes;
}

// The file watch delivers through the event loop.
void ensureApplication() {
    // Only one QCoreApplication may exist per process, so later tests reuse the first.
    if (QCoreApplication::instance())
        return;
    // These are static because QCoreApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives for the whole test run
}

bool processEventsUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    // Polls for up to five seconds, letting events run for at most 20 ms per pass, then checks
    // once more so a success that arrives late still counts.
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace

TEST(DefaultsStore, KeepsEveryKindOfValueAcrossReopening) {
    TempConfigHome home;
    // Ten bytes including a NUL and a high byte, so the length is given explicitly.
    const QByteArray binary("\0\x01\xff layout", 10);
    {
        auto store = DefaultsStore::openDomain("app");
        // Each domain's file is orbitdeck/<domain>.plist under the configuration home.
        EXPECT_EQ(store->filePath(), home.path() + "/orbitdeck/app.plist");
        EXPECT_FALSE(QFile::exists(store->filePath())) << "opening creates nothing";
        EXPECT_TRUE(store->setValue("flag", true));
        EXPECT_TRUE(store->setValue("count", qint64{-42}));
        EXPECT_TRUE(store->setValue("big", qint64{1} << 53));
        EXPECT_TRUE(store->setValue("blur", 0.1));
        EXPECT_TRUE(store->setValue("name", QString::fromUtf8("Réglages 设置 & <x>")));
        EXPECT_TRUE(store->setValue("data", binary));
    }
    // The first store was destroyed in the block above, so every value read here must have reached
    // the file.
    auto store = DefaultsStore::openDomain("app");
    EXPECT_EQ(store->boolValue("flag"), true);
    EXPECT_EQ(store->integerValue("count"), -42);
    EXPECT_EQ(store->integerValue("big"), qint64{1} << 53);
    EXPECT_EQ(store->realValue("blur"), 0.1);
    EXPECT_EQ(store->stringValue("name"), QString::fromUtf8("Réglages 设置 & <x>"));
    EXPECT_EQ(store->dataValue("data"), binary);
    // All six keys set above, and no others.
    EXPECT_EQ(store->keys().size(), 6);

    // Absent and wrongly typed keys both read as none, but only one of them exists.
    EXPECT_FALSE(store->boolValue("missing"));
    EXPECT_FALSE(store->contains("missing"));
    EXPECT_FALSE(store->boolValue("count"));
    EXPECT_FALSE(store->stringValue("data"));
    EXPECT_TRUE(store->contains("count"));
    EXPECT_EQ(store->realValue("count"), -42.0) << "an integer also reads as a real";
    EXPECT_FALSE(store->integerValue("blur")) << "a real does not read as an integer";

    // The removal reaches the file at once: a fresh store no longer sees the key.
    EXPECT_TRUE(store->remove("flag"));
    EXPECT_FALSE(DefaultsStore::openDomain("app")->contains("flag"));
    // Hidden files are listed too, so a leftover temporary would show; the lock file stays next to
    // the domain file.
    const QStringList leftovers =
        QDir(home.path() + "/orbitdeck").entryList(QDir::Hidden | QDir::Files);
    EXPECT_EQ(leftovers, (QStringList{"app.plist", "app.plist.lock"}))
        << "no temporary file stays behind";

    // A domain file linked from elsewhere (a dotfiles checkout) stays a link.
    const QString real = home.path() + "/dotfiles/linked.plist";
    QDir().mkpath(home.path() + "/dotfiles");
    // The link's target does not exist yet; the write must create it through the link and leave
    // the link in place.
    ASSERT_TRUE(QFile::link(real, DefaultsStore::domainFilePath("linked")));
    DefaultsStore::openDomain("linked")->setValue("skin", QString("dusk"));
    EXPECT_TRUE(QFileInfo(DefaultsStore::domainFilePath("linked")).isSymLink());
    EXPECT_EQ(DefaultsStore::openDomain("linked")->stringValue("skin"), "dusk");
    EXPECT_TRUE(QFile::exists(real));
}

TEST(DefaultsStore, SignalsEachChangedKeyOnce) {
    TempConfigHome home;
    auto store = DefaultsStore::openDomain("app");
    QStringList changes;
    QObject::connect(store.get(), &DefaultsStore::valueChanged,
                     [&](const QString& key) { changes.append(key); });
    int skinChanges = 0;
    QObject context;
    store->observe("skin", &context, [&] { ++skinChanges; });

    store->setValue("skin", QString("paper"));
    // Writing the same value again signals nothing.
    store->setValue("skin", QString("paper"));
    store->setValue("labels", false);
    // The same key with a new kind counts as a change.
    store->setValue("skin", qint64{1});
    store->setValues({{"a", true}, {"b", true}});
    store->remove("skin");
    // Removing a key that is already gone signals nothing.
    store->remove("skin");
    EXPECT_EQ(changes, (QStringList{"skin", "labels", "skin", "a", "b", "skin"}));
    // The observer fires only for skin: for paper, for the integer and for the first removal.
    EXPECT_EQ(skinChanges, 3);
}

TEST(DefaultsStore, TwoWritersKeepEachOthersChanges) {
    TempConfigHome home;
    // The file watch in the observing section below needs a running application.
    ensureApplication();
    const QString path = DefaultsStore::domainFilePath("shared");
    {
        SCOPED_TRACE("two stores on one file, neither told of the other");
        // Neither store reloads between writes, so each write must merge the file's current keys
        // instead of writing its own memory over them.
        DefaultsStore first(path);
        DefaultsStore second(path);
        EXPECT_TRUE(first.setValue("hidden", QByteArray("[\"bundle:a\"]")));
        EXPECT_TRUE(second.setValue("skin", QString("dusk")));
        EXPECT_TRUE(first.setValue("labels", false));
        EXPECT_TRUE(second.remove("labels")) << "a removal is a change of its own";
        DefaultsStore reopened(path);
        EXPECT_EQ(reopened.dataValue("hidden"), QByteArray("[\"bundle:a\"]"));
        EXPECT_EQ(reopened.stringValue("skin"), "dusk");
        EXPECT_FALSE(reopened.contains("labels"));
        // The merge brings the second store's skin into the first store's memory as well.
        EXPECT_EQ(first.stringValue("skin"), "dusk") << "the merge also updates memory";
    }
    {
        SCOPED_TRACE("a child process writes: its key survives ours, and we hear of it");
        DefaultsStore mine(path);
        QStringList heard;
        QObject::connect(&mine, &DefaultsStore::valueChanged,
                         [&](const QString& key) { heard.append(key); });
        // The child only writes and leaves through _exit, which skips the atexit handlers and
        // destructors it shares with the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DefaultsStore theirs(path);
            ::_exit(theirs.setValue("fromChild", qint64{7}) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // heard gets fromChild at once, with no event loop running, so this write reports the keys
        // it found in the file while merging.
        EXPECT_TRUE(mine.setValue("mine", qint64{1}));
        DefaultsStore reopened(path);
        EXPECT_EQ(reopened.integerValue("fromChild"), 7);
        EXPECT_EQ(reopened.integerValue("mine"), 1);
        EXPECT_EQ(reopened.stringValue("skin"), "dusk");
        EXPECT_TRUE(heard.contains("fromChild"));
    }
    {
        SCOPED_TRACE("two processes writing at once lose no key");
        constexpr int keysEach = 40;
        int start[2];
        // The pipe is a start gate: each child closes its own write end, so its read returns end
        // of file (0) once the parent closes both ends.
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (const char* writer : {"first", "second"}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char go = 0;
                // Both begin when the parent closes the pipe.
                if (::read(start[0], &go, 1) != 0)
                    ::_exit(2);
                DefaultsStore store(path);
                for (int i = 0; i < keysEach; ++i)
                    if (!store.setValue(QStringLiteral("%1-%2").arg(writer).arg(i), qint64{i}))
                        ::_exit(1);
                // A write that found the other holding the lock waits in memory.
                ::_exit(store.saveUnsaved() ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        // Exit 0 means every setValue and the final saveUnsaved in that child succeeded.
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        DefaultsStore reopened(path);
        int lost = 0;
        for (const char* writer : {"first", "second"})
            for (int i = 0; i < keysEach; ++i)
                lost += !reopened.contains(QStringLiteral("%1-%2").arg(writer).arg(i));
        // Every one of the 80 keys from both writers must be present.
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(reopened.stringValue("skin"), "dusk");

        // A writer stuck with the lock costs the others a bounded wait, after which they write.
        std::optional<FileLock> stuck(std::in_place, path + ".lock");
        ASSERT_TRUE(stuck->held());
        QElapsedTimer waited;
        waited.start();
        // A second lock on the same file waits out its 50 ms and then reports busy.
        const FileLock next(path + ".lock", std::chrono::milliseconds(50));
        EXPECT_EQ(next.state(), FileLock::State::busy);
        EXPECT_GE(waited.elapsed(), 50);

        // The store never waits for it: the change holds in memory and is written once the
        // lock is free, or without it when the patience is over.
        orbitdeck::VirtualScheduler scheduler;
        // With a scheduler, retries run on virtual time rather than on the clock.
        DefaultsStore waiting(path, scheduler);
        // setValue succeeds at once even though the lock is taken; the value lives in memory until
        // it can be written.
        EXPECT_TRUE(waiting.setValue("waited", qint64{1}));
        EXPECT_EQ(waiting.integerValue("waited"), 1);
        EXPECT_FALSE(DefaultsStore(path).contains("waited")) << "written under another's lock";
        // One second on, the lock is still held, so nothing has been written.
        scheduler.advance(1s);
        EXPECT_FALSE(DefaultsStore(path).contains("waited"));
        stuck.reset();
        // Once the lock is free, the next retry within 100 ms writes the value.
        scheduler.advance(100ms);
        EXPECT_EQ(DefaultsStore(path).integerValue("waited"), 1) << "the lock is free";
        stuck.emplace(path + ".lock");
        EXPECT_TRUE(waiting.setValue("waited", qint64{2}));
        // The patience is about two seconds: at 1.9 s the store is still waiting.
        scheduler.advance(1900ms);
        EXPECT_EQ(DefaultsStore(path).integerValue("waited"), 1);
        // By 2.1 s the store has written without the lock.
        scheduler.advance(200ms);
        EXPECT_EQ(DefaultsStore(path).integerValue("waited"), 2) << "the patience is over";
    }
    {
        SCOPED_TRACE("an observed store follows the file without writing itself");
        // watching never writes; it reloads when the file watch reports a change through the event
        // loop.
        DefaultsStore watching(path);
        DefaultsStore other(path);
        QStringList heard;
        QObject::connect(&watching, &DefaultsStore::valueChanged,
                         [&](const QString& key) { heard.append(key); });
        other.setValue("skin", QString("night"));
        EXPECT_TRUE(processEventsUntil([&] { return heard.contains("skin"); }));
        EXPECT_EQ(watching.stringValue("skin"), "night");
        // Another store's removal is reported too, and the key leaves watching's memory.
        other.remove("fromChild");
        EXPECT_TRUE(processEventsUntil([&] { return heard.contains("fromChild"); }));
        EXPECT_FALSE(watching.contains("fromChild"));
        // Rewritten in place by a script rather than replaced.
        heard.clear();
        // writeBytes truncates the same file rather than replacing it, so the watch must catch
        // changes made in place as well as renames.
        writeBytes(path, "<plist><dict><key>skin</key><string>paper</string></dict></plist>");
        EXPECT_TRUE(processEventsUntil([&] { return heard.contains("skin"); }));
        EXPECT_EQ(watching.stringValue("skin"), "paper");
        // Seen halfway through such a write: left for the writer to finish.
        writeBytes(path, "<plist><dict><key>skin</key><str");
        // Unlike opening, a reload that meets a file it cannot parse keeps memory as it was and
        // moves nothing aside.
        watching.reloadIfChanged();
        EXPECT_TRUE(watching.movedAsidePath().isEmpty());
        EXPECT_EQ(watching.stringValue("skin"), "paper");
        writeBytes(path, "<plist><dict><key>skin</key><string>dawn</string></dict></plist>");
        watching.reloadIfChanged();
        EXPECT_EQ(watching.stringValue("skin"), "dawn");
        // Leaves skin as paper for the next section, which reads it after the file is deleted.
        writeBytes(path, "<plist><dict><key>skin</key><string>paper</string></dict></plist>");
    }
    {
        SCOPED_TRACE("a file removed by someone else takes nothing from memory");
        DefaultsStore mine(path);
        // Deleted behind the store's back; the next write recreates the file from memory, so skin
        // survives.
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_TRUE(mine.setValue("after", true));
        DefaultsStore reopened(path);
        EXPECT_EQ(reopened.stringValue("skin"), "paper");
        EXPECT_EQ(reopened.boolValue("after"), true);
    }
}

// A set of ids kept as one text, "a,b,c", so the store's merge is seen without the JSON forms.
orbitdeck::DefaultsEntryCodec commaSetEntries() {
    // read splits the text on commas, dropping empty parts, into entries with empty values, and
    // any non-text value yields none; write joins the entry keys back in the container's iteration
    // order.
    return {
        .read = [](const DefaultsValue& value) -> std::optional<orbitdeck::DefaultsEntries> {
            const auto* text = std::get_if<QString>(&value);
            if (!text)
                return std::nullopt;
            orbitdeck::DefaultsEntries entries;
            for (const QString& id : text->split(',', Qt::SkipEmptyParts))
                entries.emplace(id.toStdString(), std::string());
            return entries;
        },
        .write = [](const orbitdeck::DefaultsEntries& entries) -> std::optional<DefaultsValue> {
            QStringList ids;
            for (const auto& entry : entries)
                ids.append(QString::fromStdString(entry.first));
            return ids.join(',');
        },
    };
}

// What the lock's holder does: changes what it read, writes it to a file of its own and renames
// that over the domain's.
void landTheirFile(const QString& path, const QByteArray& read,
                   const std::function<void(DefaultsStore&)>& change) {
    // The holder's copy starts from the bytes it read earlier, so anything written since is
    // missing from it; renaming it over the domain file replaces the file as a whole.
    const QString theirs = path + ".theirs";
    writeBytes(theirs, read);
    {
        // The scoped store is destroyed before the rename, so its change is in the file by then.
        DefaultsStore other(theirs);
        change(other);
    }
    ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()),
              0);
}

TEST(DefaultsStore, ChangesWrittenPastALockHolderStayPendingAndSetsMergeByEntry) {
    TempConfigHome home;
    ensureApplication();
    const QString path = DefaultsStore::domainFilePath("pending");
    // Seeds hidden as "a" while no lock is held.
    ASSERT_TRUE(DefaultsStore(path).setValue("hidden", QString("a")));
    orbitdeck::VirtualScheduler scheduler;
    DefaultsStore mine(path, scheduler);
    // hidden is then merged entry by entry through the codec, not as one whole value.
    mine.mergeEntriesOf("hidden", commaSetEntries());
    QStringList heard;
    QObject::connect(&mine, &DefaultsStore::valueChanged,
                     [&](const QString& key) { heard.append(key); });
    {
        SCOPED_TRACE("a holder that stalls past the patience cannot undo a change");
        std::optional<FileLock> holder(std::in_place, path + ".lock");
        // The holder's snapshot, taken before our change.
        const QByteArray theirRead = readAll(path);
        EXPECT_TRUE(mine.setValue("hidden", QString("a,b")));
        // 2.1 s passes the patience, so a,b is written without the lock.
        scheduler.advance(2100ms);
        EXPECT_EQ(DefaultsStore(path).stringValue("hidden"), "a,b") << "written past the patience";
        // Their file carries the old "a" plus skin dusk; on reload, the pending a,b is laid over
        // it.
        landTheirFile(path, theirRead,
                      [](DefaultsStore& other) { other.setValue("skin", QString("dusk")); });
        mine.reloadIfChanged();
        EXPECT_EQ(mine.stringValue("hidden"), "a,b") << "their file taken in under ours";
        EXPECT_EQ(mine.stringValue("skin"), "dusk");
        holder.reset();
        // With the lock free, the next retry writes the merged result under the lock.
        scheduler.advance(100ms);
        const DefaultsStore stored(path);
        EXPECT_EQ(stored.stringValue("hidden"), "a,b") << "stored under the lock once it is free";
        EXPECT_EQ(stored.stringValue("skin"), "dusk");
    }
    {
        SCOPED_TRACE("two stores past a holder keep each other's ids, added and removed");
        DefaultsStore second(path, scheduler);
        second.mergeEntriesOf("hidden", commaSetEntries());
        const auto adding = [](const DefaultsStore& store, const char* id) {
            return store.stringValue("hidden").value_or(QString()) + "," + id;
        };
        std::optional<FileLock> holder(std::in_place, path + ".lock");
        const QByteArray theirRead = readAll(path);
        // mine adds c to its a,b, giving a,b,c.
        EXPECT_TRUE(mine.setValue("hidden", adding(mine, "c")));
        EXPECT_TRUE(second.setValue("hidden", QString("b,d"))) << "removes a, adds d";
        // Both stores write past the patience; the merge keeps each one's additions and removals
        // against what it last saw: a removed, c and d added, giving b,c,d.
        scheduler.advance(2100ms);
        EXPECT_EQ(mine.stringValue("hidden"), "b,c,d");
        // The holder read before either wrote, and adds z to what it read.
        landTheirFile(path, theirRead,
                      [](DefaultsStore& other) { other.setValue("hidden", QString("a,b,z")); });
        EXPECT_TRUE(second.setValue("hidden", adding(second, "f")))
            << "made before the holder's file was seen";
        scheduler.advance(100ms);
        // Their a,b,z is taken in with only mine's own pending c laid over it, giving a,b,c,z.
        EXPECT_EQ(mine.stringValue("hidden"), "a,b,c,z") << "their file under ours";
        EXPECT_EQ(DefaultsStore(path).stringValue("hidden"), "a,b,z")
            << "not written again within the patience";
        // Another 2 s passes the patience for second's write, so both stores' changes go over
        // their file: a removed, c, d and f added, z kept, giving b,c,d,f,z.
        scheduler.advance(2000ms);
        EXPECT_EQ(mine.stringValue("hidden"), "b,c,d,f,z");
        holder.reset();
        scheduler.advance(100ms);
        EXPECT_EQ(DefaultsStore(path).stringValue("hidden"), "b,c,d,f,z");
        EXPECT_EQ(second.stringValue("hidden"), "b,c,d,f,z");
        EXPECT_TRUE(heard.contains("hidden"));
    }
}

TEST(DefaultsStore, MakesNoFoldersAlongALink) {
    TempConfigHome home;
    const QString path = DefaultsStore::domainFilePath("linked");
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString elsewhere = home.path() + "/elsewhere/deep/linked.plist";
    // The link points into a folder that does not exist.
    ASSERT_TRUE(QFile::link(elsewhere, path));
    DefaultsStore store(path);
    int answeredFailures = 0;
    QObject::connect(&store, &DefaultsStore::deferredSaveFailed, [&] { ++answeredFailures; });
    // The write fails rather than creating the folders the target needs.
    EXPECT_FALSE(store.setValue("skin", QString("dusk")));
    EXPECT_EQ(answeredFailures, 0) << "a failure the answer tells is not signalled as well";
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/elsewhere")) << "no folder made for the link";
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    {
        // Held by another writer, the change waits; its write fails later and says so then.
        orbitdeck::VirtualScheduler scheduler;
        DefaultsStore waiting(path, scheduler);
        int failures = 0;
        QObject::connect(&waiting, &DefaultsStore::deferredSaveFailed, [&] { ++failures; });
        std::optional<FileLock> other(std::in_place, path + ".lock");
        // The change is accepted into memory while another writer holds the lock.
        EXPECT_TRUE(waiting.setValue("skin", QString("plum")));
        other.reset();
        scheduler.advance(100ms);
        // The write fails once the lock frees, so the failure arrives through deferredSaveFailed,
        // exactly once.
        EXPECT_EQ(failures, 1);
    }
    // Once the target's folder exists the link is written through and stays a link; what
    // could not be written before is written first.
    QDir().mkpath(home.path() + "/elsewhere/deep");
    // store still holds dusk from its failed write; saveUnsaved writes it now that the folder
    // exists.
    EXPECT_TRUE(store.saveUnsaved());
    EXPECT_EQ(DefaultsStore(elsewhere).stringValue("skin"), "dusk");
    EXPECT_TRUE(store.setValue("skin", QString("paper")));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(DefaultsStore(elsewhere).stringValue("skin"), "paper");

    // The configuration folder itself a dangling link: nothing is made where it points.
    const QString folder = QFileInfo(DefaultsStore::domainFilePath("x")).absolutePath();
    // The configuration folder is replaced by a link to a path that does not exist.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(home.path() + "/away/deep", folder));
    // The write fails, and no folder is made at the link's target.
    EXPECT_FALSE(DefaultsStore::openDomain("x")->setValue("skin", QString("dusk")));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/away"));

    // The lock file a link, dangling or not: nothing is made or locked where it points, and the
    // write goes on without the lock.
    const QString plain = home.path() + "/plain/y.plist";
    QDir().mkpath(home.path() + "/plain");
    writeBytes(home.path() + "/lockable", "");
    for (const QString& target : {home.path() + "/nowhere", home.path() + "/lockable"}) {
        SCOPED_TRACE(target.toStdString());
        // Removes the previous pass's link before making the next one.
        QFile::remove(plain + ".lock");
        ASSERT_TRUE(QFile::link(target, plain + ".lock"));
        EXPECT_EQ(FileLock(plain + ".lock").state(), FileLock::State::failed);
        // The lock fails, yet setValue still succeeds by writing without it.
        EXPECT_TRUE(DefaultsStore(plain).setValue("skin", target));
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/nowhere"));
    }
}

TEST(DefaultsStore, MovesAnUnparsableFileAsideAndStartsEmpty) {
    TempConfigHome home;
    const QString path = DefaultsStore::domainFilePath("app");
    // Three bad files: text that is no plist, a plist whose root is not a dictionary, and a binary
    // header followed by junk.
    for (const QByteArray& garbage :
         {QByteArray("not a plist"), QByteArray("<?xml version=\"1.0\"?><plist><array/></plist>"),
          QByteArray("bplist00\xff\xff", 10)}) {
        writeBytes(path, garbage);
        auto store = DefaultsStore::openDomain("app");
        EXPECT_TRUE(store->keys().isEmpty());
        // The bad bytes are kept unchanged at movedAsidePath, and the store starts empty.
        ASSERT_FALSE(store->movedAsidePath().isEmpty());
        EXPECT_EQ(readAll(store->movedAsidePath()), garbage);
        EXPECT_TRUE(store->setValue("skin", QString("dusk")));
        // After the move, the domain file takes new writes normally.
        EXPECT_EQ(DefaultsStore::openDomain("app")->stringValue("skin"), "dusk");
    }
    // Each bad file got its own place; none replaced an earlier one.
    EXPECT_EQ(readAll(path + ".unreadable-1"), "not a plist");
    EXPECT_TRUE(QFile::exists(path + ".unreadable-3"));

    // Nesting far beyond any domain would hang or overflow the parser: refused, moved aside.
    const QByteArray deep = "<plist><dict><key>a</key>" + QByteArray("<array>").repeated(100000) +
                            QByteArray("</array>").repeated(100000) + "</dict></plist>";
    // 100000 nested arrays inside the one key.
    writeBytes(path, deep);
    EXPECT_FALSE(DefaultsStore::openDomain("app")->movedAsidePath().isEmpty());

    // Forty arrays each pointing twice at the next: a few hundred bytes that the parser would
    // copy into 2^40 nodes. Refused before parsing; a flat binary domain still reads.
    writeBytes(path, doublingArrays(40));
    EXPECT_FALSE(DefaultsStore::openDomain("app")->movedAsidePath().isEmpty());
    // A flat binary file is accepted, so the refusal depends on the file's shape, not on the
    // binary form.
    writeBytes(path,
               binaryPlist("<plist><dict><key>skin</key><string>paper</string></dict></plist>"));
    {
        auto store = DefaultsStore::openDomain("app");
        EXPECT_TRUE(store->movedAsidePath().isEmpty());
        EXPECT_EQ(store->stringValue("skin"), "paper");
    }

    // A NUL character in a key or string makes the plist library abort: not a domain file.
    const char withNul[] = "<plist><dict><key>name</key><string>a\0b</string></dict></plist>";
    // Subtracting one drops the literal's terminating NUL but keeps the one embedded in the
    // string.
    writeBytes(path, QByteArray(withNul, sizeof withNul - 1));
    EXPECT_FALSE(DefaultsStore::openDomain("app")->movedAsidePath().isEmpty());
    // The same NUL written as a character reference is refused as well.
    writeBytes(path, "<plist><dict><key>a&#x00;</key><true/></dict></plist>");
    EXPECT_FALSE(DefaultsStore::openDomain("app")->movedAsidePath().isEmpty());

    // A file we may not read is not corruption: it stays, and nothing is written over it.
    if (::geteuid() != 0) {
        writeBytes(path, "secret");
        ::chmod(QFile::encodeName(path).constData(), 0);
        auto store = DefaultsStore::openDomain("app");
        EXPECT_FALSE(store->isWritable());
        EXPECT_FALSE(store->setValue("skin", QString("night")));
        EXPECT_EQ(store->stringValue("skin"), "night") << "the session still sees its change";
        ::chmod(QFile::encodeName(path).constData(), 0600);
        // Once permissions are restored, the file's bytes are still the original ones.
        EXPECT_EQ(readAll(path), "secret");
    }
}

TEST(DefaultsStore, KeepsEntriesOfOtherKindsAndReadsBinaryFiles) {
    TempConfigHome home;
    // Builds a binary domain holding an array, a date and a string through libplist.
    plist_t root = plist_new_dict();
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_string("kept"));
    plist_dict_set_item(root, "ambergrid.list", list);
    plist_dict_set_item(root, "ambergrid.dropped", plist_new_date(0, 0));
    plist_dict_set_item(root, "ambergrid.skin", plist_new_string("dusk"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    writeBytes(DefaultsStore::domainFilePath("legacy"), QByteArray(bytes, length));
    plist_to_bin_free(bytes);

    // openExistingDomain returns nothing when the domain has no file.
    auto store = DefaultsStore::openExistingDomain("legacy");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->stringValue("ambergrid.skin"), "dusk");
    // The array entry is not exposed as a value, yet it is kept in the file.
    EXPECT_FALSE(store->contains("ambergrid.list"));
    store->setValue("ambergrid.labels", false);
    store->setValue("ambergrid.dropped", true);

    // The rewritten file is XML even though it was read as binary.
    const QByteArray xml = readAll(store->filePath());
    EXPECT_TRUE(xml.contains("<string>kept</string>")) << xml.constData();
    EXPECT_FALSE(xml.contains("<date>")) << "a key set anew replaces the old entry";
    EXPECT_FALSE(DefaultsStore::openExistingDomain("absent"));
}
