/*
 * Checks how application entries are kept in desktop docks through DockIntegration: launcher URL
 * parsing, GNOME Shell's favorite-apps key, Plasma task managers reached through the shell's
 * scripting call, and Plank's launchers folder and Items service, plus that TileServices never
 * offers a desktop entry for uninstalling. Each backend is wrapped in a DockIntegration, and tests
 * compare canKeep, isInDock, addToDock and removeFromDock with the state the fakes or settings
 * hold afterwards. The D-Bus fakes sit on a private dbus-daemon and serve from their own QThread,
 * guarding their state with a mutex the test thread also takes. XDG_CURRENT_DESKTOP and DISPLAY
 * are set per test to choose the desktop and session assumed.
 */
#include "platform/gnome_favorite_apps.h"
#include "platform/plank_launchers.h"
#include "platform/plasma_task_managers.h"
#include "platform/scheduler.h"
#include "system/application_trash.h"
#include "system/dock_integration.h"
#include "system/tile_services.h"

#include "support/gnome_settings.h"
#include "support/private_bus.h"
#include "support/scoped_variable.h"
#include "support/temp_home.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace orbitdeck {
namespace {

namespace fs = std::filesystem;

// Writes the smallest Application entry these tests need and returns its path so the call can be
// used inline.
fs::path writeEntry(const fs::path& path) {
    writeTextFile(path, "[Desktop Entry]\nType=Application\nName=App\nExec=app\n");
    return path;
}

TEST(DockIntegration, ReadsLauncherUrlsAndComparesByNormalisedPath) {
    TempHome home;
    const fs::path app = home / "Applications/My App.app";
    fs::create_directories(app);
    // Trailing slashes are dropped, but the root stays a single slash.
    EXPECT_EQ(normalizedDockPath(app.string() + "//"), app.string());
    EXPECT_EQ(normalizedDockPath("/"), "/");

    // Percent escapes are decoded: %20 becomes a space.
    EXPECT_EQ(launcherFile("file:///usr/share/applications/a%20b.desktop"),
              fs::path("/usr/share/applications/a b.desktop"));
    EXPECT_EQ(launcherFile("file://localhost/usr/share/applications/a.desktop"),
              fs::path("/usr/share/applications/a.desktop"))
        << "localhost is this machine";
    EXPECT_EQ(launcherFile("/usr/share/applications/a.desktop"),
              fs::path("/usr/share/applications/a.desktop"));
    // Another host, another scheme, a scheme with no path, an empty string and a relative path
    // each give no file.
    for (const char* other : {"file://host/a.desktop", "preferred://browser", "applications:a",
                              "file:", "", "relative/a.desktop"})
        EXPECT_FALSE(launcherFile(other)) << other;

    using Plasma = PlasmaTaskManagers;
    // An applications: URL yields its desktop-file id.
    EXPECT_EQ(Plasma::parse("applications:org.kde.dolphin.desktop").desktopFileId,
              "org.kde.dolphin.desktop");
    // A leading activity line is skipped and the file URL after it is read.
    EXPECT_EQ(Plasma::parse("[activity-1]\nfile://localhost/x.desktop").file,
              fs::path("/x.desktop"));
    const auto preferred = Plasma::parse("preferred://filemanager");
    EXPECT_FALSE(preferred.desktopFileId || preferred.file);
}

TEST(FavoriteApps, GnomeKeepsDesktopEntriesInItsOwnFavourites) {
    TempHome home;
    GnomeSettings gnome;
    const fs::path entry = writeEntry(home / ".local/share/applications/kde/term.desktop");
    const fs::path bundle = home / "Applications/Notes.app";
    fs::create_directories(bundle);
    GnomeFavoriteApps favorites;
    DockIntegration dock({&favorites});
    // Reads the key back as a list of strings through the GNOME settings helper.
    const auto kept = [&] { return gnome.strings("org.gnome.shell", "favorite-apps"); };
    ::setenv("XDG_CURRENT_DESKTOP", "GNOME-Flashback:GNOME", 1);
    EXPECT_FALSE(dock.canKeep(entry)) << "Flashback's panel shows no favourites";
    ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    EXPECT_TRUE(dock.canKeep(entry));
    EXPECT_FALSE(dock.canKeep(bundle)) << "the dash keeps desktop entries only";
    {
        SCOPED_TRACE("other programs' ids survive keep and remove exactly");
        // The ids use a tab escape, a double-quoted string holding a single quote, an escaped
        // backslash, embedded double quotes and non-ASCII text, so a rewrite must keep each one
        // exactly.
        gnome.set("org.gnome.shell", "favorite-apps",
                  R"(['org.gnome.Nautilus.desktop', 'tab\there.desktop', "it's.desktop", )"
                  R"('back\\slash.desktop', 'say "hi".desktop', 'café-日本.desktop'])");
        const std::vector<std::string> theirs{
            "org.gnome.Nautilus.desktop", "tab\there.desktop",  "it's.desktop",
            "back\\slash.desktop",        "say \"hi\".desktop", "café-日本.desktop"};
        ASSERT_EQ(kept(), theirs);
        EXPECT_FALSE(dock.isInDock(entry));
        dock.addToDock(entry);
        std::vector<std::string> withEntry = theirs;
        // The subfolder becomes part of the id: kde/term.desktop under the applications folder is
        // kde-term.desktop.
        withEntry.push_back("kde-term.desktop");
        EXPECT_EQ(kept(), withEntry) << "an entry is added by its desktop-file id at the end";
        EXPECT_TRUE(dock.isInDock(entry));
        dock.addToDock(entry);
        EXPECT_EQ(kept(), withEntry) << "adding twice adds once";
        dock.removeFromDock(entry);
        EXPECT_EQ(kept(), theirs);
        EXPECT_FALSE(dock.isInDock(entry));
    }
    {
        SCOPED_TRACE("an id that is no text is never written");
        // The byte \xe9 alone is not valid UTF-8, so this entry's id cannot be written as text.
        const fs::path odd = writeEntry(home / ".local/share/applications/caf\xe9.desktop");
        gnome.set("org.gnome.shell", "favorite-apps", "['a.desktop']");
        dock.addToDock(odd);
        EXPECT_EQ(kept(), std::vector<std::string>{"a.desktop"});
        fs::remove(odd); // a name the temporary folder's own cleanup cannot spell
    }
    {
        SCOPED_TRACE("a key of another type is never written over");
        // A separate schema whose favorite-apps key holds a single string instead of a list.
        GnomeFavoriteApps otherType(QStringLiteral("dev.ambergrid.test.other-shell"));
        DockIntegration otherDock({&otherType});
        gnome.set("dev.ambergrid.test.other-shell", "favorite-apps", "'a.desktop'");
        EXPECT_FALSE(otherDock.canKeep(entry));
        otherDock.addToDock(entry);
        // add itself reports that nothing was written.
        EXPECT_FALSE(otherType.add(entry, "kde-term.desktop"));
    }
    ::setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    EXPECT_FALSE(dock.canKeep(entry)) << "no GNOME Shell, no dash";
    ::unsetenv("XDG_CURRENT_DESKTOP");
}

// The Plasma shell's scripting interface, running scripts against panels held as JSON
// ([{widgets: [{id, type, config: {General: {launchers}}}]}]), on a thread of its own so the
// launcher's blocking call gets its answer.
class FakePlasmaShell : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    // Returns a copy taken under the lock, since evaluateScript replaces panels_ on the shell's
    // thread.
    QJsonArray panels() const {
        const QMutexLocker lock(&mutex_);
        return panels_;
    }
    void setPanels(const QJsonArray& panels) {
        const QMutexLocker lock(&mutex_);
        panels_ = panels;
    }

public slots:
    // Runs a script the way the shell does: the panels go in as a JSON string named state, and a
    // prelude defines print, panels() and per-widget readConfig and writeConfig keyed by
    // currentConfigGroup joined with a slash. After the script, an array of the printed lines and
    // the updated panels is the result. The lock is held throughout, so a concurrent setPanels or
    // panels call waits.
    QString evaluateScript(const QString& script) {
        const QMutexLocker lock(&mutex_);
        QJSEngine engine;
        engine.globalObject().setProperty(
            QStringLiteral("state"),
            QString::fromUtf8(QJsonDocument(panels_).toJson(QJsonDocument::Compact)));
        const QJSValue result = engine.evaluate(QStringLiteral(R"JS(
var shown = [];
var held = JSON.parse(state);
function print(text) { shown.push(String(text)); }
function widget(w) {
    return { id: w.id, type: w.type, currentConfigGroup: [],
        readConfig: function (key, fallback) {
            var group = w.config[this.currentConfigGroup.join("/")];
            return group && key in group ? group[key] : fallback;
        },
        writeConfig: function (key, value) {
            var name = this.currentConfigGroup.join("/");
            w.config[name] = w.config[name] || {};
            w.config[name][key] = value;
        } };
}
function panels() {
    return held.map(function (p) { return { widgets: function () { return p.widgets.map(widget); } }; });
}
)JS") + script + QStringLiteral("\n[shown.join('\\n'), JSON.stringify(held)];"));
        // A script error goes back to the caller as a D-Bus Failed error, and the panels stay as
        // they were.
        if (result.isError()) {
            sendErrorReply(QDBusError::Failed, result.toString());
            return {};
        }
        // The script's writes are kept only after it succeeds.
        panels_ = QJsonDocument::fromJson(result.property(1).toString().toUtf8()).array();
        return result.property(0).toString();
    }

private:
    // mutable so the const panels() can lock it.
    mutable QMutex mutex_;
    QJsonArray panels_;
};

// launchers may be a list or, as a single value, a plain string.
QJsonObject taskManager(int id, const QJsonValue& launchers,
                        const char* type = "org.kde.plasma.taskmanager") {
    return {{"id", id},
            {"type", type},
            {"config", QJsonObject{{"General", QJsonObject{{"launchers", launchers}}}}}};
}

// Reads one widget's General launchers value; panel and widget are indices.
QJsonValue launchersOf(const QJsonArray& panels, int panel, int widget) {
    return panels[panel][QStringLiteral("widgets")][widget][QStringLiteral("config")]
                 [QStringLiteral("General")][QStringLiteral("launchers")];
}

TEST(PlasmaTaskManagers, KeepEntriesThroughTheShellsScripting) {
    TempHome home;
    PrivateBus bus;
    // Without a private daemon nothing else here can run.
    ASSERT_FALSE(bus.address().isEmpty()) << "no dbus-daemon";
    const fs::path term = writeEntry(home / ".local/share/applications/term.desktop");
    const fs::path notes = writeEntry(home / ".local/share/applications/notes.desktop");
    // The client connection is opened by name first; PlasmaTaskManagers is given that connection's
    // name.
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "plasma-client");
    PlasmaTaskManagers plasma(QStringLiteral("plasma-client"));
    DockIntegration dock({&plasma});
    // Nothing has claimed org.kde.plasmashell on this bus yet.
    EXPECT_FALSE(dock.canKeep(term)) << "no shell on the bus";

