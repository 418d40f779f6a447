#pragma once

#include "platform/read_stop.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace orbitdeck::xfce_wallpaper {

// Xfce keeps a picture per monitor and per workspace in its xfce4-desktop channel, stored by
// xfconf as xfce-perchannel-xml/xfce4-desktop.xml.
inline constexpr qint64 maxBytes = 4 * 1024 * 1024;
// What the backdrops read from a channel may hold, about, in bytes; far above a real desktop's.
inline constexpr qsizetype maxKeptBytes = 1024 * 1024;

// The backdrops of screen0 as a channel lists them, whatever monitor and workspace they are
// asked for later.
struct Backdrops {
    struct Backdrop {
        std::optional<QString> lastImage;
        bool imageShown = true; // image style 0 is "none": the backdrop is a colour
    };
    // By monitor property ("monitoreDP-1") and workspace property ("workspace0").
    QHash<std::pair<QString, QString>, Backdrop> byPlace;
    // The monitors of screen0 in file order.
    QStringList monitors;
    // The one workspace whose backdrop all show, when Xfce is told so.
    std::optional<int> sharedWorkspace;
};

// Reads a channel, keeping only the backdrops. None when the text is not a channel, nests
// deeper than xfconf::maxDepth or would keep more than maxKeptBytes (both logged), or when stop is
// raised meanwhile.
std::optional<Backdrops> read(const QByteArray& channel, const StopFlag* stop = nullptr);

// The picture of /backdrop/screen0/monitor<monitor>/workspace<N>/last-image, where N is
// `workspace` (or the one workspace whose backdrop all share). A monitor not listed by name
// falls back to its number (older Xfce), then to the first monitor with a picture for that
// workspace. None when there is no such picture or the backdrop shows no image.
std::optional<QString> picture(const Backdrops& backdrops, const QString& monitor, int monitorIndex,
                               int workspace);
// The same of a channel's text; none also when the text is no channel read() takes.
std::optional<QString> picture(const QByteArray& channel, const QString& monitor, int monitorIndex,
                               int workspace);

} // namespace orbitdeck::xfce_wallpaper
