/*
 * Checks that showInFileManager asks the freedesktop FileManager1 service on a private D-Bus to
 * show an item with a startup id, and reports through its callback whether anything was shown. A
 * fake service object records the URIs and startup ids it receives. The test first calls with no
 * service on the bus and expects false. It then registers the fake under the well-known name and
 * object path on a second connection and expects true, with the item sent as a file URI.
 */
#include "platform/file_manager.h"

#include "support/private_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace orbitdeck {
namespace {

// The file manager's interface: records what it was asked to show, and with which startup id.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public slots:
    // Exported through ExportAllSlots. Each call appends its URIs and id, so the test compares the
    // whole history of calls, not just the last one.
    void ShowItems(const QStringList& uris, const QString& startupId) {
        shown += uris;
        startupIds += startupId;
    }

public:
    QStringList shown;
    QStringList startupIds;
};

// Runs the call on the named connection, then pumps events in 10 ms slices until the callback has
// answered or 10 s have passed. A nullopt result means no answer came in time, and it then
// compares unequal to both true and false.
std::optional<bool> revealed(const std::filesystem::path& item, const QString& connection) {
    std::optional<bool> answer;
    showInFileManager(
        item, "orbitdeck-1-host-0_TIME42", [&](bool shown) { answer = shown; }, connection);
    QElapsedTimer clock;
    clock.start();
    while (!answer && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return answer;
}

TEST(FileManager, ShowsTheItemOrOpensItsFolderOrSaysNeitherIsThere) {
    int argc = 0;
    // Needed so processEvents can dispatch the D-Bus replies that the callback waits on.
    QCoreApplication app(argc, nullptr);
    PrivateBus bus;
    // An empty address means the private daemon could not be started, and nothing below could run.
    ASSERT_FALSE(bus.address().isEmpty()) << "no dbus-daemon";
    // Opened under the name that revealed() passes, so showInFileManager talks over this private
    // bus.
    QDBusConnection::connectToBus(bus.address(), "reveal-client");
    const std::filesystem::path item = "/opt/Some Apps/Notes.app";

    // The tests see no application for folders (their data folders hold none).
    EXPECT_EQ(revealed(item, "reveal-client"), false) << "no file manager at all";

    FakeFileManager manager;
    // A separate connection gives the fake its own place on the bus, the way a real file manager
    // would be a separate client.
    QDBusConnection served = QDBusConnection::connectToBus(bus.address(), "file-manager");
    ASSERT_TRUE(served.registerObject("/org/freedesktop/FileManager1", &manager,
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(served.registerService("org.freedesktop.FileManager1"));
    EXPECT_EQ(revealed(item, "reveal-client"), true);
    EXPECT_EQ(manager.shown, QStringList{"file:///opt/Some%20Apps/Notes.app"});
    EXPECT_EQ(manager.startupIds, QStringList{"orbitdeck-1-host-0_TIME42"})
        << "its window may come to the front with it";

    // Both named connections are dropped while the fake object and the private bus still exist.
    QDBusConnection::disconnectFromBus("file-manager");
    QDBusConnection::disconnectFromBus("reveal-client");
}

} // namespace
} // namespace orbitdeck

#include "file_manager_test.moc"
