#pragma once

#include "platform/key_chord.h"

#include <QByteArray>

#include <optional>
#include <string_view>
#include <vector>

namespace orbitdeck::kwin {

inline constexpr qint64 maxConfigBytes = 4 * 1024 * 1024;

// A shortcut as KDE writes one: "Alt+Space", "Meta+Shift+Left", "Ctrl+Alt+Del". None for
// "none", an unknown modifier or key name.
std::optional<KeyChord> parseShortcut(std::string_view shortcut);

// The chords of KWin's actions in kglobalshortcutsrc: each entry of the [kwin] group holds
// "active,default,name", and the active part lists its shortcuts separated by tabs.
std::vector<KeyChord> parseKeyBindings(const QByteArray& kglobalshortcutsrc);

// kglobalshortcutsrc in the user's configuration folder.
std::vector<KeyChord> keyBindings();

} // namespace orbitdeck::kwin
