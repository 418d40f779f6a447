#!/usr/bin/env python3
"""Checks that every QML file the project's QML loads by file name is there, and declares
what the load hands it.

A Loader's `source: "File.qml"` or `setSource("File.qml", {...})`, `Qt.createComponent(
"File.qml")` with its `.createObject(parent, {...})`, and a call of a file's own maker (a
function that takes the file name and returns `Qt.createComponent(file).createObject(parent,
{...})`) name a file beside the loading one. qmllint sees neither the name nor the map, so a
misspelt one shows only as a view missing at run time. Each key of the map must be a property
the loaded file declares at its root, or its root type does when that is one of the project's
files, or one of the few properties of Qt's own types below. Exit status 1 on any problem,
with one line per problem.

Usage: scripts/check-qml-loads.py [source-folder]
       scripts/check-qml-loads.py --self-test
"""

import re
import sys

from source_tree import check_planted, files_below, run

# Properties of Qt's own root types (Item, the animations) that a map may set.
QT_PROPERTIES = {"x", "y", "width", "height", "visible", "opacity", "target"}

FILE_NAME = r'"([^":]+\.qml)"'  # a plain name, not a URL
PROPERTY_MAP = r"(\{[^{}]*\})"
LOADS = [
    re.compile(rf"\bsetSource\(\s*{FILE_NAME}(?:\s*,\s*{PROPERTY_MAP})?"),
    re.compile(rf"\bQt\.createComponent\(\s*{FILE_NAME}\s*\)"
               rf"(?:\s*\.createObject\([^,()]*,\s*{PROPERTY_MAP})?"),
    re.compile(rf"(?:^|[{{;])\s*source:\s*{FILE_NAME}", re.M),
]
MAKER = re.compile(r"\bfunction\s+(\w+)\(\s*(\w+)[^)]*\)\s*\{\s*return\s+Qt\.createComponent\("
                   rf"\s*\2\s*\)\.createObject\([^,()]*,\s*{PROPERTY_MAP}")
MAP_KEY = re.compile(r"[{,]\s*(\w+)\s*:")
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                               re.S)
# A brace, or a property declaration (required, readonly, default or alias ones too).
BRACE_OR_PROPERTY = re.compile(r"[{}]|\bproperty\s+(?:alias\s+)?(?:[\w.<>]+\s+)?(\w+)")
ROOT_TYPE = re.compile(r"^\s*(?:\w+\.)*(\w+)\s*\{", re.M)


def without_comments(text, strings_too=False):
    """The text with its comments (and strings) blanked, each line where it was."""
    def blank(match):
        token = match.group()
        if token[0] in "\"'":
            return '""' if strings_too else token
        return "\n" * token.count("\n")
    return COMMENT_OR_STRING.sub(blank, text)


def declared(path, by_name, seen=()):
    """The properties the file declares at its root, with those of its root type: the type's
    own declarations where it is a project file, QT_PROPERTIES where it is Qt's."""
    code = without_comments(path.read_text(errors="replace"), strings_too=True)
    names, depth = set(), 0
    for match in BRACE_OR_PROPERTY.finditer(code):
        if match.group() in "{}":
            depth += 1 if match.group() == "{" else -1
        elif depth == 1:
            names.add(match.group(1))
    root = ROOT_TYPE.search(code)
    base = root and (path.parent / f"{root.group(1)}.qml")
    if base and not base.is_file():
        base = by_name.get(base.name)
    if base and base not in seen:
        return names | declared(base, by_name, (*seen, path))
    return names | QT_PROPERTIES


def loads(text):
    """Each load by file name in the QML text: (offset of the name, the name, map keys or
    None)."""
    found = [(match.start(1), match.group(1), match.group(2) if pattern.groups > 1 else None)
             for pattern in LOADS for match in pattern.finditer(text)]
    for maker in MAKER.finditer(text):
        call = re.compile(rf"\b{maker.group(1)}\(\s*{FILE_NAME}")
        found += [(match.start(1), match.group(1), maker.group(3)) for match in call.finditer(text)]
    return sorted(((offset, name, property_map and MAP_KEY.findall(property_map))
                   for offset, name, property_map in found), key=lambda load: load[0])


