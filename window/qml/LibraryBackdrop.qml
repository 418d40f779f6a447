import QtQuick
import Orbitdeck.Views

// The blurred, enlarged and tinted desktop picture, or the skin's gradient, under a vignette.
Item {
    id: backdrop
    property string skin: "night"          // resolved skin
    property url wallpaper: ""             // none: the gradient shows
    property real wallpaperBlur: 12
    // The gradient at the window's size, from the first input on.
    property bool sharp: ViewHost.inputSeen

    // Set by the picture's layer once its picture is in.
    property bool wallpaperReady: false
    readonly property bool hasWallpaper: String(wallpaper) !== "" && wallpaperLayer.item !== null
                                         && wallpaperReady

    clip: true
    Accessible.ignored: true

    // Opaque, so nothing beneath it is drawn.
    BackdropGradient {
        objectName: "library-backdrop-gradient"
        anchors.fill: parent
        visible: !backdrop.hasWallpaper
        topColor: Skin.gradientTop(backdrop.skin)
        bottomColor: Skin.gradientBottom(backdrop.skin)
        vignette: Skin.vignetteOpacity(backdrop.skin)
        sharp: backdrop.sharp
    }

    // The picture, tinted and under its vignette: made only when there is a picture, as where
    // shaders run it needs the graphical effects.
    Loader {
        id: wallpaperLayer
        anchors.fill: parent
        visible: backdrop.hasWallpaper
        active: String(backdrop.wallpaper) !== ""
        source: "WallpaperLayer.qml"
        onLoaded: item.backdrop = backdrop
    }
}