    // Started before the shell is moved onto it, so the shell's slots run there.
    QThread thread;
    thread.start();
    FakePlasmaShell shell;
    shell.moveToThread(&thread);
    QDBusConnection served = QDBusConnection::connectToBus(bus.address(), "plasma-shell");
    // Exported with all slots, so evaluateScript is callable as a D-Bus method.
    ASSERT_TRUE(served.registerObject("/PlasmaShell", &shell, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(served.registerService("org.kde.plasmashell"));
    shell.setPanels(
        {QJsonObject{{"widgets", QJsonArray{QJsonObject{{"id", 1},
                                                        {"type", "org.kde.plasma.kickoff"},
                                                        {"config", QJsonObject{}}}}}}});
    // A kickoff widget is not a task manager.
    EXPECT_FALSE(dock.canKeep(term)) << "a shell without a task manager keeps nothing";

    // termUrl spells the entry with the localhost host, which isInDock must treat as the same
    // file.
    const QString termUrl = "file://localhost" + QString::fromStdString(term.string());
    shell.setPanels(
        {QJsonObject{
             {"widgets", QJsonArray{taskManager(2, QJsonArray{"applications:a.desktop", termUrl,
                                                              "preferred://browser"})}}},
         // As the configuration file holds it.
         QJsonObject{{"widgets", QJsonArray{taskManager(7, "applications:systemsettings.desktop",
                                                        "org.kde.plasma.icontasks")}}}});
    EXPECT_TRUE(dock.canKeep(term));
    EXPECT_FALSE(dock.canKeep(home / "Applications/Notes.app")) << "no bundles in a task manager";
    EXPECT_TRUE(dock.isInDock(term)) << "a launcher written as file://localhost/ is the entry";
    EXPECT_FALSE(dock.isInDock(notes));

    dock.addToDock(notes);
    EXPECT_EQ(launchersOf(shell.panels(), 0, 0),
              (QJsonArray{"applications:a.desktop", termUrl, "preferred://browser",
                          "applications:notes.desktop"}));
    // The single string is turned into a list with the new launcher after it.
    EXPECT_EQ(launchersOf(shell.panels(), 1, 0),
              (QJsonArray{"applications:systemsettings.desktop", "applications:notes.desktop"}));
    EXPECT_TRUE(dock.isInDock(notes));
    // Only the term launcher leaves; the others keep their order.
    dock.removeFromDock(term);
    EXPECT_EQ(launchersOf(shell.panels(), 0, 0),
              (QJsonArray{"applications:a.desktop", "preferred://browser",
                          "applications:notes.desktop"}));
    EXPECT_FALSE(dock.isInDock(term));

    // The service and object go first, then both connections, and the thread is joined before
    // shell and thread are destroyed.
    served.unregisterService("org.kde.plasmashell");
    served.unregisterObject("/PlasmaShell");
    QDBusConnection::disconnectFromBus("plasma-shell");
    QDBusConnection::disconnectFromBus("plasma-client");
    thread.quit();
    thread.wait();
}

// One of Plank's docks on the bus (its Items interface), and what Plank does with that dock's
// launchers folder: it shows a running application's launcher unpinned and deletes an item that
// appears for a launcher it already shows; Add pins one, writing the item itself, and refuses a
// launcher that is shown pinned already or names no file.
class FakePlank : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.launchpad.plank.Items")
public:
    // running seeds shown_ with the launchers Plank shows unpinned from the start.
    FakePlank(fs::path launchers, QStringList running)
        : launchers_(std::move(launchers))
        , shown_(std::move(running)) {}

    // Plank following its folder: an item it has not seen is taken, or deleted when its launcher
    // is shown already.
    void follow() {
        // follow runs on the test thread while Add may run on the bus thread, hence the lock.
        const QMutexLocker lock(&mutex_);
        for (const auto& item : fs::directory_iterator(launchers_)) {
            if (seen_.contains(item.path()))
                continue;
            const std::string text = readTextFile(item.path());
            // Reads the Launcher= value up to the end of its line; 9 is the length of the
            // Launcher= prefix.
            const auto at = text.find("Launcher=");
            const QString uri =
                QString::fromStdString(text.substr(at + 9, text.find('\n', at) - at - 9));
            // An item for a launcher already shown is deleted, as Plank does with duplicates.
            if (shown_.contains(uri)) {
                fs::remove(item.path());
                continue;
            }
            seen_.insert(item.path());
            shown_.append(uri);
        }
    }

public slots:
    // Refuses a URI already pinned or whose local file does not exist; otherwise writes the item
    // named after the entry's stem, e.g. editor.desktop becomes editor.dockitem, and marks it seen
    // so follow keeps it.
    bool Add(const QString& uri) {
        const QMutexLocker lock(&mutex_);
        const fs::path entry = QUrl(uri).toLocalFile().toStdString();
        if (pinned_.contains(uri) || !fs::exists(entry))
            return false;
        const fs::path item = launchers_ / (entry.stem().string() + ".dockitem");
        writeTextFile(item, "[PlankDockItemPreferences]\nLauncher=" + uri.toStdString() + "\n");
        seen_.insert(item);
        shown_.append(uri);
        pinned_.append(uri);
        return true;
    }

private:
    // Guards every member between the bus thread and the test thread.
    QMutex mutex_;
    fs::path launchers_;
    QStringList shown_;
    QStringList pinned_;
    std::set<fs::path> seen_;
};

TEST(PlankLaunchers, KeepEntriesAsDockItemsWhilePlankRuns) {
    TempHome home;
    const fs::path term = writeEntry(home / ".local/share/applications/term.desktop");
    const fs::path notes = writeEntry(home / ".local/share/applications/notes.desktop");
    // The first dock's launchers folder under the temporary home.
    const fs::path launchers = home / ".config/plank/dock1/launchers";
    writeTextFile(launchers / "term.dockitem",
                  "[PlankDockItemPreferences]\nLauncher=file://localhost" + term.string() + "\n");
    // Another application's item holds the name the new one would take.
    writeTextFile(launchers / "notes.dockitem",
                  "[PlankDockItemPreferences]\nLauncher=file:///usr/share/applications/"
                  "org.gnome.Notes.desktop\n");
    // This session's display and another login's, displays no other process of the machine is on.
    const QString display = QString::fromStdString(home.root().string()) + ":0";
    const QString otherDisplay = QString::fromStdString(home.root().string()) + ":1";
    // DISPLAY carries the screen number .0, which must still count as the same display as the bare
    // name.
    const ScopedVariable session("DISPLAY", (display + ".0").toUtf8().constData());
    PlankLaunchers plank(PlankLaunchers::standardFolder());
    DockIntegration dock({&plank});

    // Programs named plank of this user.
    const fs::path program = home / "bin/plank";
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/sleep", program);
    // Each process gets its own DISPLAY and sleeps 60 s, long enough for the checks that follow.
    const auto startOn = [&](QProcess& process, const QString& on) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), on);
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program.string()), {QStringLiteral("60")});
        return process.waitForStarted(5000);
    };
    QProcess otherLogin;
    ASSERT_TRUE(startOn(otherLogin, otherDisplay));
    EXPECT_FALSE(dock.canKeep(term)) << "a Plank on another display is another login's";
    QProcess running;
    ASSERT_TRUE(startOn(running, display));
    EXPECT_TRUE(dock.canKeep(term)) << "the screen number names no other display";
    EXPECT_TRUE(dock.isInDock(term)) << "a launcher written as file://localhost/ is the entry";
    EXPECT_FALSE(dock.isInDock(notes));

    // notes.dockitem is taken by another application, so the new item is notes-2.dockitem.
    dock.addToDock(notes);
    EXPECT_TRUE(dock.isInDock(notes));
    const std::string item = readTextFile(launchers / "notes-2.dockitem");
    EXPECT_NE(item.find("Launcher=file://" + notes.string()), std::string::npos) << item;
    dock.removeFromDock(term);
    EXPECT_FALSE(fs::exists(launchers / "term.dockitem"));
    dock.removeFromDock(notes);
    EXPECT_FALSE(fs::exists(launchers / "notes-2.dockitem"));
    EXPECT_TRUE(fs::exists(launchers / "notes.dockitem")) << "another application's item stays";
    // Both sleeping processes are killed and reaped before the bus part.
    for (QProcess* process : {&running, &otherLogin}) {
        process->kill();
        process->waitForFinished(5000);
    }
    {
        SCOPED_TRACE("Plank pins a running application's launcher itself");
        PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty()) << "no dbus-daemon";
        const fs::path editor = writeEntry(home / ".local/share/applications/editor.desktop");
        QThread thread;
        thread.start();
        // The editor's launcher is shown unpinned, as a running application's, when this fake
        // starts.
        FakePlank plank(launchers,
                        {QUrl::fromLocalFile(QString::fromStdString(editor)).toString()});
        plank.moveToThread(&thread);
        QDBusConnection served = QDBusConnection::connectToBus(bus.address(), "plank");
        ASSERT_TRUE(served.registerObject("/net/launchpad/plank/dock1", &plank,
                                          QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(served.registerService("net.launchpad.plank"));
        QDBusConnection::connectToBus(bus.address(), "plank-client");
        // A predicate that always returns true, and the client connection's name.
        PlankLaunchers onBus(
            PlankLaunchers::standardFolder(), [] { return true; }, "plank-client");
        DockIntegration busDock({&onBus});
        // Add pins it over D-Bus even though Plank already shows the launcher unpinned, and writes
        // the item itself.
        EXPECT_TRUE(busDock.addToDock(editor));
        // follow keeps the item Add recorded as seen instead of deleting it as a duplicate.
        plank.follow();
        EXPECT_TRUE(busDock.isInDock(editor)) << "an item written beside Plank would be deleted";
        EXPECT_FALSE(busDock.addToDock(home / ".local/share/applications/gone.desktop"))
            << "Plank refused it: said, not pretended";
        // Connections are closed and the thread joined before the fake and the thread go out of
        // scope.
        QDBusConnection::disconnectFromBus("plank-client");
        QDBusConnection::disconnectFromBus("plank");
        thread.quit();
        thread.wait();
    }
}

