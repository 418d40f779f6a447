import QtQuick

// The page view a page slot holds, bound to the slot that loaded it by name.
PageView {
    required property PageSlot slot
    objectName: slot.current ? "library-page-grid" : "library-neighbour-page"
    metrics: slot.metrics
    cell: slot.cell
    animated: slot.animated
    tilesInteractive: slot.current
    tilesHover: slot.tilesHover
    Accessible.ignored: !slot.current
    model: slot.rows
}
