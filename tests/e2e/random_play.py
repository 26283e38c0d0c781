#!/usr/bin/python3
"""A minute of random play of the built game in an X server of its own, mixing every path
a player has: real mouse clicks and double clicks, keys tapped and held (X repeats a held
key), keypad keys, AT-SPI press actions on every control and on the box's OK, keys sent to
the game's window under a box, and the goat picture vanishing and coming back. (Return held
on a box is tested in tst_window, and by keys in the Orca test.) After every step, what the game
shows through AT-SPI is held to the rules: at most one box up; under a box nothing acts but
the box; the tallies shown are the counts of the result boxes seen, won or lost as each said
(or "?" after Reset Statistics); a closed door's picture shows and
names nothing, and a held door key makes one pick. The game's draws and the steps come from
one seed. Run under tests/support/run_with_atspi.sh.
Usage: random_play.py PATH/TO/velnary_scripted [SECONDS]"""
import os
import random
import subprocess
import sys
import time

import pyatspi

import atspi_helpers
from atspi_helpers import Game, fail, find, ok, press, wait_for, walk

SEED = 20261216
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 60
rng = random.Random(SEED)
os.environ["VELNARY_TEST_SEED"] = str(SEED)
steps = []  # what was done, for the report of a failure
atspi_helpers.on_failure = lambda: print("--- the steps, seed %d:\n  " % SEED + "\n  ".join(steps), file=sys.stderr)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shown(node):
    node.clearCache()
    return node.getState().contains(pyatspi.STATE_SHOWING)


