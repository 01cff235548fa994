#!/usr/bin/python3
"""Drives Tavrel through AT-SPI as a screen reader user would.

Usage: atspi_check.py PATH/TO/tavrel

Run inside an X server with a window manager and a D-Bus session, as
tools/headless_session.py --openbox starts one (see .ci/steps/70-atspi.sh), so that typed keys
reach the focused field. Lists every control with its role, name and description, then fails on an unnamed or twice named control or one that a
label names, types into the high hex field with xdotool and reads the binary fields through
AT-SPI, checks the events of a list choice and of a new byte 0, the up-down's increase and
decrease actions, that a message box is announced as an alert, and that Ctrl+I opens the
inspector, whose controls are named and whose first three rows Tab reaches, reading the value.
"""

import os
import subprocess
import sys
import time

from atspi_util import (Atspi, GLib, Report, action_names, check_inspector_rows, children,
                        descendants, do_action, find_app, inspector_first_rows,
                        relation_targets, state, text_of)

TIMEOUT = 15.0
report = Report(TIMEOUT)
fail, wait_for = report.fail, report.wait_for


class EventLog:
    """Records the AT-SPI events of the given kinds from the application under test."""

    def __init__(self, pid, *kinds):
        self.pid = pid
        self.events = []
        self.kinds = kinds
        self.listener = Atspi.EventListener.new(self._record)
        for kind in kinds:
            self.listener.register(kind)

    def _record(self, event):
        try:
            if event.source.get_process_id() != self.pid:
                return
            self.events.append((event.type, event.source.get_role(), event.source.get_name(),
                                event.detail1))
        except GLib.Error:
            pass

    def pump(self, seconds):
        """Lets the events that have come in reach the log."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            GLib.MainContext.default().iteration(False)
            time.sleep(0.01)

    def wait_for(self, what, probe):
        return wait_for(what, lambda: (self.pump(0.05), probe())[1])

    def stop(self):
        for kind in self.kinds:
            self.listener.deregister(kind)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)


def type_into(field, keys):
    """Focuses a field through AT-SPI and types into it over its whole text, as a user."""
    Atspi.Component.grab_focus(field)
    if not wait_for("focus in " + field.get_name(),
                    lambda: state(field, Atspi.StateType.FOCUSED)):
        return
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "40", keys)


def leads_to(label, control):
    """Whether the label's mnemonic leads to the control."""
    return label.get_role() == Atspi.Role.LABEL and control.get_name() in [
        n.get_name() for n in relation_targets(label, Atspi.RelationType.LABEL_FOR)]


def list_controls(dialog, empty_labels=False):
    """Prints the controls and returns them by name; records unnamed ones as failures. With
    empty_labels, a label without text passes: the inspector's labels that say why a value was
    refused are empty until then. A control may share its name with the label that leads to it."""
    controls = {}
    print("%-12s %-32s %s" % ("role", "name", "description / labelled by"))
    for control in children(dialog):
        role = control.get_role_name()
        name = control.get_name()
        labels = [label.get_name() for label in
                  relation_targets(control, Atspi.RelationType.LABELLED_BY)]
        extra = control.get_description()
        if labels:
            extra += " [labelled by %s]" % ", ".join(repr(label) for label in labels)
        print("%-12s %-32s %s" % (role, repr(name), extra))
        if not name.strip() and not (empty_labels and control.get_role() == Atspi.Role.LABEL):
            fail("unnamed control: role %s, description %r" % (role, extra))
        if name in controls and control.get_role() != Atspi.Role.LABEL and \
                not leads_to(controls[name], control):
            fail("two controls are named %r" % name)
        controls.setdefault(name, control)
        if control.get_role() == Atspi.Role.COMBO_BOX and not control.get_description():
            fail("drop-down list %r has no description" % name)
    return controls


def check_labels(controls):
    """A field is announced by its own name: no label names it, though the label's mnemonic
    still leads to it."""
    for label, field in [("Hex 64 Bit", "Hexadecimal, high 32 bits"),
                         ("Dec 64 Bit", "Sign"),
                         ("ASCII", "Characters, ANSI code page"),
                         ("(OEM)", "Characters, OEM code page")]:
        node = controls.get(field)
        if node is None:
            fail("no control named %r" % field)
            continue
        names = [n.get_name() for n in relation_targets(node, Atspi.RelationType.LABELLED_BY)]
        if names:
            fail("%r is labelled by %r: a screen reader would say that instead" % (field, names))
        label = controls.get(label)
        targets = [n.get_name() for n in relation_targets(label, Atspi.RelationType.LABEL_FOR)] \
            if label else []
        if field not in targets:
            fail("the mnemonic label %r does not lead to %r (%r)" % (label, field, targets))
    for name, value in [("Sign", "unsigned"), ("Decimal mode", "Binary")]:
        node = controls.get(name)
        if node is None or node.get_role() != Atspi.Role.COMBO_BOX or text_of(node) != value:
            fail("list %r is missing or does not read %r (reads %r)" %
                 (name, value, text_of(node) if node else None))


