#!/usr/bin/python3
"""Prints, one JSON object a line, what the accessibility tree of a running
application shows: role, name, whether it is showing, enabled and whether it
has the keyboard focus, and where it lies on the screen, for every node
outside its web content (find bar, menus, context menus, the notice, the
hint), or with --page, of its web content too.
With --press NAME it presses the showing button of that name instead (its
first action, as a screen reader does) and prints whether it found one; with
--applications it prints the name of every application a screen reader
finds; with --announcements SECONDS it prints, for that long, each alert or
notification of the application that comes into view, as a screen reader
hears of it. A part that does not answer within a second is left out.

    accessible.py APPLICATION-NAME [--page] [--press NAME] [--applications] [--announcements SECONDS]

Run with the system's Python, which has the GObject bindings."""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Each question to the application waits this long (milliseconds) at most.
ANSWER_TIMEOUT = 1000

SKIPPED_ROLES = {"document web", "document frame"}


def extents(node):
    """Where the node lies on the screen, as [x, y, width, height]; None
    for a node that has no place there."""
    try:
        if "Component" not in node.get_interfaces():
            return None
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    except GLib.Error:
        return None
    return [box.x, box.y, box.width, box.height]


def walk(node, depth, out, page, objects):
    if node is None or depth > 60:
        return
    try:
        role = node.get_role_name()
    except GLib.Error:
        # A part that does not answer (the page's process while a script
        # of the page runs in an endless loop) is left out.
        return
    if role in SKIPPED_ROLES and not page:
        return
    states = node.get_state_set()
    out.append({"role": role, "name": node.get_name() or "", "depth": depth,
                "showing": states.contains(Atspi.StateType.SHOWING),
                "focused": states.contains(Atspi.StateType.FOCUSED),
                "enabled": states.contains(Atspi.StateType.SENSITIVE),
                "extents": extents(node)})
    objects.append(node)
    for index in range(node.get_child_count()):
        walk(node.get_child_at_index(index), depth + 1, out, page, objects)


def applications():
    """The names of the applications a screen reader finds."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None:
            print(json.dumps({"application": application.get_name() or ""}))


def announcements(name, seconds):
    """For that long, each alert or notification of the application that
    comes into view, as a screen reader hears of it, with the time (as
    time.time()); the first line says that it listens."""
    def heard(event):
        if event.detail1 != 1:
            return
        try:
            role = event.source.get_role_name()
            if role not in ("notification", "alert") or event.source.get_application().get_name() != name:
                return
            print(json.dumps({"role": role, "name": event.source.get_name() or "", "time": time.time()}), flush=True)
        except GLib.Error:
            return

    listener = Atspi.EventListener.new(heard)
    listener.register("object:state-changed:showing")
    print(json.dumps({"listening": True}), flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    Atspi.event_main()


def main():
    arguments = sys.argv[1:]
    page = "--page" in arguments
    press = arguments[arguments.index("--press") + 1] if "--press" in arguments else None
    Atspi.set_timeout(ANSWER_TIMEOUT, ANSWER_TIMEOUT)
    if "--applications" in arguments:
        applications()
        return
    if "--announcements" in arguments:
        announcements(arguments[0], float(arguments[arguments.index("--announcements") + 1]))
        return
    desktop = Atspi.get_desktop(0)
    nodes = []
    objects = []
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == arguments[0]:
            walk(application, 0, nodes, page, objects)
    if press is not None:
        for node, accessible in zip(nodes, objects):
            if node["role"] == "push button" and node["name"] == press and node["showing"]:
                Atspi.Action.do_action(accessible, 0)
                print(json.dumps({"pressed": press}))
                return
        print(json.dumps({"pressed": None}))
        return
    for node in nodes:
        print(json.dumps(node))


if __name__ == "__main__":
    main()
