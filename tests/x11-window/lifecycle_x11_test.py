#!/usr/bin/env python3
"""The launcher hidden and shown again with its hot key, in the real window under Xvfb: the hide
clears what a hide should, and showing it again picks up a changed desktop picture. The picture
follows the desktop: a GNOME background description that changes with the time of day, and
Xfce's picture of the workspace switched to. It fills the window, blurred and placed alike by
OpenGL and Qt's software renderer, also at a fractional scale."""

import datetime
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from launcher_session import Session, XsettingsManager, cells, gnome_settings  # noqa: E402

APP = sys.argv.pop(1) if len(sys.argv) > 1 else os.environ.get("ORBITDECK_APP")


def write_png(path, rgb):
    """A small one-colour PNG, written without any imaging library."""
    import struct
    import zlib
    width, height = 32, 24
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                    0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def name_wallpaper(config, picture):
    """The desktop's picture as KDE Plasma records it."""
    with open(os.path.join(config, "plasma-org.kde.plasma.desktop-appletsrc"), "w") as out:
        out.write("[Containments][1][Wallpaper][org.kde.image][General]\n"
                  f"Image=file://{picture}\n")


class HideAndShowTest(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.mkdtemp(prefix="orbitdeck-x11-config-")
        self.addCleanup(shutil.rmtree, self.config, True)
        os.makedirs(os.path.join(self.config, "orbitdeck"))
        with open(os.path.join(self.config, "orbitdeck", "orbitdeck.plist"), "wb") as out:
            plistlib.dump({"ambergrid.startMode": "window"}, out)
        self.first = os.path.join(self.config, "first.png")
        self.second = os.path.join(self.config, "second.png")
        write_png(self.first, (200, 40, 40))
        write_png(self.second, (40, 40, 200))
        name_wallpaper(self.config, self.first)

    def toggle(self, session, shown):
        """Alt+Space, the default hot key; the launcher must be active for it to hide."""
        if not shown:
            session.wait_for(lambda r: r["window"]["view"]["active"], "the launcher active")
        session.key("alt+space")
        return session.wait_for(lambda r: r["window"]["visible"] == shown,
                                "the launcher shown" if shown else "the launcher hidden")

    def test_a_hide_clears_the_selection_and_a_show_refreshes_the_picture(self):
        # Animations step a frame's time per frame, as on an idle machine: a loaded one may
        # draw the first frame of the show after the whole zoom has passed on the clock.
        with Session(APP, count=12, env={"XDG_CONFIG_HOME": self.config,
                                         "QSG_FIXED_ANIMATION_STEP": "1"}) as session:
            report = session.wait_for(lambda r: len(cells(r)) == 12
                                      and r["window"]["view"]["wallpaperPicture"] == self.first,
                                      "the grid over the first picture")
            session.focus()
            session.key("Right")
            session.wait_for(lambda r: r["state"]["selection"]["selectedItem"] != "",
                             "a tile selected")

            name_wallpaper(self.config, self.second)
            self.toggle(session, False)
            session.wait_for(lambda r: r["state"]["selection"]["selectedItem"] == "",
                             "the selection cleared by the hide")
            self.toggle(session, True)
            # The open animation: from 1.08 it settles back to 1.
            session.wait_for(lambda r: r["window"]["view"]["libraryZoom"] > 1.005,
                             "the library zoomed as it opens")
            session.wait_for(lambda r: r["window"]["view"]["libraryZoom"] == 1,
                             "the zoom settled")
            report = session.wait_for(
                lambda r: r["window"]["view"]["wallpaperPicture"] == self.second,
                "the second picture drawn without a refresh")
            self.assertEqual(report["state"]["selection"]["selectedItem"], "")
            self.assertFalse(report["state"]["selection"]["arranging"])
            # Typing goes to the search field straight away.
            session.type("ca")
            session.wait_for(lambda r: r["state"]["search"]["query"] == "ca", "typing after a show")


class DesktopPictureTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="orbitdeck-x11-pictures-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.pictures = [os.path.join(self.folder, f"{n}.png") for n in ("first", "second")]
        write_png(self.pictures[0], (200, 40, 40))
        write_png(self.pictures[1], (40, 40, 200))

    def test_a_gnome_background_description_shows_the_picture_of_this_hour(self):
        # Started 70 minutes ago: 30 minutes of the first, 10 of a fade, then the second's hour.
        start = datetime.datetime.now() - datetime.timedelta(minutes=70)
        description = os.path.join(self.folder, "timed.xml")
        with open(description, "w") as out:
            out.write(f"""<background>
  <starttime><year>{start.year}</year><month>{start.month}</month><day>{start.day}</day>
    <hour>{start.hour}</hour><minute>{start.minute}</minute><second>{start.second}</second>
  </starttime>
  <static><duration>1800.0</duration><file>first.png</file></static>
  <transition type="overlay"><duration>600.0</duration>
    <from>first.png</from><to>second.png</to></transition>
  <static><duration>3600.0</duration><file>second.png</file></static>
</background>
""")
        with Session(APP, count=6, env=gnome_settings(), launch=False) as session:
            session.gsettings("set", "org.gnome.desktop.background", "picture-uri",
                              "file://" + description)
            session.start()
            session.wait_for(lambda r: r["window"]["view"]["wallpaperPicture"]
                             == self.pictures[1], "the second picture of the description")

    def test_the_picture_fills_the_window_alike_under_both_renderers(self):
        # Blue in a red frame of 50 pixels, a yellow square in the middle: enlarged, the frame
        # lies outside the window; without shaders the blur is made on the CPU, to the same look.
        picture = os.path.join(self.folder, "framed.png")
        subprocess.run(["convert", "-size", "2080x1360", "xc:red", "-fill", "rgb(40,120,200)",
                        "-draw", "rectangle 50,50 2029,1309", "-fill", "rgb(240,200,40)",
                        "-draw", "rectangle 840,480 1239,879", picture], check=True)
        # Also full screen at the fractional scale of a MATE desktop at 100 dots an inch,
        # announced over XSETTINGS: Qt's software renderer draws an item layer off its place
        # there.
        for dpi, mode in ((None, "window"), (100, "fullscreen")):
            with self.subTest(dpi=dpi):
                if dpi is None:
                    self.check_picture_alike(picture, mode)
                elif "XSETTINGS_MANAGER" not in os.environ:
                    self.skipTest("no XSETTINGS manager built")
                else:
                    with XsettingsManager({"Xft/DPI": dpi * 1024}):
                        self.check_picture_alike(picture, mode)

    def check_picture_alike(self, picture, mode):
        """The picture covers the whole window, bottom row too, and the OpenGL and software
        renderers place it alike, at the device pixels of the screen."""
        seen = {}
        for renderer, env in (("OpenGL", {}), ("software", {"QT_QUICK_BACKEND": "software"})):
            with Session(APP, count=1, env=env, defaults={"ambergrid.startMode": mode},
                         launch=False) as session:
                name_wallpaper(session.environment["XDG_CONFIG_HOME"], picture)
                session.start()
                session.wait_for(lambda r: r["window"]["view"]["wallpaperPicture"] == picture
                                 and "library-backdrop-gradient" not in r["items"],
                                 f"the picture shown by the {renderer} renderer")
                geometry = dict(line.split("=") for line in subprocess.run(
                    ["xdotool", "getwindowgeometry", "--shell", session.window_id()],
                    check=True, capture_output=True, text=True).stdout.split())
                left, top = int(geometry["X"]), int(geometry["Y"])
                width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
                right, bottom = left + width - 1, top + height - 1
                middle = (left + width // 2, top + height // 2)
                # Just left of and below the square (200 pixels of the picture from its middle,
                # enlarged by 1.12), where its yellow shows as far as the blur reaches.
                reach = round(200 * 1.12 * max(width / 2080, height / 1360))
                side, below = (middle[0] - reach, middle[1]), (middle[0], middle[1] + reach)
                edges = [(left, top), (left + width // 4, top), (right, top),
                         (left, (top + bottom) // 2), (right, (top + bottom) // 2)]
                edges += [(x, bottom) for x in range(left, right + 1)]
                deadline = time.monotonic() + 20
                while True:
                    colours = session.screen_colours([middle, side, below, *edges])
                    if colours[0][0] > 100:  # the yellow in the middle
                        break
                    if time.monotonic() > deadline:
                        self.fail(f"the picture drawn by the {renderer} renderer: {colours[:3]}")
                seen[renderer] = colours[:3]
                for point, (red, _, blue) in zip(edges, colours[3:]):
                    self.assertLess(red, blue, f"the picture at the edge {point} under {renderer}")
        self.assertTrue(all(abs(a - b) <= 12 for opengl, software in zip(*seen.values())
                            for a, b in zip(opengl, software)), seen)

    def test_a_workspace_switch_shows_that_workspaces_picture(self):
        config = tempfile.mkdtemp(prefix="orbitdeck-x11-config-")
        self.addCleanup(shutil.rmtree, config, True)
        channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(channel)
        with open(os.path.join(channel, "xfce4-desktop.xml"), "w") as out:
            out.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-desktop" version="1.0">
  <property name="backdrop" type="empty"><property name="screen0" type="empty">
    <property name="monitorVirtual-1" type="empty">
      <property name="workspace0" type="empty">
        <property name="last-image" type="string" value="{self.pictures[0]}"/></property>
      <property name="workspace1" type="empty">
        <property name="last-image" type="string" value="{self.pictures[1]}"/></property>
    </property>
  </property></property>
</channel>
""")
        os.makedirs(os.path.join(config, "orbitdeck"))
        with open(os.path.join(config, "orbitdeck", "orbitdeck.plist"), "wb") as out:
            plistlib.dump({"ambergrid.startMode": "window"}, out)

        def switch_to(workspace):
            subprocess.run(["xprop", "-root", "-f", "_NET_CURRENT_DESKTOP", "32c", "-set",
                            "_NET_CURRENT_DESKTOP", str(workspace)], check=True)
        switch_to(0)
        self.addCleanup(subprocess.run, ["xprop", "-root", "-remove", "_NET_CURRENT_DESKTOP"])
        with Session(APP, count=6, env={"XDG_CONFIG_HOME": config,
                                        "XDG_CURRENT_DESKTOP": "XFCE"}) as session:
            session.wait_for(lambda r: r["window"]["view"]["wallpaperPicture"]
                             == self.pictures[0], "the picture of workspace 0")
            switch_to(1)
            session.wait_for(lambda r: r["window"]["view"]["wallpaperPicture"]
                             == self.pictures[1], "the picture of workspace 1")


if __name__ == "__main__":
    if not APP:
        sys.exit("usage: lifecycle_x11_test.py <orbitdeck executable>")
    unittest.main()
