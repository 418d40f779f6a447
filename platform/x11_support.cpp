/*
 * Thin helpers over Qt's xcb connection: atoms interned and cached per connection and name, 32-bit
 * and 8-bit window properties and atom lists read, a window's event mask extended, EWMH client
 * messages sent to the root, and keysyms and modifier bits mapped. Each xcb reply is held in
 * Reply, so it is freed with std::free on every return path. Every helper but sendToWindowManager
 * and a cached atom lookup blocks on a server round trip.
 */
#include "platform/x11_support.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace orbitdeck::x11 {

namespace {
// xcb replies are malloc'd and belong to the caller, hence a unique_ptr that frees with std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

constexpr std::uint32_t keysymNumLock = 0xff7f;
} // namespace

std::optional<Connection> qtConnection() {
    const auto* app = qGuiApp;
    if (app == nullptr)
        return std::nullopt;
    const auto* native = app->nativeInterface<QNativeInterface::QX11Application>();
    if (native == nullptr || native->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = native->connection();
    // Takes the root of the first screen listed in the connection setup.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return Connection{.connection = connection, .root = screen->root};
}

std::uint32_t atom(xcb_connection_t* connection, std::string_view name) {
    // An atom never changes while the server runs, and each lookup is a round trip: the show
    // path asks for several while the user waits for the window.
    static std::mutex mutex;
    // Keyed by connection as well as name, so two connections never share an answer; std::less<>
    // allows heterogeneous lookup.
    static std::map<std::pair<xcb_connection_t*, std::string>, std::uint32_t, std::less<>> known;
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(connection, std::string(name));
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    // only_if_exists is 0, so the server creates the atom when the name is new.
    const auto answer = reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    // A failed lookup is not cached, so the next call asks the server again.
    if (!answer)
        return XCB_ATOM_NONE;
    known.emplace(key, answer->atom);
    return answer->atom;
}

std::optional<std::uint32_t> propertyValue(xcb_connection_t* connection, std::uint32_t window,
                                           std::string_view property, std::uint32_t type) {
    const std::vector<std::uint32_t> values = propertyValues(connection, window, property, type, 1);
    if (values.empty())
        return std::nullopt;
    return values.front();
}

namespace {
// A property of the given type and format, up to length 32-bit units; none when it is not set.
Reply<xcb_get_property_reply_t> propertyReply(xcb_connection_t* connection, std::uint32_t window,
                                              std::string_view property, std::uint32_t type,
                                              std::uint32_t length, std::uint8_t format) {
    auto answer = reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom(connection, property), type, 0, length),
        nullptr));
    // An unset property comes back with format 0, so this check also turns it into none.
    if (answer && answer->format != format)
        answer.reset();
    return answer;
}
} // namespace

std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, std::uint32_t window,
                                          std::string_view property, std::uint32_t type,
                                          std::uint32_t count) {
    const auto answer = propertyReply(connection, window, property, type, count, 32);
    if (!answer)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
    // The value length is in bytes; dividing by 4 gives the count of 32-bit values.
    const int length = xcb_get_property_value_length(answer.get()) / 4;
    return {values, values + length};
}

QByteArray propertyText(xcb_connection_t* connection, std::uint32_t window,
                        std::string_view property, std::uint32_t type) {
    // In 32-bit units: 64 KiB, far more than any name.
    constexpr std::uint32_t longest = 16 * 1024;
    const auto answer = propertyReply(connection, window, property, type, longest, 8);
    if (!answer)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(answer.get())),
                      xcb_get_property_value_length(answer.get()));
}

bool atomListHas(xcb_connection_t* connection, std::uint32_t window, std::string_view property,
                 std::string_view name) {
    const std::uint32_t wanted = atom(connection, name);
    // Reads at most 1024 atoms, so a longer list is searched only in its first 1024 entries.
    const auto answer = reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom(connection, property), XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!answer || answer->format != 32)
        return false;
    const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
    const int count = xcb_get_property_value_length(answer.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted)
            return true;
    }
    return false;
}

bool windowManagerSupports(xcb_connection_t* connection, std::uint32_t root,
                           std::string_view hint) {
    return atomListHas(connection, root, "_NET_SUPPORTED", hint);
}

