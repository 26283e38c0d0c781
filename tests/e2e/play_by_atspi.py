#!/usr/bin/python3
"""Plays one whole game of the built program through AT-SPI alone, as a screen reader
or a switch-access tool would: it finds the door covers by role and name and presses
them by their actions, reads the prompts, the pictures behind opened doors, the result
box and the tallies. Given a language, the program runs in a session of that locale, and
every text read must be the game's own in that language; "C" and "en_US" read English.
Run under tests/support/run_with_atspi.sh.
Usage: play_by_atspi.py PATH/TO/velnary [C | en_US | de | fr | ...]"""
import subprocess
import sys

import pyatspi

from atspi_helpers import Game, fail, find, locale_of, ok, press, showing, translations, wait_for, walk
import atspi_helpers

language = sys.argv[2] if len(sys.argv) > 2 else None
T = translations(language)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


game = Game(sys.argv[1], locale=locale_of(language) if language else None)
try:

    frame = wait_for("the game's frame", lambda: find(pyatspi.ROLE_FRAME, "Velnary"))
    ok("the window is a frame named Velnary")
    doors = [wait_for(f"cover Door{i}", lambda i=i: find(pyatspi.ROLE_PUSH_BUTTON, T(f"Door{i}"), frame)) for i in (1, 2, 3)]
    pictures = [node for node in walk(frame) if node.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)]
    if len(pictures) != 3:
        fail(f"{len(pictures)} pictures found, not 3")
    if any(showing(p) or p.name for p in pictures):
        fail("a covered picture shows or names what stands behind it")
    ok("three covers found by role and name (%s); the covered pictures tell nothing" % ", ".join(d.name for d in doors))
    if not wait_for("the prompt", lambda: showing(find(pyatspi.ROLE_LABEL, T("Choose a door:"), frame))):
        fail("no prompt")
    # The toolkit's bridge tells an action's description in the program's language (its
    # localized name only through GetActions, which pyatspi does not ask).
    description = doors[0].queryAction().getDescription(0)
    if description != T("Triggers the action"):
        fail(f"a cover's action is described as {description!r}")
    # A button is named in full, however short its caption is.
    for role, text, said in ((pyatspi.ROLE_LABEL, "Statistics:", False), (pyatspi.ROLE_PUSH_BUTTON, "Reset Statistics", True)):
        wait_for(text, lambda role=role, text=text, said=said: find(role, T(text, said=said), frame))
    ok(f"the prompt reads {T('Choose a door:')!r}; a cover's action: {description!r}; "
       f"{T('Reset Statistics', said=True)!r} is there")

    # The first pick: door 1. The host opens a goat door.
    press(doors[0])
    wait_for("Wanna Change?", lambda: showing(find(pyatspi.ROLE_LABEL, T("Wanna Change?"), frame)))
    if doors[0].description != T("Picked"):
        fail(f"the picked cover is described as {doors[0].description!r}")
    opened = wait_for("the host's door", lambda: [i for i in (1, 2) if not showing(doors[i])])
    if len(opened) != 1:
        fail(f"{len(opened)} doors opened by the host")
    host = opened[0]
    if pictures[host].name != T("Goat") or not showing(pictures[host]):
        fail(f"the host's door shows {pictures[host].name!r}")
    if any(pictures[i].name for i in range(3) if i != host):
        fail("a closed door's picture names what stands behind it")
    ok(f"{T('Wanna Change?')!r} is read; the host opened door {host + 1} on a goat ({T('Goat')!r}); closed doors tell nothing")

    # Stay on door 1: its cover goes, its picture tells what was behind it.
    press(doors[0])
    box = wait_for("the result box", lambda: find(pyatspi.ROLE_ALERT))
    behind = wait_for("the picked door's picture", lambda: showing(pictures[0]) and pictures[0].name)
    message = wait_for("the box's text", lambda: find(pyatspi.ROLE_LABEL, None, box))
    expected = T("You win!") if behind == T("Car") else T("You loose!")
    if message.name != expected:
        fail(f"the box says {message.name!r} with a {behind} behind the picked door")
    ok(f"the result box is an alert that reads {message.name!r}; door 1 hid a {behind}")
    press(wait_for("the box's OK", lambda: find(pyatspi.ROLE_PUSH_BUTTON, None, box)))
    wait_for("the box to go", lambda: find(pyatspi.ROLE_ALERT) is None)

    won = "1" if behind == T("Car") else "0"
    lost = "0" if behind == T("Car") else "1"
    numbers = {}
    for label in (T("Won games"), T("Lost games"), T("Total games:")):
        node = wait_for(f"the number for {label}",
                        lambda label=label: next((n for n in walk(frame)
                                                  if n.getRole() == pyatspi.ROLE_LABEL and labelled_by(n) == label), None))
        numbers[label] = wait_for(f"{label} to be counted", lambda node=node: text_of(node) != "?" and text_of(node))
    if numbers != {T("Won games"): won, T("Lost games"): lost, T("Total games:"): "1"}:
        fail(f"the tallies read {numbers}")
    ok("the tallies read " + ", ".join(f"{k} {v}" for k, v in numbers.items()))
    if not all(showing(d) for d in doors):
        fail("the covers are not all back for the next game")

    press(wait_for("Exit", lambda: find(pyatspi.ROLE_PUSH_BUTTON, T("Exit", said=True), frame)))
    try:
        code = game.process.wait(timeout=120)
    except subprocess.TimeoutExpired:
        fail("Exit did not end the program")
    game.process = None
    if code != 0:
        fail(f"exit code {code}")
    ok("Exit, pressed by its action, ended the program")
finally:
    game.end()
print(f"{atspi_helpers.checks} passed, 0 failed")
