// A desktop's XSETTINGS manager: owns _XSETTINGS_S0 and announces the settings its arguments give
// as name=value (a value of digits an integer, as Xft/DPI=102400; any other a text, as
// Net/IconThemeName=Adwaita) in its _XSETTINGS_SETTINGS property; each line of its input,
// name=value again, sets that one and announces them all anew. Prints "managing" once it owns the
// selection; gives it up when its input closes.
#include "x11_atom.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

void card32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void padded(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.resize(out.size() + (4 - text.size() % 4) % 4);
}

bool isInteger(const std::string& value) {
    return !value.empty() && value.size() < 10 &&
           std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The settings, least significant byte first.
std::vector<std::uint8_t> encoded(std::uint32_t serial,
                                  const std::map<std::string, std::string>& settings) {
    std::vector<std::uint8_t> out{0, 0, 0, 0};
    card32(out, serial);
    card32(out, static_cast<std::uint32_t>(settings.size()));
    for (const auto& [name, value] : settings) {
        const bool integer = isInteger(value);
        out.insert(out.end(), {static_cast<std::uint8_t>(integer ? 0 : 1), 0,
                               static_cast<std::uint8_t>(name.size()),
                               static_cast<std::uint8_t>(name.size() >> 8)});
        padded(out, name);
        card32(out, serial);
        if (integer) {
            card32(out, static_cast<std::uint32_t>(std::stoul(value)));
        } else {
            card32(out, static_cast<std::uint32_t>(value.size()));
            padded(out, value);
        }
    }
    return out;
}

// name=value into settings; false for a line without a name.
bool set(std::map<std::string, std::string>& settings, const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    settings[line.substr(0, equals)] = line.substr(equals + 1);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> settings;
    for (int argument = 1; argument < argc; ++argument)
        if (!set(settings, argv[argument]))
            return 2;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) || screenNumber != 0)
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, 0, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = atom(connection, "_XSETTINGS_S0");
    const xcb_atom_t property = atom(connection, "_XSETTINGS_SETTINGS");
    std::uint32_t serial = 0;
    const auto announce = [&] {
        const auto bytes = encoded(serial++, settings);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, property, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
        xcb_flush(connection);
    };
    announce();
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owns = owner != nullptr && owner->owner == window;
    std::free(owner);
    if (!owns)
        return 3;
    // Clients listening for a new manager hear of it on the root window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = screen->root;
    message.type = atom(connection, "MANAGER");
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = selection;
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    std::puts("managing");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);)
        if (set(settings, line))
            announce();
    xcb_destroy_window(connection, window);
    xcb_disconnect(connection);
    return 0;
}