def check_typing(controls):
    hex_high = controls["Hexadecimal, high 32 bits"]
    bins = [controls["Binary, byte %d (bits %d to %d)" % (b, 8 * b, 8 * b + 7)]
            for b in (7, 6, 5, 4)]
    # Lower case on purpose: the field shows hex digits in upper case.
    type_into(hex_high, "deadbeef")
    expected = ["11011110", "10101101", "10111110", "11101111"]
    got = wait_for("binary bytes 7..4 to read %s" % " ".join(expected),
                   lambda: [text_of(b) for b in bins] == expected and [text_of(b) for b in bins])
    print("typed 'deadbeef' into %r: now %r; binary bytes 7..4 read %s" %
          (hex_high.get_name(), text_of(hex_high), got or [text_of(b) for b in bins]))
    if text_of(hex_high) != "DEADBEEF":
        fail("hex high field reads %r, not 'DEADBEEF'" % text_of(hex_high))


def check_list_choice(app_pid, controls):
    """A choice made with the arrow keys in a list moves the focus to the chosen item, which a
    screen reader speaks; its name stays the list's."""
    sign = controls["Sign"]
    log = EventLog(app_pid, "object:state-changed:focused", "focus:")
    Atspi.Component.grab_focus(sign)
    if not wait_for("focus in the sign list", lambda: state(sign, Atspi.StateType.FOCUSED)):
        return
    for key, item in (("Down", "+"), ("Down", "-"), ("Up", "+"), ("Up", "unsigned")):
        log.events.clear()
        xdotool("key", "--clearmodifiers", key)
        got = log.wait_for("the focus on list item %r after %s" % (item, key), lambda: [
            e for e in log.events if e[0] == "object:state-changed:focused" and e[3] == 1
            and e[1] == Atspi.Role.LIST_ITEM and e[2] == item])
        print("%s in the sign list: focus on %r, list %r reads %r" %
              (key, got[0][2] if got else None, sign.get_name(), text_of(sign)))
        if sign.get_name() != "Sign" or text_of(sign) != item:
            fail("after %s the list is %r reading %r" % (key, sign.get_name(), text_of(sign)))
    log.stop()


def check_byte0_events(app_pid, controls):
    """A new byte 0 renames its description static and is added to the descriptions of the
    character views; a list the program changes does not take the focus."""
    log = EventLog(app_pid, "object:property-change:accessible-name",
                   "object:property-change:accessible-description",
                   "object:state-changed:focused")
    type_into(controls["Hexadecimal, high 32 bits"], "00000000")
    type_into(controls["Hexadecimal, low 32 bits"], "0000000d")
    ansi = controls["Characters, ANSI code page"]
    log.wait_for("the ANSI view's description to name CR",
                 lambda: "Byte 0: CR - Carriage Return" in ansi.get_description())
    log.pump(0.3)
    renamed = [e[2] for e in log.events if e[0].endswith("accessible-name")
               and e[1] == Atspi.Role.LABEL]
    described = [e[2] for e in log.events if e[0].endswith("accessible-description")]
    print("byte 0 is CR: labels renamed %r, descriptions changed %r" % (renamed, described))
    print("  ANSI view's description: %r" % ansi.get_description())
    if "CR - Carriage Return" not in renamed:
        fail("the ANSI description static announced no new name")
    for view in ("Characters, ANSI code page", "Characters, OEM code page",
                 "Characters, EBCDIC"):
        if view not in described:
            fail("%r announced no new description" % view)
    if "Byte 0: CR - Carriage Return" not in controls["Characters, OEM code page"]\
            .get_description():
        fail("the OEM view's description lacks the ANSI byte 0")
    stolen = [e for e in log.events if e[0] == "object:state-changed:focused"
              and e[1] == Atspi.Role.LIST_ITEM]
    if stolen:
        fail("a list item took the focus while the user typed: %r" % stolen)
    log.stop()


def decimal_digits(controls):
    names = ["Decimal, digits 19 and 20", "Decimal, digits 13 to 18",
             "Decimal, digits 7 to 12", "Decimal, digits 1 to 6"]
    return "".join(text_of(controls[n]) for n in names)


def check_spin(controls):
    spins = [c for c in controls.values() if c.get_role() == Atspi.Role.SPIN_BUTTON]
    if len(spins) != 1:
        fail("expected one spin button, found %d" % len(spins))
        return
    spin = spins[0]
    names = action_names(spin)
    print("spin button %r actions: %s" % (spin.get_name(), names))
    lowered = [n.lower() for n in names]
    if "increase" not in lowered or "decrease" not in lowered:
        fail("spin button lacks increase/decrease actions: %r" % names)
        return
    for verb, step in (("increase", 1), ("decrease", -1)):
        before = decimal_digits(controls)
        want = "%020d" % ((int(before) + step) % 10**20)
        do_action(spin, verb)
        after = wait_for("decimal to read %s after %s" % (want, verb),
                         lambda: decimal_digits(controls) == want and want)
        print("%s: decimal %s -> %s" % (verb, before, after or decimal_digits(controls)))


