/*
 * Finds the desktop entries in the XDG application folders, judges each one and merges the folders
 * into one list of applications in display-name order. scanDesktopEntries scans each folder with
 * scanDesktopEntryFolder: EntryWalk collects the ".desktop" paths with their ids, the paths are
 * sorted, and the first readable entry of each id is parsed and judged. judge sorts entries into
 * broken (ignored), masked (claims its id, not listed) and shown (described and passed to
 * rememberScannedDesktopEntry). mergeDesktopEntryFolders then keeps, for each id, the decision of
 * the earliest folder. One DesktopEnvironment, read once by DesktopEnvironment::current, feeds the
 * locale, show-rule and program checks, and one FoundPrograms cache is shared by the entries of a
 * folder scan.
 */
#include "catalog-core/desktop_entry.h"

#include "catalog-core/code_point_order.h"
#include "catalog-core/failure_log.h"
#include "catalog-core/info_plist.h"
#include "catalog-core/key_file.h"
#include "catalog-core/language_matching.h"
#include "catalog-core/scanned_desktop_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace orbitdeck {
namespace {

// Nested folders deeper than this are not entered: no real menu goes near it, and it bounds a
// walk through a tree of links.
constexpr int maxEntryDepth = 8;

// Empty pieces are dropped: "a::b:" gives {"a", "b"}, and empty text gives no parts. When no
// separator is left, substr(0, npos) takes the whole rest and text becomes empty, which ends the
// loop.
std::vector<std::string> splitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto at = text.find(separator);
        if (const auto part = text.substr(0, at); !part.empty())
            parts.emplace_back(part);
        text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    }
    return parts;
}

// A value that is not UTF-8 counts as absent, as with GLib.
std::optional<std::string> stringValue(const KeyFileGroup& group, const std::string& key) {
    if (const std::string* raw = group.find(key); raw && isValidUtf8(*raw))
        return unescapeKeyFileValue(*raw);
    return std::nullopt;
}

// A missing key and a value that is not UTF-8 both give an empty list, so neither can be told from
// an absent list.
std::vector<std::string> listValue(const KeyFileGroup& group, const std::string& key) {
    const std::string* raw = group.find(key);
    return raw && isValidUtf8(*raw) ? keyFileList(*raw) : std::vector<std::string>{};
}

// stat follows links, so a link to an executable regular file counts. The S_ISREG test rejects
// folders, which would otherwise pass the X_OK check.
bool isExecutableFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// A name that contains a '/' must be absolute and is not searched for: "bin/app" is always false.
// A bare name is tried in every searchPath folder, so an empty search path finds nothing.
bool resolvesToExecutable(const std::string& program, const DesktopEnvironment& environment) {
    if (program.empty())
        return false;
    if (program.find('/') != std::string::npos)
        return program.front() == '/' && isExecutableFile(program);
    return std::ranges::any_of(environment.searchPath, [&](const std::filesystem::path& folder) {
        return isExecutableFile(folder / program);
    });
}

// Whether the show rules let the entry appear on the current desktop: the first desktop of
// $XDG_CURRENT_DESKTOP named by OnlyShowIn or NotShowIn decides.
bool shownOnDesktop(const DesktopEntry& entry, const std::vector<std::string>& desktops) {
    // The order of desktops decides, not the order of the lists. With desktops {"ubuntu",
    // "GNOME"}, OnlyShowIn=GNOME and NotShowIn=ubuntu, the result is false, because "ubuntu" is
    // checked first.
    for (const std::string& desktop : desktops) {
        if (std::ranges::find(entry.onlyShowIn, desktop) != entry.onlyShowIn.end())
            return true;
        if (std::ranges::find(entry.notShowIn, desktop) != entry.notShowIn.end())
            return false;
    }
    // When no current desktop is named in either list, only an entry without an OnlyShowIn list is
    // shown.
    return entry.onlyShowIn.empty();
}