def check(root):
    root = root.resolve()
    files = [path for path in files_below(root) if path.suffix == ".qml"]
    by_name = {}
    for path in files:
        by_name.setdefault(path.name, path)
    problems = []
    for path in files:
        text = without_comments(path.read_text(errors="replace"))
        for offset, name, keys in loads(text):
            where = f"{path.relative_to(root)}:{text.count(chr(10), 0, offset) + 1}"
            loaded = path.parent / name
            if not loaded.is_file():
                problems.append(f"{where}: loads {name}, which is not beside it")
                continue
            properties = declared(loaded, by_name)
            problems += [f"{where}: gives {name} {key}, which it does not declare"
                         for key in keys or () if key not in properties]
    return problems


def self_test():
    """The check on a small tree whose wrong loads are known; a check that finds nothing there
    is broken."""
    files = {
        "window/qml/Grid.qml": "Item {\n    property int metrics\n    property alias view: v\n}\n",
        "window/qml/PageView.qml": ("import QtQuick\n// Not a page: a grid.\nGrid {\n"
                                    "    required property Item slot\n"
                                    "    Item { property int inner }\n"
                                    "    function f() { return { inner: 1 } }\n}\n"),
        "window/qml/Slot.qml": (
            "Item {\n"
            '    Loader { Component.onCompleted: setSource("PageView.qml", { slot: s, metrics: 2,'
            " view: v, width: w ? 1 : 2 }) }\n"
            '    Loader { Component.onCompleted: setSource("PageVeiw.qml", { slot: s }) }\n'
            '    Loader {\n        Component.onCompleted:\n            setSource("PageView.qml",'
            " {slott: s})\n    }\n"
            '    Loader { source: "PageView.qml" }\n'
            '    Loader {\n\n        source: "Gone.qml"\n    }\n'
            '    Image { source: "qrc:/qt/qml/Orbitdeck/Views/Gone.qml" }\n'
            '    // Loader { source: "Commented.qml" }\n'
            "}\n"),
        "window/qml/Motion.qml": "NumberAnimation { property: \"scale\" }\n",
        "window/qml/Cell.qml": (
            "Item {\n"
            "    function make(file, parent) {\n"
            "        return Qt.createComponent(file).createObject(parent, { cell: cell })\n"
            "    }\n"
            '    property Item ring: make("Ring.qml", cell)\n'
            '    property Item badge: make("Badge.qml", cell)\n'
            '    property var motion: Qt.createComponent("Motion.qml").createObject(cell,'
            " { target: cell })\n"
            '    property var gone: Qt.createComponent("Tip.qml").createObject(cell, { inner: 1 })\n'
            '    property Component later: Qt.createComponent("Later.qml")\n'
            "}\n"),
        "window/qml/Ring.qml": "Item { required property Item cell }\n",
        "window/qml/Badge.qml": 'Item { property string text: "property Item cell" }\n',
        "window/qml/Tip.qml": "PageView {}\n",
        "app/qml/Layer.qml": 'Loader { Component.onCompleted: setSource("../../window/qml/Ring.qml",'
                             " { cell: c }) }\n",
    }
    expected = [
        "window/qml/Cell.qml:6: gives Badge.qml cell, which it does not declare",
        "window/qml/Cell.qml:8: gives Tip.qml inner, which it does not declare",
        "window/qml/Cell.qml:9: loads Later.qml, which is not beside it",
        "window/qml/Slot.qml:3: loads PageVeiw.qml, which is not beside it",
        "window/qml/Slot.qml:6: gives PageView.qml slott, which it does not declare",
        "window/qml/Slot.qml:11: loads Gone.qml, which is not beside it",
    ]
    return check_planted(files, check, expected)


if __name__ == "__main__":
    sys.exit(run(check, self_test))
