/*
 * Tests finding the desktop's wallpaper picture for several desktops. GNOME, Cinnamon and MATE are
 * read through GSettings; GNOME background descriptions pick a picture by time of day and screen
 * size; Xfce's channel is read by monitor and workspace, and Plasma's containment config by screen
 * and activity. Most cases feed text straight to the parsers, including oversized or deeply nested
 * input that must give no picture. The GNOME test writes real files under a QTemporaryDir and
 * points Sources at it. The last test checks that JoinedReads lets concurrent asks for one key
 * share a single read.
 */
#include "platform/desktop_wallpaper.h"

#include "platform/background_xml.h"
#include "platform/joined_reads.h"
#include "platform/plasma_wallpaper.h"
#include "platform/xfce_wallpaper.h"
#include "support/gnome_settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace orbitdeck {
namespace {

using desktop_wallpaper::Sources;

// Creates the parent folders first, so nested paths work. A failed open leaves no file but still
// returns the path, which lets callers use the result inline.
QString touch(const QString& path, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A GSettings text value: the text in single quotes. Appended piece by piece: GCC 12 at -O3
// takes "'" + a temporary string for overlapping copies (-Wrestrict).
std::string quoted(const QString& text) {
    std::string value = "'";
    value += text.toStdString();
    value += '\'';
    return value;
}

// No extra config dirs, so only configHome is searched. The desktop name decides whose settings
// count, and now is the real current time.
Sources sourcesIn(const QString& configHome, const QString& desktop = {}) {
    return {.configHome = configHome,
            .configDirs = {},
            .currentDesktop = desktop,
            .now = QDateTime::currentDateTime()};
}

// pathFromPictureUri decodes file URIs (%20 becomes a space), passes plain absolute paths through,
// and refuses empty text and other schemes.
TEST(DesktopWallpaper, ReadsTheGnomeValue) {
    using desktop_wallpaper::pathFromPictureUri;
    EXPECT_EQ(pathFromPictureUri(QStringLiteral("file:///usr/share/backgrounds/a%20b.jpg")),
              QStringLiteral("/usr/share/backgrounds/a b.jpg"));
    EXPECT_EQ(pathFromPictureUri(QStringLiteral("/home/u/pic.png")),
              QStringLiteral("/home/u/pic.png"));
    EXPECT_FALSE(pathFromPictureUri(QString()));
    EXPECT_FALSE(pathFromPictureUri(QStringLiteral("https://example.org/pic.png")));

    // GNOME's settings name the picture, the dark one under the dark style.
    QTemporaryDir folder;
    const QString light = folder.filePath(QStringLiteral("day 1.jpg"));
    const QString dark = folder.filePath(QStringLiteral("night.jpg"));
    for (const QString& path : {light, dark}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Fully encoded, so the space in "day 1.jpg" reaches GSettings as %20 and must be decoded
    // back.
    const auto uri = [](const QString& path) {
        return quoted(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    };
    GnomeSettings gnome;
    const DesktopPlace place;
    gnome.set(desktop_wallpaper::gnomeBackground, "picture-uri", uri(light));
    gnome.set(desktop_wallpaper::gnomeBackground, "picture-uri-dark", uri(dark));
    // With no colour scheme set, picture-uri gives the light picture; prefer-dark switches to
    // picture-uri-dark.
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path())), light);
    gnome.set("org.gnome.desktop.interface", "color-scheme", "'prefer-dark'");
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path())), dark);

    // A background description stands for the picture it shows; a broken one for none.
    const QString described = folder.filePath(QStringLiteral("described.png"));
    touch(described);
    // The description names described.png without a folder, and the expected result shows it is
    // found beside the XML file.
    const QString xml = touch(folder.filePath(QStringLiteral("timed.xml")),
                              "<background><static><duration>60</duration><file>described.png"
                              "</file></static></background>");
    gnome.set(desktop_wallpaper::gnomeBackground, "picture-uri-dark", uri(xml));
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path())), described);
    // Rewriting the file unclosed makes the dark description unusable, and the light picture-uri
    // is used instead.
    touch(xml, "<background><static><file>described.png</static>");
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path())), light);
    // With both keys naming the broken description, there is no picture at all.
    gnome.set(desktop_wallpaper::gnomeBackground, "picture-uri", uri(xml));
    EXPECT_FALSE(desktop_wallpaper::locate(place, sourcesIn(folder.path())));
    // Put back so the session cases below have a light GNOME picture.
    gnome.set(desktop_wallpaper::gnomeBackground, "picture-uri", uri(light));

    // Cinnamon and MATE keep their own; the session's desktop says whose counts.
    const QString cinnamon = touch(folder.filePath(QStringLiteral("cinnamon.jpg")));
    const QString mate = touch(folder.filePath(QStringLiteral("mate.jpg")));
    // Cinnamon takes a URI like GNOME does, while MATE's picture-filename is a plain quoted path.
    gnome.set(desktop_wallpaper::cinnamonBackground, "picture-uri", uri(cinnamon));
    gnome.set(desktop_wallpaper::mateBackground, "picture-filename", quoted(mate));
    // Reset to the default scheme so only the light keys matter below.
    gnome.set("org.gnome.desktop.interface", "color-scheme", "'default'");
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path(), "X-Cinnamon")), cinnamon);
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path(), "MATE")), mate);
    // A GNOME session reads GNOME's own key, not Cinnamon's or MATE's.
    EXPECT_EQ(desktop_wallpaper::locate(place, sourcesIn(folder.path(), "ubuntu:GNOME")), light);
    // picture-options 'none' makes MATE show no picture, though picture-filename still names one.
    gnome.set(desktop_wallpaper::mateBackground, "picture-options", "'none'");
    EXPECT_FALSE(desktop_wallpaper::locate(place, sourcesIn(folder.path(), "MATE")));
    // Xfce's session reads only Xfce's channel, though GNOME names a picture.
    EXPECT_FALSE(desktop_wallpaper::locate(place, sourcesIn(folder.path(), "XFCE")));
}