def check_alert(app, controls):
    dialogs_before = len(children(app))
    # 777 does not fit a byte: the field is corrected and a message box reports it.
    type_into(controls["Octal, byte 7"], "777")
    alert = wait_for("an alert", lambda: next(
        (w for w in children(app) if w.get_role() == Atspi.Role.ALERT), None))
    if alert is None:
        return
    texts = [c.get_name() for c in descendants(alert) if c.get_role() == Atspi.Role.LABEL]
    buttons = [c.get_name() for c in descendants(alert) if c.get_role() == Atspi.Role.PUSH_BUTTON]
    print("alert %r: labels %r, buttons %r" % (alert.get_name(), texts, buttons))
    if not any("377" in t for t in texts):
        fail("the alert does not say what went wrong: %r" % texts)
    if "OK" not in buttons:
        fail("the alert has no OK button: %r" % buttons)
    xdotool("key", "--clearmodifiers", "Return")
    wait_for("the alert to close", lambda: len(children(app)) <= dialogs_before)
    print("after the alert, octal byte 7 reads %r" % text_of(controls["Octal, byte 7"]))


def check_about(app, controls):
    """The About box's controls are named too, and Enter closes it from the keyboard."""
    if not do_action(controls["About Tavrel"], "Press"):
        fail("the About button has no Press action")
        return
    about = wait_for("the About box", lambda: next(
        (w for w in children(app) if w.get_name().startswith("Info")), None))
    if about is None:
        return
    print("About box %r (role %s):" % (about.get_name(), about.get_role_name()))
    about_controls = list_controls(about)
    ok = about_controls.get("OK")
    if ok is None or not state(ok, Atspi.StateType.FOCUSED):
        fail("the About box's OK button is missing or does not have the focus")
    xdotool("key", "--clearmodifiers", "Return")
    wait_for("the About box to close", lambda: about.get_name() not in
             [w.get_name() for w in children(app)])


def check_inspector(app, controls):
    """Ctrl+I opens the inspector; its controls are named, Tab moves through three rows that read
    the main window's value, and Escape closes it with the main window as it was."""
    type_into(controls["Hexadecimal, high 32 bits"], "00000000")
    type_into(controls["Hexadecimal, low 32 bits"], "00007f80")
    value = int(text_of(controls["Hexadecimal, high 32 bits"]) +
                text_of(controls["Hexadecimal, low 32 bits"]), 16)
    xdotool("key", "--clearmodifiers", "ctrl+i")
    inspector = wait_for("the inspector", lambda: next(
        (w for w in children(app) if w.get_name() == "Inspector"), None))
    if inspector is None:
        return
    print("inspector %r (role %s):" % (inspector.get_name(), inspector.get_role_name()))
    rows = list_controls(inspector, empty_labels=True)
    expected = inspector_first_rows(value)
    first = rows.get(expected[0][0])
    if first is None:
        fail("the inspector has no row %r" % expected[0][0])
        return
    check_inspector_rows(report, inspector, first, expected, lambda: xdotool("key", "--clearmodifiers", "Tab"))
    xdotool("key", "--clearmodifiers", "Escape")
    wait_for("the inspector to close",
             lambda: not state(inspector, Atspi.StateType.SHOWING))
    after = int(text_of(controls["Hexadecimal, high 32 bits"]) +
                text_of(controls["Hexadecimal, low 32 bits"]), 16)
    print("after Escape the main window's value is 0x%016X" % after)
    if after != value:
        fail("the inspector changed the value: 0x%016X, not 0x%016X" % (after, value))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    started = time.monotonic()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^Tavrel$"], capture_output=True, text=True,
                                timeout=TIMEOUT, check=True).stdout.split()[0]
        xdotool("windowactivate", "--sync", window)
        app = wait_for("the application on the AT-SPI bus", lambda: find_app(program.pid))
        if app is None:
            return 1
        frame = wait_for("the main dialog", lambda: next(
            (w for w in children(app) if w.get_name() == "Tavrel"), None))
        if frame is None:
            return 1
        print("application %r, window %r (role %s)" %
              (app.get_name(), frame.get_name(), frame.get_role_name()))
        controls = list_controls(frame)
        check_labels(controls)
        # While the value is 0, no sign makes the decimal number overflow.
        check_list_choice(program.pid, controls)
        check_typing(controls)
        check_byte0_events(program.pid, controls)
        check_spin(controls)
        check_alert(app, controls)
        check_about(app, controls)
        xdotool("windowactivate", "--sync", window)
        check_inspector(app, controls)
        # Escape ends the dialog and with it the program.
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "--clearmodifiers", "Escape")
        try:
            code = program.wait(timeout=TIMEOUT)
            if code != 0:
                fail("tavrel exited with %d" % code)
        except subprocess.TimeoutExpired:
            fail("tavrel did not close on Escape")
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=TIMEOUT)
    print("AT-SPI check: %d failure(s), %.1f s" % (len(report.failures),
                                                 time.monotonic() - started))
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
