/*
 * Reads Plasma's KConfig text files without building a full model. walk scans the lines and hands
 * group headers and entries to callbacks, which keep only what they need and stop once that passes
 * maxKeptBytes. screenNumber finds a connector's screen number in plasmashellrc. desktops gathers
 * each containment's screen, activity, wallpaper plugin and that plugin's Image= from appletsrc,
 * and picture chooses one of them by screen and activity. packagePicture turns a wallpaper package
 * folder into its best-sized image; screenNumber and desktops give none when a raised StopFlag
 * cuts them short.
 */
#include "platform/plasma_wallpaper.h"

#include "platform/platform_log.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>
#include <limits>

namespace orbitdeck::plasma_wallpaper {

namespace {

// What a kept entry costs beside its text: the hash node and the strings' headers.
constexpr qsizetype entryCost = 64;

// The UTF-16 payload of the text in bytes: "abc" costs 6.
qsizetype textCost(const QString& text) {
    return text.size() * qsizetype(sizeof(QChar));
}

// KConfig's own escapes in values.
QString unescaped(const QString& value) {
    // \s, \t and \n become a space, a tab and a newline; a backslash before any other character
    // yields that character, so two backslashes give one. A lone backslash at the very end is
    // kept.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        out += next == u's'   ? QChar(u' ')
               : next == u't' ? QChar(u'\t')
               : next == u'n' ? QChar(u'\n')
                              : next;
    }
    return out;
}

// A group's names ("Containments", "1", "Wallpaper", ...) as far as the readers here look:
// a group of more names is none of theirs.
struct GroupNames {
    // A header of up to five names is split fully; a header of six or more sets deeper.
    static constexpr int most = 5;
    std::array<QByteArrayView, most> names;
    int count = 0;
    bool deeper = false;

    // True only for exactly these names in this order, and never for a deeper group.
    bool are(std::initializer_list<QByteArrayView> wanted) const {
        return !deeper && count == int(wanted.size()) &&
               std::equal(wanted.begin(), wanted.end(), names.begin());
    }
};

// Splits at "][": "Containments][1][Wallpaper" gives three names. The names are views into the
// file's bytes, so they are valid only while those bytes live.
GroupNames groupNames(QByteArrayView inside) {
    GroupNames group;
    for (qsizetype from = 0;;) {
        if (group.count == GroupNames::most) {
            group.deeper = true;
            return group;
        }
        const qsizetype cut = inside.indexOf(QByteArrayView("]["), from);
        group.names[group.count++] = inside.sliced(from, (cut < 0 ? inside.size() : cut) - from);
        if (cut < 0)
            return group;
        from = cut + 2;
    }
}

// Flags such as [$e] or [$i] follow a key.
QByteArrayView withoutFlags(QByteArrayView key) {
    // Strips trailing flags of '$' and lowercase letters, one at a time: "Image[$e][$i]" becomes
    // "Image". "Name[de]" is kept as it is, since it has no '$', and walk then skips it for its
    // '['. "[$]" is too short to be a flag.
    while (key.endsWith(']')) {
        const qsizetype open = key.lastIndexOf('[');
        const QByteArrayView flag = key.sliced(open < 0 ? 0 : open);
        if (open < 0 || flag.size() < 4 || flag[1] != '$' ||
            !std::all_of(flag.begin() + 2, flag.end() - 1,
                         [](char c) { return c >= 'a' && c <= 'z'; }))
            break;
        key = key.first(open);
    }
    return key;
}

// Goes through a KConfig file a line at a time, keeping nothing: onGroup(GroupNames) at each
// group, onEntry(key, value) at each entry of a group (a localised key, "Name[de]", is not
// ours), each answering whether to go on. False when stopped or told to stop.
template <typename OnGroup, typename OnEntry>
bool walk(const QByteArray& bytes, const StopFlag* stop, OnGroup onGroup, OnEntry onEntry) {
    const QByteArrayView text(bytes);
    StopCheck stopped(stop);
    bool inGroup = false;
    for (qsizetype start = 0; start < text.size();) {
        // Checked once per line; StopCheck samples the flag only every 1024th time.
        if (stopped())
            return false;
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start).trimmed();
        // Moves past the newline; on a last line without one this passes the end and the loop
        // finishes.
        start = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            inGroup = true;
            if (!onGroup(groupNames(line.sliced(1, line.size() - 2))))
                return false;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Entries before the first header, lines without '=', and lines with an empty key are
        // ignored.
        if (equals <= 0 || !inGroup)
            continue;
        const QByteArrayView key = withoutFlags(line.first(equals).trimmed());
        // Any '[' still left after the flags marks a localised key.
        if (key.contains('['))
            continue;
        if (!onEntry(key, line.sliced(equals + 1).trimmed()))
            return false;
    }
    return true;
}

