pragma ComponentBehavior: Bound
import QtQuick
import Orbitdeck.Views

// The grid of one list of items: `columns` columns, 18 points between columns and 14 between
// rows. A list change moves, inserts and removes tiles with an animation.
GridView {
    id: grid
    property gridMetrics metrics
    property bool tilesInteractive: true
    // Off while the page moves: tiles sliding under a resting pointer do not light up in turn.
    property bool tilesHover: true
    property Component cell
    property bool animated: true

    // The metrics the tiles are placed by. The view keeps a tile's new place while the tile fades
    // in or moves, for a next transition that may never come: with a size changed meanwhile the
    // tiles would stay where the old size put them. A new size waits for the transitions instead.
    property gridMetrics placed
    readonly property bool transitioning: add.running || move.running || displaced.running
    Binding on placed {
        value: grid.metrics
        when: !grid.transitioning
        restoreMode: Binding.RestoreNone
    }

    // Half a point over the cells' width: the view counts floor(width / cellWidth) columns, and
    // the quotient of the two sums rounds a hair below the column count at some widths.
    width: placed.width + 18 + 0.5
    height: placed.rows * (placed.cellHeight + 14)
    cellWidth: placed.cellWidth + 18
    cellHeight: placed.cellHeight + 14
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: false
    delegate: cell

    // Layout changes spring into place. A tile moved or displaced while its add transition runs loses that transition: these
    // bring its opacity home, or it would stay invisible.
    move: Transition {
        enabled: grid.animated
        SpringMotion { properties: "x,y"; response: 0.34; dampingFraction: 0.84 }
        NumberAnimation { property: "opacity"; to: 1; duration: 180 }
    }
    displaced: Transition {
        enabled: grid.animated
        SpringMotion { properties: "x,y"; response: 0.34; dampingFraction: 0.84 }
        NumberAnimation { property: "opacity"; to: 1; duration: 180 }
    }
    add: Transition {
        enabled: grid.animated
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
    }
}
