import QtQuick

// The empty state as the library shows it, bound to the library that loaded it by name.
EmptyState {
    required property LibraryRoot library
    objectName: "library-empty"
    title: library.tr("No applications found")
    description: library.searching ? "\u201C" + library.query + "\u201D" : ""
    showsAction: library.searching && library.canSearchAppStore
    actionTitle: library.tr("Search the App Store")
    skin: library.skin
    onActionClicked: library.appStoreRequested()
}
