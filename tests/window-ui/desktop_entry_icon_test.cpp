/*
 * Checks how application icons are found and read, and how drawn icons are cached.
 * loadApplicationIcon reads a desktop entry's Icon key and looks the name up in the current icon
 * theme, then in hicolor, then in pixmaps; an absolute path is read directly. loadIconFile reads
 * one file under size and file-type limits. When a RenderedIconStore is installed through
 * useRenderedIconStore, every read goes through it: copies are keyed by the source file's state
 * and the requested size, checked before use, written without following links, and trimmed past a
 * byte cap. The fixtures build themes, FIFOs and links in a temporary home.
 */
#include "tests/support/fifo_trap.h"
#include "tests/support/temp_home.h"
#include "window/qml/app_icon_cache.h"
#include "window/qml/rendered_icon_store.h"

#include <QDir>
#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orbitdeck {
namespace {

// Fails the calling test through ASSERT_TRUE if Qt cannot save the file; the file extension picks
// the format.
void writePng(const std::filesystem::path& path, int size, const QColor& color) {
    std::filesystem::create_directories(path.parent_path());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
}

// The text has the same length for any seven-character colour, which the cache test relies on.
void writeSvg(const std::filesystem::path& path, const char* color) {
    writeTextFile(path, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
                                    "height=\"16\"><rect width=\"16\" height=\"16\" fill=\"") +
                            color + "\"/></svg>\n");
}

