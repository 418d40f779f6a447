/*
 * Keeps drawn icons on disk, one file each, named by the SHA-1 of a key built from the source
 * path, its file stamp and the edge. encode lays a file out as a fixed header, then the key, then
 * raw premultiplied pixels, with a checksum over key and pixels. decode accepts a file only when
 * every header field, the stored key, the exact length and the checksum all agree. find, keep and
 * trim open the private folder once, on first use, and a refusal leaves the store off. keep calls
 * trim on its first successful write and on every 256th after it.
 */
#include "window/qml/rendered_icon_store.h"

#include "catalog-core/icon_theme.h"
#include "window/window_log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace orbitdeck {

namespace {

// Native byte order: a cache is never shared between machines, and one of another order fails
// the magic.
struct Header {
    quint32 magic = 0x4f444943; // "CIDO"
    quint32 version = 1;
    quint32 width = 0;
    quint32 height = 0;
    quint32 keyLength = 0;
    quint32 reserved = 0;
    quint64 checksum = 0;
};
// Six 32-bit fields and one 64-bit field fill 32 bytes with no padding, so encode and decode can
// copy the struct as raw bytes.
static_assert(sizeof(Header) == 32);

// Cheap and good enough to tell a damaged file: no adversary writes into our own cache folder.
quint64 checksumOf(const char* data, qsizetype length, quint64 hash) {
    constexpr quint64 multiplier = 0x9e3779b97f4a7c15ULL;
    qsizetype at = 0;
    // Whole 8-byte words are mixed first, with a fold of the high bits after each; the 0 to 7
    // bytes left over are mixed one at a time without the fold.
    for (; at + 8 <= length; at += 8) {
        quint64 word = 0;
        std::memcpy(&word, data + at, 8);
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 29;
    }
    for (; at < length; ++at)
        hash = (hash ^ static_cast<unsigned char>(data[at])) * multiplier;
    return hash;
}

// The key's hash seeds the pixels' hash, so damage to either part changes the result.
quint64 checksumOf(const QByteArray& key, const uchar* pixels, qsizetype length) {
    return checksumOf(reinterpret_cast<const char*>(pixels), length,
                      checksumOf(key.constData(), key.size(), 0));
}

// For example, source "a.svg", stamp 1:2:3:4 and edge 48 give "a.svg\n1:2:3:4@48". Any change to
// the file's stamp gives a different key, and so a different file name.
QByteArray keyOf(const QString& source, const FileStamp& stamp, int edge) {
    return source.toUtf8() + '\n' + QByteArray::number(stamp.device) + ':' +
           QByteArray::number(stamp.inode) + ':' + QByteArray::number(stamp.size) + ':' +
           QByteArray::number(stamp.modifiedNanoseconds) + '@' + QByteArray::number(edge);
}

// 40 hex characters plus ".icon". The full key is also stored in the file and compared on decode,
// so two keys that share a name never return each other's icon.
std::string fileNameOf(const QByteArray& key) {
    return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().toStdString() + ".icon";
}

QByteArray encode(const QByteArray& key, const QImage& drawn) {
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rows are packed at width × 4 bytes, without QImage's own scanline padding, which is why they
    // are copied one at a time.
    const qsizetype row = qsizetype(image.width()) * 4;
    QByteArray pixels(row * image.height(), Qt::Uninitialized);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + row * y, image.constScanLine(y), row);
    Header header;
    header.width = image.width();
    header.height = image.height();
    header.keyLength = key.size();
    header.checksum =
        checksumOf(key, reinterpret_cast<const uchar*>(pixels.constData()), pixels.size());
    // A 48×48 icon with a 20-byte key makes 32 + 20 + 9216 = 9268 bytes.
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + key + pixels;
}

std::optional<QImage> decode(const QByteArray& bytes, const QByteArray& key, int edge) {
    Header header;
    if (bytes.size() < qsizetype(sizeof header))
        return std::nullopt;
    std::memcpy(&header, bytes.constData(), sizeof header);
    const Header expected;
    // These checks run before any size is computed from the header, so width and height are at
    // most edge and pixelBytes stays within edge × edge × 4.
    if (header.magic != expected.magic || header.version != expected.version || header.width < 1 ||
        header.height < 1 || header.width > quint32(edge) || header.height > quint32(edge) ||
        header.keyLength != quint32(key.size()))
        return std::nullopt;
    const qsizetype row = qsizetype(header.width) * 4;
    const qsizetype pixelBytes = row * header.height;
    // The length must match exactly, so a truncated file or one with trailing bytes is rejected.
    if (bytes.size() != qsizetype(sizeof header) + key.size() + pixelBytes ||
        bytes.mid(sizeof header, key.size()) != key)
        return std::nullopt;
    const auto* pixels =
        reinterpret_cast<const uchar*>(bytes.constData()) + sizeof header + key.size();
    if (checksumOf(key, pixels, pixelBytes) != header.checksum)
        return std::nullopt;
    // A null image means the allocation failed, and then there is no icon.
    QImage image(int(header.width), int(header.height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pixels + row * y, row);
    return image;
}

} // namespace