// A trash that returns a default outcome for every path.
class NoTrash final : public Trash {
public:
    TrashOutcome recycle(const fs::path&) override { return {}; }
};

// Reports no running instances and ignores terminate.
class NothingRunning final : public RunningApplications {
public:
    std::vector<int> instances(const std::string&, const fs::path&) override { return {}; }
    void terminate(int) override {}
};

TEST(TileServices, DesktopEntriesNeverGoToTheTrash) {
    TempHome home;
    NoTrash trash;
    NothingRunning running;
    VirtualScheduler scheduler;
    // Even an entry inside a folder whose bundles may be trashed stays.
    ApplicationTrash applicationTrash(trash, running, scheduler,
                                      {.applicationFolders = {home / "Applications"},
                                       .library = LeftoverFolders::standard(),
                                       .ownBundleIdentifier = std::nullopt,
                                       .ownBundleURL = std::nullopt,
                                       .locale = QLocale::c(),
                                       .background = {}});
    // No dock backends.
    DockIntegration dock({});
    TileServices services(applicationTrash, dock, running, scheduler);
    const fs::path entry = home / "Applications/editor.desktop";
    writeTextFile(entry, "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\n");
    const fs::path bundle = home / "Applications/Editor.app";
    fs::create_directories(bundle);
    // Same folder, same name: the desktop entry is not uninstallable while the bundle is.
    EXPECT_FALSE(services.isUninstallable(AppDescriptor("Editor", "editor", entry)));
    EXPECT_TRUE(services.isUninstallable(AppDescriptor("Editor", "com.example.editor", bundle)));
}

} // namespace
} // namespace orbitdeck

#include "dock_integration_test.moc"
