#!/usr/bin/python3
"""Prints, one JSON object a line, what the accessibility tree of a running
application shows: role, name, whether it is showing, enabled and whether it has
the keyboard focus, for every node outside its web content (find bar, menus,
context menus, the notice), or with --page, of its web content too.
With --press NAME it presses the showing button of that name instead (its
first action, as a screen reader does) and prints whether it found one.

    accessible.py APPLICATION-ID [--page] [--press NAME]

Run with the system's Python, which has the GObject bindings."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SKIPPED_ROLES = {"document web", "document frame"}


def walk(node, depth, out, page, objects):
    if node is None or depth > 60:
        return
    role = node.get_role_name()
    if role in SKIPPED_ROLES and not page:
        return
    states = node.get_state_set()
    out.append({"role": role, "name": node.get_name() or "", "depth": depth,
                "showing": states.contains(Atspi.StateType.SHOWING),
                "focused": states.contains(Atspi.StateType.FOCUSED),
                "enabled": states.contains(Atspi.StateType.SENSITIVE)})
    objects.append(node)
    for index in range(node.get_child_count()):
        walk(node.get_child_at_index(index), depth + 1, out, page, objects)


def main():
    arguments = sys.argv[1:]
    page = "--page" in arguments
    press = arguments[arguments.index("--press") + 1] if "--press" in arguments else None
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
