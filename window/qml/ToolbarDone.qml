import QtQuick

// The toolbar's "Done" while arranging, bound to the toolbar that loaded it by name.
PillButton {
    required property Toolbar toolbar
    objectName: "library-arrange-done"
    text: toolbar.tr("Done")
    skin: toolbar.skin
    font.weight: Font.DemiBold
    verticalPadding: 6
    onClicked: toolbar.doneClicked()
}
