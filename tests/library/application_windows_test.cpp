/*
 * Checks how client windows are matched to an application and how a workspace brings a running one
 * forward instead of launching it again. FakeWindows stands in for the window system: tests fill
 * its window list, then read back the ids passed to activate and close. matchingWindow picks from
 * a window list for a WindowTarget, either by the exact executable of a bundle or by class and
 * instance names for a desktop entry. bringForward and processExecutable add the executable each
 * window's process runs, read from a /proc tree. ProcessWorkspace looks for a window first and
 * launches only when none matches.
 */
#include "library/application_windows.h"
#include "library/workspace_process.h"
#include "tests/catalog-core/catalog_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace orbitdeck {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::encodePlist;
using testing::TemporaryFolder;
using testing::writeFile;

// Every window gets pid 4242 unless a test overrides it; executable is left empty for windows
// matched by name.
ClientWindow window(std::uint32_t id, std::string instance, std::string className,
                    std::optional<fs::path> executable = std::nullopt) {
    return {.id = id,
            .pid = 4242,
            .instanceName = std::move(instance),
            .className = std::move(className),
            .executable = std::move(executable)};
}

// activate and close record the id in call order and both return accepts, so a test can make the
// window system refuse.
class FakeWindows final : public ApplicationWindows {
public:
    std::vector<ClientWindow> clientWindows() override { return windows; }
    bool activate(std::uint32_t id) override {
        activated.push_back(id);
        return accepts;
    }
    bool close(std::uint32_t id) override {
        closed.push_back(id);
        return accepts;
    }
    // Returned as given, so list order is what matchingWindow sees.
    std::vector<ClientWindow> windows;
    std::vector<std::uint32_t> activated;
    std::vector<std::uint32_t> closed;
    bool accepts = true;
};

// canonical resolves the /proc/self/exe link to the test binary's real path, so it equals what is
// read for this process's pid.
fs::path ownExecutable() {
    return fs::canonical("/proc/self/exe");
}

// Windows 2 and 4 both run the bundle's program; 4 is expected, so the later window in the list
// counts as the topmost.
TEST(ApplicationWindows, BundleWindowsMatchByTheProcessExecutable) {
    const WindowTarget bundle{.executable = "/apps/Notes.app/Contents/MacOS/notes"};
    const std::vector<ClientWindow> windows{
        window(1, "notes", "Notes", "/apps/Other.app/Contents/MacOS/notes"),
        window(2, "x", "X", "/apps/Notes.app/Contents/MacOS/notes"),
        window(3, "notes", "Notes"),
        window(4, "y", "Y", "/apps/Notes.app/Contents/MacOS/notes"),
        window(5, "z", "Z", "/apps/Notes.app/Contents/MacOS/notes-helper"),
    };
    // A same-named program elsewhere, or a class that looks right, is another application.
    EXPECT_EQ(matchingWindow(bundle, windows), 4u) << "the topmost of the bundle's windows";
    // Window 1 has the same file name in another bundle, 3 has no executable and 5 only shares a
    // prefix: the whole path must match.
    EXPECT_EQ(matchingWindow(bundle, {windows[0], windows[2], windows[4]}), std::nullopt);
    EXPECT_EQ(matchingWindow(bundle, {}), std::nullopt);
    EXPECT_EQ(matchingWindow(WindowTarget{}, windows), std::nullopt) << "no target, no window";
}

