pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.folderlistmodel
import Orbitdeck.State
import Orbitdeck.Views

// The save or open dialog of a layout backup, made only while the organiser asks for a file,
// drawn in the skin: the folder's subfolders and JSON files, a name to save under, "New Folder",
// and the answer. Both start in the organiser's start folder. Saving over a file asks first.
// Everything goes by keys too: Tab and Shift+Tab go round the controls, each ringed while it has
// the keys; in the list the arrows, Home and End move the highlight, Return enters a folder or
// takes a file, Backspace or Alt+Up goes to the parent folder.
FocusScope {
    id: host
    property FileRequest files: null
    property L lang: null
    property string skin: "night"
    readonly property bool saving: files !== null && files.request === FileRequest.Kind.save
    property url folder: files ? files.startFolder : ""
    // Open: the file picked in the list. Save: the file waiting for the replace answer.
    property string picked: ""
    property string replacing: ""
    property bool answered: false
    // The folder just left for its parent, highlighted there once listed.
    property url leaving: ""
    // The folder above the shown one, "" at the top, taken from the folder itself: the folder
    // model's own parent stayed empty for the folder it started in, and with it the back button.
    readonly property string parentFolder: {
        const shown = String(folder).replace(/\/+$/, "")
        const scheme = "file://"
        const cut = shown.lastIndexOf("/")
        return shown.startsWith(scheme) && cut >= scheme.length
                ? shown.slice(0, Math.max(cut, scheme.length + 1)) : ""
    }
    readonly property alias nameField: nameField

    readonly property bool dark: skin !== "paper"
    readonly property color ink: dark ? "white" : "black"
    function inkAt(opacity) { return Qt.rgba(ink.r, ink.g, ink.b, opacity) }
    function tr(key: string): string { return lang ? lang.t(key, lang.revision) : key }
    function format(key, args) { return lang ? lang.format(key, args, lang.revision) : key }

    // The answer ends the request, which unloads this dialog: sent after the current event.
    function finish(path) {
        if (answered)
            return
        answered = true
        ViewServices.callLater(() => path === "" ? host.files.cancel() : host.files.answer(path))
    }
    function accept() {
        if (!saving) {
            if (picked !== "")
                finish(picked)
            else if (list.currentIndex >= 0 && entries.isFolder(list.currentIndex))
                enter(entries.get(list.currentIndex, "fileUrl"))
            return
        }
        // Like the Export button, Return does nothing without a name.
        if (nameField.text.trim() === "")
            return
        const path = files.savePath(String(folder), nameField.text)
        if (path === "")
            return
        if (files.exists(path))
            replacing = path
        else
            finish(path)
    }
    function enter(url) {
        folder = url
        picked = ""
        leaving = ""
        list.currentIndex = -1
    }
    function enterParent() {
        if (parentFolder === "")
            return
        const left = folder
        enter(parentFolder)
        leaving = left
    }
    // The highlighted entry; in the open dialog a file highlighted is the one picked.
    function highlight(index) {
        list.currentIndex = index
        list.positionViewAtIndex(index, ListView.Contain)
        if (!saving)
            picked = entries.isFolder(index) ? "" : entries.get(index, "filePath")
    }
    function step(by) {
        if (entries.count > 0)
            highlight(Math.max(0, Math.min(entries.count - 1, list.currentIndex + by)))
    }
    // Return in the list: a folder opens; a file is opened, or its name taken to save under.
    function takeHighlighted() {
        const index = list.currentIndex
        if (index >= 0 && entries.isFolder(index)) {
            enter(entries.get(index, "fileUrl"))
        } else if (index >= 0 && saving) {
            nameField.text = entries.get(index, "fileName")
            focusStart()
        } else {
            accept()
        }
    }
    // Where the keys start: the name to save under, or the list to open from.
    function focusStart() {
        if (saving) {
            nameField.forceActiveFocus()
            // The name without its suffix is selected, ready to be typed over.
            const dot = nameField.text.toLowerCase().lastIndexOf(".json")
            nameField.select(0, dot > 0 ? dot : nameField.text.length)
        } else {
            list.forceActiveFocus()
        }
    }
    // From the control with the keys to the next one shown and enabled, round.
    function moveFocus(by: int) {
        const order = []
        let at = -1
        for (const control of [nameField, up, list, newFolder, cancel, primary]) {
            if (!control.visible || !control.enabled)
                continue
            if (control.activeFocus)
                at = order.length
            order.push(control)
        }
        const next = at < 0 ? (by > 0 ? 0 : order.length - 1) : (at + by + order.length) % order.length
        order[next].forceActiveFocus(by > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    focus: true
    Keys.onEscapePressed: finish("")
    Keys.onReturnPressed: accept()
    Keys.onEnterPressed: accept()
    Keys.onTabPressed: moveFocus(1)
    Keys.onBacktabPressed: moveFocus(-1)
    Keys.onUpPressed: event => {
        if (event.modifiers & Qt.AltModifier)
            enterParent()
        else if (!saving)
            step(-1)
    }
    Keys.onDownPressed: if (!saving) step(1)
    Keys.onPressed: event => event.accepted = true
    // The request comes after the dialog is made: the name is there to select only then.
    onFilesChanged: ViewServices.callLater(focusStart)
    Component.onCompleted: focusStart()
    // A control that goes disabled while it has the keys (Open, the back button) leaves them
    // here: the list takes them, ringed, instead.
    Connections {
        target: host.Window.window
        function onActiveFocusItemChanged() {
            if (host.Window.activeFocusItem === host && !host.answered && host.replacing === "")
                list.forceActiveFocus()
        }
    }

    FolderListModel {
        id: entries
        folder: host.folder
        nameFilters: ["*.json"]
        caseSensitive: false
        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
        sortCaseSensitive: false
        onStatusChanged: {
            if (status !== FolderListModel.Ready || String(host.leaving) === "")
                return
            const index = indexOf(host.leaving)
            host.leaving = ""
            if (index >= 0)
                host.highlight(index)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, host.dark ? 0.45 : 0.25)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        objectName: host.saving ? "backup-save-dialog" : "backup-open-dialog"
        anchors.centerIn: parent
        width: 520
        height: 440
        scale: Math.min(1, (host.width - 16) / width, (host.height - 16) / height)
        radius: 12
        color: Skin.panel(host.skin)
        border.width: 0.5
        border.color: host.inkAt(0.15)
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        Text {
            id: title
            objectName: "backup-dialog-title"
            x: 20
            y: 18
            text: host.saving ? host.tr("Export") : host.tr("Import layout…")
            font.pixelSize: 15
            font.bold: true
            color: host.ink
        }

        Row {
            id: nameRow
            visible: host.saving
            anchors { left: parent.left; right: parent.right; top: title.bottom; margins: 20; topMargin: 14 }
            height: visible ? 28 : 0
            spacing: 10
            Text {
                id: nameLabel
                anchors.verticalCenter: parent.verticalCenter
                text: host.tr("Name")
                font.pixelSize: 12
                color: host.inkAt(0.7)
            }
            TextField {
                id: nameField
                objectName: "backup-file-name"
                // Out of the window's Tab chain: the dialog's own Tab goes round its controls.
                activeFocusOnTab: false
                width: nameRow.width - nameLabel.width - nameRow.spacing
                height: 28
                text: host.files ? host.files.suggestedName : ""
                font.pixelSize: 12
                color: host.ink
                selectionColor: Skin.accent(host.skin)
                selectedTextColor: Skin.onAccent(host.skin)
                leftPadding: 8
                background: Rectangle {
                    radius: 6
                    color: Skin.raised(host.skin)
                    border.width: 0.5
                    border.color: host.inkAt(0.15)
                    FocusRing { shown: nameField.activeFocus; accent: Skin.accent(host.skin) }
                }
                Keys.onReturnPressed: host.accept()
                Keys.onEnterPressed: host.accept()
                Keys.onEscapePressed: host.finish("")
            }
        }

        Row {
            id: folderRow
            anchors { left: parent.left; right: parent.right; top: nameRow.bottom; margins: 20; topMargin: 12 }
            height: 24
            spacing: 6
            Button {
                id: up
                objectName: "backup-folder-up"
                width: 24
                height: 24
                focusPolicy: Qt.NoFocus
                enabled: host.parentFolder !== ""
                opacity: enabled ? 1 : 0.4
                onClicked: host.enterParent()
                Accessible.name: host.tr("Back")
                contentItem: Symbol { name: "chevron.left"; size: 12; color: host.ink }
                background: Rectangle {
                    radius: 6
                    color: host.inkAt(up.down ? 0.16 : 0.08)
                    FocusRing { shown: up.activeFocus; accent: Skin.accent(host.skin) }
                }
            }
            Text {
                objectName: "backup-folder"
                width: folderRow.width - up.width - folderRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: decodeURIComponent(String(host.folder).replace(/^file:\/\//, ""))
                elide: Text.ElideMiddle
                font.pixelSize: 12
                color: host.inkAt(0.7)
            }
        }

        Rectangle {
            id: listFrame
            anchors { left: parent.left; right: parent.right; top: folderRow.bottom; bottom: buttons.top
                      margins: 20; topMargin: 8; bottomMargin: 14 }
            radius: 8
            color: host.inkAt(0.045)
            border.width: 0.5
            border.color: host.inkAt(0.08)
            clip: true
            ListView {
                id: list
                objectName: "backup-file-list"
                anchors.fill: parent
                anchors.margins: 4
                model: entries
                // Nothing is current until the keys or the pointer choose.
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                // The keys below move the highlight, also with a modifier held.
                keyNavigationEnabled: false
                ScrollBar.vertical: ScrollBar {}
                Keys.onPressed: event => {
                    const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
                    if (event.key === Qt.Key_Backspace && plain)
                        host.enterParent()
                    else if (event.key === Qt.Key_Up && plain)
                        host.step(-1)
                    else if (event.key === Qt.Key_Down && plain)
                        host.step(1)
                    else if (event.key === Qt.Key_Home && plain && entries.count > 0)
                        host.highlight(0)
                    else if (event.key === Qt.Key_End && plain && entries.count > 0)
                        host.highlight(entries.count - 1)
                    else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        host.takeHighlighted()
                    else
                        return
                    event.accepted = true
                }
                delegate: Rectangle {
                    id: entry
                    required property int index
                    required property string fileName
                    required property string filePath
                    required property url fileUrl
                    required property bool fileIsDir
                    readonly property bool current: !fileIsDir && (host.saving ? nameField.text === fileName
                                                                                : host.picked === filePath)
                    // The entry the list's keys are on, reported as a menu's highlighted entry.
                    readonly property bool highlighted: ListView.isCurrentItem
                    objectName: "backup-entry-" + fileName
                    width: list.width
                    height: 26
                    radius: 5
                    color: current ? Skin.accent(host.skin)
                                   : highlighted ? host.inkAt(0.12)
                                   : hover.containsMouse ? host.inkAt(0.06) : "transparent"
                    Text {
                        anchors { left: parent.left; right: chevron.left; leftMargin: 8; rightMargin: 6
                                  verticalCenter: parent.verticalCenter }
                        text: entry.fileName
                        elide: Text.ElideMiddle
                        font.pixelSize: 12
                        font.bold: entry.fileIsDir
                        color: entry.current ? Skin.onAccent(host.skin) : host.ink
                    }
                    Symbol {
                        id: chevron
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        name: "chevron.right"
                        size: 10
                        visible: entry.fileIsDir
                        color: host.inkAt(0.5)
                    }
                    MouseArea {
                        id: hover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            if (entry.fileIsDir) {
                                host.enter(entry.fileUrl)
                            } else if (host.saving) {
                                nameField.text = entry.fileName
                                host.focusStart()
                            } else {
                                host.picked = entry.filePath
                                list.currentIndex = entry.index
                            }
                        }
                        onDoubleClicked: if (!entry.fileIsDir) host.accept()
                    }
                }
            }
        }
        FocusRing {
            anchors.fill: listFrame
            shown: list.activeFocus
            accent: Skin.accent(host.skin)
            controlRadius: listFrame.radius
        }

        Row {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }
            height: 26
            layoutDirection: Qt.RightToLeft
            spacing: 8
            SkinButton {
                id: primary
                objectName: host.saving ? "backup-export" : "backup-open"
                skin: host.skin
                text: host.saving ? host.tr("Export") : host.tr("Open")
                prominent: true
                enabled: host.saving ? nameField.text.trim() !== "" : host.picked !== ""
                onClicked: host.accept()
            }
            SkinButton {
                id: cancel
                objectName: "backup-cancel"
                skin: host.skin
                text: host.tr("Cancel")
                onClicked: host.finish("")
            }
        }
        SkinButton {
            id: newFolder
            objectName: "backup-new-folder"
            skin: host.skin
            anchors { left: parent.left; bottom: parent.bottom; margins: 20 }
            visible: host.saving
            text: host.tr("New Folder")
            onClicked: {
                const made = host.files.makeFolder(String(host.folder), host.tr("New Folder"))
                if (String(made) !== "")
                    host.enter(made)
            }
        }
    }

    LibraryAlert {
        objectName: "backup-replace-alert"
        anchors.fill: parent
        visible: host.replacing !== ""
        enabled: visible
        skin: host.skin
        title: host.format("“%@” already exists. Do you want to replace it?",
                           [host.replacing.replace(/^.*\//, "")])
        message: host.tr("A file with the same name already exists. Replacing it will overwrite its contents.")
        buttons: [{name: "replace", title: host.tr("Replace"), role: "destructive"},
                  {name: "cancel", title: host.tr("Cancel"), role: "cancel"}]
        focus: visible
        onVisibleChanged: if (visible) { answered = false; forceActiveFocus() }
        onChosen: name => {
            const path = host.replacing
            host.replacing = ""
            if (name === "replace")
                host.finish(path)
            else
                host.focusStart()
        }
    }
}
