/*
 * Maps the stored shortcut setting to the key chord the global grab uses, and picks the first
 * offered shortcut no other program holds, falling back to the default setting when all of them
 * are held.
 */
#include "window/library_hot_key.h"

#include "window/library_settings_keys.h"

namespace orbitdeck {
namespace {

constexpr std::uint32_t spaceKeysym = 0x20;

} // namespace

std::optional<KeyChord> hotKeyChord(LibraryHotKey hotKey) {
    switch (hotKey) {
    case LibraryHotKey::off:
        return std::nullopt;
    case LibraryHotKey::optionSpace:
        // A single modifier is wrapped in KeyModifiers explicitly; the other cases combine flags
        // with the | operator.
        return KeyChord{.keysym = spaceKeysym, .modifiers = KeyModifiers(KeyModifier::alt)};
    case LibraryHotKey::commandOptionSpace:
        return KeyChord{.keysym = spaceKeysym, .modifiers = KeyModifier::super | KeyModifier::alt};
    case LibraryHotKey::controlOptionSpace:
        return KeyChord{.keysym = spaceKeysym,
                        .modifiers = KeyModifier::control | KeyModifier::alt};
    }
    // Reached only for a value outside the enumerators; such a value grabs nothing.
    return std::nullopt;
}

std::optional<LibraryHotKey> firstFreeHotKey(const std::function<bool(LibraryHotKey)>& taken) {
    for (const LibraryHotKey offered : offeredHotKeys)
        if (!taken(offered))
            return offered;
    return std::nullopt;
}

std::optional<LibraryHotKey> firstFreeHotKey(const QList<int>& taken) {
    // A shortcut counts as taken when its integer value appears in the list.
    return firstFreeHotKey(
        [&taken](LibraryHotKey offered) { return taken.contains(static_cast<int>(offered)); });
}

LibraryHotKey unstoredHotKey(const std::function<bool(LibraryHotKey)>& taken) {
    return firstFreeHotKey(taken).value_or(settings::hotKey.defaultValue);
}

LibraryHotKey unstoredHotKey(const QList<int>& taken) {
    return firstFreeHotKey(taken).value_or(settings::hotKey.defaultValue);
}

} // namespace orbitdeck
