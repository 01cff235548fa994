#!/usr/bin/python3
"""Runs Tavrel natively under a Wayland compositor and checks its windows.

Usage: wayland_check.py [--keyboard] PATH/TO/tavrel SCREENSHOT_DIR

Run inside a Wayland session (WAYLAND_DISPLAY) with a D-Bus session bus, as
tools/headless_session.py --wayland or --sway starts one (see .ci/steps/65-wayland.sh). Starts
the program with Qt's wayland platform and the client side of the protocol logged
(WAYLAND_DEBUG=client), finds it over AT-SPI, and checks in the protocol log that its toplevel
is titled "Tavrel" with the app_id of the desktop entry.

Under weston (no keyboard to type with) the rest goes through AT-SPI only: it puts an
out-of-range octal byte into a field and clicks the "?" button; the message box and the About
box must each be a toplevel whose parent is the main window's. Screenshots are taken with
weston-screenshooter.

With --keyboard, under sway with a virtual keyboard, it uses the keyboard as a user would,
pressing keys with wtype: types a value into the hex fields, opens the inspector with Ctrl+I (a
child toplevel of the main window), moves with Tab through three rows that must read the value,
closes the inspector with Escape (its toplevel gone, the value as it was), opens it again with
Ctrl+I and closes it with Ctrl+I, and ends the program with Escape. Screenshots are taken with
grim.

Every screenshot is taken once the protocol log shows that the compositor has drawn the state
(no fixed waits).
"""

import math
import os
import re
import shutil
import struct
import subprocess
import sys
import time

from atspi_util import (Atspi, Report, check_inspector_rows, child_named, children, descendants,
                        do_action, find_app, focused_in, inspector_first_rows, state, text_of,
                        window_named)

APP_ID = "io.github.tavrel.Tavrel"
PI_BITS = struct.unpack(">Q", struct.pack(">d", math.pi))[0]
TIMEOUT = 20.0
report = Report(TIMEOUT)
fail, wait_for = report.fail, report.wait_for


def press(node, name):
    """Runs the named action of a control, as a click would."""
    if not do_action(node, name):
        fail("%r has no %r action" % (node.get_name(), name))


