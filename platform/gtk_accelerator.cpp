/*
 * Turns GTK accelerator texts into key chords. Leading angle-bracketed modifier names are matched
 * in any case against GTK's spellings and OR-ed together, and the text after them must name an X
 * keysym. A text with an unknown modifier, an unclosed bracket or no key yields none, and the list
 * form keeps only the texts that parse.
 */
#include "platform/gtk_accelerator.h"

#include "platform/key_names.h"

namespace orbitdeck {

namespace {

// GTK's spellings. Meta sits on Mod1 and Hyper on Mod4 in the standard keymaps; Num Lock (Mod2)
// and Release change nothing a grab would take.
constexpr ModifierSpelling modifierSpellings[] = {
    {"shift", KeyModifiers(KeyModifier::shift)},
    {"shft", KeyModifiers(KeyModifier::shift)},
    {"control", KeyModifiers(KeyModifier::control)},
    {"ctrl", KeyModifiers(KeyModifier::control)},
    {"ctl", KeyModifiers(KeyModifier::control)},
    {"primary", KeyModifiers(KeyModifier::control)},
    {"alt", KeyModifiers(KeyModifier::alt)},
    {"mod1", KeyModifiers(KeyModifier::alt)},
    {"meta", KeyModifiers(KeyModifier::alt)},
    {"super", KeyModifiers(KeyModifier::super)},
    {"mod4", KeyModifiers(KeyModifier::super)},
    {"hyper", KeyModifiers(KeyModifier::super)},
    {"mod2", KeyModifiers(0)},
    {"release", KeyModifiers(0)},
};

} // namespace

std::optional<KeyChord> parseGtkAccelerator(std::string_view accelerator) {
    KeyModifiers modifiers = 0;
    std::string_view rest = accelerator;
    // Each pass consumes one "<name>" prefix; for "<Primary><Shift>Left" it ORs control, then
    // shift, and leaves "Left" as the key.
    while (!rest.empty() && rest.front() == '<') {
        const std::size_t close = rest.find('>');
        if (close == std::string_view::npos)
            return std::nullopt;
        // An empty "<>" or a spelling not in the table, such as Mod3 or Mod5, rejects the whole
        // accelerator rather than dropping that one modifier.
        const auto named = modifierNamed(rest.substr(1, close - 1), modifierSpellings);
        if (!named)
            return std::nullopt;
        modifiers = static_cast<KeyModifiers>(modifiers | *named);
        rest.remove_prefix(close + 1);
    }
    // "disabled" names no key.
    const auto keysym = keysymNamed(rest);
    if (!keysym)
        return std::nullopt;
    return KeyChord{.keysym = *keysym, .modifiers = modifiers};
}

std::vector<KeyChord> parseGtkAccelerators(const QStringList& accelerators) {
    std::vector<KeyChord> chords;
    for (const QString& accelerator : accelerators) {
        const QByteArray text = accelerator.toUtf8();
        if (const auto chord = parseGtkAccelerator(std::string_view(text.constData(), text.size())))
            chords.push_back(*chord);
    }
    return chords;
}

} // namespace orbitdeck
