/*
 * Tests LibraryOrganizer's layout actions, its delayed flow actions, and the export and import of
 * layout backups, plus the chooser code that picks backup files. The fixture loads four apps in
 * the order Delta, Beta, Alpha, Console and marks Console as a utility. It hands the organizer a
 * FakeChooser whose file member answers every dialog. Backup reads run in the background, so
 * importBackup runs the harness until readingBackup turns false. The tests check when undo steps
 * are recorded, sort and page resets, error texts and titles for bad files, and that reads leave
 * the window responsive.
 */
#include "../window/window_state_harness.h"
#include "onboarding_parts.h"

#include "../arranging/arranging_wiring.h"
#include "arranging/command_layer.h"
#include "arranging/undo_actions.h"
#include "onboarding/backup_file_chooser.h"
#include "onboarding/layout_backup.h"
#include "onboarding/library_organizer.h"
#include "onboarding/sorted_items.h"
#include "support/temp_home.h"

#include "../support/fifo_trap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <tuple>

#include <gtest/gtest.h>

using namespace orbitdeck;
using namespace orbitdeck::testing;
using namespace std::chrono_literals;

namespace {

// Answers at once on the caller's thread with file, and leaving file empty plays a cancelled
// dialog. The suggested name of the last save request is kept for the checks.
class FakeChooser final : public BackupFileChooser {
public:
    void chooseSaveLocation(const QString& name, Answer answer) override {
        suggested = name;
        answer(file);
    }
    void chooseFileToOpen(Answer answer) override { answer(file); }

    std::optional<std::filesystem::path> file;
    QString suggested;
};

class OrganizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<WindowHarness>(std::vector<WindowHarness::Extension>{
            [this](AmbergridWindow& window) { undo_ = installArranging(window).undo; },
            installSortedItems});
        harness->catalog.setApps({app("Delta", "com.d"), app("Beta", "com.b"),
                                  app("Alpha", "com.a"), app("Console", "com.console")});
        window = &harness->load();
        window->library()->setUtilityIDs({appID("com.console")});
        organizer = std::make_unique<LibraryOrganizer>(organizerParts(*window), files);
    }

    // Paths inside the harness's home folder, where the tests write their backups.
    std::filesystem::path file(const char* name) const {
        return std::filesystem::path(harness->home.filePath(name).toStdString());
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile out(QString::fromStdString(file(name).string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QByteArray read(const std::filesystem::path& path) {
        QFile in(QString::fromStdString(path.string()));
        // A file that cannot be opened reads as empty bytes.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    UndoActions& undo() { return *undo_; }
    // The layout as stored under the settings key, compared byte for byte before and after
    // imports.
    QByteArray storedLayout() const { return harness->stored(WindowSettings::layoutKey); }
    // Chooses the file and waits for the background read to be applied.
    void importBackup() {
        organizer->importLayoutBackup();
        // Uses the harness's default wait, so a read still running when the wait ends fails the
        // expectation.
        EXPECT_TRUE(harness->waitUntil([&] { return !organizer->readingBackup(); }));
    }

    std::unique_ptr<WindowHarness> harness;
    AmbergridWindow* window = nullptr;
    UndoActions* undo_ = nullptr;
    FakeChooser files;
    std::unique_ptr<LibraryOrganizer> organizer;
};

} // namespace

TEST_F(OrganizerTest, LayoutActionsRecordUndoOnlyForAChangeAndAlwaysResetSortAndPage) {
    // Folders show as "[folder]", since they are not apps in the library.
    const auto names = [&] {
        std::vector<std::string> ids;
        for (const std::string& id : harness->pageIDs())
            ids.push_back(window->library()->app(id) ? window->library()->app(id)->displayName()
                                                     : "[folder]");
        return ids;
    };
    window->settings()->setSortValue(LibrarySort::recent);
    window->paging()->setPage(2);
    // Going from Delta, Beta, Alpha, Console to name order is a change, so one undo step is
    // recorded.
    organizer->performOrganization(LibraryOrganization::sortByName);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Console", "Delta"}));
    EXPECT_EQ(window->commit().undoStack().size(), 1u);
    EXPECT_EQ(window->settings()->sortValue(), LibrarySort::manual);
    EXPECT_EQ(window->paging()->page(), 0);

    // Already in name order, and no folders to move: nothing recorded, sort and page still reset.
    for (const LibraryOrganization action :
         {LibraryOrganization::sortByName, LibraryOrganization::foldersFirst,
          LibraryOrganization::foldersLast, LibraryOrganization::ungroup}) {
        const std::string name = organizationName(action).toStdString();
        window->settings()->setSortValue(LibrarySort::frequency);
        window->paging()->setPage(1);
        organizer->performOrganization(action);
        EXPECT_EQ(window->commit().undoStack().size(), 1u) << name;
        EXPECT_EQ(window->settings()->sortValue(), LibrarySort::manual) << name;
        EXPECT_EQ(window->paging()->page(), 0) << name;
    }

    // Console is gathered into a folder that takes its place, third.
    organizer->performOrganization(LibraryOrganization::systemUtilities);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "[folder]", "Delta"}));
    organizer->performOrganization(LibraryOrganization::foldersFirst);
    EXPECT_EQ(names().front(), "[folder]");
    organizer->performOrganization(LibraryOrganization::ungroup);
    // Ungrouping puts Console where the folder stood, now first. That makes four steps in all:
    // sortByName, systemUtilities, foldersFirst and ungroup.
    EXPECT_EQ(names(), (std::vector<std::string>{"Console", "Alpha", "Beta", "Delta"}));
    EXPECT_EQ(window->commit().undoStack().size(), 4u);
    // A query, so it records nothing.
    EXPECT_TRUE(organizer->canPerform(LibraryOrganization::importLayout));
    EXPECT_EQ(window->commit().undoStack().size(), 4u);

    // The guide's tidy start: name order, then the utilities gathered where they stand.
    const auto tidy = [&] {
        organizer->performOrganization(LibraryOrganization::sortByName);
        organizer->performOrganization(LibraryOrganization::systemUtilities);
    };
    // Starting from Console, Alpha, Beta, Delta, the sort adds step 5 and the gathering adds step
    // 6.
    tidy();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "[folder]", "Delta"}));
    EXPECT_EQ(window->commit().undoStack().size(), 6u);
    // The folder "Other" now sorts by its title; once settled, tidy changes nothing.
    tidy();
    // Only the sort changed something this time, making step 7; the folder was already gathered.
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Delta", "[folder]"}));
    EXPECT_EQ(window->commit().undoStack().size(), 7u);
    // Now fully settled, so neither action records anything.
    tidy();
    EXPECT_EQ(window->commit().undoStack().size(), 7u);
}

