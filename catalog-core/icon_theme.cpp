/*
 * Resolves icon names to files for IconThemeLookup. find first normalises the name and checks the
 * answers kept per name and size. On a miss it calls lookUp, which walks the theme and its
 * parents, then hicolor, then the loose folders. theme() supplies each theme's index from the
 * on-disk cache when one is open and current; otherwise it lists the folders and queues the
 * encoded index in unstored_. Each folder read goes into read_ with its modification time, and
 * rescanIfChanged drops all themes and answers once one of those times moves. mutex_ guards the
 * maps, and storeReadIndexes writes the queued indexes after the lock is released.
 */
#include "catalog-core/icon_theme.h"

#include "catalog-core/failure_log.h"
#include "catalog-core/icon_theme_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <span>

namespace orbitdeck {
namespace {

// stat follows links, so a link to a regular file counts. Any stat failure, such as a missing
// path, reads as false.
bool isRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

IconThemeLookup::IconThemeLookup(Options options)
    : options_(std::move(options)) {
    // Without a cache folder cache_ stays empty, and theme() then neither loads indexes from disk
    // nor queues them for storing.
    if (!options_.cacheFolder)
        return;
    auto opened = PrivateFolder::open(*options_.cacheFolder);
    // open yields either the folder or a message. On a message, look-ups still work and indexes
    // live in memory only.
    if (auto* folder = std::get_if<PrivateFolder>(&opened))
        cache_.emplace(std::move(*folder));
    else
        logFailure(catalogLog, {"theme indexes are not kept: ", std::get<std::string>(opened)});
}

IconThemeLookup::~IconThemeLookup() = default;

// Only absolute values are taken: an empty or relative XDG_CACHE_HOME falls through to HOME, and
// an empty result means no cache at all.
std::filesystem::path launcherCacheFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome != nullptr && *cacheHome == '/')
        return std::filesystem::path(cacheHome) / "orbitdeck";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/')
        return std::filesystem::path(home) / ".cache/orbitdeck";
    return {};
}

IconThemeLookup::Options IconThemeLookup::machineFolders(std::string theme) {
    Options options{.theme = std::move(theme), .themeFolders = {}, .looseFolders = {}};
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/')
        options.themeFolders.push_back(std::filesystem::path(home) / ".icons");
    std::vector<std::filesystem::path> data;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome == '/')
        data.emplace_back(dataHome);
    else if (home != nullptr && *home == '/')
        data.push_back(std::filesystem::path(home) / ".local/share");
    // An unset or empty XDG_DATA_DIRS falls back to the two usual system data folders.
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view dirs =
        dataDirs != nullptr && *dataDirs != '\0' ? dataDirs : "/usr/local/share/:/usr/share/";
    // Splits on colons and drops empty and relative entries, so "/a::b:/c" keeps only "/a" and
    // "/c". The last piece has no colon, and npos ends the loop.
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        if (const auto dir = dirs.substr(0, colon); !dir.empty() && dir.front() == '/')
            data.emplace_back(dir);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    // Each data folder adds its "icons" folder for themes and its "pixmaps" folder for loose
    // files, in data-folder order, after $HOME/.icons.
    for (const auto& folder : data) {
        options.themeFolders.push_back(folder / "icons");
        options.looseFolders.push_back(folder / "pixmaps");
    }
    // Added only when no data folder gave it already. The default "/usr/share/" entry joined with
    // "pixmaps" compares equal to it, so it is not listed twice.
    if (std::ranges::find(options.looseFolders, "/usr/share/pixmaps") == options.looseFolders.end())
        options.looseFolders.emplace_back("/usr/share/pixmaps");
    if (const auto cache = launcherCacheFolder(); !cache.empty())
        options.cacheFolder = cache / "icon-themes";
    return options;
}

// try_emplace keeps the first time seen, so a folder remembered again before a rescan is still
// compared against the time of its first read.
void IconThemeLookup::remember(const std::filesystem::path& folder) {
    read_.try_emplace(folder.native(), modificationTime(folder.c_str()));
}

