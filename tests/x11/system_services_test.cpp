/*
 * Checks that SystemServices follows the settings stored in a DefaultsStore. The default shortcut
 * fires the toggle, storing the hot key as off unregisters it, storing another shortcut registers
 * that one, and storing the F4 setting starts an F4 watch. Key presses are sent with xdotool.
 * Every expectation polls with waitUntil, so a change may take effect after the write returns.
 */
#include "system/system_services.h"
#include "window/library_settings.h"
#include "x11_harness.h"

#include <QTemporaryDir>

using namespace orbitdeck;
using orbitdeck::testing::waitUntil;
using orbitdeck::testing::xdotool;

TEST(SystemServices, FollowTheStoredSettings) {
    QTemporaryDir home;
    DefaultsStore store(home.filePath("app.plist"));
    QtScheduler scheduler;
    SystemServices services(scheduler, store, [] { return false; });
    int toggles = 0;
    // Each trigger adds one, so every key press must raise the count by exactly one.
    services.installTriggerHandlers([&] { ++toggles; });
    EXPECT_EQ(services.hotKey().registration(), GlobalHotKey::Registration::registered)
        << "the default shortcut";
    xdotool({"key", "alt+space"});
    EXPECT_TRUE(waitUntil([&] { return toggles == 1; }));

    (void)writeSetting(store, settings::hotKey, LibraryHotKey::off);
    EXPECT_TRUE(waitUntil([&] {
        return services.hotKey().registration() == GlobalHotKey::Registration::none;
    })) << "a stored change of the shortcut takes effect at once";
    (void)writeSetting(store, settings::hotKey, LibraryHotKey::commandOptionSpace);
    EXPECT_TRUE(waitUntil([&] {
        return services.hotKey().registration() == GlobalHotKey::Registration::registered;
    }));
    // The chord of commandOptionSpace as xdotool names it here.
    xdotool({"key", "super+alt+space"});
    EXPECT_TRUE(waitUntil([&] { return toggles == 2; }));

    (void)writeSetting(store, settings::f4Key, true);
    xdotool({"key", "F4"});
    EXPECT_TRUE(waitUntil([&] { return toggles == 3; }))
        << "the F4 watch started when the setting was stored";
}
