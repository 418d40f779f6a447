/*
 * Keeps launchers in Plank's docks through its .dockitem key files, each naming a launcher by file
 * URI. Every operation first checks that Plank runs and lists the launchers folders of its docks,
 * sorted by path. With no running Plank or no dock, the dock counts as absent. Adding asks the
 * running Plank over D-Bus to pin the URI in each dock and, where it does not answer, writes a new
 * item file under a free name. Removing deletes the item files whose launcher the matcher accepts.
 */
#include "platform/plank_launchers.h"

#include "platform/config_home.h"
#include "platform/durable_file.h"
#include "platform/platform_log.h"
#include "platform/running_applications.h"
#include "platform/session_bus.h"

#include <QDBusMessage>
#include <QFile>
#include <QString>

#include <glib.h>

#include <algorithm>
#include <memory>

namespace orbitdeck {

namespace fs = std::filesystem;

namespace {

constexpr const char* group = "PlankDockItemPreferences";
constexpr const char* launcherKey = "Launcher";
// A dock item is a few lines; anything larger is not one.
constexpr qint64 maxItemBytes = 64 * 1024;
const QString plankService = QStringLiteral("net.launchpad.plank");
// Plank answers from its own event loop; a busy one must not hold the menu for long.
constexpr int replyTimeoutMs = 2000;

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

// Yields none unless the file reads as bytes, parses as a key file and has the Launcher key in
// Plank's group.
std::optional<std::string> launcherOf(const fs::path& item) {
    const FileReadResult read = readFileCapped(QString::fromStdString(item.string()), maxItemBytes);
    const auto* bytes = std::get_if<QByteArray>(&read);
    if (!bytes)
        return std::nullopt;
    const KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), bytes->constData(),
                                   static_cast<gsize>(bytes->size()), G_KEY_FILE_NONE, nullptr))
        return std::nullopt;
    gchar* value = g_key_file_get_string(file.get(), group, launcherKey, nullptr);
    if (value == nullptr)
        return std::nullopt;
    std::string launcher(value);
    g_free(value);
    return launcher;
}

// "<stem>.dockitem", "<stem>-2.dockitem", ...: the first name not taken.
fs::path freeItemName(const fs::path& folder, std::string stem) {
    // A slash in the ID would make a subfolder, and an empty or dot-led stem would give a nameless
    // or hidden file, so ".x" becomes "launcher.x".
    std::ranges::replace(stem, '/', '-');
    if (stem.empty() || stem.starts_with('.'))
        stem = "launcher" + stem;
    fs::path candidate = folder / (stem + ".dockitem");
    std::error_code error;
    // symlink_status looks at a link itself, so a dangling link still counts as taken; with
    // "firefox.dockitem" taken, "firefox-2", "firefox-3" and so on follow.
    for (int n = 2; fs::symlink_status(candidate, error).type() != fs::file_type::not_found; ++n)
        candidate = folder / (stem + "-" + std::to_string(n) + ".dockitem");
    return candidate;
}

// The URI as Plank writes and compares it (GLib's form): another spelling of the same file would
// be a second item beside the one it shows.
std::optional<std::string> launcherUri(const fs::path& entry) {
    // None for a path GLib cannot turn into a file URI, such as a relative one.
    gchar* uri = g_filename_to_uri(entry.c_str(), nullptr, nullptr);
    if (uri == nullptr)
        return std::nullopt;
    std::string text(uri);
    g_free(uri);
    return text;
}

// Each dock's object on the bus is named after it; a name that cannot be part of an object path
// has none.
std::optional<QString> dockObjectPath(const std::string& dock) {
    // Only letters, digits and underscores are allowed, so dock "dock1" gets
    // /net/launchpad/plank/dock1.
    if (dock.empty() || !std::ranges::all_of(dock, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_';
        }))
        return std::nullopt;
    return QStringLiteral("/net/launchpad/plank/") + QString::fromStdString(dock);
}

} // namespace

fs::path PlankLaunchers::standardFolder() {
    return fs::path(configHome().toStdString()) / "plank";
}

PlankLaunchers::PlankLaunchers(fs::path folder, std::function<bool()> running, QString connection)
    : folder_(std::move(folder))
    , running_(std::move(running))
    , connection_(std::move(connection)) {
    // The default check asks whether a process named "plank" runs.
    if (!running_)
        running_ = [] { return ownProcessRuns("plank"); };
}

