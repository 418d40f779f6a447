/*
 * Checks how the desktop's light or dark appearance and its reduce-motion preference are read. The
 * sources are GNOME's colour scheme and GTK theme, KDE's kdeglobals text, and an XSETTINGS
 * property blob decoded in either byte order. FakeDesktop points HOME, XDG_CONFIG_HOME and
 * XDG_CURRENT_DESKTOP at a temporary home and puts the previous environment back when it goes out
 * of scope, so each scoped block in the session test sees only its own desktop. The watch tests
 * build a QCoreApplication and pump its event loop, because background reads and GSettings change
 * notices only arrive through it.
 */
#include "platform/desktop_appearance.h"
#include "platform/desktop_settings.h"
#include "platform/xsettings.h"

#include "support/gnome_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using orbitdeck::appearanceFromGnome;
using orbitdeck::appearanceFromKdeGlobals;
using orbitdeck::DesktopAppearance;

// A prefer-dark or prefer-light scheme wins over the theme. Only with "default" does the theme
// name decide, and "Yaru-Dark" shows that a capitalised -Dark suffix counts. An unknown scheme
// with no theme gives no answer rather than light.
TEST(DesktopAppearance, ReadsGnomeColorScheme) {
    EXPECT_EQ(appearanceFromGnome("prefer-dark", "Adwaita"), DesktopAppearance::dark);
    EXPECT_EQ(appearanceFromGnome("prefer-light", "Adwaita-dark"), DesktopAppearance::light);
    EXPECT_EQ(appearanceFromGnome("default", "Adwaita"), DesktopAppearance::light);
    EXPECT_EQ(appearanceFromGnome("default", "Yaru-Dark"), DesktopAppearance::dark);
    EXPECT_EQ(appearanceFromGnome("something-new", ""), std::nullopt);
    EXPECT_EQ(appearanceFromGnome("", ""), std::nullopt);
}

// Only the BackgroundNormal of the [Colors:Window] group decides: in the first case the white
// [Colors:View] background is ignored and 32,35,38 reads as dark. A value that is not three
// numbers, a component above 255, or a file without that group gives no answer.
TEST(DesktopAppearance, ReadsKdeWindowBackground) {
    EXPECT_EQ(appearanceFromKdeGlobals("[Colors:View]\nBackgroundNormal=255,255,255\n"
                                       "[Colors:Window]\nBackgroundNormal=32,35,38\n"),
              DesktopAppearance::dark);
    EXPECT_EQ(appearanceFromKdeGlobals("[Colors:Window]\nForegroundNormal=0,0,0\n"
                                       "BackgroundNormal=239,240,241\n"),
              DesktopAppearance::light);
    EXPECT_EQ(appearanceFromKdeGlobals("[Colors:Window]\nBackgroundNormal=bad\n"), std::nullopt);
    EXPECT_EQ(appearanceFromKdeGlobals("[Colors:Window]\nBackgroundNormal=1,2,999\n"),
              std::nullopt);
    EXPECT_EQ(appearanceFromKdeGlobals("[General]\nColorScheme=Breeze\n"), std::nullopt);
}

