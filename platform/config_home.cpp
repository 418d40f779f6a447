#include "platform/config_home.h"

#include <QDir>

namespace orbitdeck {

QString configHome() {
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        return QDir::homePath() + QStringLiteral("/.config");
    return base;
}

QStringList configDirs() {
    QStringList dirs;
    for (const QString& dir :
         qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (!QDir::isRelativePath(dir))
            dirs.append(dir);
    if (dirs.isEmpty())
        dirs.append(QStringLiteral("/etc/xdg"));
    return dirs;
}

QStringList configFiles(const QString& relative) {
    QStringList files{configHome() + relative};
    for (const QString& folder : configDirs())
        files.append(folder + relative);
    return files;
}

} // namespace orbitdeck