TEST(ApplicationWindows, DesktopEntryWindowsMatchByClass) {
    {
        SCOPED_TRACE("StartupWMClass is exact and beats the guesses from names");
        const WindowTarget entry{
            .startupWMClass = "Gimp-2.10", .desktopFileId = "gimp", .executableName = "gimp-2.10"};
        EXPECT_EQ(matchingWindow(entry, {window(1, "gimp-2.10", "Gimp-2.10"), window(2, "a", "b")}),
                  1u);
        // Instance "gimp" would match the id and class "gimp-2.10" the program name ignoring case,
        // yet nothing matches: once StartupWMClass is set, only it is compared, with case.
        EXPECT_EQ(matchingWindow(entry, {window(1, "gimp", "gimp-2.10")}), std::nullopt);
        EXPECT_EQ(matchingWindow(entry, {window(7, "Gimp-2.10", "")}), 7u) << "the instance name";
    }
    {
        SCOPED_TRACE("without it the desktop-file id or the program name, ignoring case");
        const WindowTarget entry{.desktopFileId = "org.gnome.TextEditor.desktop",
                                 .executableName = "gnome-text-editor"};
        // The id is compared without ".desktop" and ignoring case, here against the instance name.
        EXPECT_EQ(matchingWindow(entry, {window(1, "org.gnome.texteditor", "Other")}), 1u);
        EXPECT_EQ(matchingWindow(entry, {window(2, "x", "Gnome-Text-Editor")}), 2u);
        // Parts of a name do not match.
        EXPECT_EQ(matchingWindow(entry, {window(3, "gnome-text", "org.gnome")}), std::nullopt);
    }
    {
        SCOPED_TRACE("empty names match nothing, not every window without a class");
        const WindowTarget entry{.startupWMClass = ""};
        // An empty class must not equal a window's empty class or instance.
        EXPECT_EQ(matchingWindow(entry, {window(1, "", "")}), std::nullopt);
        EXPECT_EQ(matchingWindow(WindowTarget{.desktopFileId = "", .executableName = ""},
                                 {window(1, "", "")}),
                  std::nullopt);
    }
}

TEST(ApplicationWindows, DesktopEntryTargets) {
    // The target takes the id without ".desktop" and the file name of the program path, and leaves
    // executable unset.
    const auto gedit =
        desktopEntryTarget("org.gnome.gedit.desktop", std::nullopt, "/usr/bin/gedit", false);
    ASSERT_TRUE(gedit);
    EXPECT_EQ(gedit->desktopFileId, "org.gnome.gedit");
    EXPECT_EQ(gedit->executableName, "gedit");
    EXPECT_EQ(gedit->executable, std::nullopt) << "an entry's program is shared, not its own";
    EXPECT_EQ(matchingWindow(*gedit, {window(1, "gedit", "Gedit")}), 1u);

    const auto gimp = desktopEntryTarget("gimp.desktop", "Gimp-2.10", "gimp-2.10", false);
    ASSERT_TRUE(gimp);
    EXPECT_EQ(gimp->startupWMClass, "Gimp-2.10");
    EXPECT_EQ(matchingWindow(*gimp, {window(2, "gimp-2.10", "Gimp-2.10")}), 2u);

    // A D-Bus activatable entry gets no target at all.
    EXPECT_EQ(desktopEntryTarget("org.gnome.Nautilus", std::nullopt, "nautilus", true),
              std::nullopt)
        << "left to D-Bus";
}

TEST(ApplicationWindows, BringsTheRunningProcessForward) {
    FakeWindows windows;
    const int self = static_cast<int>(::getpid());
    windows.windows = {window(10, "a", "A"), window(11, "b", "B")};
    // Only window 11 belongs to this process, so it is the one whose executable can be read.
    windows.windows[1].pid = self;
    {
        SCOPED_TRACE("the process's executable is read from /proc");
        EXPECT_TRUE(bringForward(windows, {.executable = ownExecutable()}));
        EXPECT_EQ(windows.activated, std::vector<std::uint32_t>{11});
    }
    TemporaryFolder folder;
    {
        SCOPED_TRACE("a link to the program is the program");
        // The target's link is resolved before comparing, so it equals the canonical executable.
        fs::create_symlink(ownExecutable(), folder / "link");
        windows.activated.clear();
        EXPECT_TRUE(bringForward(windows, {.executable = folder / "link"}));
        EXPECT_EQ(windows.activated, std::vector<std::uint32_t>{11});
    }
    {
        SCOPED_TRACE("a refused activation reports false, so the caller launches");
        windows.accepts = false;
        EXPECT_FALSE(bringForward(windows, {.executable = ownExecutable()}));
        windows.accepts = true;
    }
    {
        SCOPED_TRACE("no window of the program: nothing is activated");
        windows.activated.clear();
        EXPECT_FALSE(bringForward(windows, {.executable = "/usr/bin/env"}));
        EXPECT_TRUE(windows.activated.empty());
    }
    {
        SCOPED_TRACE("a deleted program or a process that is gone is no match");
        // A fake /proc root: pid 77 runs a program whose link ends in " (deleted)", pid 78 has no
        // entry and pid 0 is never looked up as a match.
        fs::create_directories(folder / "proc" / "77");
        fs::create_symlink("/usr/bin/env (deleted)", folder / "proc" / "77" / "exe");
        EXPECT_EQ(processExecutable(77, folder / "proc"), std::nullopt);
        EXPECT_EQ(processExecutable(78, folder / "proc"), std::nullopt);
        EXPECT_EQ(processExecutable(0, folder / "proc"), std::nullopt);
        windows.windows = {window(12, "c", "C")};
        windows.windows[0].pid = 77;
        // With the fake root, window 12's process reads as having no executable, so nothing comes
        // forward.
        EXPECT_FALSE(bringForward(windows, {.executable = "/usr/bin/env"}, folder / "proc"));
    }
}

