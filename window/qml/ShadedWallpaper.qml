import QtQuick
import Qt5Compat.GraphicalEffects
import Orbitdeck.Views

// The desktop picture of a WallpaperLayer enlarged, saturated and blurred by shaders, tinted and
// under the vignette: drawn once into a layer of the full size.
Item {
    id: shaded
    property WallpaperLayer wall: null
    layer.enabled: visible
    layer.smooth: false
    readonly property real blurRadius: wall ? wall.blurRadius : 0
    Binding {
        target: shaded.wall
        property: "shadedReady"
        value: picture.status === Image.Ready
        when: shaded.wall !== null
    }
    // FastBlur stops at 64: larger radii blur a reduced copy that is scaled back up.
    readonly property real blurScale: blurRadius > 64 ? 64 / blurRadius : 1

    Item {
        id: reduced
        width: parent.width * shaded.blurScale
        height: parent.height * shaded.blurScale
        anchors.centerIn: parent
        scale: 1 / shaded.blurScale

        // The effects draw their source without its own transform: the enlargement is its
        // child's, cut at the source's edges.
        Item {
            id: enlarged
            anchors.fill: parent
            visible: false
            Image {
                id: picture
                anchors.fill: parent
                source: shaded.wall ? shaded.wall.source : ""
                fillMode: Image.PreserveAspectCrop
                scale: shaded.wall ? shaded.wall.enlargement : 1
                asynchronous: false
                cache: false
            }
        }
        HueSaturation {
            id: saturated
            anchors.fill: parent
            source: enlarged
            saturation: 0.1
            visible: false
        }
        FastBlur {
            anchors.fill: parent
            source: saturated
            radius: shaded.blurRadius * shaded.blurScale
            transparentBorder: false
        }
    }
    Rectangle {
        anchors.fill: parent
        color: shaded.wall ? shaded.wall.tint : "transparent"
    }
    BackdropGradient {
        anchors.fill: parent
        vignetteOnly: true
        vignette: shaded.wall ? shaded.wall.vignette : 0
    }
}