// Changing the event mask replaces this client's whole selection on the window, so the current
// mask is read and ORed with the new bits first.
bool selectMoreEvents(xcb_connection_t* connection, std::uint32_t window, std::uint32_t mask) {
    xcb_generic_error_t* error = nullptr;
    const auto attributes = reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), &error));
    std::free(error);
    if (!attributes)
        return false;
    const std::uint32_t events = attributes->your_event_mask | mask;
    // The checked request waits for the server, so an error is seen and freed here rather than
    // later.
    error = xcb_request_check(connection, xcb_change_window_attributes_checked(
                                              connection, window, XCB_CW_EVENT_MASK, &events));
    const bool selected = error == nullptr;
    std::free(error);
    return selected;
}

void sendToWindowManager(xcb_connection_t* connection, std::uint32_t root, std::uint32_t window,
                         std::string_view messageType, std::uint32_t first, std::uint32_t second) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 lets data32 carry the two arguments; the remaining data words stay zero from the
    // value initialisation.
    message.format = 32;
    message.window = window;
    message.type = atom(connection, messageType);
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    // Not propagated, and delivered to whoever selects substructure redirect or notify on the
    // root, which is where a window manager listens.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// A fresh key symbol table is built and freed on each call; the returned keycode array ends with
// XCB_NO_SYMBOL and is freed with std::free.
std::vector<std::uint8_t> keycodesFor(xcb_connection_t* connection, std::uint32_t keysym) {
    std::vector<std::uint8_t> result;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    if (symbols == nullptr)
        return result;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (const xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code)
            result.push_back(*code);
        std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    return result;
}

// Alt is taken as Mod1 and Super as Mod4, fixed bits rather than read from the server's mapping.
std::uint16_t modifierMask(KeyModifiers modifiers) {
    std::uint16_t mask = 0;
    if (hasModifier(modifiers, KeyModifier::shift))
        mask |= XCB_MOD_MASK_SHIFT;
    if (hasModifier(modifiers, KeyModifier::control))
        mask |= XCB_MOD_MASK_CONTROL;
    if (hasModifier(modifiers, KeyModifier::alt))
        mask |= XCB_MOD_MASK_1;
    if (hasModifier(modifiers, KeyModifier::super))
        mask |= XCB_MOD_MASK_4;
    return mask;
}

KeyModifiers modifiersFromMask(std::uint16_t mask) {
    KeyModifiers modifiers = 0;
    if (mask & XCB_MOD_MASK_SHIFT)
        modifiers = modifiers | KeyModifier::shift;
    if (mask & XCB_MOD_MASK_CONTROL)
        modifiers = modifiers | KeyModifier::control;
    if (mask & XCB_MOD_MASK_1)
        modifiers = modifiers | KeyModifier::alt;
    if (mask & XCB_MOD_MASK_4)
        modifiers = modifiers | KeyModifier::super;
    return modifiers;
}

// The mapping holds 8 rows (Shift, Lock, Control, Mod1 to Mod5) of keycodes_per_modifier entries
// each; zero entries are unused slots. With 2 per modifier, Mod1 (bit 3) fills entries 6 and 7.
std::vector<std::pair<std::uint8_t, int>> modifierKeycodes(xcb_connection_t* connection) {
    std::vector<std::pair<std::uint8_t, int>> result;
    const auto answer = reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!answer)
        return result;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(answer.get());
    const int perModifier = answer->keycodes_per_modifier;
    for (int bit = 0; bit < 8; ++bit) {
        for (int i = 0; i < perModifier; ++i) {
            if (const xcb_keycode_t code = codes[bit * perModifier + i]; code != 0)
                result.emplace_back(code, bit);
        }
    }
    return result;
}

// Returns the bit of the first modifier row holding any Num Lock keycode: a match in the Mod2 row
// (bit 4) gives 0x10. It returns 0 when Num Lock has no keycode or sits on no modifier.
std::uint16_t numLockMask(xcb_connection_t* connection) {
    const std::vector<std::uint8_t> numLock = keycodesFor(connection, keysymNumLock);
    for (const auto& [code, bit] : modifierKeycodes(connection)) {
        for (const std::uint8_t candidate : numLock) {
            if (candidate == code)
                return static_cast<std::uint16_t>(1 << bit);
        }
    }
    return 0;
}

} // namespace orbitdeck::x11