// Launches run in another process, so the marker is polled every 10ms for up to 20 seconds; false
// on timeout.
bool eventuallyExists(const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

fs::path bundleRunning(const fs::path& bundle, const fs::path& program) {
    // A minimal bundle: Info.plist names "run" as the executable and Contents/MacOS/run links to
    // the program, so the bundle's resolved executable is the program itself.
    writeFile(bundle / "Contents" / "Info.plist",
              encodePlist({{"CFBundleExecutable", "run"}}, testing::PlistFormat::xml));
    fs::create_directories(bundle / "Contents" / "MacOS");
    fs::create_symlink(program, bundle / "Contents" / "MacOS" / "run");
    return bundle;
}

TEST(ApplicationWindows, WorkspaceLaunchesOnlyWithoutAWindow) {
    TemporaryFolder home;
    // Shared with the workspace so the test can still read the recorded calls.
    auto windows = std::make_shared<FakeWindows>();
    windows->windows = {window(20, "self", "Self")};
    windows->windows[0].pid = static_cast<int>(::getpid());
    ProcessWorkspace workspace(windows);
    {
        SCOPED_TRACE("running: its window comes forward and no second copy starts");
        // This test's own program stands for the bundle's: were it started, it would run the
        // tests again.
        EXPECT_TRUE(workspace.openApplication(bundleRunning(home / "Self.app", ownExecutable())));
        EXPECT_EQ(windows->activated, std::vector<std::uint32_t>{20});
    }
    {
        SCOPED_TRACE("not running: started as before");
        const auto marker = home / "started";
        // owner_all lets the script run; touching the marker shows the launch happened.
        writeFile(home / "start.sh", "#!/bin/sh\ntouch '" + marker.string() + "'\n");
        fs::permissions(home / "start.sh", fs::perms::owner_all);
        windows->activated.clear();
        EXPECT_TRUE(
            workspace.openApplication(bundleRunning(home / "Start.app", home / "start.sh")));
        EXPECT_TRUE(windows->activated.empty());
        EXPECT_TRUE(eventuallyExists(marker));
    }
    {
        SCOPED_TRACE("a bundle that cannot start is not looked for either");
        windows->activated.clear();
        // No Info.plist, so the open fails before any window is looked for.
        EXPECT_FALSE(workspace.openApplication(home / "Missing.app"));
        EXPECT_TRUE(windows->activated.empty());
    }
}

TEST(ApplicationWindows, DesktopEntriesComeForwardByClassUnlessDBusActivates) {
    TemporaryFolder home;
    const auto marker = home / "started";
    writeFile(home / "start.sh", "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    fs::permissions(home / "start.sh", fs::perms::owner_all);
    // Each entry runs start.sh, so its program name is "start.sh" whatever its id.
    const auto entry = [&](const std::string& id, const std::string& extra) {
        writeFile(home / id, "[Desktop Entry]\nType=Application\nName=Quill\nExec=" +
                                 (home / "start.sh").string() + " %U\n" + extra);
        return home / id;
    };
    auto windows = std::make_shared<FakeWindows>();
    // Window 31's instance equals the program name, window 30's names equal "Quill".
    windows->windows = {window(31, "start.sh", "Other"), window(30, "quill", "Quill")};
    ProcessWorkspace workspace(windows);
    {
        SCOPED_TRACE("StartupWMClass names the window");
        EXPECT_TRUE(workspace.openApplication(entry("a.desktop", "StartupWMClass=Quill\n")));
        EXPECT_EQ(windows->activated, std::vector<std::uint32_t>{30});
    }
    {
        SCOPED_TRACE("else the id, or the program's name");
        windows->activated.clear();
        // Id "quill" finds window 30; id "b" finds nothing, so the program name start.sh finds
        // window 31.
        EXPECT_TRUE(workspace.openApplication(entry("quill.desktop", "")));
        EXPECT_TRUE(workspace.openApplication(entry("b.desktop", "")));
        EXPECT_EQ(windows->activated, (std::vector<std::uint32_t>{30, 31}));
    }
    {
        SCOPED_TRACE("no window of its class: started through its entry");
        windows->activated.clear();
        EXPECT_TRUE(workspace.openApplication(entry("c.desktop", "StartupWMClass=Nothing\n")));
        EXPECT_TRUE(windows->activated.empty());
        EXPECT_TRUE(eventuallyExists(marker));
    }
    {
        SCOPED_TRACE("a window the launcher started for another entry is not this one's");
        // A Terminal=true entry runs in the terminal of the terminal's own entry: here a
        // program that stays, standing for the terminal that runs htop.
        const auto running = home / "running";
        // The pid goes to a .part file and is moved into place, so the reader never sees half a
        // number; exec keeps that pid for sleep.
        writeFile(home / "stay.sh", "#!/bin/sh\necho $$ > '" + running.string() + ".part'; mv '" +
                                        running.string() + ".part' '" + running.string() +
                                        "'\nexec sleep 30\n");
        fs::permissions(home / "stay.sh", fs::perms::owner_all);
        writeFile(home / "htop.desktop", "[Desktop Entry]\nType=Application\nName=htop\nExec=" +
                                             (home / "stay.sh").string() + "\n");
        windows->windows.clear();
        ASSERT_TRUE(workspace.openApplication(home / "htop.desktop"));
        ASSERT_TRUE(eventuallyExists(running));
        std::ifstream written(running);
        int terminal = 0;
        written >> terminal;
        ASSERT_GT(terminal, 0);
        // Both windows look like xterm; window 40 belongs to the process started for htop.
        windows->windows = {window(41, "xterm", "XTerm"), window(40, "xterm", "XTerm")};
        windows->windows[1].pid = terminal;
        windows->activated.clear();
        EXPECT_TRUE(workspace.openApplication(entry("xterm.desktop", "")));
        // Window 41 is chosen although 40 comes later, because 40's process was launched for
        // another entry.
        EXPECT_EQ(windows->activated, std::vector<std::uint32_t>{41});

        SCOPED_TRACE("Quit closes every window of the first running copy, and only of it");
        windows->windows.push_back(window(42, "xterm", "XTerm"));
        windows->windows.push_back(window(43, "xterm", "XTerm"));
        // Windows 41 and 42 share pid 4242, window 43 has 4241.
        windows->windows[3].pid = 4241;
        EXPECT_TRUE(workspace.isRunning(home / "xterm.desktop"));
        workspace.quitFirst(home / "xterm.desktop");
        // Only window 43 closes: one process is chosen and only its windows are closed, while
        // window 40 stays excluded.
        EXPECT_EQ(windows->closed, (std::vector<std::uint32_t>{43}));
        // Only the terminal's window is left, and it counts as htop's.
        windows->windows = {windows->windows[1]};
        EXPECT_FALSE(workspace.isRunning(home / "xterm.desktop"))
            << "another entry's terminal is not xterm's copy";
        ::kill(terminal, SIGTERM);
    }
    {
        SCOPED_TRACE("D-Bus activation brings it forward itself: no window is looked for");
        windows->activated.clear();
        // The result is not checked; only the lack of activation is.
        workspace.openApplication(
            entry("quill2.desktop", "StartupWMClass=Quill\nDBusActivatable=true\n"));
        EXPECT_TRUE(windows->activated.empty());
    }
}

} // namespace
} // namespace orbitdeck