// The program an Exec line starts: its first word by the shell's quoting rules, as GIO splits it;
// none when the line does not split (an open quote).
std::optional<std::string> execProgram(const std::string& exec) {
    // Without quotes, escapes or comments the first word is the program; only such a line needs
    // the shell's rules (which also refuse a quote left open anywhere in it).
    const auto special = [](char c) { return c == '\'' || c == '"' || c == '\\' || c == '#'; };
    if (std::ranges::none_of(exec, special)) {
        const auto start = exec.find_first_not_of(" \t\n");
        if (start == std::string::npos)
            return std::nullopt;
        // For "  firefox %u", start is 2 and the next blank is at 9, which gives "firefox". With
        // no later blank, npos - start stays huge, so substr takes the rest of the line.
        return exec.substr(start, exec.find_first_of(" \t\n", start) - start);
    }
    gint count = 0;
    gchar** words = nullptr;
    // The parse fails on a quote that is left open, and the entry is then masked.
    if (!g_shell_parse_argv(exec.c_str(), &count, &words, nullptr))
        return std::nullopt;
    // A line that parses to no words gives "", which resolvesToExecutable rejects. The words are
    // copied before g_strfreev frees them.
    std::string program = count > 0 ? words[0] : "";
    g_strfreev(words);
    return program;
}

// Program look-ups of one scan, which entries often share.
using FoundPrograms = std::unordered_map<std::string, bool>;

// Without a cache (judgeDesktopEntry) every call looks the program up again. With one, the result
// is stored under the program's name, a "not found" included, so entries that share a program cost
// one look-up.
bool findsProgram(const std::string& program, const DesktopEnvironment& environment,
                  FoundPrograms* found) {
    if (!found)
        return resolvesToExecutable(program, environment);
    const auto known = found->find(program);
    if (known != found->end())
        return known->second;
    return found->emplace(program, resolvesToExecutable(program, environment)).first->second;
}

// The order of the checks matters. Hidden comes before the Type and Name checks, so an entry that
// holds only Hidden=true masks the id instead of being ignored. Broken entries claim no id, so a
// later file with that id can still decide it.
DesktopEntryVerdict judge(const std::optional<DesktopEntry>& entry,
                          const DesktopEnvironment& environment, FoundPrograms* found) {
    if (!entry)
        return DesktopEntryVerdict::broken;
    // A deleted entry needs nothing else: it only hides the ones below it.
    if (entry->hidden)
        return DesktopEntryVerdict::masked;
    // An entry without a Type, or with only translated names, is broken, not masked.
    if (entry->type.empty() || !entry->named)
        return DesktopEntryVerdict::broken;
    // Other types, such as Link or Directory, still claim their id.
    if (entry->type != "Application")
        return DesktopEntryVerdict::masked;
    const bool runs = entry->exec && !entry->exec->empty();
    if (!runs && !entry->dbusActivatable)
        return DesktopEntryVerdict::broken;
    if (entry->noDisplay || !shownOnDesktop(*entry, environment.currentDesktops))
        return DesktopEntryVerdict::masked;
    // TryExec is checked before the program of Exec, and both go through the same cache.
    if (entry->tryExec && !findsProgram(*entry->tryExec, environment, found))
        return DesktopEntryVerdict::masked;
    // A menu must not offer what cannot start: the program of Exec has to be there.
    if (runs) {
        const auto program = execProgram(*entry->exec);
        // An Exec line that does not split, or whose program is not found, masks the entry.
        if (!program || !findsProgram(*program, environment, found))
            return DesktopEntryVerdict::masked;
    }
    return DesktopEntryVerdict::shown;
}

// The id is the desktop-file id built during the walk ("kde-foo.desktop"). The path starts with
// the scanned folder's standardized path.
struct FoundEntry {
    std::string id;
    std::filesystem::path path;
};

