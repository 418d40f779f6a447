import QtQuick
import Qt5Compat.GraphicalEffects

// The desktop picture of a WallpaperLayer enlarged, saturated and blurred by shaders.
Item {
    id: shaded
    property WallpaperLayer wall: null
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
}
