/*
 * Collects the key chords KWin binds by reading kglobalshortcutsrc with GLib's key-file parser.
 * Each key of the [kwin] group holds comma-separated fields, and the first lists the active
 * shortcuts separated by tabs. Each shortcut is parsed in Qt's '+'-separated spelling, with Qt key
 * names mapped to X's first. A file that is missing or unreadable gives no chords, and the log
 * notes only one that exists but cannot be read or parsed.
 */
#include "platform/kwin_key_bindings.h"

#include "platform/config_home.h"
#include "platform/durable_file.h"
#include "platform/key_names.h"
#include "platform/platform_log.h"

// GLib names a structure field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

#include <memory>
#include <string>

namespace orbitdeck::kwin {

namespace {

// Qt's spellings; Meta is the logo key, on Mod4. "Num" marks a keypad key, no modifier.
constexpr ModifierSpelling modifierSpellings[] = {
    {"Shift", KeyModifiers(KeyModifier::shift)},
    {"Ctrl", KeyModifiers(KeyModifier::control)},
    {"Alt", KeyModifiers(KeyModifier::alt)},
    {"Meta", KeyModifiers(KeyModifier::super)},
    {"Num", KeyModifiers(0)},
};

// Where Qt's key names differ from X's.
constexpr std::pair<std::string_view, std::string_view> keyNames[] = {
    {"Del", "Delete"},  {"Esc", "Escape"},          {"Ins", "Insert"},     {"PgUp", "Prior"},
    {"PgDown", "Next"}, {"Backspace", "BackSpace"}, {"Enter", "KP_Enter"},
};

// These deleters free the GLib key file and the key list on every return path.
struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct StringsFree {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};

// Any name not among Qt's differing ones passes through unchanged, so "Left" or "F4" reach
// xkbcommon as written.
std::string_view xKeyName(std::string_view qtName) {
    for (const auto& [qt, x] : keyNames)
        if (qtName == qt)
            return x;
    return qtName;
}

// The entry's value with KDE's escapes undone; raw where GLib takes an escape for invalid.
std::string entryValue(GKeyFile* file, const gchar* key) {
    // The string form undoes escapes but fails on one GLib rejects; the raw value is then used so
    // the entry still yields its shortcuts.
    if (gchar* text = g_key_file_get_string(file, "kwin", key, nullptr)) {
        std::string value(text);
        g_free(text);
        return value;
    }
    gchar* raw = g_key_file_get_value(file, "kwin", key, nullptr);
    // A missing value becomes an empty string, which yields no chords.
    std::string value(raw != nullptr ? raw : "");
    g_free(raw);
    return value;
}

} // namespace

std::optional<KeyChord> parseShortcut(std::string_view shortcut) {
    return chordSpelled(shortcut, {.separator = '+',
                                   .separatorKey = "plus",
                                   .modifiers = modifierSpellings,
                                   .keyName = xKeyName});
}

std::vector<KeyChord> parseKeyBindings(const QByteArray& kglobalshortcutsrc) {
    std::vector<KeyChord> chords;
    const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file.get(), kglobalshortcutsrc.constData(),
                                   gsize(kglobalshortcutsrc.size()), G_KEY_FILE_NONE, &error)) {
        qCInfo(platformLog) << "KDE's global shortcuts are unreadable:" << error->message;
        g_error_free(error);
        return chords;
    }
    const std::unique_ptr<gchar*, StringsFree> keys(
        g_key_file_get_keys(file.get(), "kwin", nullptr, nullptr));
    for (gchar** key = keys.get(); key != nullptr && *key != nullptr; ++key) {
        const std::string value = entryValue(file.get(), *key);
        // Only the text before the first comma is active, or the whole value when there is no
        // comma; "Alt+F4\tAlt+Shift+F4,Alt+F4,Close Window" parses both tab-separated chords.
        std::string_view active = std::string_view(value).substr(0, value.find(','));
        while (!active.empty()) {
            const std::size_t tab = active.find('\t');
            if (const auto chord = parseShortcut(active.substr(0, tab)))
                chords.push_back(*chord);
            // Without a tab the rest is consumed at once, ending the loop; an empty part between
            // two tabs names no key and is skipped.
            active.remove_prefix(tab == std::string_view::npos ? active.size() : tab + 1);
        }
    }
    return chords;
}

std::vector<KeyChord> keyBindings() {
    const QString path = configHome() + QStringLiteral("/kglobalshortcutsrc");
    const FileReadResult read = readFileCapped(path, maxConfigBytes);
    if (const auto* bytes = std::get_if<QByteArray>(&read))
        return parseKeyBindings(*bytes);
    if (!std::holds_alternative<FileMissing>(read))
        qCInfo(platformLog) << "cannot read KDE's global shortcuts" << path;
    return {};
}

} // namespace orbitdeck::kwin
