#pragma once

#include "platform/key_chord.h"

#include <QStringList>

#include <vector>

namespace orbitdeck {

// The chords the keys of these GSettings schemas bind (a window manager's keybinding schemas);
// a schema that is not installed binds nothing.
std::vector<KeyChord> gsettingsKeyBindings(const QStringList& schemas);

} // namespace orbitdeck
