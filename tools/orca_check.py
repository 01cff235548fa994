#!/usr/bin/python3
"""Checks with the screen reader Orca what a blind user hears from Tavrel.

Usage: BUILD/tools/python3 tools/orca_check.py PATH/TO/tavrel [--keep DIR]

Starts a private headless desktop of its own (tools/headless_session.py: Xvfb, a D-Bus
session bus, the AT-SPI bus, openbox; here also speech-dispatcher with its dummy output
module and Orca writing a debug log), starts
Tavrel in it and uses the program from the keyboard only, with xdotool, as a user would.
What Orca speaks is read from the SPEECH OUTPUT lines of its log. It asserts that
  - Tab through the whole dialog announces every field so that it differs from every
    other one and names its byte, half or digits,
  - entering a character view speaks what byte 0 means there ("CR - Carriage Return"),
  - both lists are spoken with their name and value, and an arrow key change is spoken,
  - Up and Down in a decimal field speak the field's new digits on every press,
  - Shift+F10 outside a field announces the window menu, and Escape brings the focus back,
  - an "Octal Overflow" box is spoken with its text,
  - Ctrl+I opens the inspector, Tab through its first three rows speaks each row's label and
    reading, and Escape brings the focus back to the main window.
Each failure prints what Orca said; at the end a table lists what Orca said for each step.
--keep DIR keeps Orca's whole debug log and the output of every process in DIR.
Needs the packages named in .ci/steps/75-orca.sh; run it with the system Python (gi).
Everything it starts is stopped when it ends, also on a timeout or an interrupt.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from atspi_util import CheckError, wait_until
from headless_session import Session, descendants_of

STEP_TIMEOUT = 10.0      # seconds for one thing to happen: a process to start, Orca to speak
TOTAL_TIMEOUT = 120      # seconds for the whole check, everything included

# Runs /usr/bin/orca with its debug log line-buffered, so that every line reaches the file
# as soon as it is written, and under a name of its own, so that another user's Orca on the
# same machine neither stops it nor is stopped by it.
ORCA_LAUNCHER = r"""
import builtins, runpy, sys
orca = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
scope = orca["main"].__globals__
scope["open"] = lambda path, mode="r": builtins.open(path, mode, buffering=1)
scope["otherOrcas"] = lambda: []
scope["setProcessName"] = lambda name: None
sys.argv[0] = "orca"
sys.exit(orca["main"]())
"""

SPEECHD_CONF = """\
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
"""


class Timeout(Exception):
    """The whole check took longer than TOTAL_TIMEOUT."""


class Desktop(Session):
    """The private session with a screen reader in it: speech-dispatcher with its dummy
    output module, and Orca writing a debug log."""

    def __init__(self):
        super().__init__(private_home=True)
        self.orca_log = os.path.join(self.dir, "orca-debug.log")

    def start_speech(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speechd.sock")
        logs = os.path.join(self.dir, "speechd-logs")
        os.makedirs(logs)
        speechd = self.start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
            "unix_socket", "--socket-path", socket, "--config-dir", config,
            "--log-dir", logs])
        wait_until("speech-dispatcher's socket",
                   lambda: self.alive("speech-dispatcher", speechd) and os.path.exists(socket),
                   STEP_TIMEOUT)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    def start_orca(self):
        prefs = os.path.join(self.env["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs)
        # Typed keys are not echoed: what is spoken is then only what the program says.
        self.start("orca", [sys.executable, "-c", ORCA_LAUNCHER, "--debug-file", self.orca_log,
                            "--user-prefs", prefs, "--disable", "key-echo,braille,sound"])


TIMESTAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ")
# The voice and its settings follow the closing quote: 'text' voice=uppercase{'established'...
# or, for text read out of a field, a list of them: '000001'[{'established'...
SPEECH = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\[?\{(?:'|\})", re.S)
DESCRIPTION = re.compile(r"^\s*description='(.*)'$", re.M)
WINDOW_ROLES = ("dialog", "frame", "window", "alert", "application")
FOCUS_CHANGE = re.compile(r"^ORCA: Changing locusOfFocus from .* to \[(.*)\]\. Notify: True")


class Event:
    """One event Orca processed, with what it said while it did."""

    def __init__(self, kind, start):
        self.kind = kind
        self.start = start  # index of its first log record
        self.focus = None   # "role | name" of the object the focus moved to, if it moved
        self.description = ""   # the accessible description of the event's source
        self.speech = []
        self.done = False

    def naming(self):
        """What was said without the description: what names the object and tells its value."""
        described = self.description.strip().rstrip(".").lower()
        return [text for text in self.speech
                if not described or text.strip().rstrip(".").lower() != described]


class SpeechLog:
    """What Orca has spoken so far, read from its debug log as it grows.

    Each utterance belongs to the event Orca was processing when it spoke; a focus
    announcement is the speech of the event in which Orca moved its locus of focus.
    """

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.record = None
        self.records = []    # every complete log record, continuation lines joined
        self.events = []     # every event, in order; speech outside events gets one of its own
        self.current = None

    def poll(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self.partial + data.decode(errors="replace")).split("\n")
        self.partial = lines.pop()
        for line in lines:
            if line.startswith(" " * 18) and self.record is not None:
                self.record += "\n" + line[18:]
                continue
            self._take(self.record)
            self.record = TIMESTAMP.sub("", line)

    def _take(self, record):
        """Files one complete log record (a line and its continuation lines)."""
        if record is None:
            return
        self.records.append(record)
        if record.startswith("vvvvv PROCESS"):
            self.current = Event(record.strip("v ").replace("PROCESS ", ""), len(self.records))
            self.events.append(self.current)
        elif record.startswith("^^^^^ PROCESS"):
            if self.current:
                self.current.done = True
            self.current = None
        elif record.startswith("SPEECH OUTPUT: "):
            match = SPEECH.match(record)
            text = match.group(1) if match else record[len("SPEECH OUTPUT: "):]
            if self.current is None:
                loose = Event("speech outside an event", len(self.records))
                loose.done = True
                self.events.append(loose)
                loose.speech.append(text)
            else:
                self.current.speech.append(text)
        elif self.current is not None:
            focus = FOCUS_CHANGE.match(record)
            if focus:
                self.current.focus = focus.group(1)
            described = DESCRIPTION.search(record)
            if record.startswith("OBJECT EVENT: ") and described:
                self.current.description = described.group(1)

    def mark(self):
        """A point in the log; what comes after it is what the next action causes."""
        self.poll()
        return len(self.records)

    def events_since(self, mark):
        self.poll()
        return [event for event in self.events if event.start >= mark]

    def wait_record(self, mark, pattern, timeout=STEP_TIMEOUT):
        """Waits for a log record after mark that matches the regular expression."""
        def found():
            self.poll()
            return any(re.search(pattern, record) for record in self.records[mark:])
        try:
            return wait_until("Orca to log " + pattern, found, timeout)
        except CheckError:
            return False

    def speech_since(self, mark, naming=False):
        """Utterances after mark; with naming, without the descriptions of their objects."""
        return [text for event in self.events_since(mark)
                for text in (event.naming() if naming else event.speech)]

    def wait_focus(self, mark, role=None, timeout=STEP_TIMEOUT):
        """The first announcement after mark of a control (of that role) getting the focus.

        Windows are passed over: activating one moves Orca's focus to it first. None if
        there is none before the timeout.
        """
        def wanted(event):
            if not (event.done and event.focus):
                return False
            focus_role = event.focus.split(" | ")[0]
            return focus_role == role if role else focus_role not in WINDOW_ROLES

        def finished():
            return next((e for e in self.events_since(mark) if wanted(e)), None)
        try:
            return wait_until("Orca to announce a focus change", finished, timeout)
        except CheckError:
            return None

    def wait_speech(self, mark, words, naming=False, timeout=STEP_TIMEOUT):
        """Waits until everything in words has been spoken after mark; True if it was."""
        def heard():
            return contains_all(" ".join(self.speech_since(mark, naming)), words)
        try:
            return wait_until("Orca to say " + repr(words), heard, timeout)
        except CheckError:
            return False


def contains_all(text, words):
    return all(word.lower() in text.lower() for word in words)


def spoken(texts):
    """Utterances joined for reading: one line, " | " between them."""
    return " | ".join(" ".join(text.split()) for text in texts) if texts else "(nothing)"


# The dialog's tab stops in tab order (the template order): what each is, its role, and the
# words its focus announcement must contain so that the user knows which field it is.
TEXT, COMBO, BUTTON = "text", "combo box", "push button"
TAB_STOPS = [
    ("sign list", COMBO, ["Sign", "unsigned"]),
    ("decimal digits 19-20", TEXT, ["Decimal", "digits 19 and 20"]),
    ("decimal digits 13-18", TEXT, ["Decimal", "digits 13 to 18"]),
    ("decimal digits 7-12", TEXT, ["Decimal", "digits 7 to 12"]),
    ("decimal digits 1-6", TEXT, ["Decimal", "digits 1 to 6"]),
] + [
    ("binary byte %d" % b, TEXT, ["Binary", "byte %d" % b]) for b in range(7, -1, -1)
] + [
    ("octal bits 48-63", TEXT, ["Octal", "bits 48 to 63"]),
    ("octal bits 24-47", TEXT, ["Octal", "bits 24 to 47"]),
    ("octal bits 0-23", TEXT, ["Octal", "bits 0 to 23"]),
] + [
    ("octal byte %d" % b, TEXT, ["Octal", "byte %d" % b]) for b in range(7, -1, -1)
] + [
    ("hex high half", TEXT, ["Hexadecimal", "high 32 bits"]),
    ("hex low half", TEXT, ["Hexadecimal", "low 32 bits"]),
    ("ANSI view", TEXT, ["Characters", "ANSI"]),
    ("OEM view", TEXT, ["Characters", "OEM"]),
    ("? button", BUTTON, ["About Tavrel"]),
    ("<< button, 0 in", BUTTON, ["Shift left, 0 in"]),
    (">> button, 0 in", BUTTON, ["Shift right, 0 in"]),
    (">> button, 1 in", BUTTON, ["Shift right, 1 in"]),
    ("<< button, 1 in", BUTTON, ["Shift left, 1 in"]),
    ("ROR button", BUTTON, ["Rotate right"]),
    ("ROL button", BUTTON, ["Rotate left"]),
    ("EBCDIC view", TEXT, ["Characters", "EBCDIC"]),
    ("decimal mode list", COMBO, ["Decimal mode", "Binary"]),
]


class Checker:
    """Drives the program with keys and judges what Orca said."""

    def __init__(self, desktop, log):
        self.desktop = desktop
        self.log = log
        self.failures = []
        self.table = []      # (what was done, what Orca said)
        self.program = None

    def fail(self, message, heard=None):
        self.failures.append(message)
        print("FAIL:", message)
        if heard is not None:
            print("      Orca said:", spoken(heard))

    def keys(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.desktop.env,
                           check=True, timeout=STEP_TIMEOUT)

    def type(self, text, field):
        """Types text over the whole text of the focused field and waits until it has arrived.

        Keys go through the AT-SPI registry and Orca before the program gets them; a key
        pressed before the last typed one has arrived could overtake it.
        """
        mark = self.log.mark()
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.desktop.env,
                       check=True, timeout=STEP_TIMEOUT)
        caret_at_end = r"^EVENT MANAGER: object:text-caret-moved for \[%s\] .*\(%d, " % (
            re.escape(field.focus or ""), len(text))
        if not self.log.wait_record(mark, caret_at_end):
            self.fail("typing %r into %s: its caret did not reach the end" % (text, field.focus))

    def focus_by(self, key, control, role):
        """Presses key and returns Orca's announcement of the control it moves to."""
        mark = self.log.mark()
        self.keys(key)
        event = self.log.wait_focus(mark, role)
        if event is None:
            if self.program.poll() is not None:
                raise CheckError("tavrel ended with %s:\n%s" % (
                    self.program.returncode, self.desktop.output_of("tavrel")[-2000:]))
            self.fail("%s: no focus announcement for %s (%s)" % (key, control, role),
                      self.log.speech_since(mark))
            event = Event("none", 0)
        return event

    def check_named(self, what, event, words):
        """The words name the object: they are spoken, and not only in its description."""
        if not contains_all(spoken(event.naming()), words):
            self.fail("%s: the announcement lacks %s outside the description" %
                      (what, " and ".join(repr(w) for w in words)), event.speech)

    def start(self, program):
        """Starts the program; Orca speaks the window and the sign list that has the focus."""
        env = dict(self.desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM="xcb")
        mark = self.log.mark()
        self.program = self.desktop.start("tavrel", [program], env=env)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                    "^Tavrel$"], env=self.desktop.env, capture_output=True,
                                   text=True, timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            found = None
        if found is None or found.returncode != 0 or not found.stdout.split():
            raise CheckError("the Tavrel window did not appear within %.0f s; tavrel said:\n%s"
                             % (STEP_TIMEOUT, self.desktop.output_of("tavrel")[-2000:]))
        subprocess.run(["xdotool", "windowactivate", "--sync", found.stdout.split()[0]],
                       env=self.desktop.env, check=True, timeout=STEP_TIMEOUT)
        event = self.log.wait_focus(mark, COMBO)
        if event is None:
            raise CheckError("Orca announced no list with the focus in the Tavrel window; "
                             "it said: " +
                             spoken(self.log.speech_since(mark)))
        heard = self.log.speech_since(mark)
        self.table.append(("window at start", heard))
        if not contains_all(spoken(heard), ["Tavrel"]):
            self.fail("at start Orca does not speak the window's title", heard)
        self.check_named("focus at start", event, TAB_STOPS[0][2])

    def check_tab_order(self):
        """Tab through every stop and round to the start: each names its own field.

        All fields of a group hold the same digits here (the value is 0), so only what
        names a field can tell it apart from its neighbours.
        """
        announced = {}
        for index in range(1, len(TAB_STOPS) + 1):
            control, role, words = TAB_STOPS[index % len(TAB_STOPS)]
            event = self.focus_by("Tab", control, role)
            if event.kind == "none" and len(self.failures) >= 3 and \
                    all("no focus announcement" in f for f in self.failures[-3:]):
                raise CheckError("Orca announces no focus changes any more")
            self.table.append(("Tab to " + control, event.speech))
            self.check_named("Tab into " + control, event, words)
            text = spoken(event.naming())
            if text in announced and index < len(TAB_STOPS):
                self.fail("%s and %s are announced alike: %s" % (announced[text], control, text))
            announced.setdefault(text, control)

    def set_hex(self, low):
        """Types 00000000 and low into the hex halves; the low half keeps the focus."""
        self.type("00000000", self.focus_by("alt+h", "hex high half", TEXT))
        self.type(low, self.focus_by("Tab", "hex low half", TEXT))

    def expect_description(self, keys, view, meaning):
        """Keys move the focus into a character view; its announcement tells byte 0's meaning."""
        for key in keys[:-1]:
            self.focus_by(key, "the way to the " + view, None)
        event = self.focus_by(keys[-1], view, TEXT)
        self.table.append(("%s, byte 0 is %s" % (view, meaning.split()[0]), event.speech))
        if not contains_all(spoken(event.speech), [meaning]):
            self.fail("entering the %s does not speak %r" % (view, meaning), event.speech)

    def check_byte0_descriptions(self):
        """The ANSI and OEM views speak byte 0 as ANSI, the EBCDIC view as EBCDIC."""
        self.set_hex("0000000d")
        self.expect_description(["Tab"], "ANSI view", "CR - Carriage Return")
        self.expect_description(["Tab"], "OEM view", "CR - Carriage Return")
        # 0x25 is '%' in ANSI and a line feed in EBCDIC.
        self.set_hex("00000025")
        self.expect_description(["alt+d", "shift+Tab", "shift+Tab"], "EBCDIC view",
                                "LF - Line Feed")

    def check_list_changes(self):
        """Down and Up in both lists: the new value is spoken."""
        for key, control, values in (("alt+d", "sign list", ["+", "unsigned"]),
                                     ("shift+Tab", "decimal mode list", ["ASCII", "Binary"])):
            event = self.focus_by(key, control, COMBO)
            self.table.append(("%s to %s" % (key, control), event.speech))
            for arrow, value in zip(("Down", "Up"), values):
                mark = self.log.mark()
                self.keys(arrow)
                # The description names every value: it does not count.
                if not self.log.wait_speech(mark, [value], naming=True, timeout=4):
                    self.fail("%s in the %s: %r is not spoken" % (arrow, control, value),
                              self.log.speech_since(mark))
                self.table.append(("%s in %s" % (arrow, control), self.log.speech_since(mark)))

    def check_decimal_steps(self):
        """Up and Down in a decimal field step the number: every press speaks the field's new
        digits, the second of two presses in a row too."""
        self.set_hex("00000000")
        self.focus_by("alt+d", "sign list", COMBO)
        for stop in TAB_STOPS[1:4]:
            self.focus_by("Tab", stop[0], TEXT)
        self.focus_by("Tab", "decimal digits 1-6", TEXT)
        for key, digits in (("Up", "000001"), ("Up", "000002"), ("Down", "000001")):
            mark = self.log.mark()
            self.keys(key)
            if not self.log.wait_speech(mark, [digits], naming=True, timeout=4):
                self.fail("%s in decimal digits 1-6: %r is not spoken" % (key, digits),
                          self.log.speech_since(mark))
            self.table.append(("%s in decimal digits 1-6" % key, self.log.speech_since(mark)))

    def check_window_menu(self):
        """Shift+F10 outside a field opens the window menu, which is announced with its first
        item; Escape closes it and the focus is back on the list it came from."""
        self.focus_by("alt+d", "sign list", COMBO)
        mark = self.log.mark()
        self.keys("shift+F10")
        if not self.log.wait_speech(mark, ["Minimize"], timeout=4):
            self.fail("Shift+F10 in the sign list: the window menu is not announced",
                      self.log.speech_since(mark))
        self.table.append(("Shift+F10 in the sign list", self.log.speech_since(mark)))
        event = self.focus_by("Escape", "sign list after the window menu", COMBO)
        self.check_named("Escape from the window menu", event, TAB_STOPS[0][2])
        self.table.append(("Escape closes the window menu", event.speech))

    def check_octal_overflow(self):
        """777 in octal byte 7 is corrected to 377 and a box says so: Orca reads it."""
        field = self.focus_by("alt+c", "octal byte 7", TEXT)
        mark = self.log.mark()
        self.type("777", field)
        words = ["Octal Overflow", "The max 8 bit octal value is 377!"]
        if not self.log.wait_speech(mark, words):
            self.fail("the octal overflow box is not spoken with its caption and text",
                      self.log.speech_since(mark))
        # The box's OK button takes the focus; Return then closes the box.
        if self.log.wait_focus(mark, BUTTON) is None:
            self.fail("the OK button of the box did not get the focus",
                      self.log.speech_since(mark))
        self.table.append(("777 typed into octal byte 7", self.log.speech_since(mark)))
        mark = self.log.mark()
        self.focus_by("Return", "octal byte 7 after the box", TEXT)
        # The corrected value is heard in full: a reader that loses the last digit says "37".
        if not self.log.wait_speech(mark, ["377"], naming=True, timeout=4):
            self.fail("octal byte 7 is not spoken as 377 when the focus comes back",
                      self.log.speech_since(mark))
        self.table.append(("Return closes the box", self.log.speech_since(mark)))

    def check_inspector(self):
        """Ctrl+I opens the inspector with the focus on its byte-order list; Tab moves through
        its first three rows, each announced with its label and its reading of the value;
        Escape closes it and the focus is back in the main window's field."""
        # Every row reads something of its own: -128, 128, 32640.
        self.set_hex("00007f80")
        mark = self.log.mark()
        event = self.focus_by("ctrl+i", "the inspector's byte-order list", COMBO)
        # The window is spoken as it is activated, before the control that has the focus.
        if not self.log.wait_speech(mark, ["Inspector"], timeout=4):
            self.fail("Ctrl+I: the inspector's window is not spoken", self.log.speech_since(mark))
        self.table.append(("Ctrl+I opens the inspector", self.log.speech_since(mark)))
        self.check_named("the inspector's first stop", event, ["Byte order", "Big-endian"])
        for stop in ("scale list", "code-page list"):
            self.focus_by("Tab", "the inspector's " + stop, COMBO)
        for row, words in (("Int 8 row", ["Signed 8-bit integer", "-128"]),
                           ("UInt 8 row", ["Unsigned 8-bit integer", "128"]),
                           ("Int 16 row", ["Signed 16-bit integer", "32640"])):
            event = self.focus_by("Tab", "the inspector's " + row, TEXT)
            self.table.append(("Tab to the inspector's " + row, event.speech))
            self.check_named("Tab into the inspector's " + row, event, words)
        event = self.focus_by("Escape", "hex low half after the inspector", TEXT)
        self.table.append(("Escape closes the inspector", event.speech))
        self.check_named("Escape from the inspector", event, ["Hexadecimal", "low 32 bits"])

    def close(self):
        """Escape ends the program."""
        self.keys("Escape")
        try:
            code = self.program.wait(timeout=STEP_TIMEOUT)
            if code != 0:
                self.fail("tavrel exited with %d" % code)
        except subprocess.TimeoutExpired:
            self.fail("tavrel did not end on Escape")

    def print_table(self):
        print("\nWhat Orca said:")
        for control, heard in self.table:
            print("  %-40s %s" % (control, spoken(heard)))


