#pragma once

#include <string>

namespace orbitdeck {

// A startup-notification id for a program the user has just asked for, of the kind an
// application launch hands over: "orbitdeck-<pid>-<host>-<n>_TIME<t>", t the X server time of the
// click or key that asked. Toolkits set it on the window they map for it (_NET_STARTUP_ID) and
// take t as that window's user time, which window managers weigh against the user's last input.
// Empty before any input.
std::string userStartupId();

// Once a window carrying startupId is mapped (within a few seconds), hands it the front as a
// pager would, with the time of the input that asked for it: a window manager may keep a new
// window of a program already running behind the focused full-screen launcher otherwise. Only
// while the launcher is active and has had no input since; the launcher stays up behind it.
void bringStartupWindowForward(const std::string& startupId);

} // namespace orbitdeck