def middle(node):
    x, y = node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    width, height = node.queryComponent().getSize()
    return str(x + width // 2), str(y + height // 2)


game = Game(sys.argv[1])
goat = os.path.join(game.work, "varo.jpeg")
with open(goat, "rb") as original:
    goat_bytes = original.read()
car = os.path.join(game.work, "car.jpeg")
with open(car, "rb") as original:
    car_bytes = original.read()
try:
    frame, window, doors, pictures = atspi_helpers.game_window(game)
    reset = find(pyatspi.ROLE_PUSH_BUTTON, "Reset Statistics", frame)
    exit_button = find(pyatspi.ROLE_PUSH_BUTTON, "Exit", frame)
    prompt = find(pyatspi.ROLE_LABEL, "Choose a door:", frame)
    tally_labels = {}
    for node in walk(frame):
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                tally_labels[relation.getTarget(0).name] = node

    def alerts():
        """The boxes up. A box that goes while it is looked at is looked for again."""
        for _ in range(20):
            try:
                return [node for node in walk(atspi_helpers.application())
                        if node.getRole() == pyatspi.ROLE_ALERT and shown(node)]
            except Exception:
                atspi_helpers.pump()
        fail("(f) the game's boxes could not be read")

    def result_up():
        """Whether a result box is up."""
        return any(t in ("You win!", "You loose!") for node in alerts()
                   for t in (n.name for n in walk(node) if n.getRole() == pyatspi.ROLE_LABEL))

    def state():
        """Everything of the game a step could change, as a client reads it."""
        tallies = tuple(tally_labels[name].name for name in ("Won games", "Lost games", "Total games:"))
        return (tallies, tuple(shown(d) for d in doors), tuple(d.description for d in doors),
                tuple((shown(p), p.name) for p in pictures), shown(prompt))

    def settled():
        """Waits until what the game shows has stood still for a few looks: the steps give
        no sign of their own when they are refused."""
        last, still = None, 0
        deadline = time.monotonic() + 10
        while still < 4 and time.monotonic() < deadline:
            atspi_helpers.pump()
            now = (state(), len(alerts()))
            still = still + 1 if now == last else 0
            last = now
            time.sleep(0.05)
        if game.process.poll() is not None:
            fail("(f) the game died")
        return last

    def focus_game():
        """The keyboard to the game's window, and the window active to the game."""
        xdotool("windowfocus", "--sync", window)
        wait_for("the game's window to be active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))

    results = 0
    before, boxes = settled()
    # The model's tallies: each result box counts one game, won or lost as it says, and the
    # tallies shown once it is gone are the model's, or "?" after Reset Statistics.
    model_won, model_lost, model_cleared = 0, 0, before[0] == ("?", "?", "?")
    result_before = result_up()
    started = time.monotonic()
    while time.monotonic() - started < SECONDS:
        up = alerts()
        box = up[0] if up else None
        if box is None:
            # Files that vanish or turn empty (an empty file loads, and fails when its door
            # opens) are found wrong beside the window: their error boxes come between steps.
            choice = rng.choice(["click", "click", "double click", "key", "key", "keypad", "hold key", "press", "press",
                                 "reset", "goat goes", "goat comes back", "goat turns empty", "car turns empty",
                                 "car comes back"])
        else:
            choice = rng.choice(["OK by press", "OK by press", "OK by click", "press under the box",
                                 "key under the box", "click under the box"])
        door = rng.randrange(3)
        steps.append(f"{choice} (door {door + 1})")
        aimed_at_box = choice.startswith("OK")
        if choice == "click" or choice == "click under the box":
            xdotool("mousemove", *middle(doors[door]), "click", "1")
        elif choice == "double click":
            xdotool("mousemove", *middle(doors[door]), "click", "--repeat", "2", "--delay", "40", "1")
        elif choice in ("key", "keypad"):
            focus_game()
            xdotool("key", ("KP_" if choice == "keypad" else "") + str(door + 1))
        elif choice == "key under the box":
            # The key goes to the game's window; the toolkit keeps it from a window under a box.
            xdotool("key", "--window", window, str(door + 1))
        elif choice == "hold key":
            # Held for longer than X's delay before it repeats a key.
            focus_game()
            xdotool("keydown", str(door + 1), "sleep", "1.2", "keyup", str(door + 1))
        elif choice == "press":
            press(doors[door])
        elif choice == "press under the box":
            press(rng.choice([doors[door], reset, exit_button]))
        elif choice == "reset":
            press(reset)
        elif choice == "goat goes":
            os.remove(goat) if os.path.exists(goat) else None
        elif choice == "goat comes back":
            with open(goat, "wb") as restored:
                restored.write(goat_bytes)
        elif choice in ("goat turns empty", "car turns empty"):
            open(goat if choice.startswith("goat") else car, "wb").close()
        elif choice == "car comes back":
            with open(car, "wb") as restored:
                restored.write(car_bytes)
        elif choice == "OK by press":
            press(wait_for("the box's OK", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "OK", box)))
        elif choice == "OK by click":
            xdotool("mousemove", *middle(wait_for("the box's OK", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "OK", box))),
                    "click", "1")
        after, boxes_now = settled()
        # (b) At most one box.
        if boxes_now > 1:
            fail(f"(b) {boxes_now} boxes are up at once")
        # (c) Under a box nothing acts but the box; held Return ends that box alone.
        if box is not None and not aimed_at_box and (after != before or boxes_now != 1):
            fail(f"(c) {choice} changed the game under a box:\n  {before}\n  {after}")
        # A held door key makes one pick: from the first pick it comes to the second, no result.
        # (The door it opens may show an error box: a file found wrong when its door opened.)
        if choice == "hold key" and box is None and before[4]:
            if result_up() or after[4]:
                fail(f"a held door key did more or less than one pick:\n  {before}\n  {after}")
        # (a) Each result box that comes up counts one game as it says; the tallies shown,
        # step by step, are the model's; a Reset taken with no box up shows "?".
        result_now = result_up()
        if result_now and not result_before:
            results += 1
            texts = [n.name for node in alerts() for n in walk(node) if n.getRole() == pyatspi.ROLE_LABEL]
            won_game = "You win!" in texts
            model_won, model_lost, model_cleared = model_won + won_game, model_lost + (not won_game), False
        if choice == "reset" and box is None and boxes_now == 0:
            if after[0] != ("?", "?", "?"):
                fail(f"(a) Reset Statistics with no box up left the tallies at {after[0]}")
        if after[0] == ("?", "?", "?") and not model_cleared and choice == "reset":
            model_won, model_lost, model_cleared = 0, 0, True
        expected = ("?", "?", "?") if model_cleared else (str(model_won), str(model_lost), str(model_won + model_lost))
        if not result_now and after[0] != expected:
            fail(f"(a) after {choice} the tallies read {after[0]}, where the results shown make {expected}")
        result_before = result_now
        # (e) A closed door's picture shows and names nothing.
        for i in range(3):
            if after[1][i] and (after[3][i][0] or after[3][i][1]):
                fail(f"(e) Door{i + 1} is closed, yet its picture reads {after[3][i]}")
        before = after
    ok(f"{len(steps)} random steps in {SECONDS:.0f} s, {results} results shown, every rule kept")
finally:
    game.end()
print("1 passed, 0 failed")
