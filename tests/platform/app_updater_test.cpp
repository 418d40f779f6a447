/*
 * Tests AppUpdater through injected seams. UpdaterWorld answers the signing-key read, counts
 * controller constructions, logs activations and checks in one list, and records every address it
 * is asked to open. Without a usable signing key, a check opens the download page, but only if
 * that page is an absolute URL. With a key, the controller is made on first use, and every check
 * activates the program and then asks the controller.
 */
#include "platform/app_updater.h"

#include <gtest/gtest.h>

#include <vector>

using orbitdeck::AppUpdater;
using orbitdeck::DefaultsValue;
using orbitdeck::isUsableSigningKey;
using orbitdeck::UpdateController;

namespace {

// Writes "check" to the shared log, so its order relative to "activate" can be asserted.
class CountingController final : public UpdateController {
public:
    explicit CountingController(std::vector<std::string>& log)
        : log_(log) {}
    void checkForUpdates() override { log_.push_back("check"); }

private:
    // The log is owned by UpdaterWorld, which must outlive the controller.
    std::vector<std::string>& log_;
};

struct UpdaterWorld {
    std::optional<DefaultsValue> signingKey;
    QString downloadPage = QStringLiteral("https://downloads.example.org/orbitdeck");
    std::vector<std::string> log;
    std::vector<QUrl> opened;
    int controllersMade = 0;

    // Each seam captures this, so the returned AppUpdater must not outlive the world, and fields
    // such as downloadPage must be set before calling make.
    AppUpdater make() {
        return AppUpdater({
            .infoValue =
                [this](const QString& key) {
                    // Only the signing-key name is answered; every other key reads as absent.
                    return key == QLatin1String(AppUpdater::signingKeyName)
                               ? signingKey
                               : std::optional<DefaultsValue>();
                },
            .makeController = [this]() -> std::unique_ptr<UpdateController> {
                ++controllersMade;
                return std::make_unique<CountingController>(log);
            },
            .activate = [this] { log.push_back("activate"); },
            .openUrl = [this](const QUrl& url) { opened.push_back(url); },
            .downloadPage = downloadPage,
        });
    }
};

} // namespace

TEST(AppUpdater, SigningKeyMustBeNonBlankText) {
    EXPECT_FALSE(isUsableSigningKey(std::nullopt));
    // Non-text values are refused, whatever they hold.
    EXPECT_FALSE(isUsableSigningKey(DefaultsValue(true)));
    EXPECT_FALSE(isUsableSigningKey(DefaultsValue(QByteArray("key"))));
    // Empty or white-space-only text is not a key.
    EXPECT_FALSE(isUsableSigningKey(DefaultsValue(QString())));
    EXPECT_FALSE(isUsableSigningKey(DefaultsValue(QStringLiteral(" \t "))));
    // A no-break space is white space too.
    EXPECT_FALSE(isUsableSigningKey(DefaultsValue(QStringLiteral("\u00a0 "))));
    // Line breaks are not trimmed: such a key counts as present.
    EXPECT_TRUE(isUsableSigningKey(DefaultsValue(QStringLiteral(" \n "))));
    EXPECT_TRUE(isUsableSigningKey(DefaultsValue(QStringLiteral("  abc= "))));
}

TEST(AppUpdater, WithoutSigningKeyChecksOpenTheDownloadPage) {
    UpdaterWorld world;
    AppUpdater updater = world.make();
    // canUpdate needs a key; offersUpdates is still true because the page is a valid absolute URL.
    EXPECT_FALSE(updater.canUpdate());
    EXPECT_TRUE(updater.offersUpdates());
    updater.createControllerIfPossible();
    updater.checkForUpdates();
    updater.checkForUpdates();
    // Without a key, createControllerIfPossible makes nothing, and each of the two checks opens
    // the page once.
    EXPECT_EQ(world.controllersMade, 0);
    EXPECT_TRUE(world.log.empty());
    ASSERT_EQ(world.opened.size(), 2U);
    EXPECT_EQ(world.opened[0], QUrl(QStringLiteral("https://downloads.example.org/orbitdeck")));

    // No page (the build named none) or an address that is no absolute URL: nothing is offered
    // and a check opens nothing.
    for (const char* page : {"", "not a page", "http://exa mple.org/"}) {
        UpdaterWorld broken;
        broken.downloadPage = QString::fromLatin1(page);
        AppUpdater none = broken.make();
        EXPECT_FALSE(none.offersUpdates()) << page;
        none.checkForUpdates();
        EXPECT_TRUE(broken.opened.empty()) << page;
    }
    {
        // The running program's updater on this platform has no controller either.
        AppUpdater live(AppUpdater::liveSeams());
        EXPECT_FALSE(live.canUpdate());
        live.createControllerIfPossible();
        EXPECT_FALSE(live.hasController());
    }
}

TEST(AppUpdater, WithSigningKeyTheControllerIsMadeOnceAndAsked) {
    UpdaterWorld world;
    world.signingKey = DefaultsValue(QStringLiteral("c2lnbmluZw=="));
    world.downloadPage.clear(); // the updater needs no page
    AppUpdater updater = world.make();
    EXPECT_TRUE(updater.canUpdate());
    EXPECT_TRUE(updater.offersUpdates());
    EXPECT_FALSE(updater.hasController()); // lazily

    // The first check makes the controller; the explicit create that follows does not make a
    // second one.
    updater.checkForUpdates();
    EXPECT_TRUE(updater.hasController());
    updater.createControllerIfPossible();
    updater.checkForUpdates();
    EXPECT_EQ(world.controllersMade, 1);
    // Each check activates before asking the controller, and nothing is opened even though the
    // page is empty.
    EXPECT_EQ(world.log, (std::vector<std::string>{"activate", "check", "activate", "check"}));
    EXPECT_TRUE(world.opened.empty());
}
