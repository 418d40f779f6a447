import QtQuick
import QtTest
import Orbitdeck.Views
import Orbitdeck.State

Item {
    id: root
    width: 500
    height: 500

    Component { id: menuMaker; TileMenu {} }
    SignalSpy { id: chosenSpy; signalName: "chosen" }

    // folder: the id of the folder the entry names, if any.
    function action(name, title, menuAction, folder, enabled, destructive) {
        return menuEntries.action(name, title, menuAction, folder || "", enabled !== false,
                                  !!destructive)
    }

    TestCase {
        name: "TileMenu"
        when: windowShown

        function rows(menu) {
            const out = []
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.subMenu)
                    out.push(item.subMenu.title + ">" + rows(item.subMenu).join("|"))
                else
                    out.push(item.text ? item.text + (item.enabled ? "" : " (off)") : "—")
            }
            return out
        }

        function test_entriesInOrderWithTheirStates() {
            const menu = createTemporaryObject(menuMaker, root)
            menu.entries = [
                menuEntries.text("count", "3 apps selected"),
                action("newFolder", "New Folder with Selection",
                       Tile.MenuAction.newFolderWithSelection, "", false),
                menuEntries.submenu("folders", "Move to Folder", [
                    action("f1", "Games", Tile.MenuAction.moveSelectionToFolder, "f1"),
                    action("f2", "Work", Tile.MenuAction.moveSelectionToFolder, "f2")
                ]),
                action("hide", "Hide Selected Apps", Tile.MenuAction.hideSelectedApps),
                menuEntries.separator(),
                action("trash", "Move to Trash…", Tile.MenuAction.trash, "", true, true)
            ]
            compare(rows(menu), ["3 apps selected (off)", "New Folder with Selection (off)",
                                 "Move to Folder>Games|Work", "Hide Selected Apps", "—",
                                 "Move to Trash…"])
            compare(menu.itemAt(5).objectName, "trash")
            compare(menu.itemAt(2).objectName, "folders")
        }

        function test_choosingAnEntryHandsBackItsActionAndArgument() {
            const open = action("open", "Open", Tile.MenuAction.open)
            const move = action("moveToFolder", "Games", Tile.MenuAction.moveToFolder, "f1")
            const menu = createTemporaryObject(menuMaker, root)
            menu.entries = [
                open, menuEntries.submenu("folders", "Move to Folder", [move])
            ]
            chosenSpy.target = menu
            chosenSpy.clear()
            menu.itemAt(1).subMenu.itemAt(0).triggered()
            compare(chosenSpy.count, 1)
            const choice = chosenSpy.signalArguments[0][0]
            compare(choice.action, Tile.MenuAction.moveToFolder)
            verify(choice.argument.isFolder)
            compare(choice.argument.id, "f1")
        }
    }
}