namespace {

// The XSETTINGS property as a manager writes it, in either byte order.
class XsettingsBlob {
public:
    // Writes the header: the byte-order byte (1 for big-endian, 0 for little), three zero bytes,
    // the serial 7 and the number of settings. The count is written as given, so a test can claim
    // more settings than it appends.
    explicit XsettingsBlob(bool bigEndian, std::uint32_t count)
        : bigEndian_(bigEndian) {
        bytes_ = {std::uint8_t(bigEndian ? 1 : 0), 0, 0, 0};
        card(7, 4);
        card(count, 4);
    }
    // Starts one setting: the type byte, a zero byte, the name length as two bytes, the name
    // padded to a multiple of four, then a last-change serial of 3. The caller must append the
    // value next with text() or card().
    XsettingsBlob& setting(std::uint8_t type, const std::string& name) {
        bytes_.insert(bytes_.end(), {type, 0});
        card(name.size(), 2);
        padded(name);
        card(3, 4);
        return *this;
    }
    // A nonzero length is written in place of the real size, so a test can claim more bytes than
    // follow. The value itself is always padded by its true size.
    XsettingsBlob& text(const std::string& value, std::uint32_t length = 0) {
        card(length != 0 ? length : value.size(), 4);
        padded(value);
        return *this;
    }
    // Appends the low width bytes of value in the blob's byte order: for width 2 and value 0x0102,
    // big-endian gives 01 02 and little-endian gives 02 01. It is public so tests can write
    // integer and colour values and raw header fields.
    XsettingsBlob& card(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian_ ? width - 1 - i : i);
            bytes_.push_back(std::uint8_t(value >> shift));
        }
        return *this;
    }
    // Decodes the blob minus its last cut bytes; std::min keeps the subtraction from wrapping when
    // cut exceeds the size.
    std::optional<orbitdeck::xsettings::Settings> decoded(std::size_t cut = 0) const {
        return orbitdeck::xsettings::decode(
            std::span(bytes_).first(bytes_.size() - std::min(cut, bytes_.size())));
    }
    std::size_t size() const { return bytes_.size(); }

private:
    // Pads to a four-byte boundary with zeros: a 7-byte name gets (4 - 3) % 4 = 1 byte, and an
    // 8-byte one gets (4 - 0) % 4 = 0.
    void padded(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.resize(bytes_.size() + (4 - text.size() % 4) % 4);
    }
    bool bigEndian_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

