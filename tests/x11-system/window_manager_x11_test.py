#!/usr/bin/env python3
"""Full screen under a real window manager (openbox).

panel: with a desktop panel of type _NET_WM_WINDOW_TYPE_DOCK the full-screen launcher carries
_NET_WM_STATE_FULLSCREEN and covers the panel, again after every hide and show; in windowed
mode it carries no such state and the panel stays in view; full screen set or cleared by the
window manager (wmctrl) is followed in the launcher's state and drawing, but the stored start
mode stays the user's.
scale FACTOR: at QT_SCALE_FACTOR=FACTOR, on a screen of fewer logical pixels than the windowed
minimum size, the launcher covers the screen with its search field on it, and windowed (by the
toolbar, which stores the choice) it keeps within the screen, openbox's title bar and borders
included. Started windowed, and at a width where the columns' sums round short, its first page
is laid out for the window's size.
screens: the screen changes size, its output dark a moment meanwhile (Qt sees its screen go and
come back): the launcher stays full screen on it.

Usage: window_manager_x11_test.py ORBITDECK FAKE_DOCK [panel | scale FACTOR | screens CHANGER]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11-window"))
from launcher_session import Session, cells, shown  # noqa: E402
from system_x11_test import geometry, holds, poll, run, screen_size, start_openbox  # noqa: E402

DOCK_HEIGHT = 48


def net_wm_state(window):
    return run("xprop", "-id", window, "_NET_WM_STATE")


def frame_extents(window):
    """The decoration the window manager announces around the window: left, right, top, bottom."""
    out = run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    return tuple(int(v) for v in out.split("=")[1].split(",")) if "=" in out else (0, 0, 0, 0)


def decorated(window):
    """The window's geometry grown by its decoration."""
    x, y, w, h = geometry(window)
    left, right, top, bottom = frame_extents(window)
    return x - left, y - top, w + left + right, h + top + bottom


def decorated_within(window, width, height):
    """The window with its decoration lies within a screen of width × height."""
    x, y, w, h = decorated(window)
    return x >= 0 and y >= 0 and x + w <= width and y + h <= height


def full_screen(session, window):
    """The window manager and the launcher agree the launcher is shown full screen."""
    poll(lambda: "_NET_WM_STATE_FULLSCREEN" in net_wm_state(window),
         "the full-screen state set by the window manager")
    # At rest too: the open zoom moves every item it reports.
    session.wait_for(lambda r: r["window"]["visible"] and r["state"]["lifecycle"]["isFullScreen"]
                     and r["window"]["view"]["libraryZoom"] == 1,
                     "full screen in the launcher's state")


def toggle(session, how):
    """Hides and shows the launcher by the command line or by its hot key."""
    for shown in (False, True):
        if how == "--toggle":
            subprocess.run([session.app, "--toggle"], env=session.environment, check=True,
                           capture_output=True, timeout=30)
        else:
            if not shown:
                session.focus()
                session.wait_for(lambda r: r["window"]["view"]["active"], "the launcher active")
            session.key("super+alt+space")
        session.wait_for(lambda r: r["window"]["visible"] == shown,
                         f"{how} to {'show' if shown else 'hide'} the launcher")


def menu_point(session):
    """An empty spot of the page area, laid out for the window's present size (not the one
    before a mode change)."""
    def laid_out(r):
        area, window = r["items"]["library-page-area"], r["window"]
        return area["y"] + area["h"] <= window["y"] + window["h"] and area["x"] >= window["x"]
    session.wait_for(laid_out, "the page area inside the window")
    area = session.wait_for_settled("library-page-area", "the page area")
    return area["x"] + 8, area["y"] + area["h"] - 70


def open_background_menu(session):
    """Right-clicks until the menu shows: a click just after a show or a mode change can race
    the window manager's focus change."""
    x, y = menu_point(session)
    # From a step away: xdotool's --sync waits long for a move to where the pointer already is.
    session.retry(lambda: session.xdotool("mousemove", "--sync", x, y - 20,
                                          "mousemove", "--sync", x, y, "click", 3),
                  lambda r: "library-menu-full-screen" in r["items"], "the background menu")
    # Its entries stand at its top for the first frame, which a loaded launcher may keep a while.
    session.wait_for(shown("library-menu-arrange", "library-menu-full-screen"), "the menu laid out")
    return session.wait_for_settled("library-menu-full-screen", "the background menu")


def menu_entry(session):
    """The background menu's full-screen entry, the menu closed again."""
    text = open_background_menu(session)["text"]
    session.key("Escape")
    session.wait_for(lambda r: "library-menu-full-screen" not in r["items"], "the menu closed")
    return text