TEST_F(OrganizerTest, FlowActionsCloseTheSheetAndActAfterTheirDelays) {
    // Welcome closes the appearance sheet at once, but opens onboarding only after 250 ms of
    // scheduler time.
    window->lifecycle()->setAppearanceOpen(true);
    organizer->performOrganization(LibraryOrganization::welcome);
    EXPECT_FALSE(window->lifecycle()->appearanceOpen());
    harness->scheduler.advance(249ms);
    EXPECT_FALSE(window->lifecycle()->onboardingOpen());
    harness->scheduler.advance(1ms);
    EXPECT_TRUE(window->lifecycle()->onboardingOpen());

    // Export and import wait 0.2 s; the menus' welcome command reaches the organiser too.
    files.file = file("later.json");
    window->lifecycle()->setAppearanceOpen(true);
    organizer->performOrganization(LibraryOrganization::exportLayout);
    EXPECT_FALSE(window->lifecycle()->appearanceOpen());
    // Nothing is written at 199 ms; the file appears at exactly 200 ms.
    harness->scheduler.advance(199ms);
    EXPECT_FALSE(std::filesystem::exists(*files.file));
    harness->scheduler.advance(1ms);
    EXPECT_TRUE(std::filesystem::exists(*files.file));
    EXPECT_TRUE(window->lifecycle()->appearanceOpen()) << "the sheet is back after the dialog";

    // Wires the organizer to the window's commands, so the menu's welcome goes through the same
    // 250 ms wait.
    installOrganizer(*window);
    window->lifecycle()->setOnboardingOpen(false);
    window->actions()->handleLibraryCommand(LibraryCommand::welcome);
    harness->scheduler.advance(250ms);
    EXPECT_TRUE(window->lifecycle()->onboardingOpen());
}

