#pragma once

#include "platform/key_chord.h"
#include "platform/window_manager_key_bindings.h"

#include <optional>
#include <vector>

namespace orbitdeck::x11 {

// The window manager that announces itself on Qt's X connection (_NET_SUPPORTING_WM_CHECK);
// none without one, or without an X connection.
std::optional<RunningWindowManager> runningWindowManager();

// What the running window manager binds in its own settings; none without one.
std::vector<KeyChord> windowManagerKeyBindings();

} // namespace orbitdeck::x11
