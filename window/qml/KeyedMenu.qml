import QtQuick
import QtQuick.Controls

// A menu driven by keys as the desktop's menus are: Up and Down go round the entries that can
// be chosen (Up with none highlighted takes the last), Home and End take the first and last.
// The controls' own menu stops at either end and ignores Up until something is highlighted.
// Return and Space on the highlighted entry, Left, Right and Escape stay the controls' own.
Menu {
    id: menu

    // Highlights the first entry that can be chosen: a menu opened by a key starts there.
    function highlightFirst() { highlightNext(-1, 1) }

    function choosable(index: int): bool {
        const entry = itemAt(index) as MenuItem
        return entry !== null && entry.enabled && entry.visible
    }
    // From index (-1 or count when nothing is highlighted) in steps of by, going round.
    function highlightNext(from: int, by: int) {
        for (let step = 1; step <= count; ++step) {
            const index = ((from + by * step) % count + count) % count
            if (choosable(index)) {
                currentIndex = index
                return
            }
        }
    }

    // The style's list with the keys above; it holds the focus while nothing is highlighted, so
    // the keys reach it then too.
    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window
                     ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height
                     : false
        clip: true
        currentIndex: menu.currentIndex
        focus: true
        ScrollIndicator.vertical: ScrollIndicator {}

        Keys.onPressed: event => {
            if (event.modifiers !== Qt.NoModifier && event.modifiers !== Qt.KeypadModifier)
                return
            const highlighted = menu.currentIndex >= 0 && menu.currentIndex < menu.count
            switch (event.key) {
            case Qt.Key_Up:
                menu.highlightNext(highlighted ? menu.currentIndex : menu.count, -1)
                break
            case Qt.Key_Down:
                menu.highlightNext(highlighted ? menu.currentIndex : -1, 1)
                break
            case Qt.Key_Home:
                menu.highlightNext(-1, 1)
                break
            case Qt.Key_End:
                menu.highlightNext(menu.count, -1)
                break
            default:
                return
            }
            event.accepted = true
        }
    }
}
