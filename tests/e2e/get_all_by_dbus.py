#!/usr/bin/python3
"""Asks every accessible object of the game for all its properties at once, with
org.freedesktop.DBus.Properties.GetAll, as AT-SPI inspectors built on zbus do, and
checks that the game answers and stays alive: the Accessible interface's properties as
the object tells them one by one, the other interfaces with a plain error. Run under
tests/support/run_with_atspi.sh.
Usage: get_all_by_dbus.py PATH/TO/velnary"""
import subprocess
import sys

import pyatspi

from atspi_helpers import Game, fail, find, ok, wait_for, walk


def bus_address():
    reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, text=True, check=True)
    return reply.stdout.strip()


def properties_call(address, node, method, *arguments):
    """A call of org.freedesktop.DBus.Properties through gdbus, a client of its own; returns
    (exit status, output)."""
    call = subprocess.run(["gdbus", "call", "--address", address, "--dest", node.app.bus_name, "--object-path",
                           node.path, "--method", "org.freedesktop.DBus.Properties." + method, *arguments],
                          capture_output=True, text=True, timeout=120)
    return call.returncode, (call.stdout + call.stderr).strip()


def get_all(address, node, interface):
    return properties_call(address, node, "GetAll", interface)


game = Game(sys.argv[1])
try:
    frame = wait_for("the game's frame", lambda: find(pyatspi.ROLE_FRAME, "Velnary"))
    address = bus_address()
    nodes = list(walk(frame.parent)) # the application and everything in it
    asked = 0
    for node in nodes:
        for interface in ("org.a11y.atspi.Accessible", "org.a11y.atspi.Component", "org.a11y.atspi.Action"):
            status, answer = get_all(address, node, interface)
            asked += 1
            if game.process.poll() is not None:
                fail(f"the game died of GetAll({interface}) on {node.path} ({node.name!r}): {answer}")
            if interface == "org.a11y.atspi.Accessible":
                if status != 0 or f"'Name': <'{node.name}'>" not in answer:
                    fail(f"GetAll on {node.path} ({node.name!r}) answered {answer!r}")
                # Each property as the object tells it when asked for it alone.
                for key in ("'Description': <", "'HelpText': <", "'Locale': <'", "'Parent': <("):
                    if key not in answer:
                        fail(f"GetAll on {node.path} ({node.name!r}) left out {key[1:key.index(':') - 1]}: {answer!r}")
                if node.description and node.description not in answer:
                    fail(f"GetAll on {node.path} did not give its description {node.description!r}: {answer!r}")
                if f"'ChildCount': <{node.childCount}>" not in answer:
                    fail(f"GetAll on {node.path} did not give its {node.childCount} children: {answer!r}")
                if node.getRole() != pyatspi.ROLE_APPLICATION and f"objectpath '{node.parent.path}'" not in answer:
                    fail(f"GetAll on {node.path} did not name its parent {node.parent.path}: {answer!r}")
            elif status == 0 or "org.freedesktop.DBus.Error" not in answer:
                fail(f"GetAll({interface}) on {node.path} answered {answer!r}, not an error")
    ok(f"{asked} GetAll calls on {len(nodes)} objects answered; the Accessible properties as the objects tell them")
    # A GetAll with an argument too many, or of an object that is not there, is refused.
    for path, arguments in ((frame.path, ("org.a11y.atspi.Accessible", "org.a11y.atspi.Accessible")),
                            ("/org/a11y/atspi/accessible/4242424242", ("org.a11y.atspi.Accessible",))):
        call = subprocess.run(["gdbus", "call", "--address", address, "--dest", frame.app.bus_name, "--object-path", path,
                               "--method", "org.freedesktop.DBus.Properties.GetAll", *arguments],
                              capture_output=True, text=True, timeout=120)
        answer = (call.stdout + call.stderr).strip()
        if game.process.poll() is not None:
            fail(f"the game died of GetAll{arguments} on {path}: {answer}")
        if call.returncode == 0 or "No such object or interface" not in answer:
            fail(f"GetAll{arguments} on {path} answered {answer!r}, not the refusal")
    ok("a GetAll with an argument too many, or of no object, is refused")
    # A Get or a Set short of its arguments is refused, not read past its end.
    for method, arguments in (("Get", ("org.a11y.atspi.Accessible",)),
                              ("Set", ("org.a11y.atspi.Accessible",)),
                              ("Set", ("org.a11y.atspi.Accessible", "Name"))):
        status, answer = properties_call(address, frame, method, *arguments)
        if game.process.poll() is not None:
            fail(f"the game died of {method}{arguments}: {answer}")
        if status == 0 or "Missing arguments" not in answer:
            fail(f"{method}{arguments} answered {answer!r}, not the refusal")
    ok("a Get with one argument and a Set with one or two are refused")
    # Still answering, the same way as before.
    if find(pyatspi.ROLE_FRAME, "Velnary") is None:
        fail("the game stopped answering")
    ok("the game is alive and answers")
finally:
    game.end()
print(f"4 passed, 0 failed")
