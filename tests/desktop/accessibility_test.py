"""Checks the names and roles a screen reader gets from the game, and presses a button by them."""
import json
import pathlib
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTIONS = json.loads(
    (pathlib.Path(__file__).parent.parent / "shared/designed.json").read_text())["captions"]
GAME_WINDOW = [
    ("push button", "Вверх"), ("push button", "Вправо"), ("push button", "Вниз"),
    ("push button", "Влево"), ("filler", "Нижний край поля"), ("filler", "Правый край поля"),
    ("push button", "ЗАНОВО"), ("image", "Звезда"), ("image", "Цветной квадрат"),
    ("image", "Кулон"), ("image", "Буква Ё"), ("image", "Корона"), ("image", "Человечек"),
    ("push button", "ИНФОРМАЦИЯ ОБ....."), ("push button", "ПРАВИЛА"),
]


def wait_for(find, what):
    for _ in range(100):
        while GLib.MainContext.default().iteration(False):
            pass
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    sys.exit(f"not found: {what}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tyupalka":
            return app
    return None


def window(app, caption):
    for frame in app:
        if frame.getRoleName() == "frame" and frame.name == caption:
            if frame.getState().contains(pyatspi.STATE_SHOWING):
                return frame
    return None


def controls(frame):
    return [(child.getRoleName(), child.name) for child in frame]


app = wait_for(application, "the application Tyupalka")
game = wait_for(lambda: window(app, CAPTIONS["game"]), "the game window")
if controls(game) != GAME_WINDOW:
    sys.exit(f"game window controls: {controls(game)}")

ROUND = json.loads(
    (pathlib.Path(__file__).parent.parent / "shared/told.json").read_text())["round"]
BUTTONS = {"U": "Вверх", "R": "Вправо", "D": "Вниз", "L": "Влево", "Z": "ЗАНОВО"}
told = []
pyatspi.Registry.registerEventListener(
    lambda event: told.append(event.source.name)
    if event.detail1 and event.source.getRoleName() == "notification" else None,
    "object:state-changed:showing")
buttons = {child.name: child for child in game}


def focused():
    return [child.name for child in game if child.getState().contains(pyatspi.STATE_FOCUSED)]


focus = focused()
for step in ROUND:
    presses, sentence = step["presses"], step["told"]
    for press in presses:
        told.clear()
        buttons[BUTTONS[press]].queryAction().doAction(0)
        said = wait_for(lambda: told[-1] if told else None,
                        f"a sentence told after {BUTTONS[press]}")
    if said != sentence:
        sys.exit(f"after {presses} a screen reader was told {said!r}, not {sentence!r}")
    if focused() != focus:
        sys.exit(f"the focus moved from {focus} to {focused()}")

rules_button = [child for child in game if child.name == "ПРАВИЛА"][0]
rules_button.queryAction().doAction(0)
rules = wait_for(lambda: window(app, CAPTIONS["rules"]), "the rules window")
names = [name for _, name in controls(rules)]
for expected in ["Всё вообще предельно просто!", "СПАСЫБА", "ЗАНОВО", "Вверх", "Человечек"]:
    if expected not in names:
        sys.exit(f"rules window lacks {expected!r}: {names}")
if len(set(names)) != len(names):
    sys.exit(f"rules window repeats a name: {names}")
print("game window and rules window read as expected")
