#pragma once

#include "platform/defaults_value.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace orbitdeck {

// A running in-app updater that shows its own interface for a user-initiated check.
class UpdateController {
public:
    virtual ~UpdateController() = default;
    virtual void checkForUpdates() = 0;
};

// The software update entry of the menus and the settings. A controller is made lazily, and
// only when the build carries an update signing key; without one a check opens the download
// page in the default browser instead, and without a page either there is nothing to offer.
class AppUpdater {
public:
    struct Seams {
        // A value of the application's own information dictionary; none when absent.
        std::function<std::optional<DefaultsValue>(const QString& key)> infoValue;
        // Starts the updater; none where no updater exists.
        std::function<std::unique_ptr<UpdateController>()> makeController;
        // Brings this application forward before the updater shows itself.
        std::function<void()> activate;
        std::function<void(const QUrl&)> openUrl;
        // The product's download page; empty where the build names none.
        QString downloadPage;
    };

    static constexpr const char* signingKeyName = "SUPublicEDKey";

    explicit AppUpdater(Seams seams);

    // What the running program's updater asks. Linux builds carry no signing key (nothing is
    // fetched over the network), so every check opens the download page the build was given
    // (ORBITDECK_DOWNLOAD_PAGE); without one, updates come from where the launcher was installed.
    static Seams liveSeams();

    bool canUpdate() const;
    // Whether "Check for Updates…" is offered at all: a check would run the updater or open the
    // download page. An entry that did nothing would only puzzle.
    bool offersUpdates() const;
    bool hasController() const { return controller_ != nullptr; }
    // Start-up: makes the controller when there is none and updating is possible.
    void createControllerIfPossible();
    // User-initiated check.
    void checkForUpdates();

private:
    // The download page when it is an absolute address.
    std::optional<QUrl> downloadPage() const;

    Seams seams_;
    std::unique_ptr<UpdateController> controller_;
};

// Whether a signing key value is usable: a text that is not empty once spaces and tabs are
// trimmed (line breaks count as content).
bool isUsableSigningKey(const std::optional<DefaultsValue>& value);

} // namespace orbitdeck
