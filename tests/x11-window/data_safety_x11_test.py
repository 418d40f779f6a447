#!/usr/bin/env python3
"""The real launcher against hostile files and other writers: a FIFO in place of its settings,
a full disk under them, a script writing the settings while it runs, the application folder
renamed away and back, entry folders whose links and icon files are traps, and desktops'
wallpaper files of a size no desktop writes."""

import contextlib
import fcntl
import json
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from launcher_session import Session, cells, gone, shown  # noqa: E402

APP = sys.argv.pop(1) if len(sys.argv) > 1 else os.environ.get("ORBITDECK_APP")
# The library that fills the disk under a folder (tests/x11-window/full_disk.cpp).
FULL_DISK = os.environ.get("FULL_DISK_SHIM")
SAFARI = ("Safari", "com.example.safari")
COUNTS = "ambergrid.openCount.v1"
DATES = "ambergrid.lastOpened.v1"
HIDDEN = "ambergrid.hidden.v1"


def loaded_grid(report):
    return report["window"]["visible"] and len(cells(report)) > 0


GOOD = ("alpha", "bravo", "charlie", "delta", "echo")
MAGENTA = (255, 0, 255)


def entry(name, icon):
    return f"[Desktop Entry]\nType=Application\nName={name}\nExec=true\nIcon={icon}\n"


def solid_png(path, size, colour):
    """A PNG of one colour."""
    row = b"\x00" + bytes(colour) * size
    chunk = lambda kind, data: (len(data).to_bytes(4, "big") + kind + data
                                + zlib.crc32(kind + data).to_bytes(4, "big"))
    header = size.to_bytes(4, "big") * 2 + bytes([8, 2, 0, 0, 0])
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(row * size)) + chunk(b"IEND", b""))


def entry_ids(report):
    """The desktop-file ids of the grid's entries, one per tile."""
    return sorted(cell.rsplit(":", 1)[-1] for cell in cells(report))


def resident_megabytes(pid):
    with open(f"/proc/{pid}/status") as status:
        line = next(line for line in status if line.startswith("VmRSS:"))
    return int(line.split()[1]) / 1024


def pixel(path, x, y):
    text = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "txt:-"], check=True,
                          capture_output=True, text=True).stdout
    values = text.splitlines()[-1].split("(", 1)[1].split(")", 1)[0].split(",")
    return tuple(int(float(value)) for value in values[:3])


def read_plist(path):
    with open(path, "rb") as source:
        return plistlib.load(source)


def write_plist(path, values):
    """Another program's write: whole file, replaced at once."""
    temporary = path + ".script"
    with open(temporary, "wb") as out:
        plistlib.dump(values, out)
    os.replace(temporary, path)


def hide_with_menu(session, report, tile, timeout=20):
    """Hides tile through its menu; answers the report once it is gone."""
    session.click(report["items"][tile], button=3)
    report = session.wait_for(shown("tile-menu-open", "tile-menu-hide"), "the tile menu")
    session.click(report["items"]["tile-menu-hide"])
    return session.wait_for(lambda r: tile not in r["items"] and gone("tile-menu-hide")(r),
                            "the tile hidden without waiting for the lock", timeout=timeout)


@contextlib.contextmanager
def settings_lock(session):
    """Holds the settings' lock as another writer following the lock protocol does."""
    lock = os.open(session.settings_path() + ".lock", os.O_RDWR | os.O_CREAT, 0o600)
    try:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield
    finally:
        os.close(lock)


