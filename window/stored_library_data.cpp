/*
 * Converts the launcher's stored bookkeeping between in-memory containers and compact JSON bytes
 * using nlohmann::json: recent-use dates, launch counts, hidden ids and plain text sets. Every
 * decoder starts with parse, which turns empty or malformed bytes into none instead of throwing.
 * Every encoder ends with dump, which gives none when the strict UTF-8 check throws. Map-shaped
 * values share decodeObject, which drops the whole object if any one entry fails its reader. Dates
 * travel as seconds from a fixed reference date. The two entry codecs expose the same stored forms
 * as id-keyed entries.
 */
#include "window/stored_library_data.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace orbitdeck {

namespace {

using Json = nlohmann::json;

std::optional<Json> parse(const QByteArray& data) {
    if (data.isEmpty())
        return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing, and
    // the check below maps that to none.
    Json json = Json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

std::optional<QByteArray> dump(const Json& json) {
    try {
        // An indent of -1 gives compact one-line output. The strict handler throws on a string
        // that is not valid UTF-8, and the catch below turns that into none.
        const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::strict);
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// Any entry of the wrong kind makes the whole value unreadable, as the platform decoder does.
template <typename Map, typename Read>
Map decodeObject(const QByteArray& data, Read read) {
    const std::optional<Json> json = parse(data);
    if (!json || !json->is_object())
        return {};
    Map result;
    for (const auto& [key, value] : json->items()) {
        // A single bad entry, such as a string where a number belongs, empties the whole result
        // and not just that key.
        auto decoded = read(value);
        if (!decoded)
            return {};
        result.emplace(key, *decoded);
    }
    return result;
}

} // namespace

double secondsSinceReferenceDate(LibraryDate date) {
    const auto sinceEpoch = std::chrono::duration<double>(date.time_since_epoch()).count();
    // A date at Unix second 978307260 gives 60 here, because the offset is subtracted.
    return sinceEpoch - static_cast<double>(referenceDateOffsetSeconds);
}

LibraryDate dateFromReferenceSeconds(double seconds) {
    const double sinceEpoch = seconds + static_cast<double>(referenceDateOffsetSeconds);
    // duration_cast truncates the double seconds to the clock's tick.
    return LibraryDate(std::chrono::duration_cast<LibraryDate::duration>(
        std::chrono::duration<double>(sinceEpoch)));
}

RecentUse decodeRecentUse(const QByteArray& data) {
    // Any JSON number is read as a double. For example, 3600.5 becomes a date an hour and half a
    // second after the reference, while 2e11, infinity or a string makes the whole map empty.
    return decodeObject<RecentUse>(data, [](const Json& value) -> std::optional<LibraryDate> {
        // Bounded so a hostile number cannot overflow the clock's representation.
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            std::abs(value.get<double>()) > 1e11)
            return std::nullopt;
        return dateFromReferenceSeconds(value.get<double>());
    });
}

std::optional<QByteArray> encodeRecentUse(const RecentUse& dates) {
    Json json = Json::object();
    for (const auto& [id, date] : dates)
        json[id] = secondsSinceReferenceDate(date);
    return dump(json);
}

LaunchCounts decodeLaunchCounts(const QByteArray& data) {
    return decodeObject<LaunchCounts>(data, [](const Json& value) -> std::optional<std::int64_t> {
        // Floats such as 3.0 are rejected because they are not integers. Unsigned values above the
        // int64 maximum, such as 9223372036854775808, are rejected so that get<int64_t> cannot
        // wrap. Negative integers pass.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() &&
             value.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            return std::nullopt;
        return value.get<std::int64_t>();
    });
}

std::optional<QByteArray> encodeLaunchCounts(const LaunchCounts& counts) {
    Json json = Json::object();
    for (const auto& [id, count] : counts)
        json[id] = count;
    return dump(json);
}

HiddenIDs decodeHiddenIDs(const QByteArray& data) {
    // Undecodable or absent data gives an empty hidden set, never none.
    return decodeTextSet(data).value_or(HiddenIDs());
}

std::optional<QByteArray> encodeHiddenIDs(const HiddenIDs& ids) {
    return encodeTextSet(ids);
}

std::optional<std::set<std::string>> decodeTextSet(const QByteArray& data) {
    const std::optional<Json> json = parse(data);
    if (!json || !json->is_array())
        return std::nullopt;
    std::set<std::string> texts;
    for (const Json& value : *json) {
        if (!value.is_string())
            return std::nullopt;
        texts.insert(value.get<std::string>());
    }
    return texts;
}

std::optional<QByteArray> encodeTextSet(const std::set<std::string>& texts) {
    // std::set already iterates in byte order.
    Json json = Json::array();
    for (const std::string& text : texts)
        json.push_back(text);
    return dump(json);
}

DefaultsEntryCodec textSetEntries() {
    return {
        .read = [](const DefaultsValue& value) -> std::optional<DefaultsEntries> {
            const auto* data = std::get_if<QByteArray>(&value);
            // A value that is not a byte array, or bytes that are not an array of strings, both
            // give none.
            const auto texts = data ? decodeTextSet(*data) : std::nullopt;
            if (!texts)
                return std::nullopt;
            DefaultsEntries entries;
            for (const std::string& text : *texts)
                entries.emplace(text, std::string());
            return entries;
        },
        .write = [](const DefaultsEntries& entries) -> std::optional<DefaultsValue> {
            std::set<std::string> texts;
            for (const auto& entry : entries)
                texts.insert(entry.first);
            return encodeTextSet(texts);
        },
    };
}

DefaultsEntryCodec objectEntries() {
    return {
        .read = [](const DefaultsValue& value) -> std::optional<DefaultsEntries> {
            const auto* data = std::get_if<QByteArray>(&value);
            const std::optional<Json> json = data ? parse(*data) : std::nullopt;
            if (!json || !json->is_object())
                return std::nullopt;
            DefaultsEntries entries;
            for (const auto& [id, entry] : json->items())
                entries.emplace(id, entry.dump(-1, ' ', false, Json::error_handler_t::replace));
            return entries;
        },
        .write = [](const DefaultsEntries& entries) -> std::optional<DefaultsValue> {
            Json json = Json::object();
            for (const auto& [id, entry] : entries)
                json[id] = Json::parse(entry, nullptr, false);
            return dump(json);
        },
    };
}

} // namespace orbitdeck
