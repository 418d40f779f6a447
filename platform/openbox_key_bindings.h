#pragma once

#include "platform/key_chord.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace orbitdeck::openbox {

inline constexpr qint64 maxConfigBytes = 4 * 1024 * 1024;

// A key as rc.xml writes it: "A-space", "W-S-Left", "C-A-Delete". None for an unknown modifier
// or key name.
std::optional<KeyChord> parseKey(std::string_view key);

// The chords of the top-level keybinds of an rc.xml (a chain's later keys only count after its
// first); empty when the text is no openbox configuration.
std::vector<KeyChord> parseKeyBindings(const QByteArray& rcXml);

// The configuration openbox reads: configFile when it said which (_OB_CONFIG_FILE), else
// openbox/rc.xml in the user's configuration folder, else in the system's.
std::vector<KeyChord> keyBindings(const QString& configFile);

} // namespace orbitdeck::openbox
