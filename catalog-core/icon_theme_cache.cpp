/*
 * Turns an IconThemeIndex into a flat file and back. The file starts with a header of magic,
 * format version, payload length and checksum. The payload holds the theme name, the theme
 * folders, the folder stamps, parents, directories, the name text and the raw name and hit arrays.
 * Writer appends fields in native byte order, and Reader walks them in the same order, latching a
 * failure on any short read. Decoding validates everything a later look-up indexes with before it
 * returns an index. Loading also requires the stamps to be current, and storing goes through
 * PrivateFolder.
 */
#include "catalog-core/icon_theme_cache.h"

#include "catalog-core/failure_log.h"

#include <cstring>

namespace orbitdeck {
namespace {

constexpr std::string_view magic = "ODITHEME";
constexpr std::uint32_t formatVersion = 1;
// Kept as they are in memory: the cache is read only on the machine that wrote it.
static_assert(sizeof(IconThemeIndex::Hit) == 4 && sizeof(IconThemeIndex::Name) == 16);
// A theme of a hundred thousand files indexes in about a megabyte.
constexpr std::size_t maxCacheBytes = 64 * 1024 * 1024;

// Mixes the length in first, then eight bytes at a time with a multiply and a shift-xor, then the
// tail byte by byte. memcpy reads the words, so the buffer needs no alignment.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * 0x100000001B3ULL;
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 0x100000001B3ULL;
    return hash;
}

// number() appends the raw bytes of T. text() and array() prefix a 32-bit count, and array()
// copies the elements as raw bytes, which the size assertion above backs.
class Writer {
public:
    template <typename T>
    void number(T value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void text(std::string_view value) {
        number(static_cast<std::uint32_t>(value.size()));
        bytes.append(value);
    }
    template <typename T>
    void array(const std::vector<T>& items) {
        number(static_cast<std::uint32_t>(items.size()));
        bytes.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
    }
    std::string bytes;
};

// Reads what a Writer wrote; any read past the end fails it for good.
class Reader {
public:
    explicit Reader(std::string_view bytes)
        : rest_(bytes) {}
    template <typename T>
    T number() {
        T value{};
        // ok_ is never set back to true, so one ok() check after a run of reads catches any
        // failure among them.
        if (rest_.size() < sizeof value) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    std::string_view text() {
        const auto size = number<std::uint32_t>();
        // Also tests ok_, so a length whose read failed is never used as a size.
        if (!ok_ || size > rest_.size()) {
            ok_ = false;
            return {};
        }
        const std::string_view value = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return value;
    }
    // A count of items of at least itemBytes each; fails when they cannot all be there.
    std::uint32_t count(std::size_t itemBytes) {
        // Rejects a count that cannot fit before anything is allocated. With 100 bytes left and
        // items of at least 13 bytes, any count above 7 fails.
        const auto value = number<std::uint32_t>();
        if (value > rest_.size() / itemBytes)
            ok_ = false;
        return ok_ ? value : 0;
    }
    template <typename T>
    std::vector<T> array() {
        // A failed count yields zero, so nothing is copied or skipped.
        std::vector<T> items(count(sizeof(T)));
        if (!items.empty())
            std::memcpy(items.data(), rest_.data(), items.size() * sizeof(T));
        rest_.remove_prefix(items.size() * sizeof(T));
        return items;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
    bool ok_ = true;
};

std::string cacheFile(const std::string& theme) {
    return theme + ".index";
}

} // namespace

std::string encodeIconThemeIndex(const IconThemeIndex& index, std::string_view theme,
                                 const std::vector<std::filesystem::path>& folders) {
    Writer payload;
    payload.text(theme);
    // The folder list is stored because hits name folders by position; a decode for a different
    // folder list must refuse the file.
    payload.number(static_cast<std::uint32_t>(folders.size()));
    for (const auto& folder : folders)
        payload.text(folder.native());
    payload.number(static_cast<std::uint32_t>(index.stamps.size()));
    for (const auto& stamp : index.stamps) {
        payload.text(stamp.path);
        // Writes a presence byte, then the value (0 when absent). Each stamp thus takes its path
        // plus 13 fixed bytes, the minimum that decode's count(4 + 1 + 8) assumes.
        payload.number(static_cast<std::uint8_t>(stamp.modified.has_value()));
        payload.number(stamp.modified.value_or(0));
    }
    payload.number(static_cast<std::uint32_t>(index.inherits.size()));
    for (const auto& parent : index.inherits)
        payload.text(parent);
    payload.number(static_cast<std::uint32_t>(index.directories.size()));
    for (const auto& directory : index.directories) {
        for (const int value : {directory.size, directory.scale, directory.minSize,
                                directory.maxSize, directory.threshold})
            payload.number(static_cast<std::int32_t>(value));
        payload.number(static_cast<std::uint8_t>(directory.type));
        payload.text(directory.name);
    }
    payload.text(index.nameText);
    payload.array(index.names);
    payload.array(index.hits);
    // The header is built last because it carries the payload's size and checksum.
    Writer file;
    file.bytes.append(magic);
    file.number(formatVersion);
    file.number(static_cast<std::uint64_t>(payload.bytes.size()));
    file.number(checksum(payload.bytes));
    file.bytes.append(payload.bytes);
    return file.bytes;
}

std::optional<IconThemeIndex>
decodeIconThemeIndex(std::string_view bytes, std::string_view theme,
                     const std::vector<std::filesystem::path>& folders) {
    if (!bytes.starts_with(magic))
        return std::nullopt;
    Reader header(bytes.substr(magic.size()));
    const auto version = header.number<std::uint32_t>();
    const auto size = header.number<std::uint64_t>();
    const auto sum = header.number<std::uint64_t>();
    constexpr std::size_t headerBytes = magic.size() + 4 + 8 + 8;
    // headerBytes is 28. header.ok() is tested first, so the subtraction is reached only when all
    // 28 bytes are there. The size must match exactly, so a cut or padded file is dropped before
    // checksumming.
    if (!header.ok() || version != formatVersion || size != bytes.size() - headerBytes)
        return std::nullopt;
    const std::string_view payload = bytes.substr(headerBytes);
    if (checksum(payload) != sum)
        return std::nullopt;

    Reader in(payload);
    // A file written for another theme or another folder list is not used.
    if (in.text() != theme || in.count(4) != folders.size())
        return std::nullopt;
    for (const auto& folder : folders)
        if (in.text() != folder.native())
            return std::nullopt;
    IconThemeIndex index;
    index.found = true;
    // in.ok() in each loop condition stops the loop after a failed read; count already bounds it.
    for (auto stamps = in.count(4 + 1 + 8); in.ok() && stamps > 0; --stamps) {
        const std::string_view path = in.text();
        const bool present = in.number<std::uint8_t>() != 0;
        const auto modified = in.number<std::int64_t>();
        index.stamps.push_back(
            {std::string(path), present ? std::optional(modified) : std::nullopt});
    }
    for (auto parents = in.count(4); in.ok() && parents > 0; --parents)
        index.inherits.emplace_back(in.text());
    for (auto directories = in.count(5 * 4 + 1 + 4); in.ok() && directories > 0; --directories) {
        IconThemeIndex::Directory directory;
        directory.size = in.number<std::int32_t>();
        directory.scale = in.number<std::int32_t>();
        directory.minSize = in.number<std::int32_t>();
        directory.maxSize = in.number<std::int32_t>();
        directory.threshold = in.number<std::int32_t>();
        const auto type = in.number<std::uint8_t>();
        directory.name = in.text();
        // Refuses an unknown type, an unusable directory name, a size below 1, a scale below 1, or
        // more than UINT16_MAX directories.
        if (type > static_cast<std::uint8_t>(IconThemeIndex::DirectoryType::threshold) ||
            !isThemeDirectoryName(directory.name) || directory.size <= 0 || directory.scale < 1 ||
            index.directories.size() >= UINT16_MAX)
            return std::nullopt;
        directory.type = static_cast<IconThemeIndex::DirectoryType>(type);
        index.directories.push_back(std::move(directory));
    }
    index.nameText = in.text();
    index.names = in.array<IconThemeIndex::Name>();
    index.hits = in.array<IconThemeIndex::Hit>();
    // Trailing bytes are refused as well as missing ones.
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    // Every offset within the file, the names in order (a look-up halves its way through them).
    std::string_view previous;
    for (const auto& name : index.names) {
        // Sums are taken in 64 bits so that offset plus length cannot wrap. Names must rise
        // strictly, which refuses duplicates too.
        if (std::uint64_t{name.offset} + name.length > index.nameText.size() ||
            std::uint64_t{name.firstHit} + name.hitCount > index.hits.size())
            return std::nullopt;
        const std::string_view text = index.nameOf(name);
        if (&name != index.names.data() && !(previous < text))
            return std::nullopt;
        previous = text;
    }
    // lookUp indexes with a hit's directory, folder and rank unchecked, so each must be in range
    // here.
    for (const auto& hit : index.hits)
        if (hit.directory >= index.directories.size() || hit.folder >= folders.size() ||
            hit.rank >= iconExtensionCount)
            return std::nullopt;
    return index;
}

std::optional<IconThemeIndex>
loadCachedIconThemeIndex(const PrivateFolder& cacheFolder, const std::string& theme,
                         const std::vector<std::filesystem::path>& folders) {
    const auto bytes = cacheFolder.read(cacheFile(theme), maxCacheBytes);
    if (!bytes)
        return std::nullopt;
    auto index = decodeIconThemeIndex(*bytes, theme, folders);
    // current() checks the stamps; a stale index is ignored, and the theme is then listed afresh.
    if (!index || !index->current())
        return std::nullopt;
    return index;
}

void storeCachedIconThemeIndex(const PrivateFolder& cacheFolder, const std::string& theme,
                               std::string_view bytes) {
    // A nonzero result from write is logged as an error number.
    if (const int failure = cacheFolder.write(cacheFile(theme), bytes); failure != 0)
        logFailure(catalogLog, failedOn("cannot keep",
                                        (cacheFolder.path() / cacheFile(theme)).native(), failure));
}

} // namespace orbitdeck
