#!/usr/bin/python3
"""A private headless desktop session, for the checks that need a display and the
accessibility bus.

Usage: headless_session.py [--x11 | --wayland | --sway] [--openbox] [--keep DIR] -- COMMAND ...

Starts a display (Xvfb; weston's headless backend with pixman rendering and its debug protocol
on, so that weston-screenshooter works; or sway's headless backend with a virtual keyboard
plugged in, so that wtype's keys reach the focused window and grim takes screenshots), a D-Bus
session bus with the AT-SPI bus, and with --openbox a window manager that has taken the screen;
runs COMMAND in it with DISPLAY or WAYLAND_DISPLAY (and for sway SWAYSOCK, for swaymsg),
DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR set, and ends with its status.
Every process started, and everything those leave behind, is stopped at the end, also on a
timeout or an interrupt. --keep DIR copies the output of every process started here to DIR.
"""

import argparse
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from atspi_util import CheckError, poll, wait_until

START_TIMEOUT = 10.0    # seconds for one process to start
SCREEN = (1280, 1024)
NOBODY = 65534          # uid and gid of Debian's user nobody and group nogroup


def read_line_from(fd, what, timeout=START_TIMEOUT):
    """Reads one line a child writes to the pipe fd (a display number, a bus address)."""
    data = b""
    end = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise CheckError("timed out waiting for " + what)
        chunk = os.read(fd, 256)
        if not chunk:
            raise CheckError("no %s: the process ended" % what)
        data += chunk
    return data.decode().strip()


def children_of(pid):
    """Process ids whose parent is pid, from /proc."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def descendants_of(pid):
    result = []
    for child in children_of(pid):
        result.append(child)
        result += descendants_of(child)
    return result


class Session:
    """A private headless session; every process it starts ends with it.

    With private_home the environment holds nothing of the caller's but PATH, TERM and TZ,
    and a home and XDG directories of its own (a screen reader then finds no user settings);
    otherwise it is the caller's environment with the session's display and buses.
    """

    def __init__(self, private_home=False):
        # Daemons that detach stay our descendants, so that stop() finds them.
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
        self.dir = tempfile.mkdtemp(prefix="tavrel-session-")
        self.processes = []
        self.extra_dirs = []
        if private_home:
            self.env = {key: value for key, value in os.environ.items()
                        if key in ("PATH", "TERM", "TZ")}
            dirs = (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                    ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                    ("XDG_RUNTIME_DIR", "runtime"))
            self.env.update(LANG="C.UTF-8", GSETTINGS_BACKEND="memory")
        else:
            self.env = dict(os.environ)
            dirs = (("XDG_RUNTIME_DIR", "runtime"),)
        for var, sub in dirs:
            self.env[var] = os.path.join(self.dir, sub)
            os.makedirs(self.env[var], mode=0o700)
        for var in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS",
                    "AT_SPI_BUS_ADDRESS"):
            self.env.pop(var, None)

    def start(self, name, argv, env=None, **kwargs):
        """Starts a process whose output goes to NAME.out in the session's directory."""
        out = open(os.path.join(self.dir, name + ".out"), "w")
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.STDOUT, **kwargs)
        out.close()
        self.processes.append((name, process))
        return process

    def output_of(self, name):
        try:
            with open(os.path.join(self.dir, name + ".out"), errors="replace") as out:
                return out.read()
        except OSError:
            return ""

    def alive(self, name, process):
        if process.poll() is not None:
            raise CheckError("%s ended with %s:\n%s" % (name, process.returncode,
                                                        self.output_of(name)[-2000:]))
        return True

    def start_x(self):
        read_end, write_end = os.pipe()
        xvfb = self.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                          pass_fds=[write_end])
        os.close(write_end)
        try:
            display = read_line_from(read_end, "the X display number")
        finally:
            os.close(read_end)
        self.alive("xvfb", xvfb)
        self.env["DISPLAY"] = ":" + display

    def start_wayland(self, width=1024, height=640):
        """weston's headless backend; pixman renders into memory so that screenshots show
        something, and --debug lets weston-screenshooter take them."""
        name = "tavrel-session"
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], name)
        weston = self.start("weston", [
            "weston", "--backend=headless-backend.so", "--use-pixman", "--width=%d" % width,
            "--height=%d" % height, "--idle-time=0", "--socket=" + name, "--debug",
            "--log=" + os.path.join(self.dir, "weston.log")])
        wait_until("weston's socket",
                   lambda: self.alive("weston", weston) and os.path.exists(socket),
                   START_TIMEOUT)
        self.env["WAYLAND_DISPLAY"] = name

    def start_sway(self, width=1280, height=800):
        """sway on wlroots' headless backend. Unlike weston's, its seat takes virtual keyboards,
        so wtype can press keys; one is plugged in for the whole session, since a key that a
        new keyboard presses at once can reach a program before the program has the keyboard.
        sway refuses to run as root: then it runs as nobody, in a runtime directory of its own
        (the socket's path goes into WAYLAND_DISPLAY, which root can reach)."""
        runtime = tempfile.mkdtemp(prefix="tavrel-sway-")
        self.extra_dirs.append(runtime)
        config = os.path.join(runtime, "config")
        with open(config, "w") as out:
            out.write("output HEADLESS-1 resolution %dx%d\nxwayland disable\n" % (width, height))
        argv = ["sway", "--config", config]
        if os.geteuid() == 0:
            for path in (runtime, config):
                os.chown(path, NOBODY, NOBODY)
            argv = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups",
                    "--"] + argv
        env = {"PATH": self.env["PATH"], "HOME": runtime, "XDG_RUNTIME_DIR": runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        sway = self.start("sway", argv, env=env)

        def socket(prefix, suffix=""):
            self.alive("sway", sway)
            return next((os.path.join(runtime, name) for name in os.listdir(runtime)
                         if name.startswith(prefix) and name.endswith(suffix)
                         and not name.endswith(".lock")), None)
        self.env["WAYLAND_DISPLAY"] = wait_until("sway's socket", lambda: socket("wayland-"),
                                                 START_TIMEOUT)
        self.env["SWAYSOCK"] = wait_until("sway's IPC socket",
                                          lambda: socket("sway-ipc.", ".sock"), START_TIMEOUT)
        # wtype's commands run in order: with only a long sleep, it holds its keyboard.
        keyboard = self.start("keyboard", ["wtype", "-s", "86400000"])
        wait_until("the virtual keyboard", lambda: self.alive("keyboard", keyboard)
                   and "keyboard" in self._seat_capabilities(), START_TIMEOUT)

    def _seat_capabilities(self):
        """What sway's seat offers, by its IPC ("keyboard" once a keyboard is plugged in)."""
        reply = subprocess.run(["swaymsg", "-t", "get_seats", "--raw"], env=self.env,
                               capture_output=True, text=True, timeout=START_TIMEOUT)
        return reply.stdout if reply.returncode == 0 else ""

    def start_bus(self):
        """A D-Bus session bus and on it the AT-SPI bus, which programs find through it."""
        read_end, write_end = os.pipe()
        self.start("dbus", ["dbus-daemon", "--session", "--nofork",
                            "--print-address=%d" % write_end], pass_fds=[write_end])
        os.close(write_end)
        try:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(read_end,
                                                                  "the session bus address")
        finally:
            os.close(read_end)
        launcher = self.start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher",
                                                      "--launch-immediately"])
        wait_until("the AT-SPI bus", lambda: self.alive("at-spi-bus-launcher", launcher)
                   and self._bus_has("org.a11y.Bus"), START_TIMEOUT)

    def _bus_has(self, name):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=START_TIMEOUT)
        return "boolean true" in reply.stdout

    def start_window_manager(self):
        """openbox, once it has taken the screen: a window mapped earlier can stay unviewable."""
        ready = os.path.join(self.dir, "openbox-ready")
        openbox = self.start("openbox", ["openbox", "--startup", "touch " + ready])
        wait_until("openbox", lambda: self.alive("openbox", openbox) and os.path.exists(ready),
                   START_TIMEOUT)

    def stop(self):
        """Ends every process started here and their descendants; last started first."""
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=3)
        # Helpers they started and left behind: the a11y bus, the registry, speech modules.
        for pid in descendants_of(os.getpid()):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        poll(self._reap, timeout=5, interval=0.05)   # the caller reports what is left

    @staticmethod
    def _reap():
        """Collects ended children (orphans come to us too); True when none is left."""
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return True
            if pid == 0:
                return not descendants_of(os.getpid())

    def cleanup(self, keep=None):
        """Removes the session's directory; keep names a directory for its logs first."""
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in os.listdir(self.dir):
                if name.endswith((".log", ".out")):
                    shutil.copy(os.path.join(self.dir, name), keep)
        for directory in [self.dir] + self.extra_dirs:
            shutil.rmtree(directory, ignore_errors=True)


