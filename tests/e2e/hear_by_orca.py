#!/usr/bin/python3
"""Plays three whole games with the Orca screen reader listening, one by keys, one by
mouse clicks and one by AT-SPI press actions, and checks that Orca speaks each moment
without being asked: the host's door and the prompt after the first pick, the result
after the second, the tallies after OK, and the reset. The host opens each door once,
and after each, Orca's flat review reads the row of doors as it stands: the two closed
covers and the opened door's goat. What is shown must read as shown
and what is hidden as hidden, from a client that keeps what the events told it.
The game is a test build whose draws come from VELNARY_TEST_DRAWS, so the car's place
is known. Given a language, the game runs in a session of that locale (Orca keeps its
own), and Orca must speak the game's texts in it.
Run under tests/support/run_with_atspi.sh and tests/support/run_with_orca.sh.
Usage: hear_by_orca.py PATH/TO/velnary_scripted [de | fr | ...]"""
import os
import subprocess
import sys
import time

import pyatspi

import atspi_helpers
from atspi_helpers import Game, fail, find, locale_of, ok, press, translations, wait_for, walk

spoken_log = os.environ["SPOKEN_LOG"]
# Game 1: car behind Door2. Game 2: car behind Door1. Game 3: car behind Door3. Then the
# car of the game laid after the third. No first pick is on the car, so no coin is tossed.
DRAWS = "1,0,2,0"
language = sys.argv[2] if len(sys.argv) > 2 else None
T = translations(language)


def session_processes():
    """The processes of this test's session, but this script: all that descend from the
    run_with_atspi.sh that started it (the X server, the buses, the speech server, Orca, the
    game)."""
    parents, commands = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                commands[int(entry)] = cmdline.read()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
    root = os.getpid()
    while root in parents and b"run_with_atspi.sh" not in commands.get(root, b""):
        root = parents[root]
    found, changed = {root}, True
    while changed:
        changed = False
        for pid, parent in parents.items():
            if parent in found and pid not in found:
                found.add(pid)
                changed = True
    return found - {os.getpid()}


def session_busy():
    """Whether any thread of the session is running or waiting for a core (or for the disk)."""
    for pid in session_processes():
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for task in tasks:
            try:
                with open(f"/proc/{pid}/task/{task}/stat") as stat:
                    state = stat.read().rsplit(")", 1)[1].split()[0]
            except OSError:
                continue
            if state in ("R", "D"):
                return True
    return False


def settle(seconds=1.5):
    """Waits until the whole session has stood still for `seconds`."""
    settling = Settling(seconds)
    while not settling.settled():
        atspi_helpers.pump()
        time.sleep(0.05)


class Settling:
    """Tells when the whole session has stood still, every thread of it asleep, for a while:
    Orca has then taken what it was given and has nothing more to say. How long that takes
    is the machine's business; a screen reader starved of cores just takes longer. The while
    is longer than Orca's wait for a key's second press (half a second by default)."""

    def __init__(self, seconds=1.5):
        self.seconds, self.quiet_since = seconds, None

    def settled(self):
        if session_busy():
            self.quiet_since = None
            return False
        now = time.monotonic()
        if self.quiet_since is None:
            self.quiet_since = now
        return now - self.quiet_since >= self.seconds


def opened(door, shows):
    return T("%1 opened: %2.").replace("%1", T(f"Door{door}")).replace("%2", T(shows))


def tallies(won, lost):
    return f"{T('Won games')} {won}, {T('Lost games')} {lost}, {T('Total games:')} {won + lost}"


def spoken(since):
    """What Orca said since the given offset of its log, as one line. The offset counts
    bytes, as the log's size does: a text with umlauts takes more bytes than letters. Each
    utterance is UTF-8, or ISO 8859-1 where the speech server took a language it was not
    told of."""
    with open(spoken_log, "rb") as log:
        lines = log.read()[since:].split(b"\n")
    said = []
    for line in lines:
        try:
            said.append(line.decode("utf-8"))
        except UnicodeDecodeError:
            said.append(line.decode("latin-1"))
    return " ".join(" ".join(said).split())


