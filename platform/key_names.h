#pragma once

#include "platform/key_chord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orbitdeck {

// The keysym an X key name stands for ("space", "F4", "Return"), lower case for a letter as
// window managers compare them; the exact spelling first, then any case ("Space").
std::optional<std::uint32_t> keysymNamed(std::string_view name);

// How one window manager spells a modifier, and what it stands for (nothing for a lock
// modifier, which bindings ignore).
struct ModifierSpelling {
    std::string_view name;
    KeyModifiers modifiers;
};
// The modifiers of name, matched in any case; none when spellings lack it (Mod3, Mod5: no
// chord the launcher grabs holds one).
std::optional<KeyModifiers> modifierNamed(std::string_view name,
                                          std::span<const ModifierSpelling> spellings);

// How a window manager writes a chord: modifiers, each followed by the separator, then the key.
// The separator as the key stands for separatorKey ("A--" is Alt with the minus key); keyName,
// when given, turns the manager's name of a key into X's.
struct ChordSpelling {
    char separator;
    std::string_view separatorKey;
    std::span<const ModifierSpelling> modifiers;
    std::string_view (*keyName)(std::string_view) = nullptr;
};
// The chord text spells; none for a modifier or key the spelling lacks.
std::optional<KeyChord> chordSpelled(std::string_view text, const ChordSpelling& spelling);

} // namespace orbitdeck
