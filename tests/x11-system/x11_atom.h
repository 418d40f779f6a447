// The test clients' one round trip for an atom.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

inline xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    // only_if_exists is 0, so the server creates the atom when it is absent.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    // A failed request gives no reply and yields XCB_ATOM_NONE.
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}
