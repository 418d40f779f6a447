import QtQuick
import Orbitdeck.State

// The clear layer behind the grid: a click on empty space, and the background menu (made on
// the first right-click, so the window starts without the controls' module).
MouseArea {
    id: catcher
    property bool arranging: false
    property bool searching: false
    property bool fullScreen: false
    property int sort: Setting.SortOrder.manual
    property bool labels: true
    property TextLookup texts: null        // the interface language
    // Kept by the menu's host once it is made.
    property bool menuOpen: false
    // At the pointer, or at a point of this layer with the first entry highlighted (byKey).
    signal menuRequested(point at, bool byKey)
    function requestMenu(at: point, byKey: bool) {
        menu.active = true
        catcher.menuRequested(at, byKey)
    }

    signal tapped()
    signal done()
    signal editLayout()
    signal sortChosen(int sort)
    signal labelsToggled(bool on)
    signal fullScreenToggled()
    signal settingsChosen()
    signal refreshChosen()
    signal restartChosen()
    signal closeChosen()

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    Accessible.ignored: true
    onClicked: mouse => {
        if (mouse.button === Qt.RightButton)
            catcher.requestMenu(Qt.point(mouse.x, mouse.y), false)
        else
            catcher.tapped()
    }

    Loader {
        id: menu
        active: false
        source: "BackgroundMenuHost.qml"
        onLoaded: item.owner = catcher
    }
}