// One walk of an entry folder's tree. Every folder is entered once, however many links lead to
// it, so links to "." or ".." or in a circle end; the names read are capped, so a link to "/" or
// "/proc" ends too.
class EntryWalk {
public:
    // In walk order. scanDesktopEntryFolder sorts it by path before using it.
    std::vector<FoundEntry> found;
    // False once the cap stopped the walk.
    bool complete = true;

    // Walks the folder open at folderFd (taken over). False when the cap stopped it.
    bool walk(int folderFd, const std::string& folderPath, const std::string& idPrefix, int depth) {
        // A folder is known by device and inode, so one reached again through another link, or one
        // that cannot be stat'ed, is skipped. Skipping returns true because it is not a stop at
        // the cap.
        struct stat status {};
        if (::fstat(folderFd, &status) != 0 ||
            !visited_.emplace(status.st_dev, status.st_ino).second) {
            ::close(folderFd);
            return true;
        }
        // fdopendir takes over the descriptor and closedir closes it later. On failure the
        // descriptor is still ours and is closed here.
        DIR* folder = ::fdopendir(folderFd);
        if (folder == nullptr) {
            ::close(folderFd);
            return true;
        }
        struct Child {
            std::string name;
            bool link;
        };
        std::vector<Child> children;
        while (const dirent* item = ::readdir(folder)) {
            const std::string_view name(item->d_name);
            if (name == "." || name == "..")
                continue;
            // Every name except "." and ".." counts, hidden and non-UTF-8 names included. The
            // counter is shared by the whole recursive walk, and going past the cap sets complete
            // to false and returns false.
            if (++itemsRead_ > maxEntryFolderItems) {
                ::closedir(folder);
                return complete = false;
            }
            if (name.empty() || name.front() == '.' || !isValidUtf8(name))
                continue;
            // Because size must exceed 8 (the length of ".desktop"), a name must have something
            // before the suffix.
            if (name.size() > 8 && name.ends_with(".desktop")) {
                std::string path = folderPath + '/';
                path += name;
                // The prefix gathers the names of the folders above: "foo.desktop" found in "kde"
                // gets the id "kde-foo.desktop".
                found.push_back({.id = idPrefix + std::string(name), .path = std::move(path)});
            } else if (depth < maxEntryDepth &&
                       (item->d_type == DT_DIR || item->d_type == DT_UNKNOWN ||
                        item->d_type == DT_LNK)) {
                // DT_UNKNOWN is kept because some file systems do not report a type. The
                // O_DIRECTORY open below sorts out what is not a folder. The top folder has depth
                // 1, so subfolders are entered down to depth 8.
                children.push_back({.name = std::string(name), .link = item->d_type == DT_LNK});
            }
        }
        // A folder reached by its own path keeps its id rather than one through a link to it.
        std::ranges::stable_partition(children, [](const Child& child) { return !child.link; });
        bool finished = true;
        for (const Child& child : children) {
            // Links to folders are followed (packaging tools link whole menus in).
            const int childFd =
                ::openat(::dirfd(folder), child.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // A child that cannot be opened as a folder (a file, a link to a file, no permission)
            // is passed over silently.
            if (childFd < 0)
                continue;
            // The count before the child lets the entries of a link that hit the cap be dropped.
            // Entries from plain subfolders are kept.
            const std::size_t before = found.size();
            if (!walk(childFd, folderPath + '/' + child.name, idPrefix + child.name + '-',
                      depth + 1)) {
                // What a link led into is only taken whole: part of "/" is no menu.
                if (child.link)
                    found.resize(before);
                // A stop anywhere ends this folder's remaining children and passes false up
                // through every level of the walk.
                finished = false;
                break;
            }
        }
        ::closedir(folder);
        return finished;
    }

private:
    // Shared by every level of one walk, so a folder is entered at most once per scan.
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::size_t itemsRead_ = 0;
};

} // namespace