RenderedIconStore::RenderedIconStore(QString folder, qint64 capBytes)
    : folder_(std::move(folder))
    , capBytes_(capBytes) {}

QString RenderedIconStore::defaultFolder() {
    const std::filesystem::path cache = launcherCacheFolder();
    return cache.empty() ? QString() : QFile::decodeName((cache / "icons").c_str());
}

bool RenderedIconStore::isOff() const {
    return opened() == nullptr;
}

const PrivateFolder* RenderedIconStore::opened() const {
    // call_once opens the folder a single time even when readers and writers arrive together; a
    // refusal is kept for the whole run.
    std::call_once(folderOpened_, [this] {
        if (folder_.isEmpty())
            return;
        // Private and never through a link: the icons tell which programs are installed.
        auto folder = PrivateFolder::open(QFile::encodeName(folder_).toStdString());
        if (auto* usable = std::get_if<PrivateFolder>(&folder))
            opened_.emplace(std::move(*usable));
        else
            qCWarning(windowLog).noquote()
                << "icons are not kept:"
                << QFile::decodeName(std::get<std::string>(folder).c_str());
    });
    return opened_ ? &*opened_ : nullptr;
}

std::optional<QImage> RenderedIconStore::find(const QString& source, const FileStamp& stamp,
                                              int edge) const {
    // An edge below 1 gets no icon, and the folder is not opened for it.
    const PrivateFolder* folder = edge < 1 ? nullptr : opened();
    if (folder == nullptr)
        return std::nullopt;
    const QByteArray key = keyOf(source, stamp, edge);
    // As capped and as careful as the read of an icon itself: a FIFO or a huge file put here
    // is no icon.
    const qint64 largest = qint64(sizeof(Header)) + key.size() + qint64(edge) * edge * 4;
    const auto bytes = folder->read(fileNameOf(key), std::size_t(largest));
    return bytes
               ? decode(QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size())), key, edge)
               : std::nullopt;
}

void RenderedIconStore::keep(const QString& source, const FileStamp& stamp, int edge,
                             const QImage& image) {
    // Once failed_ is set, every later keep returns here, so a folder that refuses writes is not
    // asked again.
    if (image.isNull() || edge < 1 || failed_.load())
        return;
    const PrivateFolder* folder = opened();
    if (folder == nullptr)
        return;
    const QByteArray key = keyOf(source, stamp, edge);
    const QByteArray bytes = encode(key, image);
    const int failure =
        folder->write(fileNameOf(key), std::string_view(bytes.constData(), bytes.size()));
    // A folder planted at one icon's name costs that icon; any other failure is the folder's.
    if (failure != 0 && failure != EISDIR && !failed_.exchange(true))
        qCWarning(windowLog).noquote()
            << "icons are no longer kept in" << folder_ << ":" << qt_error_string(failure);
    if (failure != 0)
        return;
    // Each run looks once, and again every few hundred icons drawn.
    if (kept_.fetch_add(1) % 256 == 0)
        trim();
}

void RenderedIconStore::trim() const {
    const PrivateFolder* folder = opened();
    if (folder == nullptr)
        return;
    // Matched by hand: a name filter would compile a regular expression on every sweep.
    std::vector<PrivateFolder::Entry> icons;
    // What a writer killed between write and rename left behind (".<name>.<thread>.<pid>.tmp").
    const qint64 stale = (QDateTime::currentSecsSinceEpoch() - 3600) * qint64(1'000'000'000);
    for (PrivateFolder::Entry& entry : folder->entries()) {
        const std::string_view name = entry.name;
        // Temporary files are removed only once they are an hour old, so a write still in progress
        // keeps its file.
        if (name.starts_with('.') && name.ends_with(".tmp") &&
            name.find(".icon.") != std::string_view::npos) {
            if (entry.modifiedNanoseconds < stale)
                folder->remove(entry.name);
        } else if (!name.starts_with('.') && name.ends_with(".icon")) {
            // No icon the store wrote is anything but a plain file.
            if (entry.regular)
                icons.push_back(std::move(entry));
            else
                folder->remove(entry.name);
        }
    }
    qint64 total = 0;
    for (const PrivateFolder::Entry& icon : icons)
        total += icon.size;
    if (total <= capBytes_)
        return;
    // Ascending modification time puts the oldest icons first.
    std::ranges::sort(icons, {}, &PrivateFolder::Entry::modifiedNanoseconds);
    for (const PrivateFolder::Entry& icon : icons) {
        // Trimming stops at three quarters of the cap (48 MiB for the default 64 MiB). A failed
        // remove leaves the total unchanged, so the sweep goes on to the next file.
        if (total <= capBytes_ / 4 * 3)
            break;
        if (folder->remove(icon.name))
            total -= icon.size;
    }
}

} // namespace orbitdeck
