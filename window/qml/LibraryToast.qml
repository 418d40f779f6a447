import QtQuick

// The toast as the library shows it, bound to the library that loaded it by name.
Toast {
    required property LibraryRoot library
    skin: library.skin
    text: library.toastText
}