// The cycle is 43200 + 3600 + 36000 + 3600 = 86400 seconds, one day, so it repeats daily from the
// 8:00 start: day from 8:00 to 20:00, a fade to 21:00, night to 7:00, and a fade back to 8:00.
TEST(DesktopWallpaper, PicksThePictureOfABackgroundDescriptionNow) {
    // A day/night pair as GNOME ships them: day from 8:00 for 12 hours, an hour's fade to the
    // night picture, the night, an hour's fade back. Start and checks all in summer, so a
    // daylight-saving shift cannot move them.
    const QByteArray timed = "<background><starttime><year>2020</year><month>6</month><day>1</day>"
                             "<hour>8</hour><minute>0</minute><second>0</second></starttime>"
                             "<static><duration>43200.0</duration><file>/day.jpg</file></static>"
                             "<transition type=\"overlay\"><duration>3600.0</duration>"
                             "<from>/day.jpg</from><to>/night.jpg</to></transition>"
                             "<static><duration>36000.0</duration><file>/night.jpg</file></static>"
                             "<transition><duration>3600.0</duration><from>/night.jpg</from>"
                             "<to>/day.jpg</to></transition></background>";
    // One static picture in three sizes; relative names resolve under the folder passed as "/bg".
    const QByteArray sized = "<background><static><duration>10</duration><file>"
                             "<size width=\"1024\" height=\"768\">small.svg</size>"
                             "<size width=\"1920\" height=\"1080\">hd.svg</size>"
                             "<size width=\"3840\" height=\"2160\">4k.svg</size>"
                             "</file></static></background>";
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2024, 6, day), QTime(hour, minute));
    };
    struct Row {
        QByteArray xml;
        QDateTime now;
        QSize screen;
        std::optional<QString> picture;
    };
    // At 20:20 the fade is a third done, so the day picture is nearer; at 7:45 the fade back is
    // three quarters done, so it is day again. The 2020-05-31 row is before the start time yet
    // lands in the night, 13 hours past 8:00. The size rows fit picking the smallest size at least
    // as large as the screen, or the largest when none is.
    const Row rows[] = {
        {timed, at(3, 9, 0), {1920, 1080}, "/day.jpg"},
        {timed, at(3, 20, 20), {1920, 1080}, "/day.jpg"},   // the first half of the fade
        {timed, at(3, 20, 40), {1920, 1080}, "/night.jpg"}, // the nearer side is the night
        {timed, at(4, 3, 0), {1920, 1080}, "/night.jpg"},
        {timed, at(4, 7, 45), {1920, 1080}, "/day.jpg"},
        {timed, QDateTime(QDate(2020, 5, 31), QTime(21, 0)), {1920, 1080}, "/night.jpg"},
        {sized, at(3, 9, 0), {1920, 1080}, "/bg/hd.svg"},
        {sized, at(3, 9, 0), {2560, 1440}, "/bg/4k.svg"},
        {sized, at(3, 9, 0), {5120, 2880}, "/bg/4k.svg"},
        {"<background><static><file>x.png</file>", at(3, 9, 0), {}, std::nullopt},
        {"<wallpapers><wallpaper/></wallpapers>", at(3, 9, 0), {}, std::nullopt},
        {"<background><starttime/></background>", at(3, 9, 0), {}, std::nullopt},
        {"<background><static><file>" + QByteArray("<a>").repeated(100000) +
             QByteArray("</a>").repeated(100000) + "/day.jpg</file></static></background>",
         at(3, 9, 0),
         {},
         std::nullopt},
        {QByteArray(background_xml::maxBytes + 1, ' '), at(3, 9, 0), {}, std::nullopt},
    };
    // Each row is checked separately, printing the first 60 bytes and the time on failure. The
    // last five rows (unclosed, wrong root, empty starttime, 100000 nested elements, one byte over
    // maxBytes) must give no picture.
    for (const Row& row : rows)
        EXPECT_EQ(background_xml::currentPicture(row.xml, row.now, row.screen, "/bg"), row.picture)
            << row.xml.left(60).constData() << " at " << row.now.toString().toStdString();
}

