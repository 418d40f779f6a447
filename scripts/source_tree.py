"""What the checks under scripts/ share: the files of a source tree, a small tree planted for a
self-test, and the command line (a source folder, or --self-test)."""

import os
import sys
import tempfile
from pathlib import Path


def files_below(root, skip=lambda relative: False):
    """Every file below the root but those in hidden folders, build folders (one holding a
    CMakeCache.txt holds generated code of every module) and the folders skip names."""
    found = []
    for folder, subfolders, files in os.walk(root):
        relative = Path(folder).relative_to(root)
        if relative.parts and (relative.name.startswith(".") or relative.parts[0] == "build"
                               or skip(relative) or (Path(folder) / "CMakeCache.txt").exists()):
            subfolders.clear()
            continue
        found += [Path(folder) / name for name in files]
    return sorted(found)


def check_planted(files, check, expected):
    """Runs the check on a temporary tree of the files (relative path to text); whether it
    found the problems expected, each starting with its line there, in order."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        found = check(root)
    matched = len(found) == len(expected) and all(
        problem.startswith(prefix) for problem, prefix in zip(found, expected))
    if not matched:
        print("self-test: expected\n  " + "\n  ".join(expected) + "\nfound\n  " +
              "\n  ".join(found))
    return matched


def run(check, self_test):
    """The command line of a check: its problems, one a line, on the folder given (the project
    by default); exit status 1 on any. With --self-test, 1 when the self-test fails."""
    if sys.argv[1:] == ["--self-test"]:
        return 0 if self_test() else 1
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0
