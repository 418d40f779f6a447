#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orbitdeck::xsettings {

// The desktop's settings as an XSETTINGS manager (Xfce's, MATE's, Cinnamon's, LXDE's, GNOME's
// and Plasma's daemons) publishes them in its _XSETTINGS_SETTINGS property.

struct Colour {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
    bool operator==(const Colour&) const = default;
};
using Value = std::variant<std::int32_t, std::string, Colour>;
using Settings = std::map<std::string, Value, std::less<>>;

// Decodes the property: its byte order (0 least significant byte first, 1 most), serial and
// count, then for each setting its type (0 integer, 1 text, 2 colour), name (padded to 4 bytes),
// last-change serial and value (a text padded to 4 bytes). The bytes come from another program:
// none when they are not well formed (cut short, a length past the end, an unknown byte order or
// type, a name given twice). Bytes after the last setting are ignored.
std::optional<Settings> decode(std::span<const std::uint8_t> bytes);

// The text setting of that name; none when it is missing or of another type.
std::optional<std::string> text(const Settings& settings, std::string_view name);

// The name of the icon theme the desktop uses.
inline constexpr std::string_view iconThemeName = "Net/IconThemeName";

} // namespace orbitdeck::xsettings