@contextlib.contextmanager
def second_display():
    """A second X server, as a second seat; xdotool and the launcher are pointed at it by
    DISPLAY."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1440x900x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as announced:
            number = announced.readline().strip()
        if not number:
            raise AssertionError("the second Xvfb did not start")
        yield ":" + number
    finally:
        server.terminate()
        server.wait(10)


@contextlib.contextmanager
def on_display(display):
    """xdotool (which the session's input goes through) on display for a while."""
    before = os.environ["DISPLAY"]
    os.environ["DISPLAY"] = display
    try:
        yield
    finally:
        os.environ["DISPLAY"] = before


def stored_hidden(session):
    return sorted(json.loads(session.stored().get(HIDDEN, b"[]")))


def tile_id(tile):
    return tile.removeprefix("library-cell-application:")


class DataSafetyTest(unittest.TestCase):
    def test_a_fifo_in_place_of_the_settings_does_not_stop_the_window(self):
        config = tempfile.mkdtemp(prefix="orbitdeck-config-")
        try:
            os.makedirs(os.path.join(config, "orbitdeck"))
            settings = os.path.join(config, "orbitdeck", "orbitdeck.plist")
            os.mkfifo(settings)
            with Session(APP, count=12, env={"XDG_CONFIG_HOME": config}) as session:
                session.wait_for(loaded_grid, "the grid although the settings are a FIFO")
                self.assertTrue(os.path.exists(settings + ".unreadable-1"))
        finally:
            shutil.rmtree(config, ignore_errors=True)

    def test_a_full_disk_is_told_at_every_change(self):
        with Session(APP, count=12, launch=False,
                     defaults={"ambergrid.settingsTab": "appearance"}) as session:
            marker = os.path.join(session.home, "disk-full")
            session.environment.update(LD_PRELOAD=FULL_DISK, FULL_DISK_MARKER=marker,
                                       FULL_DISK_FOLDER=os.path.dirname(session.settings_path()))
            session.start()
            session.wait_for(lambda r: loaded_grid(r) and len(cells(r)) == 12, "the first grid")
            with open(marker, "w"):
                pass
            hidden = []
            for count in (11, 10):
                report = session.wait_for(lambda r: not r["state"]["toasts"]["text"],
                                          "no toast on screen")
                session.focus()
                tile = cells(report)[0]
                session.click(report["items"][tile], button=3)
                report = session.wait_for(shown("tile-menu-open", "tile-menu-hide"),
                                          "the tile menu")
                session.click(report["items"]["tile-menu-hide"])
                report = session.wait_for(lambda r: len(cells(r)) == count
                                          and r["state"]["toasts"]["text"] != "", "the tile hidden")
                self.assertEqual(report["state"]["toasts"]["text"], "Changes could not be saved")
                hidden.append(tile.removeprefix("library-cell-application:"))
            self.assertNotIn(HIDDEN, session.stored(), "nothing reached the full disk")

            # A preference chosen in the settings is told too, over the sheet.
            session.wait_for(lambda r: not r["state"]["toasts"]["text"], "no toast on screen")
            session.key("ctrl+comma")
            session.wait_for(lambda r: "skin-paper" in r["items"], "the settings sheet")
            session.click(session.wait_for_settled("skin-paper", "the paper swatch"))
            report = session.wait_for(lambda r: r["state"]["toasts"]["text"] != "",
                                      "the paper skin's failure told")
            self.assertEqual(report["state"]["toasts"]["text"], "Changes could not be saved")
            capsule = session.wait_for_settled("library-toast", "the toast")
            panel = session.state()["items"]["settings-panel"]
            self.assertTrue(panel["y"] < capsule["y"] < panel["y"] + panel["h"] - capsule["h"],
                            "the toast's place lies on the sheet")
            row = [(x, capsule["y"] + capsule["h"] // 2)
                   for x in range(capsule["x"] + 2, capsule["x"] + capsule["w"] - 2)]
            told = session.screen_colours(row)
            session.wait_for(lambda r: not r["state"]["toasts"]["text"], "the toast gone",
                             timeout=10)
            session.wait_for(lambda r: "library-toast" not in r["items"]
                             or r["items"]["library-toast"]["y"] > capsule["y"] + capsule["h"],
                             "the toast slid away")
            self.assertTrue(told != session.screen_colours(row), "the toast drawn under the sheet")
            session.key("Escape")
            session.wait_for(lambda r: "settings-panel" not in r["items"], "the sheet closed")

            # Room again: what could not be written is written at quit.
            os.remove(marker)
            quit = subprocess.run([APP, "--quit"], env=session.environment, timeout=30)
            self.assertEqual(quit.returncode, 0)
            self.assertEqual(session.process.wait(20), 0)
            stored = json.loads(session.stored().get(HIDDEN, b"[]"))
            self.assertEqual(sorted(stored), sorted(hidden), "both hides written at quit")

    def test_a_folder_away_for_a_moment_and_another_writer_lose_nothing(self):
        seeded = {COUNTS: b'{"bundle:com.example.safari":5}',
                  DATES: b'{"bundle:com.example.safari":800000000}'}
        with Session(APP, count=12, extra=[SAFARI], defaults=seeded) as session:
            installed = session.wait_for(loaded_grid, "the first grid")["state"]["library"]["appCount"]
            settings = os.path.join(session.home, ".config", "orbitdeck", "orbitdeck.plist")

            # The folder renamed away: the watcher's refresh finds nothing and prunes nothing.
            applications = os.path.join(session.home, "Applications")
            os.rename(applications, applications + ".moving")
            session.wait_for(lambda r: r["state"]["library"]["appCount"] == 0,
                             "the refresh without the folder")
            os.rename(applications + ".moving", applications)
            report = session.wait_for(lambda r: r["state"]["library"]["appCount"] == installed,
                                      "the refresh with the folder back")
            self.assertEqual(report["state"]["toasts"]["text"], "", "nothing came back as new")
            stored = read_plist(settings)
            self.assertEqual((stored[COUNTS], stored[DATES]), (seeded[COUNTS], seeded[DATES]))

            # A script changes the skin, hides an application and adds a key of its own: the
            # window follows.
            stored.update({"ambergrid.skin": "paper", "script.note": "kept",
                           HIDDEN: b'["bundle:dev.orbitdeck.sample.app0"]'})
            write_plist(settings, stored)
            report = session.wait_for(lambda r: r["state"]["settings"]["skin"] == "paper"
                                      and r["state"]["library"]["hiddenCount"] == 1,
                                      "the skin and the hidden app another writer chose")
            if os.environ.get("ORBITDECK_SHOT"):
                session.screenshot(os.environ["ORBITDECK_SHOT"])

            # The launcher's own write (the launch count) keeps the script's key.
            session.focus()
            name = next(n for n in cells(report) if n.endswith("bundle:com.example.safari"))
            # The grid closes up over the hidden app: Safari is clicked where it comes to rest.
            session.click(session.wait_for_settled(name, "Safari's tile"))
            session.wait_for_file(os.path.join(session.markers, SAFARI[1]), "Safari's marker")
            session.wait_for(lambda r: not r["window"]["visible"], "the window hidden")
            stored = read_plist(settings)
            self.assertEqual(stored.get("script.note"), "kept")
            self.assertEqual(stored.get("ambergrid.skin"), "paper")
            self.assertEqual(stored.get(HIDDEN), b'["bundle:dev.orbitdeck.sample.app0"]')
            self.assertIn(b'"bundle:com.example.safari":6', stored[COUNTS])

    def test_a_writer_holding_the_settings_lock_holds_up_nothing_and_loses_nothing(self):
        # Ended by Quit, or by the session (what a session manager sends at logout), both before
        # the lock's patience is over.
        for ending in ("quit", "terminate"):
            with self.subTest(ending), Session(APP, count=12, launch=False) as session:
                lock = os.open(session.settings_path() + ".lock", os.O_RDWR | os.O_CREAT, 0o600)
                try:
                    fcntl.flock(lock, fcntl.LOCK_EX)
                    session.start()
                    report = session.wait_for(lambda r: loaded_grid(r) and len(cells(r)) == 12,
                                              "the first grid")
                    session.focus()
                    hidden = []
                    # The later tile first: the one before it stays where it is. A hide that
                    # waits for the lock takes its 2 s patience; on a loaded machine the click
                    # alone may take most of a second.
                    for index in (5, 1):
                        tile = cells(report)[index]
                        report = hide_with_menu(session, report, tile, timeout=1.5)
                        hidden.append(tile.removeprefix("library-cell-application:"))
                    if ending == "quit":
                        quit = subprocess.run([APP, "--quit"], env=session.environment,
                                              timeout=30)
                        self.assertEqual(quit.returncode, 0)
                    else:
                        session.process.terminate()
                    self.assertEqual(session.process.wait(20), 0)
                    stored = json.loads(session.stored().get(HIDDEN, b"[]"))
                    self.assertEqual(sorted(stored), sorted(hidden), "both hides written")
                finally:
                    os.close(lock)

    def test_a_hide_made_past_a_stalled_lock_holder_survives_its_file(self):
        with Session(APP, count=12, launch=False) as session:
            session.start()
            report = session.wait_for(lambda r: loaded_grid(r) and len(cells(r)) == 12,
                                      "the first grid")
            session.focus()
            with settings_lock(session):
                # The other writer reads, then stalls past the lock's patience.
                theirs = session.stored()
                tile = cells(report)[5]
                report = hide_with_menu(session, report, tile, timeout=1.5)
                session.wait_for(lambda r: stored_hidden(session) == [tile_id(tile)],
                                 "the hide written past the patience")
                write_plist(session.settings_path(), {**theirs, "script.note": "kept"})
            session.wait_for(lambda r: stored_hidden(session) == [tile_id(tile)]
                             and session.stored().get("script.note") == "kept",
                             "the hide stored again over the other writer's file")
            self.assertNotIn(tile, session.state()["items"], "the tile came back")
            subprocess.run([APP, "--quit"], env=session.environment, check=True, timeout=30)
            self.assertEqual(session.process.wait(20), 0)
            self.assertEqual(stored_hidden(session), [tile_id(tile)])
            self.assertEqual(session.stored().get("script.note"), "kept")

    def test_two_launchers_on_one_settings_folder_keep_each_others_hides(self):
        # Two seats of one home while a third program holds the settings' lock: each launcher
        # writes past the lock's patience, and neither's whole list may replace the other's.
        with Session(APP, count=12, launch=False) as first, \
                Session(APP, count=0, launch=False) as second, second_display() as display:
            second.environment.update(
                DISPLAY=display, ORBITDECK_APP_ROOTS=first.environment["ORBITDECK_APP_ROOTS"],
                XDG_CONFIG_HOME=first.environment["XDG_CONFIG_HOME"])
            sessions = (first, second)
            displays = (os.environ["DISPLAY"], display)
            for session, screen in zip(sessions, displays):
                with on_display(screen):
                    session.start()
                    session.wait_for(lambda r: loaded_grid(r) and len(cells(r)) == 12,
                                     "the first grid")
                    session.focus()
            # From the last tile back, so that no hide moves a tile still to be hidden.
            tiles = cells(first.state())[-6:][::-1]
            with settings_lock(first):
                for index, tile in enumerate(tiles):
                    session, screen = sessions[index % 2], displays[index % 2]
                    with on_display(screen):
                        rect = session.wait_for_settled(tile, "the tile to hide")
                        report = session.state()
                        report["items"][tile] = rect
                        hide_with_menu(session, report, tile, timeout=1.5)
                hidden = sorted(tile_id(tile) for tile in tiles)
                for session in sessions:
                    session.wait_for(lambda r: not any(tile in r["items"] for tile in tiles),
                                     "all six hidden in both windows")
                first.wait_for(lambda r: stored_hidden(first) == hidden, "all six stored")
                for session in sessions:
                    subprocess.run([APP, "--quit"], env=session.environment, check=True,
                                   timeout=30)
                    self.assertEqual(session.process.wait(20), 0)
                self.assertEqual(stored_hidden(first), hidden)

    def test_links_out_of_and_back_into_an_entry_folder_cost_only_themselves(self):
        entries = {f"{name}.desktop": entry(name.title(), "") for name in GOOD}
        with Session(APP, count=0, entries=entries, launch=False) as session:
            os.symlink("/", os.path.join(session.applications, "everything"))
            for link in ("l0", "l1", "l2"):
                os.symlink(".", os.path.join(session.applications, link))
            session.start()
            report = session.wait_for(lambda r: len(cells(r)) >= len(GOOD),
                                      "the five entries", timeout=15)
            self.assertEqual(entry_ids(report), sorted(GOOD), "each entry once, nothing else")

    def test_a_fifo_and_a_huge_drawing_as_icons_cost_only_their_own_tiles(self):
        # The traps sort first, so their icons are asked for before the good ones.
        entries = {f"{name}.desktop": entry(name.title(), name) for name in GOOD}
        entries.update({"aa-trap.desktop": entry("Aa Trap", "trap"),
                        "ab-huge.desktop": entry("Ab Huge", "huge")})
        with Session(APP, count=0, entries=entries, launch=False) as session:
            theme = os.path.join(session.home, ".local", "share", "icons", "hicolor")
            for folder in ("48x48/apps", "scalable/apps"):
                os.makedirs(os.path.join(theme, folder))
            with open(os.path.join(theme, "index.theme"), "w") as out:
                out.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,scalable/apps\n"
                          "[48x48/apps]\nSize=48\nType=Fixed\n[scalable/apps]\nSize=128\n"
                          "MinSize=8\nMaxSize=512\nType=Scalable\n")
            for name in GOOD:
                solid_png(os.path.join(theme, "48x48/apps", name + ".png"), 48, MAGENTA)
            os.mkfifo(os.path.join(theme, "48x48/apps/trap.png"))
            # A valid drawing of 160 MB: one rectangle and a comment that fills the rest.
            with open(os.path.join(theme, "scalable/apps/huge.svg"), "wb") as out:
                out.write(b'<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">'
                          b'<rect width="16" height="16" fill="#00ff00"/><!--'
                          + b" " * (160 * 1024 * 1024) + b"--></svg>\n")
            began = time.monotonic()
            session.start()
            report = session.wait_for(lambda r: len(cells(r)) == len(entries),
                                      "every entry in the grid", timeout=15)
            # A loaded machine starts the launcher in a few seconds; a trap held it for ever.
            self.assertLess(time.monotonic() - began, 10, "the grid was held back")
            self.assertEqual(entry_ids(report), sorted(name.removesuffix(".desktop")
                                                       for name in entries))
            # The good icons arrive (read after the traps were passed over) ...
            good = [report["items"][cell] for cell in cells(report)[2:]]
            shot = os.path.join(session.home, "icons.png")
            deadline = time.monotonic() + 15
            while True:
                session.screenshot(shot)
                if all(pixel(shot, *session.centre(tile)) == MAGENTA for tile in good):
                    break
                self.assertLess(time.monotonic(), deadline, "the good entries' icons")
            # ... and the launcher never took in the drawing.
            self.assertLess(resident_megabytes(session.process.pid), 600)

    def test_huge_wallpaper_configurations_hold_neither_the_window_nor_its_end(self):
        with Session(APP, count=12, launch=False) as session:
            # Each desktop's file, as no desktop writes it, for a session that names no desktop,
            # so that every one is read: Xfce's channel nested 100,000 deep (3 MB), Plasma's
            # applets with 73,000 desktops of a plain colour.
            config = session.environment["XDG_CONFIG_HOME"]
            channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
            os.makedirs(channel)
            with open(os.path.join(channel, "xfce4-desktop.xml"), "w") as out:
                out.write('<channel name="xfce4-desktop">' + '<property name="p">' * 100000
                          + "</property>" * 100000 + "</channel>\n")
            with open(os.path.join(config, "plasma-org.kde.plasma.desktop-appletsrc"),
                      "w") as out:
                out.write("".join(f"[Containments][{n}]\nwallpaperplugin=org.kde.color\n"
                                  for n in range(73000)))
            session.start()
            session.wait_for(loaded_grid, "the grid")
            # Both read and given up: the skin's gradient shows.
            given_up = ("Xfce's xfce4-desktop channel nests deeper",
                        "Plasma's applet configuration has more desktops")
            deadline = time.monotonic() + 20
            while not all(said in session.log() for said in given_up):
                self.assertLess(time.monotonic(), deadline, "both files read")
                time.sleep(0.05)
            # Every show looks the picture up again, and shows as soon as ever.
            for visible in (False, True, False, True):
                if not visible:
                    # Only the active launcher hides.
                    session.focus()
                began = time.monotonic()
                subprocess.run([session.app, "--toggle"], env=session.environment, check=True,
                               timeout=30)
                session.wait_for(lambda r: r["window"]["visible"] == visible,
                                 "the launcher shown" if visible else "the launcher hidden")
                self.assertLess(time.monotonic() - began, 5, "a toggle was held")
            self.assertLess(resident_megabytes(session.process.pid), 400)
            subprocess.run([session.app, "--quit"], env=session.environment, check=True,
                           timeout=30)
            try:
                session.process.wait(2)
            except subprocess.TimeoutExpired:
                self.fail("the launcher was held after --quit")


if __name__ == "__main__":
    if not APP:
        sys.exit("usage: data_safety_x11_test.py <orbitdeck executable>")
    unittest.main()
