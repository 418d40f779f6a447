/*
 * Shows a file to the user. showInFileManager asks a file manager on D-Bus
 * (FileManager1.ShowItems) to show the item itself, and when no bus is advertised or connected, or
 * the call fails, it opens the item's parent folder with GIO's default application for folders
 * instead. Both routes carry the startup ID, and done is called once, either at once or when the
 * bus answers.
 */
#include "platform/file_manager.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"
#include "platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QUrl>

// GLib names a structure field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace orbitdeck {

namespace {} // namespace

bool openFolderWithDefaultApplication(const std::filesystem::path& folder,
                                      const std::string& startupId) {
    // FALSE accepts a handler even when it does not take URIs.
    GAppInfo* handler = g_app_info_get_default_for_type("inode/directory", FALSE);
    if (handler == nullptr) {
        qCWarning(platformLog) << "no application opens folders";
        return false;
    }
    const QByteArray uri = QUrl::fromLocalFile(QString::fromStdString(folder.string())).toEncoded();
    // A one-item list built on the stack; uri outlives the launch call that reads it.
    GList uris{.data = const_cast<char*>(uri.constData()), .next = nullptr, .prev = nullptr};
    GAppLaunchContext* context = g_app_launch_context_new();
    // As a launch with startup notification hands it over: the program reads it at its start.
    if (!startupId.empty())
        g_app_launch_context_setenv(context, "DESKTOP_STARTUP_ID", startupId.c_str());
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_uris(handler, &uris, context, &error);
    // The error is only logged; the answer comes from launched.
    if (error != nullptr) {
        qCWarning(platformLog) << "cannot open" << folder.c_str() << ":" << error->message;
        g_error_free(error);
    }
    g_object_unref(context);
    g_object_unref(handler);
    return launched != FALSE;
}

void showInFileManager(const std::filesystem::path& item, const std::string& startupId,
                       std::function<void(bool shown)> done, const QString& connection) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Captures copies, so the fallback can still run from the bus answer after this call has
    // returned.
    const auto openFolder = [folder = item.parent_path(), startupId, done] {
        done(openFolderWithDefaultApplication(folder, startupId));
    };
    // Only the session bus is checked for advertisement; a named connection goes straight to its
    // own connection check.
    if (connection.isEmpty() && !sessionBusAdvertised())
        return openFolder();
    QDBusConnection bus =
        connection.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connection);
    if (!bus.isConnected())
        return openFolder();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // A URI, so its spaces and other characters go percent-encoded.
    call << QStringList{QUrl::fromLocalFile(QString::fromStdString(item.string()))
                            .toString(QUrl::FullyEncoded)}
         << QString::fromStdString(startupId);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The watcher is the connection's context, and it deletes itself once answered, which ends the
    // connection too.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [openFolder, done](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         if (!answered->isError())
                             return done(true);
                         // No file manager on the bus (or it failed): the folder opens.
                         qCWarning(platformLog).noquote()
                             << "no file manager showed the item:" << answered->error().message();
                         openFolder();
                     });
}

} // namespace orbitdeck
