import QtQuick
import Orbitdeck.Views

// The confirmation of a move to the Trash, bound to the alerts that loaded it by name; its
// content is asked for once, when it is made.
LibraryAlert {
    id: alert
    required property AlertsLayer alerts
    objectName: "uninstall-alert"
    skin: alerts.skin
    Component.onCompleted: {
        const content = alerts.confirmation()
        title = content.title
        message = content.message
        buttons = content.buttons.map(button => ({
            name: button.name, title: button.title,
            role: button.cancel ? "cancel" : button.destructive ? "destructive" : ""
        }))
    }
    // Later: the choice takes the alert away, which must not happen inside its handler.
    onChosen: name => ViewServices.callLater(() => alert.alerts.uninstallAnswered(name))
}
