#!/usr/bin/env python3
"""Checks that every C++ file of the project is formatted as the project's .clang-format says.

The files are those git tracks, or, outside a git checkout, every one below the folder but in
a build folder. Exit status 1 on any line clang-format would change (one problem line each,
`clang-format -i <file>` mends it), or when clang-format or the style file is missing.

Usage: scripts/check-format.py [source-folder]
       scripts/check-format.py --self-test
"""

import re
import shutil
import subprocess
import sys
from pathlib import Path

from source_tree import check_planted, files_below, run

CPP_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
CLANG_FORMAT = "clang-format"
BATCH = 200  # files a run, so no command line grows past the system's limit
VIOLATION = re.compile(r"^(.+?):(\d+):\d+: error: code should be clang-formatted", re.M)


def tracked_files(root):
    """The files git tracks below the folder, or None outside a git checkout (or in one that
    tracks none of them, as a copy put inside another checkout)."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], capture_output=True,
                                text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return [root / name for name in listed.split("\0") if name] or None


def cpp_files(root):
    files = tracked_files(root) or files_below(root)
    # A tracked file deleted in the working tree has nothing to check.
    return sorted(path for path in files if path.suffix in CPP_SUFFIXES and path.is_file())


def check(root):
    root = root.resolve()
    style = root / ".clang-format"
    if not style.is_file():
        return [f"{style} is missing"]
    if shutil.which(CLANG_FORMAT) is None:
        return [f"{CLANG_FORMAT} is missing (scripts/setup.sh installs it)"]
    files = [str(path.relative_to(root)) for path in cpp_files(root)]
    lines = set()
    for start in range(0, len(files), BATCH):
        done = subprocess.run([CLANG_FORMAT, f"--style=file:{style}", "--dry-run", "-Werror",
                               *files[start:start + BATCH]], cwd=root, capture_output=True,
                              text=True)
        found = {(name, int(line)) for name, line in VIOLATION.findall(done.stderr)}
        if done.returncode != 0 and not found:
            return [f"{CLANG_FORMAT} failed: {done.stderr.strip()}"]
        lines |= found
    return [f"{name}:{line}: not formatted as .clang-format says" for name, line in sorted(lines)]


def self_test():
    """The check on a small tree with one badly formatted line, beside a build folder whose
    generated code is never checked."""
    files = {
        ".clang-format": (Path(__file__).resolve().parent.parent / ".clang-format").read_text(),
        "library/twice.cpp": "int twice(int value) {\n    return value * 2;\n}\n",
        "library/twice.h": "#pragma once\n\nint twice(int value) ;\n",
        "build/release/generated.cpp": "int  generated ;\n",
    }
    expected = ["library/twice.h:3: not formatted"]
    return check_planted(files, check, expected)


if __name__ == "__main__":
    sys.exit(run(check, self_test))
