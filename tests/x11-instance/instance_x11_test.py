#!/usr/bin/env python3
"""One launcher per session: later starts and the command line reach the running launcher, over
the private socket (no session bus) or over D-Bus, also from a start with a bus to one without
and back; the installed desktop entry and D-Bus activation of the installed program, in German.

Usage: instance_x11_test.py <orbitdeck> socket|bus|mixed
       instance_x11_test.py <build folder> installed
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "x11-window"))
from launcher_session import Session, cells  # noqa: E402

APP_ID = "dev.ambergrid.Orbitdeck"
PATH = "/dev/ambergrid/Orbitdeck"


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def shown(report):
    return report["window"]["visible"] and len(cells(report)) > 0


def hidden(report):
    return not report["window"]["visible"]


def start_again(session, *options):
    """Runs the program a second time with the session's environment; its exit code and time."""
    began = time.monotonic()
    done = subprocess.run([session.app, *options], env=session.environment,
                          capture_output=True, text=True, timeout=30)
    return done.returncode, time.monotonic() - began, done.stderr


def keep_frames(session):
    """A condition wrapper that moves the pointer between two tiles while polling: a flag
    alone may draw nothing, and the report is written with drawn frames."""
    turn = [0]

    def wrap(condition):
        def polled(report):
            spots = [session.centre(report["items"][name]) for name in cells(report)[:2]]
            if spots:
                turn[0] += 1
                session.xdotool("mousemove", *spots[turn[0] % len(spots)])
            return condition(report)
        return polled
    return wrap


def poll_until(condition, what, timeout=20.0):
    deadline = time.monotonic() + timeout
    while not condition():
        check(time.monotonic() < deadline, f"timed out waiting for {what}")
        time.sleep(0.01)


def name_taken(session):
    if "DBUS_SESSION_BUS_ADDRESS" not in session.environment:
        return os.path.exists(os.path.join(session.home, APP_ID + ".socket"))
    owner = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                            "--object-path", "/org/freedesktop/DBus", "--method",
                            "org.freedesktop.DBus.NameHasOwner", APP_ID],
                           capture_output=True, text=True)
    return "true" in owner.stdout


def visible_windows():
    return sorted(Session.search("--onlyvisible", "--name", "^Orbitdeck$"))


def processes(parent):
    """The launchers started by parent (other tests run the same program at the same time)."""
    return subprocess.run(["pgrep", "-P", str(parent), "-x", "orbitdeck"], capture_output=True,
                          text=True).stdout.split()


def gdbus_action(action):
    # Typed arguments: gdbus learns the signature by introspection otherwise, and when that
    # answer comes late under load it sends three strings instead.
    done = subprocess.run(["gdbus", "call", "--session", "--dest", APP_ID, "--object-path",
                           PATH, "--method", "org.freedesktop.Application.ActivateAction",
                           action, "@av []", "@a{sv} {}"], capture_output=True, text=True,
                          timeout=40)
    check(done.returncode == 0, f"ActivateAction {action}: {done.stderr.strip()}")


def requests_reach_the_running_launcher(session):
    framed = keep_frames(session)
    # A start while the first is still coming up (it holds the name, its window is not up yet)
    # waits for it instead of making a second one.
    poll_until(lambda: name_taken(session), "the first start holding the name")
    code, _, err = start_again(session)
    check(code == 0, f"a start beside a starting launcher ended with {code}: {err}")
    session.wait_for(shown, "the first grid")
    windows = visible_windows()
    check(len(windows) == 1, f"windows of the first start: {windows}")

    code, took, err = start_again(session)
    check(code == 0, f"a second start ended with {code}: {err}")
    # Well below the 15 s a start waits for an answer that never comes; the time a start takes
    # is the benchmarks' measure, not this test's.
    check(took < 10.0, f"a second start took {took:.2f} s")
    check(processes(os.getpid()) == [str(session.process.pid)],
          f"launchers running: {processes(os.getpid())}")
    check(visible_windows() == windows, f"windows after a second start: {visible_windows()}")

    check(start_again(session, "--settings")[0] == 0, "--settings failed")
    session.wait_for(framed(lambda r: r["state"]["lifecycle"]["appearanceOpen"]),
                     "the settings sheet opened by --settings")
    session.focus()
    session.key("Escape")
    session.wait_for(framed(lambda r: not r["state"]["lifecycle"]["appearanceOpen"]),
                     "the settings sheet closed")

    check(start_again(session, "--welcome")[0] == 0, "--welcome failed")
    session.wait_for(framed(lambda r: "onboarding-skip" in r["items"]),
                     "the welcome guide opened by --welcome")
    session.focus()
    session.key("Escape")
    session.wait_for(lambda r: "onboarding-skip" not in r["items"], "the welcome guide closed")

    check(start_again(session, "--toggle")[0] == 0, "--toggle failed")
    session.wait_for(hidden, "the launcher hidden by --toggle")
    check(start_again(session, "--toggle")[0] == 0, "--toggle failed")
    session.wait_for(shown, "the launcher shown again by --toggle")
    # A plain start while the launcher is hidden brings it back.
    check(start_again(session, "--toggle")[0] == 0, "--toggle failed")
    session.wait_for(hidden, "the launcher hidden by --toggle")
    check(start_again(session)[0] == 0, "a start while hidden failed")
    session.wait_for(shown, "the launcher shown by another start")

    check(start_again(session, "--bogus")[0] == 2, "an unknown option is not refused")
    check(session.process.poll() is None, "an unknown option reached the launcher")

    check(start_again(session, "--quit")[0] == 0, "--quit failed")
    session.process.wait(20)
    check(session.process.returncode == 0, f"the launcher quit with {session.process.returncode}")


