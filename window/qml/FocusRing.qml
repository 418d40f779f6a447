import QtQuick

// The ring around the control the keyboard has reached, in the skin's accent, a little outside
// the control's own edge so that it never hides a selected state drawn in the same accent. Made
// inside the control it rings; the control says when it shows (its keyboard focus).
Rectangle {
    property bool shown: false
    property color accent
    // The corner radius of the shape it rings.
    property real controlRadius: 6
    readonly property real gap: 2

    objectName: "focus-ring"
    visible: shown
    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius + gap + border.width
    color: "transparent"
    border.width: 2
    border.color: accent
    Accessible.ignored: true
}