std::optional<std::vector<fs::path>> PlankLaunchers::dockFolders() const {
    // Running is checked first, so the leftover dock folders of a Plank that has stopped are not
    // used.
    if (!running_())
        return std::nullopt;
    std::vector<fs::path> docks;
    std::error_code error;
    for (fs::directory_iterator dock(folder_, error), end; !error && dock != end;
         dock.increment(error)) {
        const fs::path launchers = dock->path() / "launchers";
        std::error_code kindError;
        // Only docks with a launchers folder count; an error while reading the folder ends the
        // listing with the docks found so far.
        if (fs::is_directory(launchers, kindError))
            docks.push_back(launchers);
    }
    if (docks.empty())
        return std::nullopt;
    std::ranges::sort(docks);
    return docks;
}

std::vector<PlankLaunchers::Item> PlankLaunchers::items(const fs::path& launchersFolder) const {
    std::vector<Item> found;
    std::error_code error;
    for (fs::directory_iterator item(launchersFolder, error), end; !error && item != end;
         item.increment(error)) {
        if (item->path().extension() != ".dockitem")
            continue;
        // An item whose launcher cannot be read is still kept, with no launcher file, so
        // launchers() lists it and remove() passes it to the matcher.
        const auto url = launcherOf(item->path());
        found.push_back({.file = item->path(),
                         .launcher = {.desktopFileId = std::nullopt,
                                      .file = url ? launcherFile(*url) : std::nullopt}});
    }
    std::ranges::sort(found, {}, &Item::file);
    return found;
}

std::optional<std::vector<LauncherDock::Launcher>> PlankLaunchers::launchers() {
    const auto docks = dockFolders();
    if (!docks)
        return std::nullopt;
    std::vector<Launcher> launchers;
    for (const fs::path& dock : *docks)
        for (Item& item : items(dock))
            launchers.push_back(std::move(item.launcher));
    return launchers;
}

std::optional<bool> PlankLaunchers::pinThroughPlank(const std::string& dock,
                                                    const std::string& uri) const {
    const auto path = dockObjectPath(dock);
    // Only a running Plank is asked: the bus must not start one.
    std::optional<QDBusConnection> bus = busWhereRunning(plankService, connection_);
    // Without a usable object path or a running service, Plank has not answered, so add writes the
    // item file instead.
    if (!path || !bus)
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        plankService, *path, QStringLiteral("net.launchpad.plank.Items"), QStringLiteral("Add"));
    call << QString::fromStdString(uri);
    const QDBusMessage reply = bus->call(call, QDBus::Block, replyTimeoutMs);
    // A reply with an error or no arguments counts as no answer and is logged; otherwise the first
    // argument says whether Plank kept the launcher.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCWarning(platformLog) << "Plank did not answer about dock" << dock.c_str() << ":"
                               << reply.errorName() << reply.errorMessage();
        return std::nullopt;
    }
    const bool pinned = reply.arguments().constFirst().toBool();
    if (!pinned)
        qCWarning(platformLog) << "Plank refused to keep" << uri.c_str() << "in dock"
                               << dock.c_str();
    return pinned;
}

bool PlankLaunchers::add(const fs::path& entry, const std::string& desktopFileId) {
    const auto docks = dockFolders();
    const auto uri = launcherUri(entry);
    if (!docks || !uri)
        return false;
    const KeyFile file(g_key_file_new());
    g_key_file_set_string(file.get(), group, launcherKey, uri->c_str());
    gsize length = 0;
    gchar* data = g_key_file_to_data(file.get(), &length, nullptr);
    const QByteArray bytes(data, static_cast<qsizetype>(length));
    g_free(data);
    std::string stem = desktopFileId;
    if (stem.ends_with(".desktop"))
        stem.resize(stem.size() - std::string_view(".desktop").size());
    bool stored = true;
    for (const fs::path& dock : *docks) {
        // The dock's name is the folder above launchers: for <folder>/dock1/launchers it is dock1.
        if (const auto pinned = pinThroughPlank(dock.parent_path().filename().string(), *uri)) {
            // A refusal makes the result false, but the other docks are still tried; only an
            // unanswered dock falls back to a file.
            stored = *pinned && stored;
            continue;
        }
        // The write comes before "&& stored", so an earlier failure does not skip it.
        stored =
            writeFileDurably(QString::fromStdString(freeItemName(dock, stem).string()), bytes) &&
            stored;
    }
    return stored;
}

bool PlankLaunchers::remove(const Matches& matches) {
    const auto docks = dockFolders();
    if (!docks)
        return false;
    bool removed = true;
    for (const fs::path& dock : *docks)
        for (const Item& item : items(dock)) {
            std::error_code error;
            // A failed deletion makes the result false, but the remaining items are still tried;
            // fs::remove also returns false for a file already gone.
            if (matches(item.launcher) && !fs::remove(item.file, error))
                removed = false;
        }
    return removed;
}

} // namespace orbitdeck