def on_alarm(signum, frame):
    raise Timeout("the check took longer than %d s" % TOTAL_TIMEOUT)


def on_terminate(signum, frame):
    raise SystemExit("stopped by signal %d" % signum)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the tavrel executable")
    parser.add_argument("--keep", metavar="DIR",
                        help="keep Orca's debug log and every process's output here")
    args = parser.parse_args()
    if not os.access(args.program, os.X_OK):
        print("error: %s is not an executable" % args.program, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "dbus-daemon", "dbus-send", "openbox", "speech-dispatcher",
                 "xdotool", "/usr/bin/orca", "/usr/libexec/at-spi-bus-launcher"):
        if not shutil.which(tool):
            print("error: %s is missing; see .ci/steps/75-orca.sh" % tool, file=sys.stderr)
            return 2
    started = time.monotonic()
    signal.signal(signal.SIGALRM, on_alarm)
    signal.signal(signal.SIGTERM, on_terminate)
    signal.alarm(TOTAL_TIMEOUT)
    desktop = Desktop()
    checker = None
    try:
        desktop.start_x()
        desktop.start_bus()
        desktop.start_window_manager()
        desktop.start_speech()
        desktop.start_orca()
        log = SpeechLog(desktop.orca_log)
        if not log.wait_speech(0, ["Screen reader on"], timeout=30):
            raise CheckError("Orca did not start:\n" + desktop.output_of("orca")[-2000:])
        checker = Checker(desktop, log)
        checker.start(os.path.abspath(args.program))
        checker.check_tab_order()
        checker.check_byte0_descriptions()
        checker.check_list_changes()
        checker.check_decimal_steps()
        checker.check_window_menu()
        checker.check_octal_overflow()
        checker.check_inspector()
        checker.close()
    except (CheckError, Timeout, subprocess.SubprocessError) as error:
        if checker is None:
            checker = Checker(desktop, None)
        checker.fail(str(error))
    finally:
        signal.alarm(0)
        desktop.stop()
        desktop.cleanup(keep=args.keep)
    checker.print_table()
    left = descendants_of(os.getpid())
    if left:
        checker.fail("processes left running: %s" % left)
    print("\nOrca check: %d failure(s), %.1f s" % (len(checker.failures),
                                                  time.monotonic() - started))
    return 1 if checker.failures else 0


if __name__ == "__main__":
    sys.exit(main())
