#pragma once

#include "platform/key_chord.h"
#include "window/library_settings_enums.h"

#include <QList>

#include <array>
#include <functional>
#include <optional>

namespace orbitdeck {

// The chord the global shortcut grabs: Space with the setting's modifiers; none when off.
// Command is grabbed as Super, so the Command-Option shortcut stays distinct from Control-Option.
std::optional<KeyChord> hotKeyChord(LibraryHotKey hotKey);

// The shortcuts offered for the global shortcut, in the order a free one is picked.
inline constexpr std::array offeredHotKeys{LibraryHotKey::optionSpace,
                                           LibraryHotKey::commandOptionSpace,
                                           LibraryHotKey::controlOptionSpace};

// The first offered shortcut that taken says no other program holds; none when all are held.
std::optional<LibraryHotKey> firstFreeHotKey(const std::function<bool(LibraryHotKey)>& taken);
// The same over the LibraryHotKey values known to be held.
std::optional<LibraryHotKey> firstFreeHotKey(const QList<int>& taken);
// The shortcut in effect while none is stored: the first free one, else the default (held, so
// the settings say so).
LibraryHotKey unstoredHotKey(const std::function<bool(LibraryHotKey)>& taken);
LibraryHotKey unstoredHotKey(const QList<int>& taken);

} // namespace orbitdeck
