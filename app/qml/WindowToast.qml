import QtQuick
import Orbitdeck.Views

// The library's toast, laid over the sheets and the guide.
LibraryToast {}