// Records a folder the index was built from with the time held in the index, so a later rescan
// compares against that time.
void IconThemeLookup::remember(const IconThemeIndex::Stamp& stamp) {
    read_.try_emplace(stamp.path, stamp.modified);
}

// Runs with the lock held and sweeps at most once per interval. With the default 5 s interval, a
// find 2 s after the last check touches no disk. Any remembered time that differs discards every
// index, answer and time, so the following look-ups read afresh.
void IconThemeLookup::rescanIfChanged(std::chrono::milliseconds interval) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastCheck_ < interval)
        return;
    lastCheck_ = now;
    const bool changed = std::ranges::any_of(read_, [](const auto& entry) {
        return modificationTime(entry.first.c_str()) != entry.second;
    });
    if (!changed)
        return;
    themes_.clear();
    found_.clear();
    read_.clear();
}

// Requires the lock. A name seen before returns its entry even when that entry is null, so a theme
// no folder holds is not listed again until a rescan.
const IconThemeIndex* IconThemeLookup::theme(const std::string& name) {
    if (const auto known = themes_.find(name); known != themes_.end())
        return known->second.get();
    std::optional<IconThemeIndex> index;
    if (cache_)
        index = loadCachedIconThemeIndex(*cache_, name, options_.themeFolders);
    if (!index) {
        index = readIconThemeIndex(name, options_.themeFolders);
        // Only an index that exists and reports settled() is queued for the cache. It is encoded
        // now, against the current themeFolders order.
        if (cache_ && index->found && index->settled())
            unstored_.emplace_back(name, encodeIconThemeIndex(*index, name, options_.themeFolders));
    }
    // The stamps move into read_ so that rescanIfChanged watches this theme's folders. The kept
    // index no longer needs them.
    for (const auto& stamp : index->stamps)
        remember(stamp);
    index->stamps = {};
    auto loaded = index->found ? std::make_unique<IconThemeIndex>(std::move(*index)) : nullptr;
    return themes_.emplace(name, std::move(loaded)).first->second.get();
}

// Only the answers are dropped; themes_ and read_ remain, so switching back and forth reuses
// indexes already read.
bool IconThemeLookup::useTheme(const std::string& theme) {
    const std::lock_guard guard(mutex_);
    if (options_.theme == theme)
        return false;
    options_.theme = theme;
    found_.clear();
    return true;
}

void IconThemeLookup::prepare() {
    {
        const std::lock_guard guard(mutex_);
        // This is a stack, so hicolor sits at the bottom and is read last. Parents are pushed in
        // reverse so the first-named is popped next, and visited stops inheritance cycles.
        std::vector<std::string> pending{"hicolor", options_.theme};
        std::set<std::string> visited;
        while (!pending.empty()) {
            const std::string current = std::move(pending.back());
            pending.pop_back();
            if (!visited.insert(current).second)
                continue;
            if (const IconThemeIndex* found = theme(current))
                pending.insert(pending.end(), found->inherits.rbegin(), found->inherits.rend());
        }
    }
    // Called after the lock's scope ends, because storeReadIndexes takes the lock itself.
    storeReadIndexes();
}

void IconThemeLookup::storeReadIndexes() {
    std::vector<std::pair<std::string, std::string>> unstored;
    {
        const std::lock_guard guard(mutex_);
        // Swapping under the lock empties unstored_ at once, so concurrent callers never write the
        // same index twice. cache_ is set whenever anything was queued, because theme() queues
        // only with a cache.
        unstored.swap(unstored_);
    }
    for (const auto& [theme, bytes] : unstored)
        storeCachedIconThemeIndex(*cache_, theme, bytes);
}