def mark():
    return os.path.getsize(spoken_log)


def hear(since, *texts):
    """Waits until Orca has said each text since the offset (its spaces as the log's), for as
    long as the session is at work: once it has stood still for five seconds without the text,
    Orca will not say it."""
    for text in (" ".join(text.split()) for text in texts):
        settling = Settling(5)
        while text not in spoken(since):
            atspi_helpers.pump()
            if settling.settled():
                fail(f"waited in vain for Orca to say {text!r}: the session stood still without it")
            time.sleep(0.05)
    return spoken(since)


def shown(node):
    """Showing and visible, as a client that does not clear its cache reads it."""
    state = node.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, stdout=subprocess.DEVNULL)


def click(node):
    """A real mouse click in the middle of the control."""
    x, y = node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    width, height = node.queryComponent().getSize()
    xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")


def key(name, window):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "--clearmodifiers", name)


class KeypadReview:
    """Orca's flat review by its keypad keys (desktop layout, Num Lock off): minus toggles
    it, 7 and 9 move a line up and down, 8 reads the current one. A key goes down and up
    through the accessibility registry by its key code in the X server's own keymap: xdotool
    3.20160805 looks a keysym up itself, and newer keymaps give the keypad's minus a level
    that Alt reaches, so it held Alt down with the key, and Orca 51 took Alt+minus for no
    command of its own. The key stays down until Orca has answered it, as a player's finger
    does: Orca 51 takes a key that is already up again by the time it acts on it for a new
    input, and starts the review anew from the window's top."""

    TOGGLE = "KP_Subtract"
    # The review starts where Orca's focus is (Orca 43: the picture it last named; Orca 51:
    # the window itself): up to the window's top line, that line, then down line by line.
    WALK = ["KP_Home"] * 4 + ["KP_Up"] + ["KP_Prior"] * 8

    def __init__(self):
        # A key held until Orca answers stays one press: a busy Orca may answer after X's
        # repeat delay, and repeated review keys then walk or toggle on by themselves.
        subprocess.run(["xset", "r", "off"], check=True)
        keymap = subprocess.run(["xmodmap", "-pke"], check=True, capture_output=True, text=True).stdout
        self.codes = {}
        for entry in keymap.splitlines():  # "keycode  82 = KP_Subtract KP_Subtract ..."
            code, _, keysyms = entry.partition("=")
            if keysyms.split():
                self.codes.setdefault(keysyms.split()[0], int(code.split()[1]))

    def command(self, name):
        before = mark()
        pyatspi.Registry.generateKeyboardEvent(self.codes[name], None, pyatspi.KEY_PRESS)
        # Past the first or the last line Orca may say nothing: the key then goes up once the
        # session has stood still, Orca done with it.
        settling = Settling()
        while mark() == before and not settling.settled():
            atspi_helpers.pump()
            time.sleep(0.02)
        pyatspi.Registry.generateKeyboardEvent(self.codes[name], None, pyatspi.KEY_RELEASE)


