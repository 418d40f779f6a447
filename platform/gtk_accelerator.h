#pragma once

#include "platform/key_chord.h"

#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace orbitdeck {

// A GTK accelerator as GNOME's, MATE's, Cinnamon's and Xfce's window managers store their key
// bindings: "<Alt>space", "<Primary><Shift>Left", "<Mod4>d". None for "disabled", for an empty
// or unreadable text, and for a chord with a modifier the launcher never grabs (Mod3, Mod5).
std::optional<KeyChord> parseGtkAccelerator(std::string_view accelerator);
// The chords of those accelerators that name one.
std::vector<KeyChord> parseGtkAccelerators(const QStringList& accelerators);

} // namespace orbitdeck
