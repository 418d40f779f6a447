#pragma once

#include "platform/key_chord.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace orbitdeck::xfwm {

inline constexpr qint64 maxChannelBytes = 4 * 1024 * 1024;

// The chords xfwm4 binds, from the xfce4-keyboard-shortcuts channel as xfconf stores it: the
// property names under /xfwm4/custom ("<Alt>space"), or under /xfwm4/default while there is
// no custom set. None when the text is no such channel or holds no xfwm4 part.
std::optional<std::vector<KeyChord>> parseKeyBindings(const QByteArray& channel);

// The channel's file in the user's configuration folder, else in the system's.
std::vector<KeyChord> keyBindings();

} // namespace orbitdeck::xfwm
