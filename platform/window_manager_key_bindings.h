#pragma once

#include "platform/key_chord.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace orbitdeck {

// Where a window manager keeps the key bindings it makes itself, some of them on every window
// frame, where no grab on the root window can see them.
enum class KeyBindingStore { none, marco, gnome, muffin, xfwm, openbox, kwin };

// By the name the manager gives itself (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK window):
// "Metacity (Marco)", "Metacity", "Mutter", "GNOME Shell", "Mutter (Muffin)", "Xfwm4",
// "Openbox", "KWin". Another desktop's settings are never read: GNOME's schemas are installed
// on most machines, whatever runs.
KeyBindingStore keyBindingStoreOf(QStringView windowManagerName);

struct RunningWindowManager {
    QString name;
    // The configuration file it says it read, where it says one (openbox: _OB_CONFIG_FILE).
    QString configFile;
};

// The chords that manager binds in its own settings; none for a manager whose settings are
// not read.
std::vector<KeyChord> windowManagerKeyBindings(const RunningWindowManager& manager);

} // namespace orbitdeck