TEST_F(OrganizerTest, ExportThenImportRestoresArrangementHiddenSetAndSortInOneUndo) {
    organizer->performOrganization(LibraryOrganization::systemUtilities);
    // Hides an installed app and an id that is not installed; the backup must keep both.
    EXPECT_NE(window->commit().storeHidden({appID("com.b"), "bundle:elsewhere"}),
              CommitResult::notSaved);
    window->settings()->setSortValue(LibrarySort::nameReverse);
    const QByteArray exportedLayout = storedLayout();
    const std::vector<std::string> exportedPage = harness->pageIDs();

    files.file = file("picked name.json");
    organizer->exportLayoutBackup();
    // The suggested name comes from the harness, while the toast names the file actually picked.
    EXPECT_EQ(files.suggested, "Orbitdeck Layout 2026-01-01.json");
    EXPECT_EQ(window->toasts()->text(), "Layout exported · picked name.json");
    const QByteArray bytes = read(*files.file);
    const auto backup = decodeLayoutBackup(bytes.toStdString());
    ASSERT_TRUE(backup);
    // The stored layout bytes travel unchanged, hidden ids are kept in their "bundle:" form, and
    // the sort is written as its enum name.
    EXPECT_EQ(QByteArray::fromStdString(backup->layout), exportedLayout);
    EXPECT_EQ(backup->hidden, (std::vector<std::string>{"bundle:com.b", "bundle:elsewhere"}));
    EXPECT_EQ(backup->sort, "nameReverse");

    // Change everything, then bring the backup back.
    organizer->performOrganization(LibraryOrganization::ungroup);
    // Clears the hidden set, then changes sort and page too, so the import must restore each.
    EXPECT_NE(window->commit().storeHidden({}), CommitResult::notSaved);
    window->settings()->setSortValue(LibrarySort::added);
    window->paging()->setPage(3);
    const QByteArray changedLayout = storedLayout();
    const std::size_t undoBefore = window->commit().undoStack().size();

    // Restores page, hidden set and sort, resets the page to 0 and records one undo step.
    importBackup();
    EXPECT_EQ(harness->pageIDs(), exportedPage);
    EXPECT_EQ(window->library()->hiddenIDs(), (HiddenIDs{appID("com.b"), "bundle:elsewhere"}));
    EXPECT_EQ(window->settings()->sortValue(), LibrarySort::nameReverse);
    EXPECT_EQ(window->paging()->page(), 0);
    EXPECT_EQ(window->commit().undoStack().size(), undoBefore + 1);
    // "1 not installed" counts bundle:elsewhere, which is hidden but absent from the library.
    EXPECT_EQ(window->toasts()->text(), "Layout imported · 1 not installed · Ctrl+Z");

    // A single undo brings back the layout, hidden set and sort together.
    undo().undo();
    EXPECT_EQ(storedLayout(), changedLayout);
    EXPECT_TRUE(window->library()->hiddenIDs().empty());
    EXPECT_EQ(window->settings()->sortValue(), LibrarySort::added);
}

