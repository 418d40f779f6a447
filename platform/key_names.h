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

} // namespace orbitdeck