QString valueText(QByteArrayView value) {
    return unescaped(QString::fromUtf8(value));
}

std::optional<QString> localPath(const QString& value) {
    if (value.isEmpty())
        return std::nullopt;
    const QUrl url(value);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (value.startsWith(u'/'))
        return value;
    return std::nullopt;
}

// A desktop as its groups describe it, by the names its file gives.
struct Containment {
    QByteArray id;
    std::optional<int> screen;
    QString activity;
    // The default plugin, so a containment that never names one is looked up under this plugin's
    // wallpaper section.
    QByteArray plugin = "org.kde.image";
};

// A containment's group of its own as read so far: what it says of the desktop.
struct ContainmentGroup {
    // Set as soon as wallpaperplugin= appears, even when empty; finishGroup counts a group as a
    // desktop's only when this is set.
    std::optional<QString> plugin;
    QString activity;
    QString lastScreen;
};

} // namespace

// In [ScreenConnectors], keys are screen numbers and values are connector names. matches holds
// each numeric key whose latest value is this connector; a later line giving that key another
// connector removes it. At the next header after any match, or at the end of the file, the
// smallest key as text wins: "0=DP-1" and "1=HDMI-1" with connector HDMI-1 give 1. More than 16384
// matches give none.
std::optional<int> screenNumber(const QByteArray& plasmashellrc, const QString& connector,
                                const StopFlag* stop) {
    if (connector.isEmpty())
        return std::nullopt;
    // The screens of the connectors group being read that are this connector, by their keys.
    QMap<QString, int> matches;
    bool inConnectors = false;
    std::optional<int> found;
    bool tooMany = false;
    const bool read = walk(
        plasmashellrc, stop,
        [&](const GroupNames& group) {
            if (!matches.isEmpty()) {
                // Reading stops here, so a raised stop flag can never leave found set.
                found = matches.first();
                return false;
            }
            inConnectors = group.are({"ScreenConnectors"});
            return true;
        },
        [&](QByteArrayView key, QByteArrayView value) {
            if (!inConnectors)
                return true;
            const QString name = QString::fromUtf8(key);
            bool number = false;
            const int screen = name.toInt(&number);
            if (!number)
                return true;
            if (valueText(value) != connector) {
                matches.remove(name);
                return true;
            }
            matches.insert(name, screen);
            tooMany = matches.size() * entryCost > maxKeptBytes;
            return !tooMany;
        });
    if (tooMany)
        qCWarning(platformLog) << "Plasma's screen connectors name one screen more often than"
                               << maxKeptBytes << "bytes hold: its number is not read";
    // read is true only when walk reached the end; a stopped read leaves found empty and so gives
    // none.
    if (read && !matches.isEmpty())
        found = matches.first();
    return tooMany ? std::nullopt : found;
}

