/*
 * Collects the key chords openbox binds from rc.xml. A streaming XML reader tracks element depth
 * and parses the key attribute of each keybind directly inside a keyboard element directly under
 * the openbox_config root. Keys use openbox's '-'-separated spelling. Openbox's own stated file is
 * tried first, then the standard locations, and the first readable one decides.
 */
#include "platform/openbox_key_bindings.h"

#include "platform/config_home.h"
#include "platform/durable_file.h"
#include "platform/key_names.h"
#include "platform/platform_log.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace orbitdeck::openbox {

namespace {

// Openbox's spellings; M and H are found on Mod1 and Mod4 in the standard keymaps, and Mod2
// is Num Lock, which bindings ignore.
constexpr ModifierSpelling modifierSpellings[] = {
    {"S", KeyModifiers(KeyModifier::shift)},
    {"C", KeyModifiers(KeyModifier::control)},
    {"A", KeyModifiers(KeyModifier::alt)},
    {"Mod1", KeyModifiers(KeyModifier::alt)},
    {"M", KeyModifiers(KeyModifier::alt)},
    {"W", KeyModifiers(KeyModifier::super)},
    {"Mod4", KeyModifiers(KeyModifier::super)},
    {"H", KeyModifiers(KeyModifier::super)},
    {"Mod2", KeyModifiers(0)},
};

// rc.xml nests a few elements deep; a deeper file is none of openbox's.
constexpr int maxDepth = 64;

} // namespace

std::optional<KeyChord> parseKey(std::string_view key) {
    return chordSpelled(
        key, {.separator = '-', .separatorKey = "minus", .modifiers = modifierSpellings});
}

std::vector<KeyChord> parseKeyBindings(const QByteArray& rcXml) {
    std::vector<KeyChord> chords;
    QXmlStreamReader xml(rcXml);
    if (!xml.readNextStartElement() || xml.name() != u"openbox_config")
        return chords;
    // The root counts as depth 1, so keyboard must sit at 2 and its keybinds at 3; the later
    // keybinds of a chain sit deeper and are not read.
    int depth = 1;
    // Where the open <keyboard> is, 0 outside one.
    int keyboardDepth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // The post-decrement compares the depth of the element being closed, so closing
            // keyboard itself clears keyboardDepth.
            if (depth-- == keyboardDepth)
                keyboardDepth = 0;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // A file nested past maxDepth gives no chords at all, which bounds how deep the reader
        // goes.
        if (++depth > maxDepth)
            return {};
        if (depth == 2 && xml.name() == u"keyboard") {
            keyboardDepth = depth;
        } else if (keyboardDepth != 0 && depth == keyboardDepth + 1 && xml.name() == u"keybind") {
            const QByteArray key = xml.attributes().value(QLatin1String("key")).toUtf8();
            if (const auto chord = parseKey(std::string_view(key.constData(), key.size())))
                chords.push_back(*chord);
        }
    }
    if (xml.hasError()) {
        qCInfo(platformLog) << "openbox's configuration is not well-formed:" << xml.errorString();
        // A malformed document yields nothing, even the chords read before the error.
        return {};
    }
    return chords;
}

std::vector<KeyChord> keyBindings(const QString& configFile) {
    QStringList candidates = configFiles(QStringLiteral("/openbox/rc.xml"));
    if (!configFile.isEmpty())
        candidates.prepend(configFile);
    for (const QString& path : candidates) {
        const FileReadResult read = readFileCapped(path, maxConfigBytes);
        if (const auto* bytes = std::get_if<QByteArray>(&read))
            return parseKeyBindings(*bytes);
        if (!std::holds_alternative<FileMissing>(read))
            qCInfo(platformLog) << "cannot read openbox's configuration" << path;
    }
    return {};
}

} // namespace orbitdeck::openbox