// The process environment is read once, and the result is passed to every check of a scan.
DesktopEnvironment DesktopEnvironment::current() {
    DesktopEnvironment environment;
    environment.locales = userLocales(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                      std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    // When XDG_CURRENT_DESKTOP is unset, no desktop is current, so only entries without OnlyShowIn
    // are shown.
    if (const char* desktops = std::getenv("XDG_CURRENT_DESKTOP"))
        environment.currentDesktops = splitNonEmpty(desktops, ':');
    const char* path = std::getenv("PATH");
    // The default path is used only when PATH is unset. An empty PATH splits to no folders, so
    // bare program names are never found.
    for (const auto& folder : splitNonEmpty(path ? path : "/usr/local/bin:/usr/bin:/bin", ':'))
        environment.searchPath.emplace_back(folder);
    return environment;
}

std::vector<std::string> localeVariants(std::string_view locale) {
    // starts_with("C.") also catches names such as "C.UTF-8".
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return {};
    const auto at = locale.find('@');
    const std::string modifier =
        at == std::string_view::npos ? std::string() : std::string(locale.substr(at));
    // The '@' part is taken off first, so a '.' or '_' inside the modifier is not mistaken for a
    // code set or territory.
    locale = locale.substr(0, at);
    const auto dot = locale.find('.');
    const std::string codeset =
        dot == std::string_view::npos ? std::string() : std::string(locale.substr(dot));
    locale = locale.substr(0, dot);
    const auto underscore = locale.find('_');
    const std::string language(locale.substr(0, underscore));
    // A name such as "_AT" has no language and gives nothing.
    if (language.empty())
        return {};
    const std::string territory = underscore == std::string_view::npos
                                      ? std::string()
                                      : std::string(locale.substr(underscore));
    // The modifier weighs most, then the territory, then the code set, as GLib orders them.
    std::vector<std::string> variants;
    // For "de_AT.UTF-8@euro" the parts are "de", "_AT", ".UTF-8" and "@euro", which give 8
    // variants from "de_AT.UTF-8@euro" down to "de".
    for (const std::string& withModifier : {modifier, std::string()}) {
        for (const std::string& withTerritory : {territory, std::string()}) {
            for (const std::string& withCodeset : {codeset, std::string()}) {
                std::string variant = language + withTerritory + withCodeset + withModifier;
                // Missing parts make repeats: a plain "de" produces "de" eight times and keeps
                // one.
                if (std::ranges::find(variants, variant) == variants.end())
                    variants.push_back(std::move(variant));
            }
        }
    }
    return variants;
}

std::vector<std::string> userLocales(const char* language, const char* lcAll,
                                     const char* lcMessages, const char* lang) {
    std::vector<std::string> locales;
    // The order of the names is kept, so the variants of an earlier name always come before those
    // of a later one, and a repeat keeps its first place.
    for (const std::string& name : userLocaleNames(language, lcAll, lcMessages, lang)) {
        for (std::string& variant : localeVariants(name)) {
            if (std::ranges::find(locales, variant) == locales.end())
                locales.push_back(std::move(variant));
        }
    }
    return locales;
}

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text,
                                              const std::vector<std::string>& locales) {
    const auto file = parseKeyFile(text);
    // A file whose first group is not [Desktop Entry] gives none, and judge then calls it broken.
    if (!file || file->empty() || file->front().name != "Desktop Entry")
        return std::nullopt;
    const KeyFileGroup& group = file->front();
    DesktopEntry entry;
    entry.type = stringValue(group, "Type").value_or(std::string());
    std::optional<std::string> name;
    std::string key;
    // The locales are tried best first, and the first Name[locale] that is valid UTF-8 wins. Only
    // when none is found does the plain Name serve.
    for (const std::string& locale : locales) {
        key.assign("Name[").append(locale).append(1, ']');
        if ((name = stringValue(group, key)))
            break;
    }
    if (!name)
        name = stringValue(group, "Name");
    // Without any usable Name the name is empty. named, set below, is what makes such an entry
    // broken.
    entry.name = name.value_or(std::string());
    entry.exec = stringValue(group, "Exec");
    entry.tryExec = stringValue(group, "TryExec");
    entry.icon = stringValue(group, "Icon");
    entry.startupWMClass = stringValue(group, "StartupWMClass");
    entry.categories = listValue(group, "Categories");
    entry.onlyShowIn = listValue(group, "OnlyShowIn");
    entry.notShowIn = listValue(group, "NotShowIn");
    entry.hidden = keyFileBoolean(group.find("Hidden"));
    entry.noDisplay = keyFileBoolean(group.find("NoDisplay"));
    entry.dbusActivatable = keyFileBoolean(group.find("DBusActivatable"));
    // Only translations and no plain Name is not a valid entry.
    entry.named = stringValue(group, "Name").has_value();
    return entry;
}