TEST(Xsettings, DecodesTheManagersSettingsInBothByteOrdersAndRefusesBrokenOnes) {
    namespace xsettings = orbitdeck::xsettings;
    // Builds the same three settings, a text, an integer and a colour of four 16-bit channels,
    // once per byte order.
    for (const bool bigEndian : {false, true}) {
        XsettingsBlob blob(bigEndian, 3);
        blob.setting(1, "Net/IconThemeName").text("elementary-xfce");
        blob.setting(0, "Xft/DPI").card(98304, 4);
        blob.setting(2, "Gtk/Colour").card(1, 2).card(2, 2).card(3, 2).card(0xffff, 2);
        const auto settings = blob.decoded();
        ASSERT_TRUE(settings) << bigEndian;
        EXPECT_EQ(xsettings::text(*settings, xsettings::iconThemeName), "elementary-xfce");
        EXPECT_EQ(settings->at("Xft/DPI"), xsettings::Value(98304));
        EXPECT_EQ(
            settings->at("Gtk/Colour"),
            xsettings::Value(xsettings::Colour{.red = 1, .green = 2, .blue = 3, .alpha = 0xffff}));
        // text() gives nothing for a setting that exists but holds an integer.
        EXPECT_EQ(xsettings::text(*settings, "Xft/DPI"), std::nullopt) << "not a text";
        // Every truncation, from one byte off the end down to an empty span, must be refused
        // rather than decoded as a shorter blob.
        for (std::size_t cut = 1; cut <= blob.size(); ++cut)
            EXPECT_EQ(blob.decoded(cut), std::nullopt) << "cut short by " << cut;
    }
    // Lengths and counts past the end of the bytes.
    EXPECT_EQ(XsettingsBlob(false, 0xffffffff).setting(0, "A").card(1, 4).decoded(), std::nullopt);
    // A text length claiming 0xfffffff0 bytes when only one follows must not be read past the end.
    EXPECT_EQ(XsettingsBlob(false, 1).setting(1, "A").text("b", 0xfffffff0).decoded(),
              std::nullopt);
    // Written by hand in place of setting(): the little-endian bytes 1, 0 make a text setting, and
    // 0xffff is a name length far beyond the eight bytes left.
    EXPECT_EQ(XsettingsBlob(false, 1).card(1, 2).card(0xffff, 2).card(0, 4).card(0, 4).decoded(),
              std::nullopt);
    // An unknown type or byte order, a name given twice.
    EXPECT_EQ(XsettingsBlob(false, 1).setting(3, "A").card(1, 4).decoded(), std::nullopt);
    // Byte-order byte 2 is neither of the two known values; the rest is a well-formed empty
    // header.
    const std::vector<std::uint8_t> unknownOrder{2, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(xsettings::decode(unknownOrder), std::nullopt);
    // Two settings named "A" make the whole blob invalid; the second does not simply overwrite the
    // first.
    EXPECT_EQ(
        XsettingsBlob(false, 2).setting(0, "A").card(1, 4).setting(0, "A").card(2, 4).decoded(),
        std::nullopt);
    // Zero settings is a valid, empty result, unlike the refusals above.
    EXPECT_TRUE(XsettingsBlob(false, 0).decoded()->empty());
}

using orbitdeck::DesktopPreferences;
using orbitdeck::DesktopPreferencesWatch;
using orbitdeck::readDesktopPreferences;
using orbitdeck::reduceMotionFromKdeGlobals;

// A factor of 0 means reduced motion and 0.5 does not, and spaces around the equals sign are
// accepted. Text or a negative factor gives no answer, and the key outside [KDE] is ignored.
TEST(DesktopAppearance, ReadsTheReduceMotionPreference) {
    EXPECT_EQ(reduceMotionFromKdeGlobals("[KDE]\nAnimationDurationFactor=0\n"), true);
    EXPECT_EQ(reduceMotionFromKdeGlobals("[General]\nX=1\n[KDE]\nAnimationDurationFactor = 0.5\n"),
              false);
    EXPECT_EQ(reduceMotionFromKdeGlobals("[KDE]\nAnimationDurationFactor=slow\n"), std::nullopt);
    EXPECT_EQ(reduceMotionFromKdeGlobals("[KDE]\nAnimationDurationFactor=-1\n"), std::nullopt);
    EXPECT_EQ(reduceMotionFromKdeGlobals("[Other]\nAnimationDurationFactor=0\n"), std::nullopt)
        << "only the [KDE] group counts";
}

namespace {

// A desktop: a temporary config home with kdeglobals, and GNOME's settings (GVariant text by
// key of org.gnome.desktop.interface). Without GNOME settings GSettings is not to be asked at
// all: no backend chosen and no session bus.
class FakeDesktop {
public:
    // Each GNOME entry is stored as GVariant text, so strings carry their own single quotes, as in
    // "'prefer-light'".
    FakeDesktop(const QString& session, const QMap<QString, QString>& gnome,
                const QByteArray& kdeGlobals) {
        // Created first, so XDG_CONFIG_HOME below names a folder that exists even when no
        // kdeglobals is written.
        QDir(home_.path()).mkpath(QStringLiteral(".config"));
        for (auto it = gnome.begin(); it != gnome.end(); ++it)
            settings_.set("org.gnome.desktop.interface", it.key().toStdString(),
                          it.value().toStdString());
        // An empty kdeGlobals means no file at all, not an empty file.
        if (!kdeGlobals.isEmpty())
            writeFile(QStringLiteral(".config/kdeglobals"), kdeGlobals);
        set("HOME", home_.path().toUtf8());
        set("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toUtf8());
        set("XDG_CURRENT_DESKTOP", session.toUtf8());
        // With no GNOME settings, the GSettings backend and every session-bus route are unset, so
        // a read cannot fall through to the machine's real settings.
        if (gnome.isEmpty())
            for (const char* name : {"GSETTINGS_BACKEND", "DBUS_SESSION_BUS_ADDRESS",
                                     "DBUS_STARTER_BUS_TYPE", "XDG_RUNTIME_DIR"})
                set(name, std::nullopt);
    }
    // Restores each variable touched by set() to its prior value, or unsets it if it had none.
    ~FakeDesktop() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    // ASSERT_TRUE here returns only from this helper: a failed open marks the test failed and
    // skips the write, but construction goes on.
    void writeFile(const QString& name, const QByteArray& contents) {
        QFile file(home_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Records the variable's value before changing it, so the destructor can undo the change; a
    // nullopt value unsets the variable.
    void set(const char* name, const std::optional<QByteArray>& value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    // Removed with its contents when the FakeDesktop is destroyed.
    QTemporaryDir home_;
    GnomeSettings settings_;
    // Pairs of name and prior value, in the order set() saw them.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace

// Each block's FakeDesktop restores the environment at its closing brace, so the cases do not leak
// into one another. Where given, the KDE file says dark with a factor of 0, so the answers show
// which desktop was asked first.
TEST(DesktopAppearance, AsksTheSessionsDesktopFirstAndTheOtherForTheRest) {
    const QByteArray kdeDarkStill = "[Colors:Window]\nBackgroundNormal=32,35,38\n"
                                    "[KDE]\nAnimationDurationFactor=0\n";
    {
        // Under GNOME, GNOME's prefer-light beats KDE's dark background, and enable-animations
        // false gives reduced motion.
        const FakeDesktop gnome(QStringLiteral("GNOME"),
                                {{QStringLiteral("color-scheme"), QStringLiteral("'prefer-light'")},
                                 {QStringLiteral("enable-animations"), QStringLiteral("false")}},
                                kdeDarkStill);
        EXPECT_EQ(
            readDesktopPreferences(),
            (DesktopPreferences{.appearance = DesktopAppearance::light, .reduceMotion = true}));
    }
    {
        // "ubuntu:GNOME" is a colon-separated list that still counts as GNOME. With no colour
        // scheme set, the dark GTK theme decides.
        const FakeDesktop gnomeDarkTheme(
            QStringLiteral("ubuntu:GNOME"),
            {{QStringLiteral("gtk-theme"), QStringLiteral("'Yaru-dark'")},
             {QStringLiteral("enable-animations"), QStringLiteral("true")}},
            {});
        EXPECT_EQ(
            readDesktopPreferences(),
            (DesktopPreferences{.appearance = DesktopAppearance::dark, .reduceMotion = false}))
            << "the default colour scheme follows the GTK theme";
    }
    {
        // Under KDE the same GNOME values lose: the dark window background and the factor of 0
        // come from kdeglobals.
        const FakeDesktop kde(QStringLiteral("KDE"),
                              {{QStringLiteral("color-scheme"), QStringLiteral("'prefer-light'")},
                               {QStringLiteral("enable-animations"), QStringLiteral("true")}},
                              kdeDarkStill);
        EXPECT_EQ(
            readDesktopPreferences(),
            (DesktopPreferences{.appearance = DesktopAppearance::dark, .reduceMotion = true}));
    }
    {
        // KDE answers the appearance (light) but has no AnimationDurationFactor, so reduced motion
        // comes from GNOME's enable-animations false.
        const FakeDesktop kdeWithoutFactor(
            QStringLiteral("KDE"), {{QStringLiteral("enable-animations"), QStringLiteral("false")}},
            "[Colors:Window]\nBackgroundNormal=239,240,241\n");
        EXPECT_EQ(
            readDesktopPreferences(),
            (DesktopPreferences{.appearance = DesktopAppearance::light, .reduceMotion = true}))
            << "what KDE leaves open comes from GNOME's settings";
    }
    {
        // Neither desktop has anything to say, so both fields keep the DesktopPreferences
        // defaults.
        const FakeDesktop nobody(QStringLiteral("XFCE"), {}, {});
        EXPECT_EQ(readDesktopPreferences(), DesktopPreferences{})
            << "without a bus or a chosen backend GSettings is not asked";
    }
}

// The reader blocks until release() opens it, so the refresh below is issued while the watch's
// first read is still waiting. The test expects that refresh to cost exactly one more read after
// the first ends.
TEST(DesktopAppearance, WatchReadsInTheBackgroundAndReportsNewAnswers) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int reads = 0;
    // Guarded by mutex: the reader returns it under the lock, and the test changes it only under
    // the lock.
    DesktopPreferences answer{.appearance = DesktopAppearance::light, .reduceMotion = true};
    const auto reader = [&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
        ++reads;
        return answer;
    };
    const auto release = [&] {
        const std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    };
    // Runs the event loop until the reads are done and their answers delivered.
    const auto settle = [&](int wantedReads, const auto& delivered) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const std::lock_guard lock(mutex);
            if (reads >= wantedReads && delivered())
                break;
        }
    };

    // Built with the blocking reader, so a constructor that waited for its read would hang here.
    DesktopPreferencesWatch watch(reader);
    EXPECT_EQ(watch.current(), DesktopPreferences{}) << "the constructor does not wait";
    int changes = 0;
    QObject::connect(&watch, &DesktopPreferencesWatch::changed, [&] { ++changes; });
    // Asked while the first read is blocked; release() then lets both reads finish.
    watch.refresh();
    release();
    // Two reads but only one change: from the default to the answer. The second read repeats the
    // same answer.
    settle(2, [&] { return changes == 1; });
    EXPECT_EQ(watch.current(), answer);
    EXPECT_EQ(watch.appearance(), DesktopAppearance::light);
    EXPECT_EQ(reads, 2) << "a refresh during a read reads once more afterwards";
    EXPECT_EQ(changes, 1) << "the same answer again is no change";

    {
        // Changed under the lock, so no read copies it halfway through.
        const std::lock_guard lock(mutex);
        answer.reduceMotion = false;
    }
    // The reader stays open from here on, so this read returns at once with reduceMotion false,
    // making a third read and a second change.
    watch.refresh();
    settle(3, [&] { return changes == 2; });
    EXPECT_EQ(watch.current().reduceMotion, false);
    EXPECT_EQ(changes, 2);
}

// Runs the event loop until done() holds or five seconds have passed.
template <typename Done>
bool processEventsUntil(const Done& done) {
    // Returns done() once more at the end, so a timeout shows up as false to the caller.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Sets GNOME as the session's desktop, so DesktopPreferencesWatch takes reduce motion from GNOME's
// enable-animations, the key the GsettingsWatch also follows. XDG_CURRENT_DESKTOP is unset at the
// end, not restored.
TEST(GsettingsWatch, GnomesChangesReachTheWatchAndTheDesktopPreferences) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    GnomeSettings gnome;
    orbitdeck::desktop_settings::GsettingsWatch watch(QStringLiteral("org.gnome.desktop.interface"),
                                                      {QStringLiteral("enable-animations")});
    // The missing schema below shows the case where watching() is false.
    ASSERT_TRUE(watch.watching());
    QStringList changed;
    QObject::connect(&watch, &orbitdeck::desktop_settings::GsettingsWatch::changed,
                     [&](const QString& key) { changed.append(key); });
    DesktopPreferencesWatch preferences;
    // Waits for the first background read before GNOME's value is changed, so the later value is a
    // real change.
    EXPECT_TRUE(processEventsUntil([&] { return preferences.current().reduceMotion == false; }));

    // As dconf does: the change comes from a thread with a main context of its own, so GLib
    // hands the announcement to the default main context, which Qt's event loop must run.
    std::thread([&] {
        // A fresh context is made the thread's default for the write, then popped and freed before
        // the thread ends.
        GMainContext* own = g_main_context_new();
        g_main_context_push_thread_default(own);
        gnome.set("org.gnome.desktop.interface", "enable-animations", "false");
        g_main_context_pop_thread_default(own);
        g_main_context_unref(own);
    }).join();
    // Right after the join nothing has arrived yet: the notice waits for the main context, which
    // only processEvents runs.
    EXPECT_TRUE(changed.isEmpty()) << "announced in the main context, not the writer's";
    EXPECT_TRUE(processEventsUntil([&] { return changed.contains(u"enable-animations"); }));
    // No refresh() is called; the watch must read again on GNOME's notice and now see reduced
    // motion.
    EXPECT_TRUE(processEventsUntil([&] { return preferences.current().reduceMotion == true; }))
        << "the preferences are read again on GNOME's word, with no refresh asked";

    // A schema that is not installed gives a watch that is not watching, rather than a failure.
    const orbitdeck::desktop_settings::GsettingsWatch missing(
        QStringLiteral("org.example.not-installed"), {QStringLiteral("key")});
    EXPECT_FALSE(missing.watching());
    qunsetenv("XDG_CURRENT_DESKTOP");
}
