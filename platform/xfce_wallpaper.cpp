/*
 * Reads the xfce4-desktop channel into the backdrops of screen0, then picks one picture for a
 * monitor and workspace. read() walks the channel five properties deep. It keeps the monitor names
 * in file order, each monitor-and-workspace pair's last image and style, and the single-workspace
 * settings, and it counts the memory it keeps against maxKeptBytes. picture() builds the workspace
 * name and tries monitor names against that table in turn; the byte overload chains the two.
 */
#include "platform/xfce_wallpaper.h"

#include "platform/platform_log.h"
#include "platform/xfconf_channel.h"

namespace orbitdeck::xfce_wallpaper {

namespace {

// What a kept entry costs beside its text: the hash node and the strings' headers.
constexpr qsizetype entryCost = 64;

// Bytes a QString's characters take: twelve characters cost 24.
qsizetype textCost(const QString& text) {
    return text.size() * qsizetype(sizeof(QChar));
}

} // namespace

std::optional<Backdrops> read(const QByteArray& bytes, const StopFlag* stop) {
    if (bytes.size() > maxBytes)
        return std::nullopt;
    Backdrops backdrops;
    QString sharedMode;
    QString sharedNumber;
    qsizetype kept = 0;
    StopCheck stopped(stop);
    // Down to a backdrop's keys: backdrop, screen0, monitor, workspace, key.
    const bool read = xfconf::walkProperties(
        bytes, {}, 5, [&](std::span<const QString> path, const QXmlStreamAttributes& attributes) {
            if (stopped())
                return xfconf::Walk::stop;
            if (path[0] != u"backdrop")
                return xfconf::Walk::on;
            const std::size_t properties = path.size();
            const bool hasValue = attributes.hasAttribute(QLatin1String("value"));
            const auto value = [&] { return attributes.value(QLatin1String("value")).toString(); };
            if (properties == 2 && hasValue) {
                if (path[1] == u"single-workspace-mode")
                    sharedMode = value();
                else if (path[1] == u"single-workspace-number")
                    sharedNumber = value();
            } else if (properties == 3 && path[1] == u"screen0") {
                backdrops.monitors.append(path[2]);
                // Example: the monitor property "monitoreDP-1" has twelve characters, so it adds
                // 64 + 24 = 88 to kept.
                kept += entryCost + textCost(path[2]);
            } else if (properties == 5 && path[1] == u"screen0" && hasValue &&
                       (path[4] == u"last-image" || path[4] == u"image-style")) {
                const std::pair place{path[2], path[3]};
                auto backdrop = backdrops.byPlace.find(place);
                if (backdrop == backdrops.byPlace.end()) {
                    backdrop = backdrops.byPlace.insert(place, {});
                    kept += entryCost + textCost(path[2]) + textCost(path[3]);
                }
                if (path[4] == u"last-image") {
                    const QString image = value();
                    // When a pair lists last-image twice, only the difference from the image
                    // already kept is counted, so kept follows what is held rather than what was
                    // seen.
                    kept += textCost(image) - textCost(backdrop->lastImage.value_or(QString()));
                    backdrop->lastImage = image;
                } else {
                    // Any style other than "0" counts as showing the image.
                    backdrop->imageShown = value() != u"0";
                }
            }
            if (kept > maxKeptBytes) {
                qCWarning(platformLog) << "Xfce's desktop channel lists more backdrops than"
                                       << maxKeptBytes << "bytes hold: no picture from it";
                return xfconf::Walk::stop;
            }
            return xfconf::Walk::on;
        });
    if (!read)
        return std::nullopt;
    // The shared workspace applies only when single-workspace-mode is "true" and the number parses
    // as an integer.
    bool number = false;
    const int shared = sharedNumber.toInt(&number);
    if (sharedMode == u"true" && number)
        backdrops.sharedWorkspace = shared;
    return backdrops;
}

std::optional<QString> picture(const Backdrops& backdrops, const QString& monitor, int monitorIndex,
                               int workspace) {
    // Example: sharedWorkspace 2 turns every workspace into "workspace2"; without it, workspace 1
    // gives "workspace1".
    const QString workspaceName =
        QStringLiteral("workspace%1").arg(backdrops.sharedWorkspace.value_or(workspace));
    // The order is the monitor's name ("eDP-1" becomes "monitoreDP-1"), then its index
    // ("monitor0"), then each listed monitor in file order as a last resort.
    QStringList tried{QStringLiteral("monitor") + monitor,
                      QStringLiteral("monitor%1").arg(monitorIndex)};
    tried.append(backdrops.monitors);
    for (const QString& name : tried) {
        const auto backdrop = backdrops.byPlace.constFind({name, workspaceName});
        if (backdrop == backdrops.byPlace.cend() || !backdrop->lastImage)
            continue;
        // A pair found with an image but with the style none, or with an empty image, ends the
        // search with none instead of falling back to another monitor.
        if (!backdrop->imageShown || backdrop->lastImage->isEmpty())
            return std::nullopt;
        return backdrop->lastImage;
    }
    return std::nullopt;
}

std::optional<QString> picture(const QByteArray& channel, const QString& monitor, int monitorIndex,
                               int workspace) {
    const std::optional<Backdrops> backdrops = read(channel);
    return backdrops ? picture(*backdrops, monitor, monitorIndex, workspace) : std::nullopt;
}

} // namespace orbitdeck::xfce_wallpaper