std::optional<DesktopEntry> readDesktopEntry(const std::filesystem::path& path,
                                             const std::vector<std::string>& locales) {
    // Content that cannot be read, or that exceeds maxDesktopEntryBytes, gives none, which judge
    // calls broken.
    const auto text = readSmallFile(path, maxDesktopEntryBytes);
    if (!text)
        return std::nullopt;
    return parseDesktopEntry(*text, locales);
}

DesktopEntryVerdict judgeDesktopEntry(const std::optional<DesktopEntry>& entry,
                                      const DesktopEnvironment& environment) {
    // A single judgement gets no program cache, so every look-up goes to the file system.
    return judge(entry, environment, nullptr);
}

bool isDesktopEntryPath(const std::filesystem::path& path) {
    return path.native().ends_with(".desktop");
}

std::vector<std::filesystem::path> desktopEntryFolders() {
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when it is absolute. Otherwise $HOME/.local/share is used, and
    // with neither there is no user folder.
    if (dataHome != nullptr && *dataHome == '/') {
        folders.emplace_back(dataHome);
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folders.push_back(std::filesystem::path(home) / ".local" / "share");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // An empty XDG_DATA_DIRS falls back to the defaults, just as an unset one does.
    const std::string dirs =
        dataDirs != nullptr && *dataDirs != '\0' ? dataDirs : "/usr/local/share/:/usr/share/";
    for (const std::string& dir : splitNonEmpty(dirs, ':')) {
        // splitNonEmpty never yields an empty piece, so front() is safe. Relative entries are
        // dropped.
        if (dir.front() == '/')
            folders.emplace_back(dir);
    }
    for (auto& folder : folders)
        folder = std::filesystem::path(standardizedPath(folder)) / "applications";
    // A folder named twice is read once, where it first appears.
    std::vector<std::filesystem::path> unique;
    // Order matters because an earlier folder wins every id in the merge. The comparison is made
    // after standardizedPath.
    for (auto& folder : folders) {
        if (std::ranges::find(unique, folder) == unique.end())
            unique.push_back(std::move(folder));
    }
    return unique;
}

std::optional<std::string> desktopFileId(const std::filesystem::path& folder,
                                         const std::filesystem::path& path) {
    std::string base = standardizedPath(folder);
    const std::string full = standardizedPath(path);
    if (!base.ends_with('/'))
        base += '/';
    // Adding the '/' first keeps "/usr/share/applications2/x.desktop" out of
    // "/usr/share/applications". A path equal to the folder itself gives none.
    if (!full.starts_with(base) || full.size() == base.size())
        return std::nullopt;
    std::string id = full.substr(base.size());
    // "kde/foo.desktop" becomes "kde-foo.desktop".
    std::ranges::replace(id, '/', '-');
    return id;
}

std::optional<std::string> desktopFileId(const std::vector<std::filesystem::path>& folders,
                                         const std::filesystem::path& path) {
    // The first folder in order that holds the path gives its id.
    for (const auto& folder : folders) {
        if (auto id = desktopFileId(folder, path))
            return id;
    }
    return std::nullopt;
}

AppDescriptor describeDesktopEntry(const DesktopEntry& entry, std::string_view desktopFileId,
                                   const std::filesystem::path& path) {
    std::string identifier(desktopFileId);
    // "firefox.desktop" gives "firefox". An id without the suffix is kept whole.
    if (identifier.ends_with(".desktop"))
        identifier.resize(identifier.size() - std::string_view(".desktop").size());
    return AppDescriptor(entry.name, std::move(identifier), path);
}

DesktopEntryFolderScan scanDesktopEntryFolder(const std::filesystem::path& folder,
                                              const DesktopEnvironment& environment) {
    DesktopEntryFolderScan scan;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        // A missing folder (ENOENT) or a path that is not a folder (ENOTDIR) is normal and is not
        // logged. Every failure still marks the scan incomplete and unopened.
        if (errno != ENOENT && errno != ENOTDIR)
            logFailure(catalogLog, failedOn("cannot read the folder", folder.native(), errno));
        scan.complete = false;
        scan.opened = false;
        return scan;
    }
    EntryWalk walk;
    // The return value is not needed, because walk.complete carries the same stop.
    walk.walk(folderFd, standardizedPath(folder), "", 1);
    scan.complete = walk.complete;
    // "kde/foo.desktop" and "kde-foo.desktop" share an id: the smaller path wins.
    std::ranges::sort(walk.found, [](const FoundEntry& left, const FoundEntry& right) {
        // This is a byte order. For "kde-foo.desktop" and "kde/foo.desktop", '-' (0x2D) sorts
        // before '/' (0x2F), so the flat file decides the shared id.
        return left.path.native() < right.path.native();
    });
    std::unordered_set<std::string> decided;
    decided.reserve(walk.found.size());
    scan.decisions.reserve(walk.found.size());
    FoundPrograms programs;
    for (FoundEntry& candidate : walk.found) {
        if (decided.contains(candidate.id))
            continue;
        const auto entry = readDesktopEntry(candidate.path, environment.locales);
        const DesktopEntryVerdict verdict = judge(entry, environment, &programs);
        // A broken file leaves its id open, so the next path with the same id is tried.
        if (verdict == DesktopEntryVerdict::broken)
            continue;
        decided.insert(candidate.id);
        std::optional<AppDescriptor> shown;
        if (verdict == DesktopEntryVerdict::shown) {
            shown = describeDesktopEntry(*entry, candidate.id, candidate.path);
            // Only shown entries are remembered, keyed by their path, with an empty icon when
            // there is none.
            rememberScannedDesktopEntry(candidate.path.native(),
                                        {entry->icon.value_or(""), entry->categories});
        }
        scan.decisions.push_back({.id = std::move(candidate.id), .shown = std::move(shown)});
    }
    return scan;
}

