#pragma once

#include <QString>
#include <QStringList>

namespace orbitdeck {

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config (the base directory rules ignore a relative one).
QString configHome();

// The system's configuration folders in order of preference: the absolute paths of
// $XDG_CONFIG_DIRS, else /etc/xdg.
QStringList configDirs();

// Where a configuration file may lie, the user's first: relative ("/openbox/rc.xml") below
// configHome(), then below each of configDirs().
QStringList configFiles(const QString& relative);

} // namespace orbitdeck
