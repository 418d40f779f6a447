#include "app/launcher_root.h"

#include "platform/defaults_domains.h"
#include "platform/standard_defaults.h"
#include "support/temp_home.h"
#include "window/localization.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace orbitdeck;

// The start of the composition root: the earlier version's settings are copied in before the
// window reads them, and the window's settings and every direct reader (menus, toasts) share
// one copy of the domain, so neither reads stale values or writes over the other's changes.
TEST(LauncherRoot, MigratesTheSettingsFirstAndSharesThemWithEveryReader) {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    TempHome home;
    ::setenv("ORBITDECK_APP_ROOTS", (home / "Applications").c_str(), 1);
    DefaultsStore(DefaultsStore::domainFilePath(QString::fromLatin1(legacyDefaultsDomain)))
        .setValue("ambergrid.skin", DefaultsValue{QStringLiteral("dusk")});
    {
        LauncherRoot root;
        WindowSettings& settings = *root.state()->settings();
        EXPECT_EQ(settings.skinValue(), LibrarySkin::dusk);
        EXPECT_TRUE(standardDefaults().filePath().startsWith(QString::fromStdString(home.root())));

        settings.setLanguageValue(LibraryLanguage::german);
        EXPECT_EQ(currentLanguage(), LibraryLanguage::german);
        ASSERT_TRUE(standardDefaults().setValue("ambergrid.appIcon",
                                                DefaultsValue{QStringLiteral("mint")}));
        settings.setLabels(false);
        EXPECT_EQ(DefaultsStore(standardDefaults().filePath()).stringValue("ambergrid.appIcon"),
                  "mint");
    }
    ::unsetenv("ORBITDECK_APP_ROOTS");
}
