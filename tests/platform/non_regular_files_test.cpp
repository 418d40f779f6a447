/*
 * Checks that the capped reader, the defaults store, its file lock and the Plank dock reader
 * refuse or pass over FIFOs, folders and device files without waiting, and that the chosen-file
 * writer replaces a file whole. Each case plants a FifoTrap where a regular file is expected;
 * going by the test's messages, rescued() turns true when something waited on the FIFO for a
 * writer. TempHome gives each test a throwaway home, so the store's domain paths and the dock
 * folder land inside it.
 */
#include "platform/defaults_store.h"
#include "platform/durable_file.h"
#include "platform/plank_launchers.h"

#include "support/fifo_trap.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <thread>
#include <vector>

namespace orbitdeck {
namespace {

namespace fs = std::filesystem;

// Converts a path for the APIs that take their paths as QString.
QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A FIFO, a socket or a folder where a user's file belongs must never hang the launcher.
TEST(SpecialFiles, NoReaderBlocksOnAFifoOrAcceptsAnythingButAFile) {
    TempHome home;
    {
        SCOPED_TRACE("the capped reader refuses every kind of special file");
        const fs::path fifo = home / "fifo";
        FifoTrap trap(fifo);
        ASSERT_TRUE(trap.made());
        // readFileCapped returns a variant: FileNotRegular for anything but a regular file, or the
        // bytes. The 1024-byte cap is far above the five bytes read below.
        EXPECT_TRUE(std::holds_alternative<FileNotRegular>(readFileCapped(text(fifo), 1024)));
        // Checked after the read returned, so an open that had blocked on the FIFO shows up here.
        EXPECT_FALSE(trap.rescued()) << "the read waited for a writer";
        fs::create_directories(home / "folder");
        EXPECT_TRUE(
            std::holds_alternative<FileNotRegular>(readFileCapped(text(home / "folder"), 1024)));
        // /dev/null is a character device, so it is refused even though reading it would simply
        // give nothing.
        EXPECT_TRUE(std::holds_alternative<FileNotRegular>(readFileCapped("/dev/null", 1024)));
        writeTextFile(home / "plain", "bytes");
        const FileReadResult plain = readFileCapped(text(home / "plain"), 1024);
        ASSERT_TRUE(std::holds_alternative<QByteArray>(plain));
        EXPECT_EQ(std::get<QByteArray>(plain), "bytes");
    }
    {
        SCOPED_TRACE("a settings domain that is a FIFO is moved aside and starts empty");
        const QString path = DefaultsStore::domainFilePath(QStringLiteral("fifo"));
        FifoTrap trap(path.toStdString());
        ASSERT_TRUE(trap.made());
        // Opening a domain whose file is a FIFO moves that FIFO aside (movedAsidePath is set), and
        // the next write puts a regular file at the same path.
        const auto store = DefaultsStore::openDomain(QStringLiteral("fifo"));
        EXPECT_FALSE(trap.rescued()) << "opening the domain waited for a writer";
        EXPECT_FALSE(store->movedAsidePath().isEmpty());
        EXPECT_TRUE(store->setValue(QStringLiteral("skin"), DefaultsValue{QStringLiteral("dusk")}));
        EXPECT_TRUE(fs::is_regular_file(path.toStdString()));
    }
    {
        SCOPED_TRACE("a lock file that is a FIFO is no lock; the write goes on without it");
        const QString path = DefaultsStore::domainFilePath(QStringLiteral("locked"));
        FifoTrap trap(path.toStdString() + ".lock");
        ASSERT_TRUE(trap.made());
        // A FIFO where the lock file belongs gives the failed state. setValue still succeeds, and
        // a fresh store on the same path reads the key back.
        EXPECT_EQ(FileLock(path + ".lock").state(), FileLock::State::failed);
        EXPECT_TRUE(DefaultsStore(path).setValue(QStringLiteral("skin"), DefaultsValue{true}));
        EXPECT_FALSE(trap.rescued());
        EXPECT_TRUE(DefaultsStore(path).contains(QStringLiteral("skin")));
    }
    {
        SCOPED_TRACE("a Plank dock item that is a FIFO is passed over, never waited on");
        const fs::path launchers = home / ".config/plank/dock1/launchers";
        writeTextFile(launchers / "term.dockitem",
                      "[PlankDockItemPreferences]\nLauncher=file:///usr/share/applications/"
                      "term.desktop\n");
        FifoTrap trap(launchers / "trap.dockitem");
        ASSERT_TRUE(trap.made());
        // The launchers are read in file order: the regular item yields its desktop file, and the
        // FIFO item keeps a slot with no file.
        PlankLaunchers plank(home / ".config/plank", [] { return true; });
        const auto kept = plank.launchers();
        EXPECT_FALSE(trap.rescued()) << "reading the dock waited for a writer";
        ASSERT_TRUE(kept);
        // Two entries, not one: the FIFO is passed over as an empty entry rather than dropped, and
        // it is left where it was.
        ASSERT_EQ(kept->size(), 2u);
        EXPECT_EQ(kept->front().file, fs::path("/usr/share/applications/term.desktop"));
        EXPECT_FALSE(kept->back().file);
        EXPECT_TRUE(fs::is_fifo(launchers / "trap.dockitem"));
    }
}

// A file the user saves somewhere goes through the same writer, but makes no folders and says
// why it failed.
TEST(SpecialFiles, ASavedFileReplacesTheOldOneWholeOrSaysWhyNot) {
    TempHome home;
    const fs::path saves = home / "saves";
    const fs::path file = saves / "export.json";
    writeTextFile(file, "old");
    // saveChosenFile returns 0 on success and an errno value otherwise, as the ENOENT case below
    // shows.
    EXPECT_EQ(saveChosenFile(text(file), "new"), 0);
    EXPECT_EQ(readTextFile(file), "new");
    // umask(umask(0)) reads the current mask by setting it to 0 and then restoring it. With umask
    // 022 others may read the saved file; with 077 they may not.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read,
              (~::umask(::umask(0)) & S_IROTH) != 0 ? fs::perms::others_read : fs::perms::none)
        << "readable as the umask allows, unlike our private files";

