#!/usr/bin/python3
"""Prints, one JSON object a line, what the accessibility tree of a running
application shows: role, name and whether it is showing, for every node
outside its web content (find bar, menus, context menus).

    accessible.py APPLICATION-ID

Run with the system's Python, which has the GObject bindings."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SKIPPED_ROLES = {"document web", "document frame"}


def walk(node, depth, out):
    if node is None or depth > 40:
        return
    role = node.get_role_name()
    if role in SKIPPED_ROLES:
        return
    states = node.get_state_set()
    out.append({"role": role, "name": node.get_name() or "", "depth": depth,
                "showing": states.contains(Atspi.StateType.SHOWING)})
    for index in range(node.get_child_count()):
        walk(node.get_child_at_index(index), depth + 1, out)


def main():
    desktop = Atspi.get_desktop(0)
    nodes = []
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == sys.argv[1]:
            walk(application, 0, nodes)
    for node in nodes:
        print(json.dumps(node))


if __name__ == "__main__":
    main()
