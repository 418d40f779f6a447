pragma ComponentBehavior: Bound
import QtQuick

// The window's alerts, one at a time: the uninstall confirmation, then the error alert (its
// title names the failure that set it), then an application that failed to open. Each is made
// only while the state asks for it; when the last one goes, `closed` is sent. The answers go
// back as signals.
Item {
    id: alerts
    property TextLookup texts: null        // the interface language
    function tr(key: string): string { return texts ? texts.t(key) : key }
    property string skin: "night"
    // The application asked to go to the Trash, and the confirmation's content for it
    // ({title, message, buttons}), asked for when the alert is made.
    property string uninstallCandidate: ""
    property var confirmation: () => ({ title: "", message: "", buttons: [] })
    property string errorTitle: ""
    property string uninstallError: ""
    property string failedApp: ""
    readonly property string showing: uninstallCandidate !== "" ? "confirm"
                                    : uninstallError !== "" ? "error"
                                    : failedApp !== "" ? "failedOpen"
                                    : ""
    readonly property bool open: showing !== ""
    signal closed()
    signal uninstallAnswered(string button)
    signal errorDismissed()
    signal failedOpenDismissed()

    onOpenChanged: if (!open) closed()

    // Each alert is made by a loader of its own while it shows, and binds itself to these alerts.
    Loader {
        anchors.fill: parent
        active: alerts.showing === "confirm"
        Component.onCompleted: setSource("UninstallAlert.qml", { alerts: alerts })
    }
    Loader {
        anchors.fill: parent
        active: alerts.showing === "error"
        Component.onCompleted: setSource("ErrorAlert.qml", { alerts: alerts })
    }
    Loader {
        anchors.fill: parent
        active: alerts.showing === "failedOpen"
        Component.onCompleted: setSource("OpenFailureAlert.qml", { alerts: alerts })
    }
}