    // A missing parent folder gives ENOENT and is not created.
    EXPECT_EQ(saveChosenFile(text(saves / "no-such-folder/out.json"), "x"), ENOENT);
    EXPECT_FALSE(fs::exists(saves / "no-such-folder")) << "no folder is made for a chosen file";

    // The unsynced form, for a report rewritten every frame, keeps the same rules.
    EXPECT_TRUE(replaceFileAtOnce(text(file), "report"));
    EXPECT_EQ(readTextFile(file), "report");
    EXPECT_FALSE(replaceFileAtOnce(text(saves / "gone/report.json"), "x"));
    EXPECT_FALSE(fs::exists(saves / "gone"));

    // Threads writing one file at once (one icon drawn for two applications) each succeed.
    std::atomic<int> failures = 0;
    std::vector<std::thread> writers;
    // Four threads times 50 rounds make 200 replacements of one path. Every replacement must
    // succeed, so temporary names must not clash between threads.
    for (int i = 0; i < 4; ++i)
        writers.emplace_back([&] {
            for (int round = 0; round < 50; ++round)
                failures += replaceFileAtOnce(text(file), "same") ? 0 : 1;
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(readTextFile(file), "same");

    // A link planted at the temporary name a writer tries first is passed over.
    writeTextFile(home / "outside.txt", "the user's own");
    // The name is ".export.json.<tid>.<pid>.tmp" beside the target, the first name this thread's
    // writer tries. A symlink there to outside.txt must be skipped: the target ends up a regular
    // file, not a link, and outside.txt keeps its text.
    const fs::path planted = saves / (".export.json." + std::to_string(::gettid()) + "." +
                                      std::to_string(::getpid()) + ".tmp");
    fs::create_symlink(home / "outside.txt", planted);
    EXPECT_EQ(saveChosenFile(text(file), "newer"), 0);
    EXPECT_EQ(readTextFile(file), "newer");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(readTextFile(home / "outside.txt"), "the user's own");
    fs::remove(planted);

    fs::create_directories(saves / "folder");
    // Saving over a folder returns a nonzero errno and leaves the folder in place.
    EXPECT_NE(saveChosenFile(text(saves / "folder"), "x"), 0) << "a folder stays";
    EXPECT_TRUE(fs::is_directory(saves / "folder"));
    // Once the planted link is removed, the folder holds only export.json and folder, so a count
    // of 2 shows that no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

} // namespace
} // namespace orbitdeck