TEST_F(OrganizerTest, BadBackupsShowTheErrorAndChangeNothing) {
    window->settings()->setSortValue(LibrarySort::name);
    EXPECT_NE(window->commit().storeHidden({appID("com.a")}), CommitResult::notSaved);
    const QByteArray layoutBefore = storedLayout();
    const std::size_t undoBefore = window->commit().undoStack().size();
    // Checks the message, its copy in backupError, the import title, and that nothing stored
    // changed. It then clears the error so the next case starts clean.
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(window->lifecycle()->uninstallError(),
                  "This file isn’t a Orbitdeck layout backup.")
            << what;
        EXPECT_EQ(organizer->backupError(), window->lifecycle()->uninstallError()) << what;
        // The alert names the import, not a move to the Trash.
        EXPECT_EQ(window->lifecycle()->errorTitle(), "Couldn’t import the layout") << what;
        EXPECT_EQ(storedLayout(), layoutBefore) << what;
        EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{appID("com.a")}) << what;
        EXPECT_EQ(window->settings()->sortValue(), LibrarySort::name) << what;
        EXPECT_EQ(window->commit().undoStack().size(), undoBefore) << what;
        window->lifecycle()->setUninstallError(QString());
    };
    // Format 2 is refused, while the format 0 and 1 backups below import.
    write("future.json", R"({"appVersion":"9","exportedAt":"2030-01-01T00:00:00Z","format":2,
                             "hidden":[],"layout":""})");
    files.file = file("future.json");
    importBackup();
    unchanged("format 2");
    // Bytes that are not JSON.
    write("garbage.json", "\x89PNG\r\n");
    files.file = file("garbage.json");
    importBackup();
    unchanged("not JSON");
    // This file was never written, so the read fails with the same message as a bad file.
    files.file = file("missing.json");
    importBackup();
    unchanged("missing file");

    // A cancelled chooser shows nothing at all.
    files.file.reset();
    // With file empty, both import and export end silently, leaving no error and no toast.
    importBackup();
    organizer->exportLayoutBackup();
    EXPECT_TRUE(window->lifecycle()->uninstallError().isEmpty());
    EXPECT_TRUE(window->toasts()->text().isEmpty());

    // Layout bytes that are not a stored layout still import: every installed app, sort kept.
    write("odd.json", R"({"appVersion":"1","exportedAt":"2026-05-04T09:30:00Z","format":0,
                          "hidden":[],"layout":"bm90IGEgbGF5b3V0","sort":"sideways"})");
    files.file = file("odd.json");
    importBackup();
    EXPECT_EQ(harness->pageIDs().size(), 4u);
    EXPECT_EQ(window->settings()->sortValue(), LibrarySort::name);
    EXPECT_EQ(window->toasts()->text(), "Layout imported · Ctrl+Z");

    // A write that fails says why in words and leaves no toast; the sheet the export closed
    // comes back once the alert, which it would cover, has been dismissed.
    window->toasts()->dismissToast();
    files.file = file("no-such-folder/out.json");
    window->lifecycle()->setAppearanceOpen(true);
    organizer->performOrganization(LibraryOrganization::exportLayout);
    // The export runs only after its 200 ms delay.
    harness->scheduler.advance(200ms);
    EXPECT_EQ(window->lifecycle()->uninstallError(), QStringLiteral("The folder “") +
                                                         harness->home.filePath("no-such-folder") +
                                                         QStringLiteral("” doesn’t exist."));
    EXPECT_EQ(window->lifecycle()->errorTitle(), "Couldn’t export the layout");
    EXPECT_TRUE(window->toasts()->text().isEmpty());
    // The sheet stays closed while the alert shows, and reopens when the error is cleared.
    EXPECT_FALSE(window->lifecycle()->appearanceOpen());
    window->lifecycle()->setUninstallError(QString());
    EXPECT_TRUE(window->lifecycle()->appearanceOpen());
    // As does the sheet an import of a file that is no backup closed, to pick another file.
    files.file = file("garbage.json");
    // Goes through the flow action, so the sheet closes first and the read starts after 200 ms.
    organizer->performOrganization(LibraryOrganization::importLayout);
    harness->scheduler.advance(200ms);
    EXPECT_TRUE(harness->waitUntil([&] { return !organizer->readingBackup(); }));
    EXPECT_EQ(window->lifecycle()->errorTitle(), "Couldn’t import the layout");
    EXPECT_FALSE(window->lifecycle()->appearanceOpen());
    window->lifecycle()->setUninstallError(QString());
    EXPECT_TRUE(window->lifecycle()->appearanceOpen());
    // A failed move to the Trash, which sets only the text, has its own title again.
    int changes = 0;
    QObject::connect(window->lifecycle(), &WindowLifecycle::uninstallErrorChanged,
                     [&changes] { ++changes; });
    window->lifecycle()->setUninstallError(QStringLiteral("Notes: no Trash"));
    // setUninstallError alone sets the Trash title, replacing the import title left from before.
    EXPECT_EQ(window->lifecycle()->errorTitle(), "Couldn’t move the app to the Trash");
    // The same text under another title is news to the alert.
    window->lifecycle()->showError(QStringLiteral("Couldn’t export the layout"),
                                   QStringLiteral("Notes: no Trash"));
    EXPECT_EQ(window->lifecycle()->errorTitle(), "Couldn’t export the layout");
    EXPECT_EQ(changes, 2);
}