// Requires the lock. The search is depth first, since parents are inserted at the front. hicolor
// is skipped wherever it appears as a parent and is searched once, after every other theme.
std::optional<std::filesystem::path> IconThemeLookup::lookUp(const std::string& name, int size) {
    std::vector<std::string> pending{options_.theme};
    std::set<std::string> visited;
    bool hicolorQueued = false;
    // The loop runs once more after pending empties, to queue hicolor. For a theme Foo inheriting
    // Bar and hicolor, the order is Foo, Bar, the skipped hicolor, then hicolor.
    while (!pending.empty() || !hicolorQueued) {
        if (pending.empty()) {
            pending.emplace_back("hicolor");
            hicolorQueued = true;
        }
        const std::string current = pending.front();
        pending.erase(pending.begin());
        if (current == "hicolor" && !hicolorQueued)
            continue; // hicolor comes last, whoever inherits it
        if (!visited.insert(current).second)
            continue;
        const IconThemeIndex* found = theme(current);
        if (found == nullptr)
            continue;
        // Rebuilds a path from the hit's numbers: folder indexes themeFolders, directory indexes
        // the theme's directories, and rank indexes iconExtensions.
        const auto fileOf = [&](const IconThemeIndex::Hit& hit) {
            return options_.themeFolders[hit.folder] / current /
                   found->directories[hit.directory].name / (name + iconExtensions[hit.rank]);
        };
        const IconThemeIndex::Hit* best = nullptr;
        std::filesystem::path bestFile;
        for (const IconThemeIndex::Hit& hit : found->hitsOf(name)) {
            // Only plain files are icons: a FIFO or folder of an icon's name is passed over.
            auto file = fileOf(hit);
            if (!isRegularFile(file))
                continue;
            const IconThemeIndex::Directory& directory = found->directories[hit.directory];
            // The first hit in index order whose directory fits the size exactly ends the search.
            if (directory.matches(size))
                return file;
            // Otherwise the nearest directory wins. When a 32 and a 64 directory are equally far
            // from the size asked for, the 64 one is kept.
            const auto& chosen = best ? found->directories[best->directory] : directory;
            // Of equal distances the larger serves better: scaling down keeps the detail.
            if (!best || directory.distance(size) < chosen.distance(size) ||
                (directory.distance(size) == chosen.distance(size) &&
                 directory.size * directory.scale > chosen.size * chosen.scale)) {
                best = &hit;
                bestFile = std::move(file);
            }
        }
        // A theme with any usable hit answers, even an inexact one; its parents are tried only
        // when it has none.
        if (best)
            return bestFile;
        // Parents are searched depth first, in the order the theme names them.
        pending.insert(pending.begin(), found->inherits.begin(), found->inherits.end());
    }
    // Loose folders are remembered so that a file added to one triggers a rescan. Extensions are
    // tried in iconExtensions order.
    for (const auto& folder : options_.looseFolders) {
        remember(folder);
        for (const char* extension : iconExtensions) {
            auto path = folder / (name + extension);
            if (isRegularFile(path))
                return path;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> IconThemeLookup::find(const std::string& name, int size) {
    if (name.empty())
        return std::nullopt;
    // An absolute path bypasses the themes and the answer map, so it is checked on every call.
    if (name.front() == '/')
        return isRegularFile(name) ? std::optional<std::filesystem::path>(name) : std::nullopt;
    // "gimp.png" in an entry means the icon "gimp".
    std::string bare = name;
    if (const auto icon = iconFileName(name))
        bare = std::string(icon->first);
    // A name with a slash, or one that is "." or "..", would name some other folder when joined to
    // a theme path, so it finds nothing.
    if (bare.find('/') != std::string::npos || bare == "." || bare == "..")
        return std::nullopt;
    const auto key = std::pair(bare, size);
    std::optional<std::filesystem::path> path;
    {
        const std::lock_guard guard(mutex_);
        // A known key waits the longer rescanInterval, while an unknown one checks after
        // newNameInterval, so a just-installed application's icon appears quickly. A rescan clears
        // found_, which is why the lookup comes after it.
        rescanIfChanged(found_.contains(key) ? options_.rescanInterval : options_.newNameInterval);
        if (const auto known = found_.find(key); known != found_.end())
            return known->second;
        path = lookUp(bare, size);
        // Misses are kept too, as nullopt, so a missing icon costs no disk until the next rescan.
        found_.emplace(key, path);
    }
    // Runs after the lock is released. A kept answer returns above without reaching this line,
    // because it read nothing new.
    storeReadIndexes();
    return path;
}

} // namespace orbitdeck
