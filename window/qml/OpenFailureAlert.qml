import QtQuick
import Orbitdeck.Views

// The alert of an application that could not be opened, bound to the alerts that loaded it.
LibraryAlert {
    id: alert
    required property AlertsLayer alerts
    objectName: "open-failure-alert"
    skin: alerts.skin
    title: alerts.tr("Couldn’t open application")
    message: alerts.failedApp
    buttons: [{name: "ok", title: alerts.tr("OK"), role: "cancel"}]
    onChosen: ViewServices.callLater(() => alert.alerts.failedOpenDismissed())
}
