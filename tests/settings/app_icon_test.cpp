/*
 * Checks the application icon: every AppIconStyle has an image in the resources that renders, a
 * stored style that is missing or invalid falls back to midnight, and AppIconChoice stores,
 * signals and shows each style chosen. IconFixture gives a throwaway store and WindowSettings over
 * it, plus an AppIconTarget that can be told to lack one style's image and that records the cache
 * key of each icon it is asked to show.
 */
#include "settings/app_icon.h"

#include "platform/defaults_store.h"
#include "window/window_settings.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbitdeck {
namespace {

struct IconFixture {
    // The image callback reports no image for the style set in missing and returns the real
    // resource otherwise. Each show appends the icon's cacheKey, so its count is the number of
    // times an icon was applied.
    AppIconTarget target() {
        return {
            .image = [this](AppIconStyle style) -> std::optional<QIcon> {
                if (style == missing)
                    return std::nullopt;
                return appIconImage(style);
            },
            .setApplicationIcon = [this](const QIcon& icon) { shown.push_back(icon.cacheKey()); },
        };
    }

    QTemporaryDir home;
    // Declared after home and before settings on purpose: members are built in declaration order,
    // the store needs home's path, and settings needs the store.
    DefaultsStore store{home.filePath("orbitdeck.plist")};
    WindowSettings settings{store};
    std::optional<AppIconStyle> missing;
    std::vector<qint64> shown;
};

TEST(AppIcon, EveryStyleHasItsImageInTheResources) {
    for (const auto& entry : allCases<AppIconStyle>()) {
        const std::optional<QIcon> image = appIconImage(entry.value);
        ASSERT_TRUE(image.has_value()) << appIconResourcePath(entry.value).toStdString();
        EXPECT_FALSE(image->pixmap(64, 64).isNull()) << "the image renders";
    }
}

TEST(AppIcon, StoredStyleFallsBackToMidnight) {
    IconFixture fixture;
    EXPECT_EQ(storedAppIconStyle(fixture.store), AppIconStyle::midnight);
    // An unknown name ("neon") and a value of the wrong type (the integer 3) both read as
    // midnight. Only a known style name such as "sunset" is taken.
    fixture.store.setValue("ambergrid.appIcon", QString("neon"));
    EXPECT_EQ(storedAppIconStyle(fixture.store), AppIconStyle::midnight);
    fixture.store.setValue("ambergrid.appIcon", qint64(3));
    EXPECT_EQ(storedAppIconStyle(fixture.store), AppIconStyle::midnight);
    fixture.store.setValue("ambergrid.appIcon", QString("sunset"));
    EXPECT_EQ(storedAppIconStyle(fixture.store), AppIconStyle::sunset);
}

TEST(AppIcon, ApplyingStoresAndShowsTheImageEvenWhenAlreadyChosen) {
    IconFixture fixture;
    AppIconChoice choice(fixture.settings, fixture.target());
    QSignalSpy selection(&choice, &AppIconChoice::selectionChanged);
    EXPECT_EQ(choice.selection(), AppIconStyle::midnight);

    choice.choose(AppIconStyle::mint);
    EXPECT_EQ(fixture.store.stringValue("ambergrid.appIcon"), QString("mint"));
    EXPECT_EQ(choice.selection(), AppIconStyle::mint);
    EXPECT_EQ(selection.count(), 1);
    ASSERT_EQ(fixture.shown.size(), 1u);

    // Choosing the style already selected still applies the icon, so the count goes from 1 to 2.
    choice.choose(AppIconStyle::mint);
    EXPECT_EQ(fixture.shown.size(), 2u) << "the current style is applied again";

    choice.choose(AppIconStyle::midnight);
    EXPECT_EQ(choice.selection(), AppIconStyle::midnight) << "back to the standard icon";
    EXPECT_EQ(fixture.shown.size(), 3u);

    // 6 is past the last style, so the call is ignored: the selection, the store and the shown
    // count stay as they were.
    choice.choose(static_cast<AppIconStyle>(6));
    EXPECT_EQ(choice.selection(), AppIconStyle::midnight)
        << "a value that is no style changes nothing";
    EXPECT_EQ(fixture.shown.size(), 3u);
}

TEST(AppIcon, MissingImageStoresTheChoiceButKeepsTheIcon) {
    IconFixture fixture;
    // With classic's image missing, choosing it still stores and selects it, but the target is
    // never asked to show an icon.
    fixture.missing = AppIconStyle::classic;
    AppIconChoice choice(fixture.settings, fixture.target());

    choice.choose(AppIconStyle::classic);
    EXPECT_EQ(choice.selection(), AppIconStyle::classic);
    EXPECT_TRUE(fixture.shown.empty());

    const QVariantList entries = choice.choices();
    // There are six entries, midnight first and classic last at index 5. The missing image gives
    // an empty image string, and name holds the raw style name.
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[5].toMap().value("value"), static_cast<int>(AppIconStyle::classic));
    EXPECT_EQ(entries[5].toMap().value("name"), "classic") << "the cell's identifier";
    EXPECT_EQ(entries[5].toMap().value("image").toString(), "") << "the cell shows its name only";
    EXPECT_EQ(entries[0].toMap().value("title"), "Midnight");
    EXPECT_TRUE(entries[0].toMap().value("image").toString().startsWith("qrc:/icons/AltIcon-"));
}

TEST(AppIcon, TheApplicationTargetSetsTheWindowIcon) {
    IconFixture fixture;
    // The application target sets the process-wide window icon. The check compares rendered 32x32
    // images, not QIcon objects.
    applyAppIcon(AppIconStyle::graphite, fixture.settings, applicationIconTarget());
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    EXPECT_EQ(QGuiApplication::windowIcon().pixmap(32, 32).toImage(),
              appIconImage(AppIconStyle::graphite)->pixmap(32, 32).toImage());
}

} // namespace
} // namespace orbitdeck
