/*
 * Finds the window manager running on Qt's X connection and describes it, then derives its key
 * bindings from that description. The root's _NET_SUPPORTING_WM_CHECK names a check window, and
 * the manager counts only when that window names itself too. The name comes from the check window
 * and _OB_CONFIG_FILE from the root.
 */
#include "platform/x11_window_manager.h"

#include "platform/x11_support.h"

#include <xcb/xcb.h>

namespace orbitdeck::x11 {

std::optional<RunningWindowManager> runningWindowManager() {
    const auto x = qtConnection();
    if (!x)
        return std::nullopt;
    const auto check =
        propertyValue(x->connection, x->root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // A manager that ended leaves the root's property behind; its window, pointing at itself,
    // goes with it.
    if (!check ||
        propertyValue(x->connection, *check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) != check)
        return std::nullopt;
    // Both texts are read as UTF8_STRING properties.
    const std::uint32_t utf8 = atom(x->connection, "UTF8_STRING");
    return RunningWindowManager{
        .name = QString::fromUtf8(propertyText(x->connection, *check, "_NET_WM_NAME", utf8)),
        .configFile =
            QString::fromUtf8(propertyText(x->connection, x->root, "_OB_CONFIG_FILE", utf8)),
    };
}

std::vector<KeyChord> windowManagerKeyBindings() {
    const auto manager = runningWindowManager();
    return manager ? orbitdeck::windowManagerKeyBindings(*manager) : std::vector<KeyChord>{};
}

} // namespace orbitdeck::x11
