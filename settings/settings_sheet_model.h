#pragma once

#include "settings/settings_choices.h"
#include "settings/sheet_settings.h"
#include "window/hidden_app.h"
#include "window/window_settings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orbitdeck {

class AccessibilityTrust;
class LibraryState;
class LoginItem;
class Organizer;
class UndoableUnhide;
class WindowActions;
class WindowLifecycle;

// What the settings sheet acts on beyond its own settings: the window's settings, flags and
// actions, the organiser and the undoable unhide other modules run, and the platform's login
// item, accessibility trust and update check. Made once by the composition root; each
// presentation of the sheet reads it.
class SettingsSheetServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")

public:
    struct Parts {
        WindowSettings& settings;
        // The wallpaper, hot key and session flags the tabs show.
        WindowLifecycle& lifecycle;
        // The hidden applications.
        const LibraryState& library;
        // Closes the sheet and applies a start mode.
        WindowActions& actions;
        // None: the Organize tab's actions and the Unhide buttons do nothing.
        Organizer* organizer = nullptr;
        UndoableUnhide* unhide = nullptr;
        LoginItem* loginItem = nullptr;
        const AccessibilityTrust* accessibility = nullptr;
        // Looks for a newer version, or opens the download page where no updater can run;
        // unset (a build without either): no button.
        std::function<void()> checkForUpdates;
    };

    explicit SettingsSheetServices(Parts parts, QObject* parent = nullptr);

    const Parts& parts() const { return parts_; }

private:
    Parts parts_;
};

// What one presentation of the settings sheet holds besides its views: the window's settings
// and actions, the sheet-only settings, and view state made fresh for each presentation
// (accessibility trust, the login item, its last error, a pending confirmation).
class SettingsSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbitdeck::SettingsSheetServices* services READ services WRITE setServices NOTIFY
                   windowChanged FINAL)
    Q_PROPERTY(orbitdeck::WindowSettings* settings READ settings NOTIFY windowChanged FINAL)
    Q_PROPERTY(
        orbitdeck::SheetSettings* sheetSettings READ sheetSettings NOTIFY windowChanged FINAL)
    Q_PROPERTY(bool wallpaperUnavailable READ wallpaperUnavailable NOTIFY windowStateChanged FINAL)
    Q_PROPERTY(bool hotKeyRefused READ hotKeyRefused NOTIFY windowStateChanged FINAL)
    // The status item's switch is offered only where a tray would show the item.
    Q_PROPERTY(bool statusItemOffered READ statusItemOffered NOTIFY windowStateChanged FINAL)
    // The Shortcuts tab's footnote (a string-table key): what this session lets the triggers do.
    Q_PROPERTY(QString shortcutsFootnote READ shortcutsFootnote NOTIFY windowStateChanged FINAL)
    // Whether the window has the organiser that runs the Organize tab's actions.
    Q_PROPERTY(bool hasOrganizer READ hasOrganizer NOTIFY windowStateChanged FINAL)
    // [{id, name}] of the installed hidden applications, by name.
    Q_PROPERTY(
        QList<orbitdeck::HiddenApp> hiddenApps READ hiddenApps NOTIFY windowStateChanged FINAL)
    Q_PROPERTY(bool accessibilityGranted READ accessibilityGranted NOTIFY
                   accessibilityGrantedChanged FINAL)
    Q_PROPERTY(bool openAtLogin READ openAtLogin NOTIFY openAtLoginChanged FINAL)
    Q_PROPERTY(QString loginError READ loginError NOTIFY loginErrorChanged FINAL)
    Q_PROPERTY(bool confirmUngroup READ confirmUngroup WRITE setConfirmUngroup NOTIFY
                   confirmUngroupChanged FINAL)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates CONSTANT FINAL)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT FINAL)
    Q_PROPERTY(QString versionText READ versionText CONSTANT FINAL)
    // Picker entries [{value, title, titleIsKey}].
    Q_PROPERTY(QList<orbitdeck::PickerEntry> columnChoices READ columnChoices CONSTANT FINAL)
    Q_PROPERTY(QList<orbitdeck::PickerEntry> rowChoices READ rowChoices CONSTANT FINAL)
    // [{value, title}]: "Follow macOS" first, then each language by its native name.
    Q_PROPERTY(QList<orbitdeck::PickerEntry> languageChoices READ languageChoices CONSTANT FINAL)

public:
    explicit SettingsSheetModel(QObject* parent = nullptr);
    ~SettingsSheetModel() override;

    SettingsSheetServices* services() const { return services_; }
    void setServices(SettingsSheetServices* services);
    WindowSettings* settings() const;
    SheetSettings* sheetSettings() const { return sheetSettings_; }
    bool wallpaperUnavailable() const;
    bool hotKeyRefused() const;
    bool statusItemOffered() const;
    QString shortcutsFootnote() const;
    bool hasOrganizer() const;
    QList<HiddenApp> hiddenApps() const;
    bool accessibilityGranted() const { return accessibilityGranted_; }
    bool openAtLogin() const { return openAtLogin_; }
    QString loginError() const { return loginError_; }
    bool confirmUngroup() const { return confirmUngroup_; }
    void setConfirmUngroup(bool value);
    bool canCheckForUpdates() const;
    QString versionLine() const;
    QString versionText() const;
    PickerEntries columnChoices() const;
    PickerEntries rowChoices() const;
    PickerEntries languageChoices() const;

    // "Done" and the other ways out.
    Q_INVOKABLE void close();
    // Stores the mode, closes the sheet and applies the mode, also when it is the current one.
    Q_INVOKABLE void changeMode(orbitdeck::setting::LibraryStartup mode);
    // The window's organise and flow actions ("welcome", "ungroup", ...).
    Q_INVOKABLE void organize(const QString& organization);
    // Whether the organiser runs the action named ("sortByName", ...); false without one.
    Q_INVOKABLE bool canOrganize(const QString& organization) const;
    // Unhides one application with an undo step; an empty id unhides all.
    Q_INVOKABLE void unhide(const QString& appID);
    // The login-item switch: registers or unregisters, then shows the status read back.
    Q_INVOKABLE void setOpenAtLogin(bool on);
    // The "Custom icon size" switch: on starts from the density's size, off stores 0.
    Q_INVOKABLE void setCustomIconSize(bool on);
    Q_INVOKABLE void setIconSizeFromSlider(double position);
    Q_INVOKABLE void checkForUpdates();
    // Asks the system again whether global input may be watched.
    Q_INVOKABLE void refreshAccessibility();

signals:
    void windowChanged();
    void windowStateChanged();
    void accessibilityGrantedChanged();
    void openAtLoginChanged();
    void loginErrorChanged();
    void confirmUngroupChanged();

private:
    void readOpenAtLogin();
    void setLoginError(const QString& error);

    const SettingsSheetServices::Parts* parts() const;

    QPointer<SettingsSheetServices> services_;
    SheetSettings* sheetSettings_ = nullptr;
    bool accessibilityGranted_ = false;
    bool openAtLogin_ = false;
    QString loginError_;
    bool confirmUngroup_ = false;
};

} // namespace orbitdeck
