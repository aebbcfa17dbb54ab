"""What a screen reader meets in the main window: every control it can reach
has a name, in the language shown, nothing it offers lies out of sight, and
the position bar takes the keyboard and says where it is in minutes and
seconds. Run by run-tree-check, which gives the program to start."""

import subprocess
import sys
import time

import pyatspi

# Roles that carry no text of their own: the reader passes over them.
UNNAMED_ROLES = {"filler", "scroll bar", "separator", "popup menu", "menu bar", "application"}


def find_application(name, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application named {name!r} reached the accessibility bus")


def nodes(node, path=()):
    path = path + (f"{node.getRoleName()} {node.name!r}",)
    yield node, path
    for child in node:
        if child is not None:
            yield from nodes(child, path)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.x + box.width, box.y + box.height


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def has_text(node):
    try:
        return node.queryText().characterCount > 0
    except NotImplementedError:
        return False


def by_name(window, role, name):
    for node, _ in nodes(window):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def wait_until(condition, seconds=30):
    """Polls: the window animates its panels a step at a time, and a loaded
    machine makes that slow."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return False


def offered(window, role, name):
    node = by_name(window, role, name)
    return node is not None and showing(node)


def check(window, language, faults):
    frame = extents(window)
    for node, path in nodes(window):
        where = " > ".join(path)
        if not showing(node):
            continue
        role = node.getRoleName()
        # An empty label says nothing and is passed over; every other
        # control needs a name to be told apart.
        if not node.name and role not in UNNAMED_ROLES and not (role == "label" and not has_text(node)):
            faults.append(f"{language}: no name: {where}")
        # Menus open outside the window; everything else that is offered
        # must be in sight.
        if "menu" not in role and node is not window and not overlaps(extents(node), frame):
            faults.append(f"{language}: offered out of sight: {where}")


def main():
    program = sys.argv[1]
    started = subprocess.Popen([program])
    faults = []
    try:
        app = find_application("Velquint")
        window = next(child for child in app if child is not None and child.getRoleName() == "frame")
        # The first start's steps end with the window in its language.
        wait_until(lambda: by_name(window, "frame", "控制台") is not None)
        expected = {
            "Chinese": {"Console": "控制台", "Play List": "播放列表", "Position": "播放位置", "minutes": "分",
                        "entries": "播放列表项目"},
            "English": {"Console": "Console", "Play List": "Play List", "Position": "Position", "minutes": "min",
                        "entries": "Play List entries"},
        }
        for language in ("Chinese", "English"):
            names = expected[language]
            check(window, language + ", compact", faults)
            # The List button opens the window on the play list, and closes it again.
            list_button = by_name(window, "push button", "List")
            list_button.queryAction().doAction(0)
            if not wait_until(lambda: offered(window, "list", names["entries"])):
                faults.append(f"{language}: the play list is not offered while it is open")
            time.sleep(1)  # the panels' last steps
            check(window, language + ", play list open", faults)
            list_button.queryAction().doAction(0)
            if not wait_until(lambda: not offered(window, "list", names["entries"])):
                faults.append(f"{language}: the play list is still offered once the window is compact")
            time.sleep(1)
            for english in ("Console", "Play List"):
                if by_name(window, "frame", names[english]) is None:
                    faults.append(f"{language}: no panel named {names[english]!r}")
            bar = by_name(window, "slider", names["Position"])
            if bar is None:
                faults.append(f"{language}: no slider named {names['Position']!r}")
            else:
                if not bar.getState().contains(pyatspi.STATE_FOCUSABLE):
                    faults.append(f"{language}: the position bar cannot take the keyboard")
                if names["minutes"] not in bar.description:
                    faults.append(f"{language}: the position bar says {bar.description!r}")
            if language == "Chinese":
                english_item = by_name(window, "menu item", "English")
                english_item.queryAction().doAction(0)
                wait_until(lambda: by_name(window, "frame", expected["English"]["Console"]) is not None)
    finally:
        started.terminate()
        started.wait(30)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("tree_check: every control a screen reader meets is named and in sight")


if __name__ == "__main__":
    main()
