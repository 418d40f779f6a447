/*
 * Resolves key names to keysyms through xkbcommon and modifier names to modifier bits, and splits
 * a window manager's chord text on its separator into modifiers and a final key. A name unknown to
 * the given table or to xkbcommon rejects the whole chord.
 */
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
    // The exact spelling is tried first so that it wins; any case is only a fallback for spellings
    // like "Space".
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

std::optional<KeyChord> chordSpelled(std::string_view text, const ChordSpelling& spelling) {
    KeyModifiers modifiers = 0;
    // The last part is the key, also when it is the separator itself.
    for (std::size_t end = text.find(spelling.separator);
         end != std::string_view::npos && end + 1 < text.size();
         end = text.find(spelling.separator)) {
        // Each part before a separator must be in the spelling's table; "A--x" leaves an empty
        // part after "A", which matches nothing, so the chord is rejected.
        const auto named = modifierNamed(text.substr(0, end), spelling.modifiers);
        if (!named)
            return std::nullopt;
        modifiers = static_cast<KeyModifiers>(modifiers | *named);
        text.remove_prefix(end + 1);
    }
    // For "A--" the loop splits off "A" at index 1, then stops at index 0 because nothing follows,
    // so the lone "-" left over becomes separatorKey.
    const std::string_view key = text == std::string_view(&spelling.separator, 1)
                                     ? spelling.separatorKey
                                 : spelling.keyName ? spelling.keyName(text)
                                                    : text;
    const auto keysym = keysymNamed(key);
    if (!keysym)
        return std::nullopt;
    return KeyChord{.keysym = *keysym, .modifiers = modifiers};
}

} // namespace orbitdeck
