#pragma once

#include "platform/read_stop.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace orbitdeck::plasma_wallpaper {

// KDE Plasma keeps one desktop containment per screen (and activity) in
// plasma-org.kde.plasma.desktop-appletsrc, each with its own wallpaper plugin and picture.

// What the desktops read from a file may hold, about, in bytes; far above a real desktop's.
inline constexpr qsizetype maxKeptBytes = 1024 * 1024;

// The number Plasma gives the screen named `connector` (its [ScreenConnectors] in
// plasmashellrc); none when the file does not list it.
std::optional<int> screenNumber(const QByteArray& plasmashellrc, const QString& connector,
                                const StopFlag* stop = nullptr);

// A desktop containment: where it is and the picture of its own wallpaper plugin (Image= of
// that plugin's section, as a path, possibly a wallpaper package folder; none for a plugin
// without a picture, a plain colour).
struct Desktop {
    std::optional<int> screen;
    QString activity;
    std::optional<QString> image;
};

// The desktop containments of an applets file in file order, whatever screen they are asked
// for later. None when they would keep more than maxKeptBytes (logged) or stop is raised
// meanwhile.
std::optional<std::vector<Desktop>> desktops(const QByteArray& appletsrc,
                                             const StopFlag* stop = nullptr);

// The picture of the desktop of screen `screen`, of `activity` where several are (any activity
// when empty); when no containment claims that screen, the one of screen 0.
std::optional<QString> picture(const std::vector<Desktop>& desktops, int screen,
                               const QString& activity);
// The same of an applets file's text.
std::optional<QString> picture(const QByteArray& appletsrc, int screen, const QString& activity);

// The picture of a wallpaper package (a folder with contents/images/<W>x<H>.<ext>) that fits
// `screen` best; the path itself when it is no folder. Reads the folder.
QString packagePicture(const QString& path, const QSize& screen, bool dark);

} // namespace orbitdeck::plasma_wallpaper
