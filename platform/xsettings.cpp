/*
 * Decodes the bytes of an _XSETTINGS_SETTINGS property into a map from name to value. decode()
 * reads the header through a Reader and switches it to big-endian once the order byte is known. It
 * then reads each setting's type, name and serial and hands the value to readValue, which picks
 * the layout by type. Any short read or bad field turns the whole decode into none.
 */
#include "platform/xsettings.h"

#include <cstddef>

namespace orbitdeck::xsettings {
namespace {

enum class Type : std::uint8_t { integer = 0, text = 1, colour = 2 };

// Reads the property front to back; every read checks what is left, so no length taken from
// the bytes reaches past their end.
class Reader {
public:
    // at_ only grows and never passes bytes_.size(), since every advance is checked against left()
    // first, so left() cannot wrap.
    explicit Reader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    // Little-endian until set; decode sets it from the first byte, before any multi-byte read.
    void setBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }

    std::optional<std::uint8_t> card8() {
        if (left() < 1)
            return std::nullopt;
        return bytes_[at_++];
    }
    std::optional<std::uint16_t> card16() {
        const auto value = number(2);
        return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value))
                     : std::nullopt;
    }
    std::optional<std::uint32_t> card32() { return number(4); }
    bool skip(std::size_t count) {
        if (left() < count)
            return false;
        at_ += count;
        return true;
    }
    // count bytes of text and their padding.
    std::optional<std::string> paddedText(std::size_t count) {
        if (left() < count)
            return std::nullopt;
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), count);
        // Text and padding must both fit: 5 bytes of text need 3 more, and a property ending right
        // after the text gives none.
        if (!skip(count + padding(count)))
            return std::nullopt;
        return text;
    }

private:
    // Bytes up to the next multiple of 4: 5 gives 3, 8 gives 0.
    static std::size_t padding(std::size_t count) { return (4 - count % 4) % 4; }
    std::size_t left() const { return bytes_.size() - at_; }
    std::optional<std::uint32_t> number(std::size_t width) {
        if (left() < width)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // Example: the bytes 01 02 03 04 read as 0x01020304 big-endian and as 0x04030201
            // little-endian.
            const std::uint32_t byte = bytes_[at_ + (bigEndian_ ? i : width - 1 - i)];
            value = value << 8 | byte;
        }
        at_ += width;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool bigEndian_ = false;
};

std::optional<Value> readValue(Reader& reader, Type type) {
    switch (type) {
    case Type::integer:
        if (const auto value = reader.card32())
            return static_cast<std::int32_t>(*value);
        return std::nullopt;
    case Type::text:
        if (const auto length = reader.card32()) {
            if (auto text = reader.paddedText(*length))
                return std::move(*text);
        }
        return std::nullopt;
    case Type::colour: {
        const auto red = reader.card16();
        const auto green = reader.card16();
        const auto blue = reader.card16();
        const auto alpha = reader.card16();
        // The four reads run in order and stop succeeding once the bytes end, so a present alpha
        // means the three values before it were read too.
        if (!alpha)
            return std::nullopt;
        return Colour{.red = *red, .green = *green, .blue = *blue, .alpha = *alpha};
    }
    }
    return std::nullopt;
}

} // namespace

std::optional<Settings> decode(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    const auto order = reader.card8();
    if (!order || *order > 1)
        return std::nullopt;
    reader.setBigEndian(*order == 1);
    // Three unused bytes, then the serial.
    if (!reader.skip(3) || !reader.card32())
        return std::nullopt;
    const auto count = reader.card32();
    if (!count)
        return std::nullopt;
    Settings settings;
    // Each setting takes at least 12 bytes, so a made-up count ends with the bytes.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto type = reader.card8();
        if (!type || *type > static_cast<std::uint8_t>(Type::colour) || !reader.skip(1))
            return std::nullopt;
        const auto nameLength = reader.card16();
        if (!nameLength)
            return std::nullopt;
        auto name = reader.paddedText(*nameLength);
        // The last-change serial.
        if (!name || !reader.card32())
            return std::nullopt;
        auto value = readValue(reader, static_cast<Type>(*type));
        // A name already in the map fails emplace, and with it the whole decode.
        if (!value || !settings.emplace(std::move(*name), std::move(*value)).second)
            return std::nullopt;
    }
    return settings;
}

std::optional<std::string> text(const Settings& settings, std::string_view name) {
    const auto found = settings.find(name);
    if (found == settings.end())
        return std::nullopt;
    // A setting of that name holding an integer or a colour gives none.
    if (const auto* value = std::get_if<std::string>(&found->second))
        return *value;
    return std::nullopt;
}

} // namespace orbitdeck::xsettings
