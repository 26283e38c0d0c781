#!/usr/bin/python3
"""Listens to the game as an AT-SPI client that only listens would, and checks that it
learns nothing of where the car is before the host's door opens. It records every event
sent by the three door covers and the three pictures from one game's first pick to the
next, and reads every property of them once each game is laid. A test build of the game
takes its draws from VELNARY_TEST_DRAWS, so that the earlier game is always the same while
the car stands behind each door in turn: the recordings must not differ.
Run under tests/support/run_with_atspi.sh.
Usage: listen_by_atspi.py PATH/TO/velnary_scripted"""
import sys

import pyatspi

from atspi_helpers import Game, fail, find, press, showing, wait_for, walk

# Every game: Door1 picked and kept. Games 1, 2, 4 and 5 have the car behind Door2, so the
# host opens Door3. Games 3, 5 and 6, each laid after such a game, have the car behind
# Door1 (the host tosses coin 0), Door2 and Door3. Game 1 is not compared: its result box
# is the first, which the toolkit sets up once.
DRAWS = "1,1,0,0,1,1,2"
CARS = [1, 1, 0, 1, 1, 2]
COMPARED = [2, 4, 5]  # games 3, 5 and 6, counted from 0


def told_by(node, label):
    """Every property a client can read of a cover or a picture."""
    node.clearCache()
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    extents = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    told = [label, node.getRoleName(), repr(node.name), repr(node.description), ",".join(states),
            str(node.getIndexInParent()), str(node.childCount),
            f"{extents.x},{extents.y} {extents.width}x{extents.height}", repr(node.getAttributes())]
    try:
        image = node.queryImage()
        size = image.getImageSize()
        place = image.getImagePosition(pyatspi.WINDOW_COORDS)
        told += [repr(image.imageDescription), f"{size[0]}x{size[1]}", f"{place[0]},{place[1]}"]
    except NotImplementedError:
        pass
    try:
        action = node.queryAction()
        told += [f"{action.getName(i)}:{action.getKeyBinding(i)}" for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return " | ".join(told)


game = Game(sys.argv[1], DRAWS)
try:

    frame = wait_for("the game's frame", lambda: find(pyatspi.ROLE_FRAME, "Velnary"))
    doors = [wait_for(f"cover Door{i}", lambda i=i: find(pyatspi.ROLE_PUSH_BUTTON, f"Door{i}", frame)) for i in (1, 2, 3)]
    pictures = [node for node in walk(frame) if node.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)]
    if len(pictures) != 3:
        fail(f"{len(pictures)} pictures found, not 3")
    labels = {}
    for i in range(3):
        labels[doors[i]] = f"cover {i + 1}"
        labels[pictures[i]] = f"picture {i + 1}"

    # Every event of a cover or a picture, with what the event itself carries. A first
    # pick marks its cover "Picked": that event ends one recording and starts the next.
    recordings = [[]]

    def heard(event):
        label = labels.get(event.source)
        if label is None:
            return
        # What the event carries: a value, or for a changed name or description the sender,
        # whose new value the client's cache then holds.
        carried = event.any_data
        if event.type == "object:property-change:accessible-name":
            carried = event.source.name
        elif event.type == "object:property-change:accessible-description":
            carried = event.source.description
        elif not isinstance(carried, (str, int, float, bool, type(None))):
            carried = labels.get(carried, type(carried).__name__)
        recordings[-1].append(f"{event.type} from {label}: {event.detail1} {event.detail2} {carried!r}")
        if event.type == "object:property-change:accessible-description" and carried == "Picked":
            recordings.append([])

    pyatspi.Registry.registerEventListener(heard, "object", "window")
    read = []
    for number, car in enumerate(CARS):
        wait_for(f"game {number + 1} to be laid",
                 lambda: showing(find(pyatspi.ROLE_LABEL, "Choose a door:", frame)) and all(showing(d) for d in doors))
        read.append([told_by(node, label) for node, label in labels.items()])
        press(doors[0])
        wait_for(f"the first pick of game {number + 1} to be heard", lambda: len(recordings) == number + 2)
        if number + 1 == len(CARS):
            break
        wait_for("the host's door", lambda: not all(showing(d) for d in doors))
        press(doors[0])
        box = wait_for("the result box", lambda: find(pyatspi.ROLE_ALERT))
        behind = wait_for("door 1's picture", lambda: showing(pictures[0]) and pictures[0].name)
        if (behind == "Car") != (car == 0):
            fail(f"game {number + 1}: door 1 showed {behind!r}, but the script put the car behind door {car + 1}")
        press(wait_for("the box's OK", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "OK", box)))
        wait_for("the box to go", lambda: find(pyatspi.ROLE_ALERT) is None)

    first = COMPARED[0]
    if not recordings[first]:
        fail(f"nothing was heard in game {first + 1}")
    for number in COMPARED[1:]:
        if recordings[number] != recordings[first]:
            fail(f"with the car behind door {CARS[number] + 1}, game {number + 1} was heard as\n  "
                 + "\n  ".join(recordings[number]) + f"\nbut with the car behind door {CARS[first] + 1} as\n  "
                 + "\n  ".join(recordings[first]))
    print(f"ok: {len(recordings[first])} events of the doors heard alike with the car behind each door")
    print("  " + "\n  ".join(recordings[first]))
    for number in range(1, len(CARS)):
        if read[number] != read[0]:
            fail(f"game {number + 1} (car behind door {CARS[number] + 1}) is read as\n  " + "\n  ".join(read[number])
                 + f"\nbut game 1 (car behind door {CARS[0] + 1}) as\n  " + "\n  ".join(read[0]))
    print(f"ok: the doors read alike in all {len(CARS)} games once laid")
    print("  " + "\n  ".join(read[0]))
finally:
    game.end()
