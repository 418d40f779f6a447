#include "platform/key_names.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace orbitdeck {

std::optional<std::uint32_t> keysymNamed(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    const std::string text(name);
    xkb_keysym_t keysym = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (keysym == XKB_KEY_NoSymbol)
        keysym = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (keysym == XKB_KEY_NoSymbol)
        return std::nullopt;
    return xkb_keysym_to_lower(keysym);
}

std::optional<KeyModifiers> modifierNamed(std::string_view name,
                                          std::span<const ModifierSpelling> spellings) {
    const auto sameLetters = [name](const ModifierSpelling& spelling) {
        return std::ranges::equal(name, spelling.name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    };
    const auto found = std::ranges::find_if(spellings, sameLetters);
    if (found == spellings.end())
        return std::nullopt;
    return found->modifiers;
}

} // namespace orbitdeck