std::vector<AppDescriptor> mergeDesktopEntryFolders(std::vector<DesktopEntryFolderScan> scans) {
    // Views of the ids, which stay in place in scans.
    std::unordered_set<std::string_view> decided;
    std::size_t count = 0;
    for (const DesktopEntryFolderScan& scan : scans)
        count += scan.decisions.size();
    decided.reserve(count);
    std::vector<AppDescriptor> shown;
    shown.reserve(count);
    for (DesktopEntryFolderScan& scan : scans) {
        for (DesktopEntryDecision& decision : scan.decisions) {
            // A masked decision also takes its id, so the same id in a later folder is never
            // listed.
            if (decided.insert(decision.id).second && decision.shown)
                shown.push_back(std::move(*decision.shown));
        }
    }
    std::sort(shown.begin(), shown.end(), AppDescriptor::displayNameOrder);
    return shown;
}

std::vector<AppDescriptor> scanDesktopEntries(const std::vector<std::filesystem::path>& folders,
                                              const DesktopEnvironment& environment) {
    std::vector<DesktopEntryFolderScan> scans;
    scans.reserve(folders.size());
    // The folders are scanned one by one in the given order, and that order sets the priority of
    // the merge.
    for (const auto& folder : folders)
        scans.push_back(scanDesktopEntryFolder(folder, environment));
    return mergeDesktopEntryFolders(std::move(scans));
}

} // namespace orbitdeck
