import QtQuick
import Orbitdeck.Views

// The desktop picture of a LibraryBackdrop: enlarged, saturated, blurred, tinted per skin and
// under the skin's vignette.
Item {
    id: wall
    property LibraryBackdrop backdrop: null
    // About the centre, so that the blur's edges lie outside the window.
    readonly property real enlargement: 1.12
    readonly property real blurRadius: Math.max(backdrop ? backdrop.wallpaperBlur : 12, 1) * 2.2
    readonly property url source: backdrop ? backdrop.wallpaper : ""
    readonly property color tint: Skin.tint(backdrop ? backdrop.skin : "night")
    readonly property real vignette: Skin.vignetteOpacity(backdrop ? backdrop.skin : "night")
    // Qt's software renderer runs no shaders: there the picture is made on the CPU.
    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    // Set by the shaded picture once its picture is in.
    property bool shadedReady: false
    readonly property bool ready: software ? computed.ready : shaded.item !== null && shadedReady
    Binding {
        target: wall.backdrop
        property: "wallpaperReady"
        value: wall.ready
        when: wall.backdrop !== null
    }

    BlurredWallpaper {
        id: computed
        anchors.fill: parent
        visible: wall.software
        source: wall.software ? wall.source : ""
        radius: wall.blurRadius
        enlargement: wall.enlargement
        tint: wall.tint
        vignette: wall.vignette
    }
    // The graphical effects are read only where shaders run.
    Loader {
        id: shaded
        anchors.fill: parent
        active: !wall.software
        source: "ShadedWallpaper.qml"
        onLoaded: item.wall = wall
    }
}
