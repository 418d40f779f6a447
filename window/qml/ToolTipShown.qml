import QtQuick

// The tool tip a LazyToolTip shows, bound to it.
HoverTip {
    required property LazyToolTip tip
    text: tip.text
    delay: tip.delay
}
