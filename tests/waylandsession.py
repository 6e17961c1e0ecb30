# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a real Wayland compositor: starts a headless sway of its own (software rendering,
no input devices, one output), gives its seat a virtual pointer, starts the program on it natively, finds
its window in the compositor's tree, clicks with the seat's cursor, types with a virtual keyboard (wtype)
and reads the screen back (grim)."""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

from trial import BUTTONS, FIELD, Trial, fail, poll

APP_ID = "org.darnovik.Darnovik"
OUTPUT = (2560, 1600)  # in device pixels: room for the window at scale 2
TOOLS = ["sway", "swaymsg", "grim", "wtype"]
NOBODY = 65534  # sway refuses to run as root


def missing_tools(virtual_pointer, platform_plugin):
    """What this machine lacks to run a session, as a reason to print; empty if nothing."""
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if os.getuid() == 0 and not shutil.which("setpriv"):
        missing.append("setpriv")
    if not platform_plugin or not os.path.exists(platform_plugin):
        missing.append("Qt's Wayland plug-in (qt6-wayland, or qtwayland5 for Qt 5)")
    if not virtual_pointer or not os.path.exists(virtual_pointer):
        missing.append("the virtual pointer (built only where wayland-scanner and libwayland-dev exist)")
    return ", ".join(missing)


def private_folder(owner=None):
    folder = tempfile.mkdtemp(prefix="waylandsession-")
    if owner is not None:
        os.chown(folder, owner, owner)
    return folder  # mkdtemp makes it 0700, as a runtime folder must be


class Compositor:
    """A headless sway at the given output scale, with a virtual pointer (the command that runs it) on its seat."""

    def __init__(self, virtual_pointer, scale, timeout):
        self.scale = float(scale)
        owner = NOBODY if os.getuid() == 0 else None
        self.folder = private_folder(owner)
        config = os.path.join(self.folder, "config")
        with open(config, "w") as text:
            text.write("xwayland disable\n"
                       "output HEADLESS-1 resolution %dx%d scale %s\n" % (*OUTPUT, scale) +
                       "focus_follows_mouse no\n"
                       # Tiled, the window would be stretched over the output. With no title bar and no
                       # border the screenshots show the client alone.
                       'for_window [app_id="%s"] floating enable, border none\n' % APP_ID)
        if owner is not None:
            os.chown(config, owner, owner)
        settings = dict(os.environ, XDG_RUNTIME_DIR=self.folder, HOME=self.folder, WLR_BACKENDS="headless",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        for name in ("WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"):
            settings.pop(name, None)
        command = ["sway", "-c", config]
        if owner is not None:
            command = ["setpriv", "--reuid=%d" % owner, "--regid=%d" % owner, "--clear-groups", "--"] + command
        self.log = open(os.path.join(self.folder, "sway.log"), "w")
        self.server = subprocess.Popen(command, env=settings, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self.socket = os.path.join(self.folder, poll(lambda: self._file("wayland-"), "sway's socket", timeout))
            self.ipc = os.path.join(self.folder, poll(lambda: self._file("sway-ipc."), "sway's IPC", timeout))
            self.environment = dict(os.environ, WAYLAND_DISPLAY=self.socket, SWAYSOCK=self.ipc)
            poll(lambda: self.run("-t", "get_outputs", check=False), "sway's output", timeout)
            self.pointer = subprocess.Popen(virtual_pointer, env=self.environment, stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, text=True)
            if self.pointer.stdout.readline().strip() != "ready":
                fail("the virtual pointer did not start")
        except BaseException:
            self.stop()
            raise

    def _file(self, prefix):
        if self.server.poll() is not None:
            self.log.flush()
            fail("sway ended with %d: %s" % (self.server.returncode, open(self.log.name).read()[-2000:]))
        names = [n for n in os.listdir(self.folder) if n.startswith(prefix) and not n.endswith(".lock")]
        return names[0] if names else None

    def stop(self):
        if getattr(self, "pointer", None):
            self.pointer.stdin.close()
            self.pointer.wait()
        self.server.terminate()
        self.server.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def run(self, *arguments, check=True):
        """A swaymsg command; its reply, parsed."""
        done = subprocess.run(["swaymsg", "-r"] + list(arguments), env=self.environment, capture_output=True,
                              text=True)
        if done.returncode != 0:
            if check:
                fail("swaymsg %s: %s%s" % (" ".join(arguments), done.stdout, done.stderr))
            return None
        return json.loads(done.stdout)

    def screenshot(self, x, y, width, height):
        """The pixels of a rectangle given in layout coordinates, at the output's own resolution, as rows of
        (r, g, b)."""
        ppm = subprocess.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d" % (x, y, width, height), "-"],
                             env=self.environment, capture_output=True, check=True).stdout
        fields = ppm.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            fail("grim gave no 8-bit PPM")
        columns, rows, data = int(fields[1]), int(fields[2]), fields[4]
        return [[tuple(data[i:i + 3]) for i in range((r * columns) * 3, (r + 1) * columns * 3, 3)]
                for r in range(rows)]


def views(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)


class Session(Trial):
    """The program running natively on a compositor; timeout bounds every wait."""

    def __init__(self, command, compositor, timeout=10.0, environment=None, stderr=None):
        self.timeout = timeout
        self.compositor = compositor
        try:
            self.runtime = private_folder()
            # No session bus, so no desktop portal: see xsession.py.
            settings = dict(self.compositor.environment, QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=self.runtime,
                            DBUS_SESSION_BUS_ADDRESS="disabled:", QT_NO_XDG_DESKTOP_PORTAL="1")
            for name in ("DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
                settings.pop(name, None)
            settings.update(environment or {})
            self.program = subprocess.Popen(command, env=settings, stderr=stderr)
            self.view = poll(self._started, "the main window", timeout)
            self.left = self.view["rect"]["x"] + self.view["window_rect"]["x"]
            self.top = self.view["rect"]["y"] + self.view["window_rect"]["y"]
            self.park_cursor()
        except BaseException:
            self.__exit__()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if getattr(self, "program", None) and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def _started(self):
        if self.program.poll() is not None:
            fail("the program ended with %d before showing its window" % self.program.returncode)
        for view in views(self.compositor.run("-t", "get_tree")):
            # Placed: floating, bare, with a size.
            if view.get("pid") == self.program.pid and view.get("type") == "floating_con" and \
                    view.get("border") == "none" and view.get("window_rect", {}).get("width") and \
                    self._shown_at(view["rect"]):
                return view
        return None

    def _shown_at(self, rect):
        """Whether the screen shows the window where the tree says: the tree may be ahead of the screen, and
        a click there would then miss it. On each side the window's edge differs from what lies outside."""
        x, y, width, height = rect["x"], rect["y"], rect["width"], rect["height"]
        row = self.compositor.screenshot(x - 1, y + height // 2, width + 2, 1)[0]
        column = [line[0] for line in self.compositor.screenshot(x + width // 2, y - 1, 1, height + 2)]
        inside = math.ceil(self.compositor.scale) + 1  # device pixels past the edge, blending included
        return all(line[0] != line[inside] and line[-1] != line[-1 - inside] for line in (row, column))

    def app_id(self):
        return self.view.get("app_id")

    def title(self):
        return self.view.get("name")

    def client_size(self):
        return self.view["window_rect"]["width"], self.view["window_rect"]["height"]

    def park_cursor(self):
        # The compositor draws its cursor into screenshots: keep it in the output's far corner.
        self.compositor.run("seat - cursor set 0 0")

    def grab(self, x, y, width, height):
        """A rectangle in client coordinates, at the output's resolution."""
        return self.compositor.screenshot(self.left + x, self.top + y, width, height)

    def field(self):
        """The field in client pixels; at a whole scale every client pixel must show as a clean block of
        scale × scale device pixels."""
        scale = int(self.compositor.scale)
        if scale != self.compositor.scale:
            fail("the field has no client pixels at scale %s" % self.compositor.scale)
        device = self.grab(*FIELD)
        picture = [row[::scale] for row in device[::scale]]
        for y, row in enumerate(device):
            for x, pixel in enumerate(row):
                if pixel != picture[y // scale][x // scale]:
                    fail("device pixel %s of the field differs from its block's" % ((x, y),))
        return picture

    def press(self, button, times=1, interval=0.02):
        x, y, width, height = BUTTONS[button]
        self.compositor.run("seat - cursor set %d %d" % (self.left + x + width // 2, self.top + y + height // 2))
        for _ in range(times):
            self.compositor.run("seat - cursor press button1; seat - cursor release button1")
            time.sleep(interval)
        self.park_cursor()

    def type(self, *keys):
        """Key names (xkb), typed with a virtual keyboard. A new keyboard's first keys may be lost before the
        program has its key map, hence the pause before them."""
        command = ["wtype", "-s", "250"]
        for key in keys:
            command += ["-k", key, "-s", "20"]
        subprocess.run(command + ["-s", "100"], env=self.compositor.environment, check=True)

    def close(self):
        """Asks the window to close, as its close box in the compositor does; returns the program's exit
        code, or None if it hung: still running after the timeout (it is then killed)."""
        self.compositor.run('[con_id=%d] kill' % self.view["id"])
        try:
            return self.program.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            print("the program hung: still running %g s after its window was closed" % self.timeout)
            if shutil.which("gdb"):  # where each thread waits
                subprocess.run(["gdb", "-p", str(self.program.pid), "-batch", "-ex", "thread apply all bt"],
                               stdout=sys.stderr, stderr=subprocess.DEVNULL)
            self.program.kill()
            self.program.wait()
            return None