std::optional<std::vector<Desktop>> desktops(const QByteArray& appletsrc, const StopFlag* stop) {
    std::vector<Containment> found;
    QHash<QByteArray, std::size_t> byId;
    // Image= of the first wallpaper section of each plugin of each containment.
    QHash<std::pair<QByteArray, QByteArray>, QString> images;
    qsizetype kept = 0;
    // Finds or appends the containment with this id, so the containments keep the order in which
    // the file first names them. A new one costs entryCost plus the id's length.
    const auto desktopOf = [&](QByteArrayView id) -> Containment& {
        const QByteArray key = id.toByteArray();
        if (const auto known = byId.constFind(key); known != byId.cend())
            return found[*known];
        byId.insert(key, found.size());
        kept += entryCost + key.size();
        Containment& added = found.emplace_back();
        added.id = key;
        return added;
    };
    // The group being read: a containment's own, or the first wallpaper section of a plugin.
    std::optional<QByteArray> containment;
    ContainmentGroup group;
    std::optional<std::pair<QByteArray, QByteArray>> section;
    // A desktop names a wallpaper plugin or has a wallpaper section; a panel neither.
    const auto finishGroup = [&] {
        if (!containment || !group.plugin)
            return;
        Containment& desktop = desktopOf(*containment);
        kept += textCost(group.activity) - textCost(desktop.activity);
        desktop.activity = group.activity;
        bool number = false;
        const int last = group.lastScreen.toInt(&number);
        if (number)
            desktop.screen = last;
        if (!group.plugin->isEmpty()) {
            const QByteArray plugin = group.plugin->toUtf8();
            kept += plugin.size() - desktop.plugin.size();
            desktop.plugin = plugin;
        }
    };
    const bool read = walk(
        appletsrc, stop,
        [&](const GroupNames& names) {
            finishGroup();
            containment.reset();
            section.reset();
            group = {};
            // A group outside Containments, or one too deep, only ends the current group and
            // checks the budget.
            if (names.count < 2 || names.names[0] != "Containments" || names.deeper)
                return kept <= maxKeptBytes;
            if (names.count == 2) {
                containment = names.names[1].toByteArray();
            } else if (names.count == 5 && names.names[2] == "Wallpaper" &&
                       names.names[4] == "General") {
                desktopOf(names.names[1]);
                std::pair key{names.names[1].toByteArray(), names.names[3].toByteArray()};
                if (!images.contains(key)) {
                    kept += entryCost + key.first.size() + key.second.size();
                    images.insert(key, QString());
                    section = std::move(key);
                }
            }
            return kept <= maxKeptBytes;
        },
        [&](QByteArrayView key, QByteArrayView value) {
            // A later Image= in the same section replaces the earlier one, and the kept size is
            // adjusted by the difference.
            if (section && key == "Image") {
                QString& image = images[*section];
                const QString text = valueText(value);
                kept += textCost(text) - textCost(image);
                image = text;
            } else if (containment && key == "wallpaperplugin") {
                group.plugin = valueText(value);
            } else if (containment && key == "activityId") {
                group.activity = valueText(value);
            } else if (containment && key == "lastScreen") {
                group.lastScreen = valueText(value);
            }
            // Returning false once over budget makes walk stop at once.
            return kept <= maxKeptBytes;
        });
    if (read)
        finishGroup();
    // Checked before !read, because going over budget also ends walk with read false, and that
    // case must be logged.
    if (kept > maxKeptBytes) {
        qCWarning(platformLog) << "Plasma's applet configuration has more desktops than"
                               << maxKeptBytes << "bytes hold: no picture from it";
        return std::nullopt;
    }
    if (!read)
        return std::nullopt;
    std::vector<Desktop> desktops;
    desktops.reserve(found.size());
    for (const Containment& containment : found) {
        // Looked up under the plugin the containment ended with, so a section of any other plugin
        // is ignored; a missing Image or one that is not local gives no image.
        const auto image = images.constFind({containment.id, containment.plugin});
        desktops.push_back({.screen = containment.screen,
                            .activity = containment.activity,
                            .image = image == images.cend() ? std::nullopt : localPath(*image)});
    }
    return desktops;
}

// Tries the wanted screen, then screen 0, then desktops without a screen. In each pass the first
// desktop in file order is taken, replaced by the first whose activity matches: with (1, "a") and
// (1, "b"), screen 1 and activity "b" give the second. A matched desktop without a picture ends
// the search with none.
std::optional<QString> picture(const std::vector<Desktop>& desktops, int screen,
                               const QString& activity) {
    // Best: this screen in this activity; then this screen; then screen 0 likewise; then a
    // desktop that does not say where it is.
    for (const std::optional<int> wanted :
         {std::optional(screen), std::optional(0), std::optional<int>()}) {
        const Desktop* match = nullptr;
        for (const Desktop& desktop : desktops) {
            if (desktop.screen != wanted)
                continue;
            if (match == nullptr || (!activity.isEmpty() && desktop.activity == activity &&
                                     match->activity != activity))
                match = &desktop;
        }
        if (match != nullptr)
            return match->image;
    }
    return std::nullopt;
}

std::optional<QString> picture(const QByteArray& appletsrc, int screen, const QString& activity) {
    const auto found = desktops(appletsrc);
    // Parsed without a stop flag, so only the byte budget can cut it short.
    return found ? picture(*found, screen, activity) : std::nullopt;
}

// dark prefers images_dark and falls back to images when that folder is missing. A name of the
// form WxH.ext scores |W×H − screen area|: for 1920x1080, "1920x1080.png" scores 0. Other files
// score just below the start value, so they are picked only when no sized name appears. Ties keep
// the first name in sorted order, and an empty or missing folder returns the path itself.
QString packagePicture(const QString& path, const QSize& screen, bool dark) {
    if (!QFileInfo(path).isDir())
        return path;
    const QDir contents(path + QStringLiteral("/contents"));
    QDir images(contents.filePath(dark ? QStringLiteral("images_dark") : QStringLiteral("images")));
    if (dark && !images.exists())
        images.setPath(contents.filePath(QStringLiteral("images")));
    static const QRegularExpression sized(QStringLiteral("^(\\d+)x(\\d+)\\."));
    QString best;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QString& name : images.entryList(QDir::Files, QDir::Name)) {
        const auto match = sized.match(name);
        qint64 distance = std::numeric_limits<qint64>::max() - 1;
        if (match.hasMatch())
            distance = qAbs(match.captured(1).toLongLong() * match.captured(2).toLongLong() -
                            qint64(screen.width()) * screen.height());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = images.filePath(name);
        }
    }
    return best.isEmpty() ? path : best;
}

} // namespace orbitdeck::plasma_wallpaper
