/*
 * Finds the picture the desktop shows on one screen by asking the settings or files of the desktop
 * the session names, or of each known desktop in turn when it names none. Each per-desktop lookup
 * yields a candidate path that existingPicture accepts only when it is a regular file, after
 * swapping a background description ending in .xml for the picture it shows at sources.now.
 * Plasma's and Xfce's configuration files go through static JoinedReads, so lookups running side
 * by side share one read of a file. The stop flag that sessionSources hands out is raised by the
 * application's aboutToQuit, and locate checks it between desktops.
 */
#include "platform/desktop_wallpaper.h"

#include "platform/background_xml.h"
#include "platform/config_home.h"
#include "platform/desktop_settings.h"
#include "platform/durable_file.h"
#include "platform/joined_reads.h"
#include "platform/plasma_wallpaper.h"
#include "platform/xfce_wallpaper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace orbitdeck::desktop_wallpaper {

namespace {

using desktop_settings::gsettingsString;

// The KDE files read here are small; a huge one is not ours to parse.
constexpr qint64 kdeFileCap = 4 * 1024 * 1024;

// Unity, Budgie and Pantheon keep their picture in GNOME's schema, so currentDesktop maps them to
// gnome; other names map to none of these.
enum class Desktop { gnome, cinnamon, mate, plasma, xfce };

// A missing, unreadable, oversized or non-regular file all read as none here; readFileCapped has
// already logged the last three.
std::optional<QByteArray> readCapped(const QString& path, qint64 cap) {
    FileReadResult read = readFileCapped(path, cap);
    if (auto* bytes = std::get_if<QByteArray>(&read))
        return std::move(*bytes);
    return std::nullopt;
}

// A Sources without a flag never stops. Relaxed order is enough: the flag only asks the reader to
// give up and guards no other data.
bool stopped(const Sources& sources) {
    return sources.stop != nullptr && sources.stop->load(std::memory_order_relaxed);
}

// A background description stands for the picture it shows now.
std::optional<QString> existingPicture(std::optional<QString> path, const DesktopPlace& place,
                                       const Sources& sources) {
    if (!path || !QFileInfo(*path).isFile())
        return std::nullopt;
    // The description is read with its own cap and handed the screen size and its own folder, and
    // the picture it names replaces the path.
    if (path->endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) {
        const auto xml = readCapped(*path, background_xml::maxBytes);
        if (!xml)
            return std::nullopt;
        path = background_xml::currentPicture(*xml, sources.now, place.screenSize,
                                              QFileInfo(*path).absolutePath());
        // A description naming another description is refused rather than followed, so one lookup
        // reads at most one description.
        if (!path || !QFileInfo(*path).isFile() ||
            path->endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            return std::nullopt;
    }
    return path;
}

// A schema's picture setting, unless the desktop is told to show no picture.
std::optional<QString> fromSettings(const char* schemaId, const char* key) {
    const QString schema = QString::fromLatin1(schemaId);
    // A missing schema or key compares unequal to "none", so the picture key is still read; only
    // an explicit "none" hides a path the URI key may still hold.
    if (gsettingsString(schema, QStringLiteral("picture-options")) == u"none")
        return std::nullopt;
    if (const auto value = gsettingsString(schema, QString::fromLatin1(key)))
        return pathFromPictureUri(*value);
    return std::nullopt;
}

std::optional<QString> fromGnome(const DesktopPlace& place, const Sources& sources) {
    // A missing interface schema or key counts as light. When the dark key names no existing
    // picture, picture-uri answers instead.
    const bool dark = gsettingsString(QStringLiteral("org.gnome.desktop.interface"),
                                      QStringLiteral("color-scheme")) == u"prefer-dark";
    if (dark) {
        if (auto path =
                existingPicture(fromSettings(gnomeBackground, "picture-uri-dark"), place, sources))
            return path;
    }
    return existingPicture(fromSettings(gnomeBackground, "picture-uri"), place, sources);
}

std::optional<std::vector<plasma_wallpaper::Desktop>> plasmaDesktops(const QString& path,
                                                                     const StopFlag* stop) {
    // Static, so every lookup in the process shares it: a lookup of a path that another is already
    // reading takes that read's result instead of reading again.
    static JoinedReads<std::optional<std::vector<plasma_wallpaper::Desktop>>> reads;
    return reads.get(path, [&]() -> std::optional<std::vector<plasma_wallpaper::Desktop>> {
        const auto bytes = readCapped(path, kdeFileCap);
        return bytes ? plasma_wallpaper::desktops(*bytes, stop) : std::nullopt;
    });
}

std::optional<QString> fromPlasma(const DesktopPlace& place, const Sources& sources) {
    const auto desktops = plasmaDesktops(
        sources.configHome + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc"),
        sources.stop);
    if (!desktops)
        return std::nullopt;
    const auto shell =
        readCapped(sources.configHome + QStringLiteral("/plasmashellrc"), kdeFileCap);
    // plasmashellrc maps the screen's name to Plasma's screen number; when the file or the name's
    // entry is missing, the screen's index stands in.
    const int screen = shell
                           ? plasma_wallpaper::screenNumber(*shell, place.screenName, sources.stop)
                                 .value_or(place.screenIndex)
                           : place.screenIndex;
    const auto activities =
        readCapped(sources.configHome + QStringLiteral("/kactivitymanagerdrc"), kdeFileCap);
    // Without kactivitymanagerdrc or its [main] currentActivity, an empty activity is passed on.
    const auto activity = activities
                              ? desktop_settings::iniValue(*activities, "main", "currentActivity")
                              : std::nullopt;
    auto path = plasma_wallpaper::picture(*desktops, screen,
                                          activity ? QString::fromUtf8(*activity) : QString());
    // The path found is passed with the screen size to packagePicture before the existence check.
    if (path)
        path = plasma_wallpaper::packagePicture(*path, place.screenSize, false);
    return existingPicture(path, place, sources);
}

std::optional<xfce_wallpaper::Backdrops> xfceBackdrops(const QString& path, const StopFlag* stop) {
    static JoinedReads<std::optional<xfce_wallpaper::Backdrops>> reads;
    return reads.get(path, [&]() -> std::optional<xfce_wallpaper::Backdrops> {
        const auto bytes = readCapped(path, xfce_wallpaper::maxBytes);
        return bytes ? xfce_wallpaper::read(*bytes, stop) : std::nullopt;
    });
}

// defaults: the system's channel when the user's names no picture, which only an Xfce session
// shows.
std::optional<QString> fromXfce(const DesktopPlace& place, const Sources& sources, bool defaults) {
    const QString channel = QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml");
    // The user's folder comes first, then each of $XDG_CONFIG_DIRS in its order; the first folder
    // naming an existing picture answers.
    QStringList folders{sources.configHome};
    if (defaults)
        folders.append(sources.configDirs);
    for (const QString& folder : folders) {
        const auto backdrops = xfceBackdrops(folder + channel, sources.stop);
        // A channel file that is missing or cannot be parsed just moves on to the next folder.
        if (!backdrops)
            continue;
        if (auto path = existingPicture(xfce_wallpaper::picture(*backdrops, place.screenName,
                                                                place.screenIndex, place.workspace),
                                        place, sources))
            return path;
    }
    return std::nullopt;
}

// current reaches only Xfce, where it allows the system's default channel.
std::optional<QString> from(Desktop desktop, const DesktopPlace& place, const Sources& sources,
                            bool current) {
    switch (desktop) {
    case Desktop::gnome:
        return fromGnome(place, sources);
    case Desktop::cinnamon:
        return existingPicture(fromSettings(cinnamonBackground, "picture-uri"), place, sources);
    case Desktop::mate:
        return existingPicture(fromSettings(mateBackground, "picture-filename"), place, sources);
    case Desktop::plasma:
        return fromPlasma(place, sources);
    case Desktop::xfce:
        return fromXfce(place, sources, current);
    }
    // Reached only by a value outside the enumeration.
    return std::nullopt;
}

// The first desktop of $XDG_CURRENT_DESKTOP that keeps its picture where we can read it.
std::optional<Desktop> currentDesktop(const QString& value) {
    // Case is ignored and the first known name wins: "ubuntu:GNOME" skips "ubuntu" and answers
    // gnome. An unset variable yields none.
    for (const QString& name : value.split(u':', Qt::SkipEmptyParts)) {
        const QString lower = name.toLower();
        if (lower == u"kde")
            return Desktop::plasma;
        if (lower == u"xfce")
            return Desktop::xfce;
        if (lower == u"x-cinnamon" || lower == u"cinnamon")
            return Desktop::cinnamon;
        if (lower == u"mate")
            return Desktop::mate;
        if (lower == u"gnome" || lower == u"unity" || lower == u"budgie" || lower == u"pantheon")
            return Desktop::gnome;
    }
    return std::nullopt;
}

// Raised as the launcher ends: a lookup still reading then gives up rather than hold the exit,
// which waits for the worker threads.
const StopFlag* launcherEnding() {
    static StopFlag ending = false;
    static std::atomic<bool> watched = false;
    // Only the first caller connects. When no application exists yet, the flag is reset so a later
    // call tries again; until then the returned flag is never raised.
    if (!watched.exchange(true)) {
        if (auto* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, [] { ending = true; });
        else
            watched = false;
    }
    return &ending;
}

} // namespace

std::optional<QString> pathFromPictureUri(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (text.startsWith(QLatin1Char('/')))
        return text;
    return std::nullopt;
}

Sources sessionSources() {
    // Unset or empty falls back to /etc/xdg, the XDG default.
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    if (dirs.isEmpty())
        dirs = {QStringLiteral("/etc/xdg")};
    return {.configHome = configHome(),
            .configDirs = dirs,
            .currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
            .now = QDateTime::currentDateTime(),
            .stop = launcherEnding()};
}

std::optional<QString> locate(const DesktopPlace& place, const Sources& sources) {
    // A named desktop is the only one asked, even when it names no picture; Xfce's system defaults
    // are read only in that case.
    if (const auto desktop = currentDesktop(sources.currentDesktop))
        return from(*desktop, place, sources, true);
    for (const Desktop desktop :
         {Desktop::gnome, Desktop::cinnamon, Desktop::mate, Desktop::plasma, Desktop::xfce}) {
        // Checked between desktops, so a raised flag ends the search before the next desktop's
        // files are read.
        if (stopped(sources))
            return std::nullopt;
        if (auto path = from(desktop, place, sources, false))
            return path;
    }
    return std::nullopt;
}

} // namespace orbitdeck::desktop_wallpaper