def follows_the_window_manager(session, window, width, stored):
    """wmctrl, as a window manager's own full-screen command: the launcher's state and menu
    follow, both ways, while the start mode stays the one stored."""
    now = session.state()["state"]["lifecycle"]["isFullScreen"]
    for on in (not now, now):
        change = "add" if on else "remove"
        run("wmctrl", "-i", "-r", window, "-b", f"{change},fullscreen")
        visibility = "FullScreen" if on else "Windowed"
        session.wait_for(lambda r: r["state"]["lifecycle"]["isFullScreen"] == on
                         and r["window"]["view"]["visibility"] == visibility,
                         f"the launcher following {change},fullscreen")
        assert ("_NET_WM_STATE_FULLSCREEN" in net_wm_state(window)) == on
        entry = menu_entry(session)
        assert entry == ("Exit full screen" if on else "Enter full screen"), entry
        poll(lambda: panel_in_view(width) != on, "the panel covered only in full screen")
        assert session.stored().get("ambergrid.startMode") == stored, session.stored()


def panel_in_view(width):
    """Whether the panel's red shows on screen, in the middle of its strip."""
    pixel = run("import", "-window", "root", "-crop", f"1x1+{width // 2}+{DOCK_HEIGHT // 2}",
                "txt:-")
    return "(65535,0,0)" in pixel or "(255,0,0)" in pixel


def case_panel(app, fake_dock):
    wm = start_openbox()
    dock = None
    try:
        dock = subprocess.Popen([fake_dock], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                text=True)
        dock.stdout.readline()
        width, height = screen_size()
        poll(lambda: "0, 48, " in run("xprop", "-root", "_NET_WORKAREA"),
             "the panel's strip reserved")
        poll(lambda: panel_in_view(width), "the panel on screen")

        defaults = {"ambergrid.startMode": "fullscreen", "ambergrid.hotKey": "commandOptionSpace"}
        with Session(app, count=12, defaults=defaults) as session:
            session.wait_for(lambda r: r["window"]["visible"] and cells(r), "the grid")
            window = session.window_id()
            full_screen(session, window)
            poll(lambda: geometry(window) == (0, 0, width, height),
                 "the launcher covering the whole monitor, panel strip included")
            poll(lambda: not panel_in_view(width), "the launcher above the panel")
            follows_the_window_manager(session, window, width, "fullscreen")
            # The window manager drops the state of an unmapped window: every show asks again.
            for how in ("--toggle", "hot key"):
                toggle(session, how)
                full_screen(session, window)
                poll(lambda: not panel_in_view(width), f"the panel covered after {how}")
            if os.environ.get("ORBITDECK_SHOTS"):
                session.screenshot(os.path.join(os.environ["ORBITDECK_SHOTS"], "wm-full.png"))

            # Windowed: the state goes, the panel is on top again and the frame keeps clear of
            # the strip the panel reserves.
            session.click(open_background_menu(session))
            session.wait_for(lambda r: not r["state"]["lifecycle"]["isFullScreen"],
                             "windowed mode in the window state")
            poll(lambda: "_NET_WM_STATE_FULLSCREEN" not in net_wm_state(window),
                 "the full-screen state removed")
            poll(lambda: geometry(window)[1] >= DOCK_HEIGHT, "the window clear of the panel")
            poll(lambda: panel_in_view(width), "the panel in view of the windowed launcher")
            poll(lambda: session.stored().get("ambergrid.startMode") == "window",
                 "the menu's choice stored")
            if os.environ.get("ORBITDECK_SHOTS"):
                session.screenshot(os.path.join(os.environ["ORBITDECK_SHOTS"], "wm-windowed.png"))
            follows_the_window_manager(session, window, width, "window")

            # Back to full screen by the launcher's own menu: the window manager's state too.
            session.click(open_background_menu(session))
            full_screen(session, window)
            poll(lambda: not panel_in_view(width), "the panel covered again")
    finally:
        if dock is not None:
            dock.stdin.close()
            dock.wait(5)
        wm.terminate()
        wm.wait(5)


def first_page_fits(report):
    """The first page within the page area, and that within the window, in as many columns as
    keyboard navigation moves by."""
    area = report["items"].get("library-page-area")
    tiles = [report["items"][name] for name in cells(report)]
    paging = report["state"]["paging"]
    if area is None or len(tiles) != paging["navCapacity"]:
        return False

    def within(inner, outer):
        # The report rounds to whole pixels.
        return (outer["x"] - 1 <= inner["x"] and outer["y"] - 1 <= inner["y"]
                and inner["x"] + inner["w"] <= outer["x"] + outer["w"] + 1
                and inner["y"] + inner["h"] <= outer["y"] + outer["h"] + 1)
    return (within(area, report["window"]) and all(within(tile, area) for tile in tiles)
            and len({tile["x"] for tile in tiles}) == paging["navColumns"])