// Sampling the centre avoids edge pixels that scaling may blend.
QColor centre(const QImage& image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// One process-wide theme look-up serves every icon, so all cases share one fixture home.
TEST(DesktopEntryIcon, ComesFromTheCurrentThemeThenHicolorThenPixmaps) {
    TempHome home;
    // Pointing XDG_DATA_DIRS at the fixture makes its icons and pixmaps the only system data
    // searched. Unsetting the desktop variable sends the theme look-up to the GTK settings file.
    const auto data = home / "data";
    ::setenv("XDG_DATA_DIRS", data.c_str(), 1);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    // The desktop names its icon theme in GTK's settings.
    writeTextFile(home / ".config/gtk-3.0/settings.ini",
                  "[Settings]\ngtk-icon-theme-name=Fixture\n");
    // Fixture has a fixed 48 px directory and a scalable one spanning 8 to 512 px, and it inherits
    // hicolor, which only has 256 px threshold icons.
    writeTextFile(data / "icons/Fixture/index.theme",
                  "[Icon Theme]\nName=Fixture\nInherits=hicolor\nDirectories=48x48/apps,"
                  "scalable/apps\n[48x48/apps]\nSize=48\nType=Fixed\n[scalable/apps]\nSize=128\n"
                  "MinSize=8\nMaxSize=512\nType=Scalable\n");
    writeTextFile(data / "icons/hicolor/index.theme",
                  "[Icon Theme]\nName=Hicolor\nDirectories=256x256/apps\n[256x256/apps]\n"
                  "Size=256\nType=Threshold\n");
    writePng(data / "icons/Fixture/48x48/apps/raster.png", 48, Qt::red);
    writeSvg(data / "icons/Fixture/scalable/apps/drawing.svg", "#00ff00");
    writePng(data / "icons/hicolor/256x256/apps/drawing.png", 256, Qt::red);
    writePng(data / "icons/hicolor/256x256/apps/fallback.png", 256, Qt::blue);
    writePng(data / "pixmaps/loose.png", 32, Qt::yellow);
    writeTextFile(data / "pixmaps/old.xpm", "/* XPM */\nstatic char *old[] = {\n\"4 4 1 1\",\n"
                                            "\"c c #00FFFF\",\n\"cccc\",\n\"cccc\",\n\"cccc\",\n"
                                            "\"cccc\"};\n");
    writePng(home / "elsewhere/absolute.png", 64, Qt::magenta);
    // The theme's trap.png is a FIFO while hicolor holds a real trap.png, so the look-up must skip
    // the FIFO without blocking in order to reach it.
    const FifoTrap themeTrap(data / "icons/Fixture/48x48/apps/trap.png");
    writePng(data / "icons/hicolor/256x256/apps/trap.png", 256, Qt::blue);
    // Writes a minimal desktop entry whose Icon key is icon, and returns the entry's path.
    const auto entry = [&](const std::string& name, const std::string& icon) {
        const auto path = data / "applications" / (name + ".desktop");
        writeTextFile(path, "[Desktop Entry]\nType=Application\nName=" + name +
                                "\nExec=true\nIcon=" + icon + "\n");
        return QString::fromStdString(path.string());
    };

    // drawing exists as a green SVG in Fixture and as a red PNG in hicolor; a green result shows
    // the current theme wins.
    const QImage drawing = loadApplicationIcon(entry("drawing", "drawing"), 160);
    EXPECT_EQ(drawing.size(), QSize(160, 160)) << "an SVG is drawn at the tile's size";
    EXPECT_EQ(centre(drawing), QColor(0, 255, 0)) << "the theme's own icon before hicolor's";

    const QImage raster = loadApplicationIcon(entry("raster", "raster"), 160);
    EXPECT_EQ(raster.size(), QSize(48, 48)) << "a raster icon is never enlarged";
    EXPECT_EQ(centre(raster), QColor(Qt::red));

    // Only hicolor has fallback, at 256 px, so it is scaled down to the requested 64.
    const QImage reduced = loadApplicationIcon(entry("fallback", "fallback"), 64);
    EXPECT_EQ(reduced.size(), QSize(64, 64));
    EXPECT_EQ(centre(reduced), QColor(Qt::blue)) << "hicolor answers what the theme lacks";

    EXPECT_EQ(centre(loadApplicationIcon(entry("loose", "loose"), 64)), QColor(Qt::yellow));
    EXPECT_EQ(centre(loadApplicationIcon(entry("old", "old"), 64)), QColor(Qt::cyan)) << "XPM";
    EXPECT_EQ(centre(loadApplicationIcon(
                  entry("absolute", (home / "elsewhere/absolute.png").string()), 64)),
              QColor(Qt::magenta));
    // An unknown name, an empty Icon key and a missing entry file each give a null image rather
    // than an error.
    EXPECT_TRUE(loadApplicationIcon(entry("unknown", "no-such-icon"), 64).isNull());
    EXPECT_TRUE(loadApplicationIcon(entry("none", ""), 64).isNull());
    EXPECT_TRUE(
        loadApplicationIcon(QString::fromStdString((data / "gone.desktop").string()), 64).isNull());

    // Files that are no plain, small image are passed over without waiting on them.
    EXPECT_EQ(centre(loadApplicationIcon(entry("trap", "trap"), 48)), QColor(Qt::blue))
        << "the theme's FIFO is no icon: hicolor's file serves";
    const FifoTrap fileTrap(home / "elsewhere/trap.png");
    EXPECT_TRUE(
        loadIconFile(QString::fromStdString((home / "elsewhere/trap.png").string()), 48).isNull());
    // rescued reports that a reader blocked on the FIFO, so both must stay false.
    EXPECT_FALSE(themeTrap.rescued() || fileTrap.rescued()) << "a reader waited on a FIFO";
    const auto huge = home / "elsewhere/huge.svg";
    const std::string greenDrawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
        "height=\"16\"><rect width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>";
    // Pads the green drawing with trailing spaces to exactly size bytes, so the file's length
    // alone decides the outcome; size must be at least the drawing's length.
    const auto padded = [&](qint64 size) {
        writeTextFile(huge,
                      greenDrawing +
                          std::string(static_cast<std::size_t>(size) - greenDrawing.size(), ' '));
        return loadIconFile(QString::fromStdString(huge.string()), 48);
    };
    // One byte over the cap refuses the file, while exactly the cap still draws.
    EXPECT_TRUE(padded(maxDrawingIconBytes + 1).isNull());
    EXPECT_EQ(centre(padded(maxDrawingIconBytes)), QColor(0, 255, 0)) << "up to the cap it is read";
}

// Sets both access and modification time to the given second; flag 0 follows links.
void setModified(const std::filesystem::path& path, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The newest icon the store in folder holds.
QString newestCopy(const QString& folder) {
    // QDir::Time sorts newest first, so the front name is the newest copy.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.icon")}, QDir::Files, QDir::Time);
    return names.isEmpty() ? QString() : QDir(folder).filePath(names.front());
}

// Every icon file read goes through a store in the test's own cache folder.
TEST(DesktopEntryIcon, IsDrawnOnceIntoTheCacheAndDrawnAgainWhenTheFileOrItsCopyChanged) {
    TempHome home;
    const QString folder = RenderedIconStore::defaultFolder();
    ASSERT_TRUE(folder.startsWith(QString::fromStdString(home.root().string())));
    // Installs the store globally. storeOff holds a null pointer whose deleter uninstalls the
    // store when the test ends, even after a failed assertion.
    useRenderedIconStore(std::make_shared<RenderedIconStore>(folder));
    const std::shared_ptr<void> storeOff(nullptr, [](void*) { useRenderedIconStore(nullptr); });
    const auto svg = home / "icons/app.svg";
    const QString path = QString::fromStdString(svg.string());
    // The same length for both colours, so a rewrite in place keeps the size.
    writeSvg(svg, "#00ff00");
    // Fixing the time lets the rewrite below keep both its time and its length, so only the
    // content differs.
    setModified(svg, 1'600'000'000);

    EXPECT_EQ(centre(loadIconFile(path, 48)), QColor(0, 255, 0));
    ASSERT_FALSE(newestCopy(folder).isEmpty());
    // Older than the next copy for sure: two written within a millisecond tie in time order.
    setModified(newestCopy(folder).toStdString(), 1'600'000'000);
    writeSvg(svg, "#ff0000");
    setModified(svg, 1'600'000'000);
    // Red was written with the same time and length, so a green result proves the stored copy was
    // used.
    EXPECT_EQ(centre(loadIconFile(path, 48)), QColor(0, 255, 0))
        << "an unchanged file is read from the cache, not drawn";
    // Moving the time by 100 s changes the source's state and forces a redraw.
    setModified(svg, 1'600'000'100);
    EXPECT_EQ(centre(loadIconFile(path, 48)), QColor(255, 0, 0)) << "a changed file is drawn";

    // Damaged copies are passed over and replaced: cut short, one pixel changed, a FIFO.
    const QString copy = newestCopy(folder);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // Truncating the copy to half its bytes must make it be rejected and written again in full.
    file.resize(whole.size() / 2);
    file.close();
    EXPECT_EQ(centre(loadIconFile(path, 48)), QColor(255, 0, 0));
    EXPECT_EQ(QFileInfo(copy).size(), whole.size()) << "the cut copy was written again";
    QByteArray flipped = whole;
    // Flipping one bit ten bytes from the end damages the copy without changing its length; the
    // redrawn image must still be red near its bottom edge.
    flipped[flipped.size() - 10] = char(flipped[flipped.size() - 10] ^ 0x40);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(flipped);
    file.close();
    const QImage redrawn = loadIconFile(path, 48);
    EXPECT_EQ(redrawn.pixelColor(redrawn.width() - 3, redrawn.height() - 1), QColor(255, 0, 0));
    QFile::remove(copy);
    // A FIFO in place of the copy must be skipped, not opened for reading.
    const FifoTrap trap(copy.toStdString());
    EXPECT_EQ(centre(loadIconFile(path, 48)), QColor(255, 0, 0));
    EXPECT_FALSE(trap.rescued()) << "a reader waited on a FIFO in the cache";

    // A link planted where the store writes, at an icon's name or at the temporary name its
    // writer tries first, is replaced or passed over, never written through.
    const std::filesystem::path entry = copy.toStdString();
    // Rebuilds the temporary name the writer tries first: a dot, the icon name, the thread id, the
    // process id and .tmp.
    const auto temporary =
        entry.parent_path() / ("." + entry.filename().string() + "." + std::to_string(::gettid()) +
                               "." + std::to_string(::getpid()) + ".tmp");
    const auto outside = home / "outside.txt";
    // Removing entry each round makes the store write again. Afterwards outside must keep its
    // text, and entry must be a regular file, not a link.
    for (const auto& planted : {entry, temporary}) {
        SCOPED_TRACE(planted.filename().string());
        writeTextFile(outside, "the user's own");
        std::filesystem::remove(entry);
        std::filesystem::create_symlink(outside, planted);
        EXPECT_EQ(centre(loadIconFile(path, 48)), QColor(255, 0, 0));
        EXPECT_TRUE(readTextFile(outside) == "the user's own") << "written through the link";
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(entry)));
        std::filesystem::remove(planted);
    }

    // A cache folder that is a link, sits in one, or that others may write keeps nothing.
    const auto elsewhere = home / "elsewhere";
    std::filesystem::create_directories(elsewhere / "icons");
    std::filesystem::create_directory_symlink(elsewhere, home / "linked");
    std::filesystem::create_directories(home / "shared/icons");
    std::filesystem::permissions(home / "shared/icons", std::filesystem::perms::all);
    // A symlinked folder, a folder beneath one, and a world-writable folder (perms all) must each
    // switch the store off on its first keep.
    for (const auto& refused : {home / "linked", home / "linked/icons", home / "shared/icons"}) {
        SCOPED_TRACE(refused.string());
        RenderedIconStore store(QString::fromStdString(refused.string()));
        store.keep(path, {}, 48, loadIconFile(path, 48));
        EXPECT_TRUE(store.isOff());
    }
    // Only directories may remain under elsewhere, proving nothing was written through the link.
    for (const auto& item : std::filesystem::recursive_directory_iterator(elsewhere))
        EXPECT_TRUE(item.is_directory()) << item.path();
    EXPECT_TRUE(std::filesystem::is_empty(home / "shared/icons"));
}

// Past its cap the store drops its oldest icons, down to three quarters of the cap.
TEST(DesktopEntryIcon, CacheDropsTheOldestIconsPastItsCap) {
    TempHome home;
    const QString folder = QString::fromStdString((home / "icons").string());
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::blue);
    const QString source = QStringLiteral("/icon.svg");
    qint64 each = 0;
    {
        // A throw-away store measures the size of one kept icon file, then removes that file so
        // the capped store starts empty.
        RenderedIconStore probe(folder);
        probe.keep(source, {}, 16, icon);
        each = QFileInfo(newestCopy(folder)).size();
        QFile::remove(newestCopy(folder));
    }
    // The cap fits four icons; trimming goes down to three quarters of it, which is three.
    RenderedIconStore store(folder, each * 4);
    for (int n = 0; n < 6; ++n) {
        // Each distinct modifiedNanoseconds is a different key, giving six copies; their times
        // increase by one second each, so age order is fixed.
        store.keep(source, {.modifiedNanoseconds = n}, 16, icon);
        setModified(newestCopy(folder).toStdString(), 1'600'000'000 + n);
    }
    // A killed writer's temporary goes once it is old.
    const auto leftover = home / "icons/.dead.icon.4242.tmp";
    writeTextFile(leftover, "half an icon");
    setModified(leftover, 1'600'000'000);
    store.trim();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.icon")}, QDir::Files).size(), 3);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // Trim removed the oldest three (0 to 2), so 5 remains and 0 is gone.
    EXPECT_TRUE(store.find(source, {.modifiedNanoseconds = 5}, 16));
    EXPECT_FALSE(store.find(source, {.modifiedNanoseconds = 0}, 16));
}

} // namespace
} // namespace orbitdeck
