import QtQuick

// The toast in the library's skin, with the library's message.
Toast {
    required property LibraryRoot library
    skin: library.skin
    text: library.toastText
}
