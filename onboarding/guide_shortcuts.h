#pragma once

#include "window/library_settings_enums.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orbitdeck {

class WindowLifecycle;
class WindowSettings;

// What the guide knows and does about calling the launcher up from anywhere. A window manager
// may hold the chosen global shortcut (Alt+Space on most desktops), and the hot corner and F4
// are off until chosen: the guide then picks a free shortcut, and where none works it offers
// the triggers that need none, so it never ends with the command line as the only way in. A
// newcomer who skips the guide while no offered shortcut is free is told once, after the
// guide, how to bind one.
class GuideShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding presenter")
    // No global shortcut reaches the launcher: the chosen one is held by another program, every
    // offered one is, or the session lets no program have one.
    Q_PROPERTY(bool noShortcut READ noShortcut NOTIFY changed FINAL)
    Q_PROPERTY(bool f4Key READ f4Key NOTIFY changed FINAL)
    // Some hot corner is on.
    Q_PROPERTY(bool hotCorner READ hotCorner NOTIFY changed FINAL)

public:
    // The corner the guide turns on: the desktops' panels and their own hot corners keep to
    // the top and the bottom right more often.
    static constexpr HotCorner offeredCorner = HotCorner::bottomLeft;

    GuideShortcuts(WindowSettings& settings, WindowLifecycle& lifecycle, QObject* parent = nullptr);

    bool noShortcut() const;
    bool f4Key() const;
    bool hotCorner() const;

    // When another program holds the chosen shortcut, the first offered one that is free takes
    // its place; a shortcut turned off stays off.
    void pickFreeShortcut();
    Q_INVOKABLE void openWithF4();
    Q_INVOKABLE void openWithHotCorner();

signals:
    void changed();

private:
    bool everyShortcutTaken() const;
    void tellOnceWhenNoneFree();

    WindowSettings& settings_;
    WindowLifecycle& lifecycle_;
};

} // namespace orbitdeck
