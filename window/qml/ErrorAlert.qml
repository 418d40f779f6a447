import QtQuick
import Orbitdeck.Views

// The error alert, titled by the failure that set it, bound to the alerts that loaded it.
LibraryAlert {
    id: alert
    required property AlertsLayer alerts
    objectName: "error-alert"
    skin: alerts.skin
    title: alerts.tr(alerts.errorTitle)
    message: alerts.uninstallError
    buttons: [{name: "ok", title: alerts.tr("OK"), role: "cancel"}]
    onChosen: ViewServices.callLater(() => alert.alerts.errorDismissed())
}
