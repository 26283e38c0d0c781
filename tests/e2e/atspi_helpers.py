"""What the end-to-end scripts that play through AT-SPI share: reporting, waiting while
events are delivered, and finding, reading and pressing the game's accessible objects."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

checks = 0
# Called with a failure's message before the run ends; a script may add what it knows.
on_failure = None


# A player's locale for each language the game speaks, as LANG names it.
PLAYERS_LOCALES = {"cs": "cs_CZ", "de": "de_DE", "es": "es_ES", "fr": "fr_FR", "it": "it_IT", "nl": "nl_NL",
                   "pl": "pl_PL", "pt_BR": "pt_BR", "ru": "ru_RU", "sv": "sv_SE", "tr": "tr_TR", "uk": "uk_UA"}


# Sessions named for how they choose, beside those of one language: the language the game must
# speak in each, and the session's variables (those not named are unset).
SESSIONS = {
    "de_under_C": ("de", {"LANGUAGE": "de", "LC_ALL": "C", "LANG": "C"}),   # the toolkit reads LANGUAGE under C
    "fr_by_LANGUAGE": ("fr", {"LANGUAGE": "fr", "LANG": "de_DE.UTF-8"}),    # LANGUAGE=fr, whatever LANG says
    "en_before_de": ("C", {"LANGUAGE": "en:de", "LANG": "de_DE.UTF-8"}),    # English comes first
}


def locale_of(language):
    """The environment of a session in the language: "C", "en_US", one the game speaks, or
    one of SESSIONS."""
    if language in SESSIONS:
        return {"LANGUAGE": None, "LC_ALL": None, "LC_MESSAGES": None, "LANG": None, **SESSIONS[language][1]}
    lang = "C" if language == "C" else PLAYERS_LOCALES.get(language, language) + ".UTF-8"
    return {"LANGUAGE": None, "LC_ALL": None, "LC_MESSAGES": None, "LANG": lang}


def translations(language):
    """The game's texts in the language, read from its catalogue in the sources: a function
    from an English text to the one the game shows, or with said=True to the whole name a
    screen reader says of a button. English (C, en_US) shows them as written."""
    shown, said_names = {}, {}
    language = SESSIONS[language][0] if language in SESSIONS else language
    if language not in (None, "C", "en_US"):
        import xml.etree.ElementTree as ElementTree
        catalogue = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations",
                                 f"velnary_{language}.ts")
        for message in ElementTree.parse(catalogue).getroot().iter("message"):
            table = said_names if (message.findtext("comment") or "").startswith("what a screen reader says of the button") else shown
            table[message.find("source").text] = message.find("translation").text
    return lambda text, said=False: (said_names if said else shown).get(text, text)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    if on_failure:
        on_failure()
    sys.exit(1)


def ok(message):
    global checks
    checks += 1
    print("ok: " + message)


def pump():
    """Delivers the events that came meanwhile to the listeners registered."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds=120):
    """Polls condition, delivering events meanwhile, until it returns something true;
    fails the run after `seconds`, as long as a machine with every core busy may take."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            found = condition()
        except Exception:  # a node that went away between two calls: look again
            found = None
        if found:
            return found
        time.sleep(0.05)
    fail("waited in vain for " + what)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application():
    """The game's application object: the program, or its test build."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.startswith("velnary"):
            return app
    return None


def find(role, name=None, root=None):
    for node in walk(root or application()):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def showing(node):
    node.clearCache()
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail(f"{node.name!r} has no press action")


def game_window(game, T=lambda text: text):
    """The game's frame, its X window, its three covers and its three pictures, once shown;
    `T` gives the game's texts in the language it speaks."""
    frame = wait_for("the game's frame", lambda: find(pyatspi.ROLE_FRAME, "Velnary"))
    window = wait_for("the game's X window", lambda: subprocess.run(
        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(game.process.pid), "--name", "^Velnary$"],
        capture_output=True, text=True).stdout.split()[0])
    doors = [wait_for(f"cover Door{i}", lambda i=i: find(pyatspi.ROLE_PUSH_BUTTON, T(f"Door{i}"), frame)) for i in (1, 2, 3)]
    pictures = [node for node in walk(frame) if node.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)]
    return frame, window, doors, pictures


class Game:
    """The program started in a folder of its own with a goat and a car picture of plain
    colours; `draws` (a test build's VELNARY_TEST_DRAWS) puts the car where a test wants."""

    def __init__(self, program, draws=None, locale=None):
        self.work = tempfile.mkdtemp()
        for name, size, colour in (("varo.jpeg", "300x200", "rgb(40,160,40)"), ("car.jpeg", "200x300", "rgb(30,60,200)")):
            subprocess.run(["convert", "-size", size, "xc:" + colour, os.path.join(self.work, name)], check=True)
        environment = dict(os.environ)
        if draws is not None:
            environment["VELNARY_TEST_DRAWS"] = draws
        # The locale as a player's session sets it: each variable set, or taken away when None.
        for name, value in (locale or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        self.process = subprocess.Popen([os.path.realpath(program)], cwd=self.work, env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def end(self):
        if self.process is not None:
            self.process.kill()
            self.process.wait()
            self.process = None
        shutil.rmtree(self.work, ignore_errors=True)