// Xfce stores each backdrop under monitor<name>/workspace<n>. The rows show that a monitor unknown
// by name is tried as monitor<index>, and one unknown both ways falls back to the first monitor
// with that workspace (HDMI-1, listed first).
TEST(DesktopWallpaper, ReadsXfcesPicturePerMonitorAndWorkspace) {
    const QByteArray channel = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-desktop" version="1.0">
  <property name="backdrop" type="empty">
    <property name="screen0" type="empty">
      <property name="monitorHDMI-1" type="empty">
        <property name="workspace0" type="empty">
          <property name="last-image" type="string" value="/hdmi-0.png"/>
        </property>
        <property name="workspace1" type="empty">
          <property name="image-style" type="int" value="0"/>
          <property name="last-image" type="string" value="/hdmi-1.png"/>
        </property>
      </property>
      <property name="monitoreDP-1" type="empty">
        <property name="workspace0" type="empty">
          <property name="last-image" type="string" value="/edp-0.png"/>
        </property>
        <property name="workspace1" type="empty">
          <property name="last-image" type="string" value="/edp &amp; 1.png"/>
        </property>
      </property>
      <property name="monitor1" type="empty">
        <property name="workspace2" type="empty">
          <property name="last-image" type="string" value="/second-2.png"/>
        </property>
      </property>
    </property>
  </property>
</channel>
)";
    // Nested a hundred thousand deep, as no channel is (about 3 MB): no picture from it, soon.
    QByteArray nested = R"(<channel><property name="backdrop"><property name="screen0">
        <property name="monitoreDP-1"><property name="workspace0">
        <property name="last-image" type="string" value="/edp-0.png"/>)";
    // Four open elements come before the picture, then 100000 more, closed by 100004 tags: the
    // text is well-formed, yet it is expected to give nothing.
    nested += QByteArray("<property name=\"p\">").repeated(100000) +
              QByteArray("</property>").repeated(100004) + "</channel>";
    // Single-workspace mode with number 1 makes workspace 1 count whatever workspace is asked, so
    // eDP-1 workspace 0 gets /edp & 1.png.
    QByteArray shared = channel;
    shared.replace(R"(<property name="backdrop" type="empty">)",
                   R"(<property name="backdrop" type="empty">
    <property name="single-workspace-mode" type="bool" value="true"/>
    <property name="single-workspace-number" type="int" value="1"/>)");
    struct Row {
        QByteArray channel;
        QString monitor;
        int index;
        int workspace;
        std::optional<QString> picture;
    };
    // HDMI-1 workspace 1 has image-style 0 and gives no picture, though last-image is set; &amp;
    // in a value is decoded.
    const Row rows[] = {
        {channel, "eDP-1", 0, 0, "/edp-0.png"},
        {channel, "eDP-1", 0, 1, "/edp & 1.png"},
        {channel, "HDMI-1", 1, 0, "/hdmi-0.png"},
        {channel, "HDMI-1", 1, 1, std::nullopt},  // no picture: a colour
        {channel, "DP-2", 1, 2, "/second-2.png"}, // known by number only
        {channel, "DP-2", 3, 0, "/hdmi-0.png"},   // unknown: the first with that workspace
        {channel, "eDP-1", 0, 5, std::nullopt},
        {nested, "eDP-1", 0, 0, std::nullopt},
        {shared, "eDP-1", 0, 0, "/edp & 1.png"},
        {"<channel><property name=\"backdrop\">", "eDP-1", 0, 0, std::nullopt},
        {"", "eDP-1", 0, 0, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(xfce_wallpaper::picture(row.channel, row.monitor, row.index, row.workspace),
                  row.picture)
            << row.monitor.toStdString() << " workspace " << row.workspace;
    // Nobody waits for the answer any more: the read gives up.
    const StopFlag stop = true;
    // A stop flag that is already set makes read() return nothing, even for the valid channel.
    EXPECT_FALSE(xfce_wallpaper::read(channel, &stop));
}

// The image is read from the containment's [Wallpaper][org.kde.image][General] subgroup, not from
// an Image key in the containment group itself. Containment 8 shows that an org.kde.color plugin
// gives no picture even with that subgroup present.
TEST(DesktopWallpaper, ReadsThePlasmaImageOfTheScreensContainment) {
    using plasma_wallpaper::picture;
    const QByteArray config = "[Containments][1]\n"
                              "activityId=work\n"
                              "lastScreen=0\n"
                              "wallpaperplugin=org.kde.image\n"
                              "Image=file:///not/this/one.png\n"
                              "\n"
                              "[Containments][1][Wallpaper][org.kde.image][General]\n"
                              "Image=file:///home/u/first.jpg\n"
                              "\n"
                              "[Containments][2]\n"
                              "lastScreen=0\n"
                              "plugin=org.kde.panel\n"
                              "\n"
                              "[Containments][7][Wallpaper][org.kde.image][General]\n"
                              "Image=/home/u/second\\sscreen.png\n"
                              "SlidePaths=/usr/share/wallpapers\n"
                              "[Containments][7]\n"
                              "activityId=work\n"
                              "lastScreen[$i]=1\n"
                              "wallpaperplugin=org.kde.image\n"
                              "\n"
                              "[Containments][8]\n"
                              "activityId=play\n"
                              "lastScreen=1\n"
                              "wallpaperplugin=org.kde.color\n"
                              "[Containments][8][Wallpaper][org.kde.image][General]\n"
                              "Image=/home/u/not-the-plugin.png\n";
    // Containment 2 is a panel on screen 0 and is passed over.
    EXPECT_EQ(picture(config, 0, "work"), QStringLiteral("/home/u/first.jpg"));
    // Containment 7's wallpaper group comes before its own group, its lastScreen carries the [$i]
    // marker, and \s in the value is a space; all three still lead to the picture.
    EXPECT_EQ(picture(config, 1, "work"), QStringLiteral("/home/u/second screen.png"));
    // An empty activity matches any activity.
    EXPECT_EQ(picture(config, 1, ""), QStringLiteral("/home/u/second screen.png"));
    EXPECT_FALSE(picture(config, 1, "play")); // a plain colour there
    // Screen 4 has no containment, and the expected fallback is the first desktop's picture.
    EXPECT_EQ(picture(config, 4, "work"), QStringLiteral("/home/u/first.jpg"));
    // Panels and applets, however many, cost nothing; 73,000 desktops, as no real file has,
    // give no picture, soon.
    QByteArray panels = config;
    QByteArray desktops = config;
    // Odd ids add panels and even ids add applet groups under containment 1; every id also adds a
    // colour desktop to the other copy.
    for (int id = 100; id < 73100; ++id) {
        const QByteArray group = "[Containments][" + QByteArray::number(id) + "]\n";
        panels += id % 2 ? group + "plugin=org.kde.panel\n"
                         : "[Containments][1][Applets][" + QByteArray::number(id) + "]\n";
        desktops += group + "wallpaperplugin=org.kde.color\n";
    }
    // The panel and applet groups leave the answer unchanged.
    EXPECT_EQ(picture(panels, 0, "work"), QStringLiteral("/home/u/first.jpg"));
    EXPECT_FALSE(picture(desktops, 0, "work"));
    const StopFlag stop = true;
    // As with Xfce, a stop flag that is already set makes desktops() give up.
    EXPECT_FALSE(plasma_wallpaper::desktops(config, &stop));
    // Only a wallpaper section, as older files have: still that picture.
    EXPECT_EQ(
        picture("[Containments][3][Wallpaper][org.kde.image][General]\nImage=/x.png\n", 1, ""),
        QStringLiteral("/x.png"));
    // An Image key outside any containment gives nothing, and so does empty text.
    EXPECT_FALSE(picture("[General]\nImage=/x.png\n", 0, ""));
    EXPECT_FALSE(picture("", 0, ""));
    // ScreenConnectors maps screen numbers to connector names; an unlisted connector gives no
    // number.
    EXPECT_EQ(
        plasma_wallpaper::screenNumber("[ScreenConnectors]\n0=eDP-1\n1=HDMI-A-1\n", "HDMI-A-1"), 1);
    EXPECT_FALSE(plasma_wallpaper::screenNumber("[ScreenConnectors]\n0=eDP-1\n", "DP-3"));

    // A wallpaper package: the picture nearest the screen's size.
    QTemporaryDir package;
    // Package pictures are named by their size under contents/images.
    for (const char* name : {"1280x800.png", "1920x1080.png", "3840x2160.png"})
        touch(package.filePath(QStringLiteral("contents/images/") + QLatin1String(name)));
    // For a 1920x1200 screen the 1920x1080 picture is chosen; a path that is not a package comes
    // back unchanged.
    EXPECT_EQ(plasma_wallpaper::packagePicture(package.path(), {1920, 1200}, false),
              package.filePath(QStringLiteral("contents/images/1920x1080.png")));
    EXPECT_EQ(plasma_wallpaper::packagePicture("/x.png", {1920, 1200}, false), "/x.png");
}

// heldRead blocks until release is set, so the second get() for "a" arrives while the first read
// is in progress; waiting() == 1 confirms it has joined before the release.
TEST(DesktopWallpaper, AFileAskedForWhileItIsReadIsReadOnce) {
    JoinedReads<int> reads;
    std::atomic<int> started = 0;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    // Spins for up to 30 seconds, yielding, and returns the condition's final state.
    const auto until = [](const std::function<bool()>& condition) {
        const QDeadlineTimer patience(30000);
        while (!condition() && !patience.hasExpired())
            std::this_thread::yield();
        return condition();
    };
    const auto heldRead = [&] {
        ++started;
        released.wait();
        return 1;
    };
    const auto anotherRead = [&] {
        ++started;
        return 2;
    };
    std::thread first([&] { EXPECT_EQ(reads.get("a", heldRead), 1); });
    EXPECT_TRUE(until([&] { return started == 1; }));
    // Expects 1, the held read's result, since anotherRead should never run.
    std::thread second([&] { EXPECT_EQ(reads.get("a", anotherRead), 1); });
    EXPECT_TRUE(until([&] { return reads.waiting() == 1; }));
    release.set_value();
    first.join();
    second.join();
    // Only one read ran: started would be 2 had anotherRead been called.
    EXPECT_EQ(started, 1);
    // Once that read is over, the next reads anew.
    EXPECT_EQ(reads.get("a", [] { return 3; }), 3);
}

} // namespace
} // namespace orbitdeck
