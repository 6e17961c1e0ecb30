# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real X server: starts Xvfb and the program, finds its window, clicks its buttons
with the server's own pointer (XTest) and reads the field's pixels off the screen."""

import os
import shutil
import struct
import subprocess
import tempfile
import time

import Xlib.Xatom
from Xlib import X, XK, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

# The shared trial helpers, under the names the X11 tests have always imported from here.
from trial import (BLACK, BUTTONS, FIELD, RED, SMALL_DISC, TITLE, WHITE,  # noqa: F401
                   Trial, disc_mismatches, fail, poll, whole_marker, write_png)


def start_xvfb(size=None):
    """Xvfb with a screen of that size (WIDTHxHEIGHT, 1280x1024 if none is given), and its display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", (size or "1280x1024") + "x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


def start_window_manager(name):
    """Openbox on display name, once it has announced itself on the root window."""
    if not shutil.which("openbox"):
        fail("openbox is not installed")
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=name),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    screen = display.Display(name)
    check = screen.intern_atom("_NET_SUPPORTING_WM_CHECK")
    poll(lambda: screen.screen().root.get_full_property(check, X.AnyPropertyType), "the window manager", 10)
    screen.close()
    return manager


def desktop_settings(name, resources, xsettings):
    """Sets the X resources on display name's root window and serves the integer xsettings from a settings
    manager's window; returns the connection, which keeps the manager for as long as it is open."""
    screen = display.Display(name)
    root = screen.screen().root
    if resources:
        root.change_property(Xlib.Xatom.RESOURCE_MANAGER, Xlib.Xatom.STRING, 8, resources.encode())
    if xsettings:
        # The XSETTINGS format: byte order, serial, count, then each integer setting's type, name and value.
        body = b""
        for key, value in xsettings.items():
            padded = key.encode() + b"\0" * (-len(key) % 4)
            body += struct.pack("<BxH", 0, len(key)) + padded + struct.pack("<Ii", 0, value)
        data = struct.pack("<BxxxII", 0, 0, len(xsettings)) + body
        manager = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        settings = screen.intern_atom("_XSETTINGS_SETTINGS")
        manager.change_property(settings, settings, 8, data)
        manager.set_selection_owner(screen.intern_atom("_XSETTINGS_S0"), X.CurrentTime)
    screen.sync()
    return screen


class Session(Trial):
    """Xvfb with the program running in it; timeout bounds every wait (longer for a slow program). The
    program gets no session bus unless environment names one. With window_manager, openbox frames the
    program's windows, as Wine needs. A desktop's settings are laid on the server before the program starts:
    resources (the text xrdb would load, such as "Xft.dpi: 192\n") and xsettings (name to integer, as a
    settings manager serves them). before_program, if given, is called with the display's name and the
    program's environment just before the program starts."""

    def __init__(self, command, timeout=10.0, environment=None, window_manager=False, resources=None,
                 xsettings=None, before_program=None):
        self.timeout = timeout
        self.manager = self.program = None
        self.server, name = start_xvfb()
        self.settings_display = None
        runtime = tempfile.mkdtemp(prefix="xsession-runtime-")
        # Without a bus there is no desktop portal either; Qt 6.8 would still ask for one, and its query, never
        # answered, leaks.
        settings = dict(os.environ, DISPLAY=name, DBUS_SESSION_BUS_ADDRESS="disabled:", QT_NO_XDG_DESKTOP_PORTAL="1",
                        XDG_RUNTIME_DIR=runtime)
        settings.pop("QT_QPA_PLATFORM", None)
        settings.update(environment or {})
        try:  # a program that cannot be started, or ends at once, leaves no server behind
            self.manager = start_window_manager(name) if window_manager else None
            if resources or xsettings:
                self.settings_display = desktop_settings(name, resources, xsettings)
            if before_program:
                before_program(name, settings)
            self.program = subprocess.Popen(command, env=settings)
            self.display = display.Display(name)
            self.root = self.display.screen().root
            self.window = poll(self._started, "the main window", timeout)
        except BaseException:  # fail() exits too
            self.__exit__()
            raise
        where = self.root.translate_coords(self.window, 0, 0)
        self.left, self.top = where.x, where.y

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.settings_display:
            self.settings_display.close()
        if self.manager:
            self.manager.terminate()
            self.manager.wait()
        self.server.terminate()
        self.server.wait()

    def _started(self):
        if self.program.poll() is not None:
            fail("the program ended with %d before showing its window" % self.program.returncode)
        try:
            level = self.root.query_tree().children
            windows = list(level)
            for _ in range(3 if self.manager else 0):  # the program's windows are inside the manager's frames
                level = [child for window in level for child in window.query_tree().children]
                windows += level
            for window in windows:
                if window.get_attributes().map_state == X.IsViewable and self.title(window) == TITLE:
                    return window
        except error.BadWindow:  # a window went while it was looked at; look again
            pass
        return None

    def title(self, window=None):
        reply = (window or self.window).get_full_property(self.display.intern_atom("_NET_WM_NAME"),
                                                          self.display.intern_atom("UTF8_STRING"))
        return reply.value.decode("utf-8") if reply else None

    def icon_sizes(self):
        """The sizes of the images in _NET_WM_ICON: width, height, then the pixels, for each image."""
        reply = self.window.get_full_property(self.display.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        values, sizes = list(reply.value) if reply else [], []
        while len(values) >= 2:
            width, height = values[0], values[1]
            sizes.append((width, height))
            values = values[2 + width * height:]
        return sorted(sizes)

    def geometry(self):
        size = self.window.get_geometry()
        return self.left, self.top, size.width, size.height

    def grab(self, x, y, width, height):
        """The pixels of a rectangle in client coordinates, as rows of (r, g, b)."""
        data = self.root.get_image(self.left + x, self.top + y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return [[(data[i + 2], data[i + 1], data[i]) for i in range(row * width * 4, (row + 1) * width * 4, 4)]
                for row in range(height)]

    def field(self):
        return self.grab(*FIELD)

    def press(self, button, times=1, interval=0.02):
        x, y, width, height = BUTTONS[button]
        xtest.fake_input(self.display, X.MotionNotify, x=self.left + x + width // 2, y=self.top + y + height // 2)
        for _ in range(times):
            xtest.fake_input(self.display, X.ButtonPress, 1)
            xtest.fake_input(self.display, X.ButtonRelease, 1)
            self.display.sync()
            time.sleep(interval)

    def key(self, name, times=1):
        """Types a key (an X keysym name such as Tab or space) into whatever has the keyboard focus."""
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        for _ in range(times):
            xtest.fake_input(self.display, X.KeyPress, code)
            xtest.fake_input(self.display, X.KeyRelease, code)
            self.display.sync()
            time.sleep(0.02)

    def close(self):
        """Asks the window to close, as a close box does; returns the program's exit code."""
        message = event.ClientMessage(
            window=self.window, client_type=self.display.intern_atom("WM_PROTOCOLS"),
            data=(32, [self.display.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message)
        self.display.sync()
        return self.program.wait(timeout=self.timeout)

