"""The real program on a headless mutter, driven by keys over mutter's RemoteDesktop interface
and read over AT-SPI: another program is focused between the game and the information window,
then the information window again, then its button. Mutter lets a program hand the focus on, so
the game must get it back with the next round.
Usage: mutter_test.py GAME ANOTHER_PROGRAM"""
import json
import os
import pathlib
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

GAME, ANOTHER = sys.argv[1:3]
DESIGNED = json.loads((pathlib.Path(__file__).parent.parent / "shared/designed.json").read_text())
FIRST_ROUND, SECOND_ROUND = ({name: tuple(cell) for name, cell in round.items()}
                             for round in DESIGNED["rounds"])
GAME_CAPTION, INFORMATION = DESIGNED["captions"]["game"], DESIGNED["captions"]["information"]
KEYSYMS = {"Tab": 0xff09, "space": 0x20, "Shift": 0xffe1, "Alt": 0xffe9}


def remote_desktop():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    name = "org.gnome.Mutter.RemoteDesktop"
    path = bus.call_sync(name, "/org/gnome/Mutter/RemoteDesktop", name, "CreateSession", None,
                         GLib.VariantType("(o)"), Gio.DBusCallFlags.NONE, -1, None)[0]
    session = Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.NONE, None, name, path,
                                     name + ".Session", None)
    session.Start()
    return session


def hold(key, pressed):
    SESSION.NotifyKeyboardKeysym("(ub)", KEYSYMS[key], pressed)
    time.sleep(0.02)


def press(*keys):
    for key in keys:
        hold(key, True)
        hold(key, False)


def wait_for(condition, what):
    for _ in range(100):
        if condition():
            return
        time.sleep(0.05)
    sys.exit(f"not seen in 5 s: {what}")


def windows():
    """Our windows on the screen, each with whether it is active."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tyupalka":
            return {frame.name: frame.getState().contains(pyatspi.STATE_ACTIVE)
                    for frame in app if frame.getState().contains(pyatspi.STATE_SHOWING)}
    return {}


def active():
    return [name for name, is_active in windows().items() if is_active]


def board():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tyupalka":
            game = [frame for frame in app if frame.name == GAME_CAPTION][0]
            return {picture.name: picture.queryComponent().getPosition(pyatspi.WINDOW_COORDS)
                    for picture in game if picture.getRoleName() == "image"}
    return {}


SESSION = remote_desktop()
# The first key of a new remote desktop session reaches nobody.
press("Shift")
environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
game = subprocess.Popen([GAME], env=environment, stderr=subprocess.DEVNULL)
another = None
try:
    wait_for(lambda: active() == [GAME_CAPTION] and board() == FIRST_ROUND, "the first round")
    press(*["Tab"] * 11, "space")
    wait_for(lambda: active() == [INFORMATION], "the information window focused")
    another = subprocess.Popen([ANOTHER, "Другая программа"], stderr=subprocess.DEVNULL)
    wait_for(lambda: active() == [], "the other program focused")
    hold("Alt", True)
    press("Tab")
    hold("Alt", False)
    wait_for(lambda: active() == [INFORMATION], "the information window focused again")
    press("space")
    wait_for(lambda: INFORMATION not in windows(), "the information window closed")
    wait_for(lambda: active() == [GAME_CAPTION], "the game window focused")
    wait_for(lambda: board() == SECOND_ROUND, "the second round")
    time.sleep(1)
    if board() != SECOND_ROUND:
        sys.exit(f"more than one round: {board()}")
    print("the game has the focus back with the second round")
finally:
    for program in (game, another):
        if program is not None:
            program.kill()