def on_terminate(signum, frame):
    raise SystemExit("stopped by signal %d" % signum)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    display = parser.add_mutually_exclusive_group()
    display.add_argument("--x11", action="store_true", help="Xvfb (the default)")
    display.add_argument("--wayland", action="store_true", help="weston, headless")
    display.add_argument("--sway", action="store_true",
                         help="sway, headless, with a virtual keyboard (wtype, grim)")
    parser.add_argument("--openbox", action="store_true", help="openbox manages the windows")
    parser.add_argument("--keep", metavar="DIR", help="copy every process's output here")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command")
    if args.openbox and (args.wayland or args.sway):
        parser.error("openbox manages X11 windows only")
    signal.signal(signal.SIGTERM, on_terminate)
    session = Session()
    status = 1
    try:
        if args.wayland:
            session.start_wayland()
        elif args.sway:
            session.start_sway()
        else:
            session.start_x()
        session.start_bus()
        if args.openbox:
            session.start_window_manager()
        status = subprocess.run(command, env=session.env, stdin=subprocess.DEVNULL).returncode
        if status < 0:
            status = 128 - status   # killed by a signal, as a shell reports it
    except CheckError as error:
        print("headless session: %s" % error, file=sys.stderr)
    finally:
        session.stop()
        session.cleanup(keep=args.keep)
    left = descendants_of(os.getpid())
    if left:
        print("headless session: processes left running: %s" % left, file=sys.stderr)
        status = status or 1
    return status


if __name__ == "__main__":
    sys.exit(main())
