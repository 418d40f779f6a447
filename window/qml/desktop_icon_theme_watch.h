#pragma once

#include <QObject>

namespace orbitdeck {

class XsettingsWatch;

// Follows the desktop's icon theme while the launcher runs: each change its XSETTINGS manager
// announces (a manager coming or going too) names the theme again, and once desktop entries'
// icons are looked up in another theme, changed() asks for every icon to be read anew.
class DesktopIconThemeWatch final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Follows the desktop from now on, beginning with a change since the theme was first
    // named; later calls do nothing. On the main thread, once the window is up: it asks the X
    // server a few questions.
    void start();

signals:
    void changed();

private:
    void nameAgain();

    XsettingsWatch* xsettings_ = nullptr;
};

} // namespace orbitdeck