def one_launcher_with_and_without_a_bus(app):
    """A launcher started with a session bus and one started without (an autostart before the
    bus, a terminal without it), in both orders: the second hands over to the first."""
    address = os.environ["DBUS_SESSION_BUS_ADDRESS"]
    for first_on_bus in (True, False):
        with Session(app, count=6, bus=first_on_bus) as session:
            framed = keep_frames(session)
            session.wait_for(shown, "the first grid")
            check(os.path.exists(os.path.join(session.home, APP_ID + ".socket")),
                  "the first launcher does not listen in the runtime folder")
            if first_on_bus:
                check(name_taken(session), "the first launcher does not own the bus name")
            other = dict(session.environment)
            if first_on_bus:
                other.pop("DBUS_SESSION_BUS_ADDRESS", None)
            else:
                other["DBUS_SESSION_BUS_ADDRESS"] = address
            second = subprocess.Popen([app, "--settings"], env=other, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True)
            try:
                code = second.wait(20)
            except subprocess.TimeoutExpired:
                second.kill()
                second.wait(10)
                raise AssertionError(f"a start {'without' if first_on_bus else 'with'} a bus "
                                     "ran a launcher of its own")
            check(code == 0, f"the second start ended with {code}: {second.stderr.read()}")
            session.wait_for(framed(lambda r: r["state"]["lifecycle"]["appearanceOpen"]),
                             "the settings sheet opened by the second start")
            check(visible_windows() and len(visible_windows()) == 1,
                  f"windows: {visible_windows()}")


def installed(build):
    prefix = tempfile.mkdtemp(prefix="orbitdeck-prefix-")
    try:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       capture_output=True)
        program = os.path.join(prefix, "bin", "orbitdeck")
        entry = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
        for path in [program, entry,
                     os.path.join(prefix, "share", "dbus-1", "services", APP_ID + ".service"),
                     os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps",
                                  APP_ID + ".svg"),
                     os.path.join(prefix, "share", "icons", "hicolor", "48x48", "apps",
                                  APP_ID + ".png")]:
            check(os.path.exists(path), f"not installed: {path}")
        validated = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                   text=True)
        check(validated.returncode == 0 and not validated.stdout.strip(),
              f"desktop-file-validate: {validated.stdout}{validated.stderr}")
        with open(entry, encoding="utf-8") as source:
            text = source.read()
        for line in ["DBusActivatable=true", f"Exec={program} --settings",
                     "Name[de]=Orbitdeck beenden", "Name[zh_TW]=顯示歡迎指南"]:
            check(line in text, f"entry lacks {line!r}")
        activated(prefix, program)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


def activated(prefix, program):
    """The installed program, started by D-Bus activation on a private bus, in German."""
    session = Session(program, count=6, launch=False,
                      env={"LANG": "en_US.UTF-8", "LANGUAGE": "de"})
    config = os.path.join(session.home, "bus.conf")
    with open(config, "w") as out:
        out.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:dir={session.home}</listen>
<servicedir>{prefix}/share/dbus-1/services</servicedir>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
""")
    # The activated program inherits the bus's environment: the session's home and report.
    bus = subprocess.Popen(["dbus-daemon", "--config-file", config, "--nofork", "--print-address"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           env=session.environment)
    def running():
        # The bus starts it through a helper process; the temporary prefix makes it ours.
        return subprocess.run(["pgrep", "-f", "-x", program], capture_output=True,
                              text=True).stdout.split()
    try:
        with session:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
            gdbus_action("welcome")
            report = session.wait_for(lambda r: "onboarding-skip" in r["items"],
                                      "the welcome guide of the activated launcher", timeout=40)
            skip = report["items"]["onboarding-skip"]["text"]
            check(skip == "Überspringen", f"the guide's Skip reads {skip!r}, not German")
            check(len(running()) == 1, f"installed launchers running: {running()}")
            gdbus_action("quit")
            deadline = time.monotonic() + 20
            while running() and time.monotonic() < deadline:
                time.sleep(0.05)
            check(not running(), "the activated launcher did not quit")
    finally:
        bus.terminate()
        bus.wait(10)


def main():
    target, case = sys.argv[1], sys.argv[2]
    if case == "installed":
        installed(target)
    elif case == "mixed":
        one_launcher_with_and_without_a_bus(target)
    else:
        with Session(target, count=12, bus=(case == "bus")) as session:
            check(("DBUS_SESSION_BUS_ADDRESS" in session.environment) == (case == "bus"),
                  "the session bus is not as the case needs")
            requests_reach_the_running_launcher(session)
    print(f"instance_x11 {case}: ok")


if __name__ == "__main__":
    main()
