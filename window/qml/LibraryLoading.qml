import QtQuick

// The loading state as the library shows it, bound to the library that loaded it by name.
LoadingState {
    required property LibraryRoot library
    label: library.tr("Finding applications")
    skin: library.skin
}
