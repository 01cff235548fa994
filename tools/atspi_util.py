"""What the AT-SPI checks share: waiting for something to happen, finding the program and
its controls on the accessibility bus, and reading them.

Objects on the bus can vanish between two calls (a box closing, a list popup going away):
every helper that walks the tree treats such a node as gone instead of failing.
Import it from a script in tools/ run with the Python the build found (BUILD/tools/python3:
the system's, which has gi).
"""

import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class CheckError(Exception):
    """The check cannot go on: something did not start or did not happen in time."""


def poll(probe, timeout, interval=0.1):
    """Calls probe until it returns something true and returns that; None after timeout.

    A GLib error in probe counts as "not yet": the object asked may be going away.
    """
    end = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except GLib.Error:
            result = None
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(interval)


def wait_until(what, probe, timeout, interval=0.05):
    """Like poll, but a timeout raises CheckError naming what was awaited."""
    result = poll(probe, timeout, interval)
    if not result:
        raise CheckError("timed out after %.0f s waiting for %s" % (timeout, what))
    return result


class Report:
    """The failures of a check; a wait that times out is one of them."""

    def __init__(self, timeout):
        self.timeout = timeout
        self.failures = []

    def fail(self, message):
        self.failures.append(message)
        print("FAIL:", message)

    def wait_for(self, what, probe, timeout=None):
        """Polls probe until it returns something true; None and a failure after the timeout."""
        result = poll(probe, self.timeout if timeout is None else timeout)
        if not result:
            self.fail("timed out waiting for " + what)
        return result


def children(node):
    """The node's children that still exist; none if the node itself has gone."""
    try:
        found = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []
    return [child for child in found if child is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def find_app(pid):
    """The application of process pid on the accessibility bus, or None."""
    for app in children(Atspi.get_desktop(0)):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def window_named(app, prefix):
    """The first top-level window of app whose name starts with prefix, or None."""
    return next((w for w in children(app) if (w.get_name() or "").startswith(prefix)), None)


def child_named(node, name):
    return next((c for c in children(node) if c.get_name() == name), None)


def state(node, kind):
    return node.get_state_set().contains(kind)


def has_interface(node, name):
    return name in node.get_interfaces()


def text_of(node):
    """The whole text of a node with a Text interface; None without one."""
    if not has_interface(node, "Text"):
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def relation_targets(node, kind):
    targets = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == kind:
            targets += [relation.get_target(i) for i in range(relation.get_n_targets())]
    return targets


def action_names(node):
    """The names of the node's actions, in their order; none without an Action interface."""
    if not has_interface(node, "Action"):
        return []
    with warnings.catch_warnings():
        # Its replacement is missing from the introspection data of Debian 12.
        warnings.simplefilter("ignore", DeprecationWarning)
        return [Atspi.Action.get_action_name(node, i)
                for i in range(Atspi.Action.get_n_actions(node))]


def do_action(node, name):
    """Runs the action called name (any case), as a click would; False if there is none."""
    lowered = [n.lower() for n in action_names(node)]
    if name.lower() not in lowered:
        return False
    Atspi.Action.do_action(node, lowered.index(name.lower()))
    return True


def inspector_first_rows(value):
    """The accessible names of the inspector's first three rows and what each must read for the
    64-bit value in the default big-endian order: the last byte signed and unsigned, the last
    two bytes signed."""
    low = value.to_bytes(8, "big")
    return [("Signed 8-bit integer, the last byte",
             str(int.from_bytes(low[-1:], "big", signed=True))),
            ("Unsigned 8-bit integer, the last byte", str(low[-1])),
            ("Signed 16-bit integer, the last 2 bytes",
             str(int.from_bytes(low[-2:], "big", signed=True)))]


def focused_in(window):
    """The control of the window that has the focus, or None."""
    return next((c for c in children(window) if state(c, Atspi.StateType.FOCUSED)), None)


def check_inspector_rows(report, inspector, first, expected, press_tab):
    """Focuses the inspector's row first, then moves on with press_tab: each row of expected
    (name, reading), as inspector_first_rows gives them, must take the focus in turn and read
    what it must."""
    Atspi.Component.grab_focus(first)
    for index, (name, reading) in enumerate(expected):
        if index > 0:
            press_tab()
        focused = report.wait_for("the focus on the row %r" % name, lambda n=name: next(
            (c for c in [focused_in(inspector)] if c is not None and c.get_name() == n), None))
        if focused is None:
            continue
        print("inspector row %r (role %s) reads %r" %
              (name, focused.get_role_name(), text_of(focused)))
        if text_of(focused) != reading:
            report.fail("the row %r reads %r, not %r" % (name, text_of(focused), reading))