def case_scale(app, factor):
    """A scaled screen has fewer logical pixels than the launcher's windowed minimum size."""
    wm = start_openbox()
    try:
        width, height = screen_size()
        logical_width, logical_height = width / float(factor), height / float(factor)
        defaults = {"ambergrid.startMode": "fullscreen"}
        with Session(app, count=12, defaults=defaults,
                     env={"QT_SCALE_FACTOR": factor}) as session:
            session.wait_for(lambda r: r["window"]["visible"] and cells(r), "the grid")
            window = session.window_id()
            full_screen(session, window)
            poll(lambda: geometry(window) == (0, 0, width, height),
                 "the launcher covering the whole screen")

            def search_on_screen(r):
                field = r["items"]["application-search"]
                return (field["x"] >= 0 and field["y"] >= 0
                        and field["x"] + field["w"] <= logical_width
                        and field["y"] + field["h"] <= logical_height)
            session.wait_for(search_on_screen, "the search field within the logical screen")
            assert session.stored().get("ambergrid.startMode") == "fullscreen", session.stored()

            # The toolbar's button is the user's own choice: windowed, within the screen, stored.
            # Items are reported in logical pixels, the pointer moves in the screen's.
            x, y = Session.centre(session.wait_for_settled("library-full-screen", "the toolbar"))
            session.wait_for(lambda r: r["window"]["view"]["active"], "the launcher active")
            Session.xdotool("mousemove", "--sync", round(x * float(factor)),
                            round(y * float(factor)), "click", 1)
            session.wait_for(lambda r: not r["state"]["lifecycle"]["isFullScreen"]
                             and r["window"]["view"]["visibility"] == "Windowed",
                             "the windowed launcher")
            poll(lambda: session.stored().get("ambergrid.startMode") == "window",
                 "the toolbar's choice stored")
            # Its title bar too, or it could not be moved by it.
            poll(lambda: frame_extents(window)[2] > 0, "the window's title bar")
            poll(lambda: decorated_within(window, width, height),
                 "the decorated windowed launcher within the screen")

        # Started windowed: the window shrinks for its decoration only after the library came.
        with Session(app, count=40, env={"QT_SCALE_FACTOR": factor}) as session:
            session.wait_for(lambda r: r["window"]["visible"] and cells(r), "the windowed grid")
            window = session.window_id()
            poll(lambda: frame_extents(window)[2] > 0 and decorated_within(window, width, height),
                 "the decorated windowed launcher within the screen")

            # A fractional scale rounds the window's points either way.
            def laid_out(client_width, client_height):
                scale = float(factor)
                return lambda r: (abs(r["window"]["w"] * scale - client_width) <= scale
                                  and abs(r["window"]["h"] * scale - client_height) <= scale
                                  and first_page_fits(r))
            _, _, client_width, client_height = geometry(window)
            session.wait_for(laid_out(client_width, client_height),
                             "the first page laid out for the window's size")
            if os.environ.get("ORBITDECK_SHOTS"):
                session.screenshot(os.path.join(os.environ["ORBITDECK_SHOTS"],
                                                f"wm-windowed-start-{factor}.png"))
            # 766 points wide (at 150 % a point either way): seven columns' widths add up a hair
            # over the page's.
            client_width = round(766 * float(factor))
            Session.xdotool("windowsize", window, client_width, client_height)
            session.wait_for(laid_out(client_width, client_height),
                             "the first page laid out for 766 points")
    finally:
        wm.terminate()
        wm.wait(5)


def case_screens(app, changer):
    """Each size set as xrandr would (Debian 12's Xvfb has no mode but its first, for xrandr)."""
    screens = subprocess.Popen([changer], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    wm = start_openbox()
    try:
        defaults = {"ambergrid.startMode": "fullscreen"}
        with Session(app, count=12, defaults=defaults) as session:
            session.wait_for(lambda r: r["window"]["visible"] and cells(r), "the grid")
            window = session.window_id()
            full_screen(session, window)

            def covers(width, height):
                report = session.state()
                return (geometry(window) == (0, 0, width, height)
                        and "_NET_WM_STATE_FULLSCREEN" in net_wm_state(window)
                        and report["state"]["lifecycle"]["isFullScreen"]
                        and (report["window"]["w"], report["window"]["h"]) == (width, height))
            for width, height in ((1280, 800), (1600, 900), (1920, 1080)):
                screens.stdin.write(f"{width} {height}\n")
                screens.stdin.flush()
                answer = screens.stdout.readline().strip()
                assert answer == "done", answer
                poll(lambda: covers(width, height), f"full screen on the {width}x{height} screen")
            # What the window manager does after a change would be followed a moment later.
            holds(lambda: covers(1920, 1080), "full screen after the changes", 1.0)
            assert session.stored().get("ambergrid.startMode") == "fullscreen", session.stored()
    finally:
        wm.terminate()
        wm.wait(5)
        screens.stdin.close()
        screens.wait(5)


def main():
    app, fake_dock = sys.argv[1], sys.argv[2]
    case = sys.argv[3] if len(sys.argv) > 3 else "panel"
    if case == "scale":
        case_scale(app, sys.argv[4])
    elif case == "screens":
        case_screens(app, sys.argv[4])
    else:
        case_panel(app, fake_dock)
    print(f"window_manager_x11 {case}: ok")


if __name__ == "__main__":
    main()