atspi_helpers.on_failure = lambda: print("--- all that Orca said:\n" + spoken(0), file=sys.stderr)
game = Game(sys.argv[1], DRAWS, locale_of(language) if language else None)
try:
    pyatspi.Registry.registerEventListener(lambda event: None, "object", "window")
    frame, window, doors, pictures = atspi_helpers.game_window(game, T)
    prompt = find(pyatspi.ROLE_LABEL, T("Choose a door:"), frame)
    change = find(pyatspi.ROLE_LABEL, T("Wanna Change?"), frame)

    def pick(door, how):
        if how == "key":
            key(str(door + 1), window)
        elif how == "click":
            click(doors[door])
        else:
            press(doors[door])

    def dismiss(box, how):
        if how == "key":
            # The box is the game's other shown window (xdotool's name search ignores case).
            box_window = wait_for("the box's X window", lambda: [w for w in subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid)],
                capture_output=True, text=True).stdout.split() if w != window][0])
            key("Return", box_window)
        elif how == "click":
            click(wait_for("the box's OK", lambda: find(pyatspi.ROLE_PUSH_BUTTON, None, box)))
        else:
            press(wait_for("the box's OK", lambda: find(pyatspi.ROLE_PUSH_BUTTON, None, box)))

    review = KeypadReview()

    def flat_review_reads(line):
        """Orca's flat review, line by line over the window from its top: one line must
        read as `line`."""
        xdotool("windowfocus", "--sync", window)
        # Orca takes in the focus and the window first (on a busy machine that takes a
        # while, and keys that come meanwhile are lost to the review).
        settle()
        since = mark()
        review.command(review.TOGGLE)
        hear(since, "Entering flat review.")
        # The window has the keyboard now: focusing it again would start the review anew.
        for step in review.WALK:
            before = mark()
            review.command(step)
            # A key is spoken as the keypad's digit, then the line, if there is one.
            settling = Settling()
            while line not in spoken(since) and not settling.settled():
                atspi_helpers.pump()
                if mark() > before and spoken(before).strip():
                    break
                time.sleep(0.05)
            if line in spoken(since):
                break
        said = spoken(since)
        review.command(review.TOGGLE)
        hear(since, "Leaving flat review.")
        if line not in said:
            fail(f"flat review did not read the doors as {line!r}: {said!r}")
        return said

    # (how, car, first pick, second pick). Two clicks on one cover in quick succession
    # would make a double click, which picks once: the clicks change doors. The host
    # opens Door3, then Door2, then Door1.
    games = [("key", 1, 0, 1), ("click", 0, 2, 0), ("action", 2, 1, 1)]
    won = lost = 0
    # Everything Orca says from the laying of a game (the program's start, or the previous
    # result box's OK) until the second pick: the game laid, the first pick, the host's door,
    # the flat review. None of it may name the car.
    laid_from = 0
    for number, (how, car, first, second) in enumerate(games, start=1):
        wait_for(f"game {number} to be laid", lambda: shown(prompt) and all(shown(d) for d in doors))
        since = mark()
        pick(first, how)
        host = wait_for("the host's door", lambda: [i for i in range(3) if not shown(doors[i])])[0]
        said = hear(since, opened(host + 1, "Goat"), T("Wanna Change?"))
        # Whatever the screen reader says until the player's own door opens names no car.
        if T("Car") in said:
            fail(f"game {number}: the car was named before its door opened: {said!r}")
        ok(f"game {number}, first pick by {how}: Orca said {said!r}")
        wait_for("the prompt, the opened door and the covers to read as they stand",
                 lambda: shown(change) and not shown(prompt) and shown(pictures[host])
                 and [shown(d) for d in doors] == [i != host for i in range(3)])
        ok(f"game {number}: what shows reads as shown, what is hidden as hidden")
        row = " ".join(T("Goat") if i == host else T(f"Door{i + 1}") for i in range(3))
        flat_review_reads(row)
        ok(f"game {number}: flat review reads the doors as {row!r}")

        said = spoken(laid_from)
        if T("Car") in said:
            fail(f"game {number}: the car was named before the second pick: {said!r}")
        ok(f"game {number}: from its laying to the second pick, nothing named the car")
        since = mark()
        pick(second, how)
        result = T("You win!") if second == car else T("You loose!")
        said = hear(since, result)
        ok(f"game {number}, second pick by {how}: Orca said {said!r}")
        won, lost = won + (second == car), lost + (second != car)
        box = wait_for("the result box", lambda: find(pyatspi.ROLE_ALERT))
        # Orca may tell the opened door after the box (it does on a busy machine): what it
        # says of this game is said before the next game's count starts.
        settle()
        since = mark()
        laid_from = since
        dismiss(box, how)
        said = hear(since, tallies(won, lost))
        ok(f"game {number}, OK by {how}: Orca said {said!r}")

    since = mark()
    press(find(pyatspi.ROLE_PUSH_BUTTON, T("Reset Statistics", said=True), frame))
    said = hear(since, T("Statistics reset."))
    ok(f"Reset Statistics: Orca said {said!r}")
finally:
    game.end()
print(f"{atspi_helpers.checks} passed, 0 failed")