TEST_F(OrganizerTest, BackupsAreReadOffTheMainThreadAndNeverFromASpecialFile) {
    EXPECT_NE(window->commit().storeHidden({appID("com.a")}), CommitResult::notSaved);
    {
        SCOPED_TRACE("a FIFO chosen as the backup");
        // The expectation's message ties a true rescued() to a read that waited for a writer on
        // the pipe.
        FifoTrap trap(file("pipe.json"));
        ASSERT_TRUE(trap.made());
        files.file = file("pipe.json");
        importBackup();
        EXPECT_FALSE(trap.rescued()) << "the read waited for a writer";
        // A FIFO gets the same message as any file that is not a backup, and the hidden set is
        // untouched.
        EXPECT_EQ(window->lifecycle()->uninstallError(),
                  "This file isn’t a Orbitdeck layout backup.");
        EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{appID("com.a")});
        window->lifecycle()->setUninstallError(QString());
    }
    {
        SCOPED_TRACE("a large backup: the window answers while it is decoded");
        std::string hidden;
        // Builds 200000 quoted ids joined by commas, "bundle:gone.0","bundle:gone.1" and so on;
        // only the first lacks a leading comma.
        for (int i = 0; i < 200000; ++i)
            hidden += (i ? ",\"bundle:gone." : "\"bundle:gone.") + std::to_string(i) + "\"";
        write("large.json",
              QByteArray::fromStdString(R"({"appVersion":"1","exportedAt":"2026-05-04T09:30:00Z",)"
                                        R"("format":1,"layout":"","hidden":[)" +
                                        hidden + "]}"));
        files.file = file("large.json");
        organizer->importLayoutBackup();
        // Right after the call the read is still running, and nothing has been applied.
        EXPECT_TRUE(organizer->readingBackup());
        EXPECT_EQ(window->library()->hiddenIDs(), HiddenIDs{appID("com.a")})
            << "nothing applied before the decode is done";
        organizer->importLayoutBackup(); // a second request while one runs is dropped
        // Allows up to 20 s for the large decode.
        ASSERT_TRUE(harness->waitUntil([&] { return !organizer->readingBackup(); }, 20000));
        EXPECT_EQ(window->library()->hiddenIDs().size(), 200000u);
        // None of the ids is installed, so all 200000 are counted.
        EXPECT_EQ(window->toasts()->text(), "Layout imported · 200000 not installed · Ctrl+Z");
    }
}

TEST(QuickBackupFileChooserTest, AnswersOnceAndANewRequestCancelsTheLast) {
    ensureApplication();
    QuickBackupFileChooser chooser;
    std::vector<std::optional<std::filesystem::path>> answers;
    const auto record = [&](std::optional<std::filesystem::path> file) {
        answers.push_back(std::move(file));
    };
    // answers collects one entry per request that ended, in order. A stray answer with no request
    // open adds nothing.
    chooser.chooseSaveLocation(QStringLiteral("a.json"), record);
    EXPECT_EQ(chooser.request(), FileRequest::Kind::save);
    EXPECT_EQ(chooser.suggestedName(), "a.json");
    // The open request replaces the save, whose callback gets nullopt as answers[0].
    chooser.chooseFileToOpen(record);
    EXPECT_EQ(chooser.request(), FileRequest::Kind::open);
    // Answers the open with /tmp/b.json as answers[1] and clears the request.
    chooser.answer(QUrl::fromLocalFile(QStringLiteral("/tmp/b.json")).toString());
    EXPECT_EQ(chooser.request(), FileRequest::Kind::none);
    // No request is open, so this answer is dropped.
    chooser.answer(QUrl::fromLocalFile(QStringLiteral("/tmp/late.json")).toString());
    chooser.chooseFileToOpen(record);
    // Not a local file, so answers[2] is nullopt.
    chooser.answer(QStringLiteral("https://example.com/c.json"));
    // A save answered without a name gets the suggested one in the chosen folder.
    chooser.chooseSaveLocation(QStringLiteral("Suggested.json"), record);
    // Only ".json" was typed in the folder, so the suggested name is used there, giving
    // answers[3].
    chooser.answer(QUrl::fromLocalFile(QStringLiteral("/tmp/docs/.json")).toString());
    // Qt's dialogs hand back plain paths too: a save to a typed name without a scheme writes
    // that file (with its suffix added), an open reads the path as given.
    chooser.chooseSaveLocation(QStringLiteral("Suggested.json"), record);
    // Becomes answers[4], with the suffix added.
    chooser.answer(QStringLiteral("/tmp/docs/typed name"));
    chooser.chooseFileToOpen(record);
    chooser.answer(QStringLiteral("/tmp/docs/old backup.json"));
    // A relative path is no answer to either.
    chooser.chooseFileToOpen(record);
    // Becomes answers[6], which is nullopt.
    chooser.answer(QStringLiteral("relative.json"));
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(answers[1], std::filesystem::path("/tmp/b.json"));
    EXPECT_FALSE(answers[2]);
    EXPECT_EQ(answers[3], std::filesystem::path("/tmp/docs/Suggested.json"));
    EXPECT_EQ(answers[4], std::filesystem::path("/tmp/docs/typed name.json"));
    EXPECT_EQ(answers[5], std::filesystem::path("/tmp/docs/old backup.json"));
    EXPECT_FALSE(answers[6]);
}

