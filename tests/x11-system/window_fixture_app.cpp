// An ordinary application for the tests: one top-level window with its process id and class
// set the way toolkits set them, running until the window manager closes it or it is killed.
#include "x11_atom.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

// Creates a 320×200 window, maps it and then waits on events until a WM_DELETE_WINDOW client
// message arrives; returns 2 when the display cannot be reached and 0 after a close.
int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // The values must follow the bit order of the value mask, so the white pixel comes first
    // because XCB_CW_BACK_PIXEL is a lower bit than XCB_CW_EVENT_MASK.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 320, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    // WM_CLASS holds the instance and class names as two NUL-terminated strings, and sizeof
    // includes the literal's final terminator: 14 + 1 + 13 + 1 = 29 bytes.
    constexpr char wmClass[] = "window-fixture\0WindowFixture";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    constexpr std::string_view title = "window-fixture";
    // WM_NAME is sent without a terminator, so only title.size() (14) bytes go to the server.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, title.size(), title.data());
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    // Listing WM_DELETE_WINDOW here asks the window manager to send a client message on close
    // instead of killing the connection, which the loop below waits for.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // xcb_wait_for_event returns null once the connection breaks, which also ends the loop.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // Masking with 0x7f clears the bit that marks events delivered by SendEvent, so a close
        // request sent that way still counts.
        const bool closed =
            (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
            reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == deleteWindow;
        std::free(event);
        if (closed)
            break;
    }
    xcb_disconnect(connection);
    return 0;
}