class Toplevels:
    """The xdg_toplevel objects of the protocol log, with their title, app_id, parent and
    wl_surface, and whether the compositor has shown what the program last drew in one."""

    SURFACE = re.compile(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), "
                         r"wl_surface@(\d+)\)")
    CREATED = re.compile(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
    REQUEST = re.compile(r"-> xdg_toplevel@(\d+)\.(set_title|set_app_id|set_parent)\((.*)\)$")
    DESTROYED = re.compile(r"-> xdg_toplevel@(\d+)\.destroy\(\)")
    SURFACE_REQUEST = re.compile(r"-> wl_surface@(\d+)\.(attach|frame|commit)\((.*)\)$")
    NEW_SURFACE = re.compile(r"new id wl_surface@(\d+)\)")
    DONE = re.compile(r"\] wl_callback@(\d+)\.done\(")

    def __init__(self, log_path):
        self.log_path = log_path

    def read(self):
        # Object ids are reused once destroyed: a new toplevel starts a new record.
        toplevels, current, surfaces = [], {}, {}
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            for number, line in enumerate(log):
                line = line.rstrip("\n")
                surface = self.SURFACE.search(line)
                if surface:
                    surfaces[surface.group(1)] = surface.group(2)
                    continue
                created = self.CREATED.search(line)
                if created:
                    record = {"n": len(toplevels), "id": created.group(2), "title": None,
                              "app_id": None, "parent": None, "line": number,
                              "surface": surfaces.get(created.group(1)), "destroyed": False}
                    toplevels.append(record)
                    current[created.group(2)] = record
                    continue
                destroyed = self.DESTROYED.search(line)
                if destroyed and destroyed.group(1) in current:
                    current.pop(destroyed.group(1))["destroyed"] = True
                    continue
                request = self.REQUEST.search(line)
                if request and request.group(1) in current:
                    record = current[request.group(1)]
                    value = request.group(3)
                    if request.group(2) == "set_parent":
                        parent = re.fullmatch(r"xdg_toplevel@(\d+)", value)
                        record["parent"] = current.get(parent.group(1)) if parent else None
                    else:
                        record[request.group(2)[4:]] = value.strip('"')
        return toplevels

    def shown(self, toplevel):
        """Whether the compositor has answered one of the toplevel surface's frame callbacks
        since the program last attached a buffer to it and committed. The commit was sent
        before that answer was read, so the compositor has it when it repaints for a
        screenshot, which it takes at its next repaint."""
        surface = toplevel["surface"]
        attached, last_buffer, last_answer, callbacks = False, None, None, set()
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            for number, line in enumerate(log):
                if number <= toplevel["line"]:
                    continue
                new = self.NEW_SURFACE.search(line)
                if new and new.group(1) == surface:
                    break  # the id now names another surface
                request = self.SURFACE_REQUEST.search(line)
                if request and request.group(1) == surface:
                    if request.group(2) == "attach":
                        attached = not request.group(3).startswith("nil")
                    elif request.group(2) == "frame":
                        callbacks.add(re.search(r"wl_callback@(\d+)", request.group(3)).group(1))
                    elif attached:
                        last_buffer, attached = number, False
                    continue
                done = self.DONE.search(line)
                if done and done.group(1) in callbacks:
                    callbacks.discard(done.group(1))  # ids are reused once answered
                    last_answer = number
        return last_buffer is not None and last_answer is not None and last_answer > last_buffer

    def titled(self, prefix):
        return next((t for t in reversed(self.read())
                     if t["title"] and t["title"].startswith(prefix)), None)


class Screenshots:
    """Saves the compositor's output as NAME.png in a directory once it shows what the program
    last drew in a toplevel; the debug protocol must be on. weston-screenshooter (weston, run
    with --debug) names the file itself; grim (wlroots compositors) is given the name."""

    def __init__(self, directory, grim):
        self.directory = directory
        self.grim = grim

    def take(self, name, toplevels, toplevel):
        if not wait_for("the compositor to show %r as last drawn" % toplevel["title"],
                        lambda: toplevels.shown(toplevel)):
            return
        path = os.path.join(self.directory, name + ".png")
        if self.grim:
            subprocess.run(["grim", path], check=True, timeout=TIMEOUT)
        else:
            before = set(os.listdir(self.directory))
            subprocess.run(["weston-screenshooter"], cwd=self.directory, check=True,
                           timeout=TIMEOUT)
            made = sorted(set(os.listdir(self.directory)) - before)
            if len(made) != 1:
                fail("weston-screenshooter made %r" % made)
                return
            shutil.move(os.path.join(self.directory, made[0]), path)
        print("screenshot:", path)


def check_main(toplevels):
    main = wait_for("a toplevel titled 'Tavrel' in the protocol log",
                    lambda: toplevels.titled("Tavrel"))
    if main is None:
        return None
    print("toplevel xdg_toplevel@%s: title %r, app_id %r" % (main["id"], main["title"],
                                                             main["app_id"]))
    if main["app_id"] != APP_ID:
        fail("app_id is %r, not %r" % (main["app_id"], APP_ID))
    if main["parent"] is not None:
        fail("the main window has a parent")
    return main


def check_child(toplevels, main, title, what):
    child = wait_for("a toplevel titled %r in the protocol log" % title,
                     lambda: toplevels.titled(title))
    if child is None:
        return None
    parent = child["parent"]
    print("%s: xdg_toplevel@%s %r, parent xdg_toplevel@%s %r, app_id %r" %
          (what, child["id"], child["title"], parent and parent["id"],
           parent and parent["title"], child["app_id"]))
    if parent is None or parent["n"] != main["n"]:
        fail("the %s is not a child of the main window" % what)
    if child["app_id"] != APP_ID:
        fail("the %s has app_id %r" % (what, child["app_id"]))
    return child


def check_message_box(app, frame, toplevels, main, shots):
    field = child_named(frame, "Octal, byte 7")
    if field is None:
        fail("no field 'Octal, byte 7'")
        return
    # 777 does not fit a byte: the field is corrected and a message box reports it. The box
    # runs inside the change handler, so the call that set the text has its answer only when
    # the box has closed: another process waits for it.
    setter = subprocess.Popen([sys.executable, __file__, "--set-text", str(app.get_process_id()),
                               field.get_name(), "777"])
    alert = wait_for("the message box over AT-SPI", lambda: next(
        (w for w in children(app) if w.get_role() == Atspi.Role.ALERT), None))
    if alert is None:
        return
    texts = [c.get_name() for c in descendants(alert) if c.get_role() == Atspi.Role.LABEL]
    print("message box %r: %r" % (alert.get_name(), texts))
    if not any("377" in t for t in texts):
        fail("the message box does not say what went wrong: %r" % texts)
    box = check_child(toplevels, main, "Octal Overflow", "message box")
    if box is not None:
        shots.take("wayland-message-box", toplevels, box)
    ok = next((c for c in descendants(alert) if c.get_role() == Atspi.Role.PUSH_BUTTON
               and c.get_name() == "OK"), None)
    if ok is None:
        fail("the message box has no OK button")
        return
    press(ok, "Press")
    wait_for("the message box to close", lambda: not any(
        w.get_role() == Atspi.Role.ALERT for w in children(app)))
    if setter.wait(timeout=TIMEOUT) != 0:
        fail("setting the text failed")
    print("after the message box, octal byte 7 reads %r" % text_of(field))


def check_about(app, frame, toplevels, main, shots):
    button = child_named(frame, "About Tavrel")
    if button is None:
        fail("no button 'About Tavrel'")
        return
    press(button, "Press")
    about = wait_for("the About box over AT-SPI", lambda: window_named(app, "Info"))
    if about is None:
        return
    print("About box %r" % about.get_name())
    box = check_child(toplevels, main, "Info", "About box")
    if box is not None:
        shots.take("wayland-about", toplevels, box)
    ok = next((c for c in descendants(about) if c.get_name() == "OK"), None)
    if ok is None:
        fail("the About box has no OK button")
        return
    press(ok, "Press")
    wait_for("the About box to close", lambda: window_named(app, "Info") is None)


def keys(*args):
    """Presses keys with wtype, as its arguments say: a text to type, -k KEY, -M/-m MODIFIER."""
    subprocess.run(["wtype"] + list(args), check=True, timeout=TIMEOUT)


def type_into(field, text):
    """Focuses a field through AT-SPI and types over its whole text from the keyboard."""
    Atspi.Component.grab_focus(field)
    if wait_for("the focus in %r" % field.get_name(),
                lambda: state(field, Atspi.StateType.FOCUSED)):
        keys("-M", "ctrl", "a", "-m", "ctrl")
        keys(text)


def hex_value(frame):
    """The main window's value, from its two hex fields; None while either is missing."""
    texts = [text_of(child_named(frame, "Hexadecimal, %s 32 bits" % half) or frame)
             for half in ("high", "low")]
    return int("".join(texts), 16) if all(texts) else None


def side_by_side():
    """Has sway show the main window above the inspector, both whole, for the screenshot: it
    centres each floating window, so the larger inspector would hide the main window."""
    subprocess.run(["swaymsg", '[title="^Tavrel$"] move position 0 0; '
                    '[title="^Inspector$"] move position 0 220'],
                   check=True, timeout=TIMEOUT, stdout=subprocess.DEVNULL)


def check_inspector(app, frame, toplevels, main, shots):
    """Ctrl+I opens the inspector as a child of the main window; Tab moves through three rows
    that read the main window's value (pi as a double), and so does its double row; Escape
    closes it, its toplevel gone and the value as it was."""
    for half, digits in (("high", "400921fb"), ("low", "54442d18")):
        field = child_named(frame, "Hexadecimal, %s 32 bits" % half)
        if field is None:
            fail("no field 'Hexadecimal, %s 32 bits'" % half)
            return
        type_into(field, digits)
    value = wait_for("the hex fields to read pi as a double",
                     lambda: hex_value(frame) == PI_BITS and PI_BITS)
    if value is None:
        print("the hex fields read %r" % hex_value(frame))
        return
    keys("-M", "ctrl", "i", "-m", "ctrl")
    inspector = wait_for("the inspector over AT-SPI", lambda: window_named(app, "Inspector"))
    toplevel = check_child(toplevels, main, "Inspector", "inspector")
    if inspector is None or toplevel is None:
        return
    expected = inspector_first_rows(value)
    first = child_named(inspector, expected[0][0])
    if first is None:
        fail("the inspector has no row %r" % expected[0][0])
        return
    check_inspector_rows(report, inspector, first, expected, lambda: keys("-k", "Tab"))
    double = child_named(inspector, "IEEE double float")
    reading = double and text_of(double)
    print("inspector row 'IEEE double float' reads %r" % reading)
    if reading != repr(math.pi):
        fail("the double row reads %r, not %r" % (reading, repr(math.pi)))
    side_by_side()
    shots.take("wayland-inspector", toplevels, toplevel)
    keys("-k", "Escape")
    if wait_for("the inspector to close",
                lambda: not state(inspector, Atspi.StateType.SHOWING)):
        print("Escape closed the inspector; its toplevel destroyed: %s" %
              toplevels.read()[toplevel["n"]]["destroyed"])
    if not toplevels.read()[toplevel["n"]]["destroyed"]:
        fail("the inspector's toplevel is still there")
    after = hex_value(frame)
    print("after Escape the main window's value is %s" % (after is not None and "0x%016X" % after))
    if after != value:
        fail("the inspector changed the value: %r, not 0x%016X" % (after, value))
    check_ctrl_i_toggles(app, frame, toplevels, main, toplevel)


def check_ctrl_i_toggles(app, frame, toplevels, main, closed):
    """Ctrl+I in the main window opens the inspector again, in a new child toplevel, and Ctrl+I
    in the inspector closes it. closed is the toplevel that Escape closed."""
    if not wait_for("the focus back in the main window", lambda: focused_in(frame)):
        return
    keys("-M", "ctrl", "i", "-m", "ctrl")

    def reopened():
        toplevel = toplevels.titled("Inspector")
        return toplevel if toplevel and toplevel["n"] > closed["n"] else None
    toplevel = wait_for("the inspector's new toplevel", reopened)
    inspector = window_named(app, "Inspector")
    if toplevel is None or inspector is None:
        return
    print("Ctrl+I opened the inspector again: xdg_toplevel@%s, parent %r" %
          (toplevel["id"], toplevel["parent"] and toplevel["parent"]["title"]))
    if toplevel["parent"] is None or toplevel["parent"]["n"] != main["n"]:
        fail("the inspector opened again is not a child of the main window")
    if not wait_for("the focus in the inspector", lambda: focused_in(inspector)):
        return
    keys("-M", "ctrl", "i", "-m", "ctrl")
    if wait_for("Ctrl+I to close the inspector", lambda: not state(
            inspector, Atspi.StateType.SHOWING) and toplevels.read()[toplevel["n"]]["destroyed"]):
        print("Ctrl+I in the inspector closed it; its toplevel destroyed")


def check_escape_ends(program, frame):
    """Escape in the main window ends the program, with status 0."""
    Atspi.Component.grab_focus(child_named(frame, "Hexadecimal, low 32 bits") or frame)
    keys("-k", "Escape")
    try:
        status = program.wait(timeout=TIMEOUT)
        print("Escape in the main window ended the program with status %d" % status)
        if status != 0:
            fail("tavrel exited with %d" % status)
    except subprocess.TimeoutExpired:
        fail("tavrel did not end on Escape")


def set_text(pid, name, text):
    """Sets the text of a control of the program over AT-SPI, as an assistive tool would."""
    app = find_app(pid)
    frame = app and window_named(app, "Tavrel")
    field = frame and child_named(frame, name)
    if field is None:
        print("FAIL: no control %r in process %d" % (name, pid))
        return 1
    return 0 if Atspi.EditableText.set_text_contents(field, text) else 1


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--set-text":
        return set_text(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    args = sys.argv[1:]
    keyboard = args[:1] == ["--keyboard"]
    if keyboard:
        args = args[1:]
    if len(args) != 2:
        print(__doc__)
        return 2
    started = time.monotonic()
    tavrel, directory = args
    os.makedirs(directory, exist_ok=True)
    shots = Screenshots(directory, grim=keyboard)
    log_path = os.path.join(directory, "wayland-client.log")
    env = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("DISPLAY", None)
    with open(log_path, "w", encoding="utf-8") as log:
        program = subprocess.Popen([tavrel], env=env, stderr=log)
    toplevels = Toplevels(log_path)
    try:
        app = wait_for("the application on the AT-SPI bus", lambda: find_app(program.pid))
        frame = app and wait_for("the main window over AT-SPI", lambda: window_named(app, "Tavrel"))
        main_toplevel = check_main(toplevels)
        if frame is None or main_toplevel is None:
            return 1
        shots.take("wayland-main", toplevels, main_toplevel)
        if keyboard:
            check_inspector(app, frame, toplevels, main_toplevel, shots)
        else:
            check_message_box(app, frame, toplevels, main_toplevel, shots)
            check_about(app, frame, toplevels, main_toplevel, shots)
        if program.poll() is not None:
            fail("tavrel ended by itself with status %d" % program.returncode)
        elif keyboard:
            check_escape_ends(program, frame)
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=TIMEOUT)
    print("Wayland check: %d failure(s), %.1f s" % (len(report.failures),
                                                  time.monotonic() - started))
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