TEST(QuickBackupFileChooserTest, SavePathTakesTypedNamesWithOrWithoutTheSuffix) {
    const QString suggested = QStringLiteral("Orbitdeck Layout 2026-05-04.json");
    const QString folder = QStringLiteral("/home/u/Documents");
    const QString folderURL = QUrl::fromLocalFile(folder).toString();
    // Each case gives a base folder, typed text and expected path. The .json suffix matches
    // ignoring case, a doubled suffix collapses to one, and another suffix gets .json added.
    // Spaces are trimmed, and empty text or ".json" falls back to the suggested name. A subpath
    // joins the folder, while an absolute path or file URL ignores it. "..", a trailing slash, a
    // relative base and a non-file base all give an empty path.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {folder, QStringLiteral("mine"), QStringLiteral("/home/u/Documents/mine.json")},
        {folder, QStringLiteral("mine.json"), QStringLiteral("/home/u/Documents/mine.json")},
        {folder, QStringLiteral("Mine.JSON"), QStringLiteral("/home/u/Documents/Mine.JSON")},
        {folder, QStringLiteral("mine.txt"), QStringLiteral("/home/u/Documents/mine.txt.json")},
        {folder, QStringLiteral("mine.json.json"), QStringLiteral("/home/u/Documents/mine.json")},
        {folder, QStringLiteral("Mine.JSON.json"), QStringLiteral("/home/u/Documents/Mine.JSON")},
        {folderURL, QStringLiteral("  spaced  "), QStringLiteral("/home/u/Documents/spaced.json")},
        {folder, QString(), QStringLiteral("/home/u/Documents/Orbitdeck Layout 2026-05-04.json")},
        {folder, QStringLiteral(".json"),
         QStringLiteral("/home/u/Documents/Orbitdeck Layout 2026-05-04.json")},
        {folder, QStringLiteral("sub/inner"), QStringLiteral("/home/u/Documents/sub/inner.json")},
        {folder, QStringLiteral("/elsewhere/x"), QStringLiteral("/elsewhere/x.json")},
        {folder, QStringLiteral("file:///elsewhere/y.json"), QStringLiteral("/elsewhere/y.json")},
        {folder, QStringLiteral(".."), QString()},
        {folder, QStringLiteral("sub/"), QString()},
        {QStringLiteral("relative"), QStringLiteral("x"), QString()},
        {QStringLiteral("https://example.com/"), QStringLiteral("x"), QString()},
    };
    for (const auto& [base, typed, expected] : cases)
        EXPECT_EQ(backupSavePath(base, typed, suggested), expected)
            << typed.toStdString() << " in " << base.toStdString();
}

TEST(QuickBackupFileChooserTest, FoldersAndTheStartFolder) {
    ensureApplication();
    TempHome home;
    QuickBackupFileChooser chooser;
    // No documents folder yet: the dialogs open at home; once there is one, there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Removed so the first check sees no documents folder.
    QDir(documents).removeRecursively();
    EXPECT_EQ(chooser.startFolder().toLocalFile(), QDir::homePath());
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(chooser.startFolder().toLocalFile(), documents);

    const QString base = QUrl::fromLocalFile(documents).toString();
    // makeFolder takes the base as a URL or a plain path. The second call finds "New Folder" taken
    // and makes "New Folder 2".
    const QUrl first = chooser.makeFolder(base, QStringLiteral("New Folder"));
    const QUrl second = chooser.makeFolder(documents, QStringLiteral("New Folder"));
    EXPECT_EQ(first.toLocalFile(), documents + QStringLiteral("/New Folder"));
    EXPECT_EQ(second.toLocalFile(), documents + QStringLiteral("/New Folder 2"));
    EXPECT_TRUE(QFileInfo(second.toLocalFile()).isDir());
    // An empty name, ".." and a name with a slash are refused with an empty URL.
    for (const char* bad : {"", "..", "a/b"})
        EXPECT_TRUE(chooser.makeFolder(base, QString::fromLatin1(bad)).isEmpty()) << bad;
    // exists accepts a URL or a local path alike.
    EXPECT_TRUE(chooser.exists(first.toString()));
    EXPECT_TRUE(chooser.exists(first.toLocalFile()));
    EXPECT_FALSE(chooser.exists(documents + QStringLiteral("/none.json")));
}
