#!/usr/bin/python3
"""Plays one trial with the real program in a real X server.

Starts Xvfb and the program, clicks its buttons with the server's own pointer (XTest), reads the screen and
checks the field: a set-up draws the red marker and the ring, steering changes nothing on screen, the result
disc lands where the steps took the object. Closing the window must end the program with exit code 0.

Usage: e2e_xvfb.py PROGRAM [--screenshot FILE.png]
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display
from Xlib.ext import xtest
from Xlib.protocol import event

TITLE = "Дарновик"
FIELD = (15, 81, 200, 200)  # client coordinates of the field
BUTTONS = {  # client geometry of each button
    "setup": (242, 21, 264, 52),
    "up": (334, 111, 41, 32),
    "down": (335, 217, 42, 34),
    "left": (275, 158, 33, 34),
    "right": (394, 159, 34, 30),
    "result": (293, 306, 161, 39),
}
WHITE, RED, BLACK = (255, 255, 255), (255, 0, 0), (0, 0, 0)
SMALL_DISC = [".oooo.", "offffo", "offffo", "offffo", "offffo", ".oooo."]


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def poll(predicate, what, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.01)
    fail("timed out waiting for " + what)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


class Screen:
    def __init__(self, name):
        self.display = display.Display(name)
        self.root = self.display.screen().root
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")

    def title(self, window):
        reply = window.get_full_property(self.net_wm_name, self.utf8)
        return reply.value.decode("utf-8") if reply else None

    def find_window(self):
        for window in self.root.query_tree().children:
            if window.get_attributes().map_state == X.IsViewable and self.title(window) == TITLE:
                return window
        return None

    def icon_sizes(self, window):
        """The sizes of the images in the window's _NET_WM_ICON: width, height, then the pixels, for each."""
        reply = window.get_full_property(self.display.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        values, sizes = list(reply.value) if reply else [], []
        while len(values) >= 2:
            width, height = values[0], values[1]
            sizes.append((width, height))
            values = values[2 + width * height:]
        return sorted(sizes)

    def origin(self, window):
        where = self.root.translate_coords(window, 0, 0)
        return where.x, where.y

    def grab(self, x, y, width, height):
        """The pixels of a root rectangle as rows of (r, g, b)."""
        data = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return [[(data[i + 2], data[i + 1], data[i]) for i in range((y0 * width) * 4, (y0 + 1) * width * 4, 4)]
                for y0 in range(height)]

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def close(self, window):
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = event.ClientMessage(window=window, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.display.sync()


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def whole_marker(field):
    """The start position if the red marker lies wholly inside the field, clear of the ring."""
    reds = [(x, y) for y, row in enumerate(field) for x, pixel in enumerate(row) if pixel == RED]
    if len(reds) != 16:
        return None
    x0, y0 = min(x for x, _ in reds), min(y for _, y in reds)
    if not (1 <= x0 and x0 + 5 <= 199 and 1 <= y0 and y0 + 5 <= 199):
        return None
    return x0 + 2, y0 + 2


def disc_mismatches(field, x, y, inside):
    return [(x - 3 + c, y - 3 + r) for r, line in enumerate(SMALL_DISC) for c, kind in enumerate(line)
            if kind != "." and field[y - 3 + r][x - 3 + c] != (BLACK if kind == "o" else inside)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--screenshot", help="also save the finished trial's window as a PNG")
    args = parser.parse_args()

    server, name = start_xvfb()
    runtime = tempfile.mkdtemp(prefix="e2e-runtime-")
    environment = dict(os.environ, DISPLAY=name, DBUS_SESSION_BUS_ADDRESS="disabled:", XDG_RUNTIME_DIR=runtime)
    environment.pop("QT_QPA_PLATFORM", None)
    program = subprocess.Popen([args.program], env=environment)
    try:
        screen = Screen(name)
        def started():
            if program.poll() is not None:
                fail("the program ended with %d before showing its window" % program.returncode)
            return screen.find_window()

        window = poll(started, "the main window")
        if screen.title(window) != TITLE:
            fail("title is %r" % screen.title(window))
        icons = screen.icon_sizes(window)
        if icons != [(n, n) for n in (16, 32, 48, 64, 128, 256)]:
            fail("the window's icons are %s" % icons)
        left, top = screen.origin(window)
        geometry = window.get_geometry()
        if (left, top, geometry.width, geometry.height) != (234, 157, 540, 437):
            fail("window at %s" % ((left, top, geometry.width, geometry.height),))

        def press(name_, times=1):
            x, y, w, h = BUTTONS[name_]
            for _ in range(times):
                screen.click(left + x + w // 2, top + y + h // 2)
                time.sleep(0.02)

        def field():
            return screen.grab(left + FIELD[0], top + FIELD[1], FIELD[2], FIELD[3])

        def shows_setup():
            picture = field()
            colours = {pixel for row in picture for pixel in row}
            return [picture] if RED in colours and colours <= {WHITE, RED, BLACK} else None

        # A set-up whose marker is whole and clear of the ring, so that its position can be read off.
        for _ in range(50):
            press("setup")
            after_setup = poll(shows_setup, "the set-up to show")[0]
            start = whole_marker(after_setup)
            if start and not (70 <= start[0] <= 130 and 70 <= start[1] <= 130):
                break
            # A result covers the marker, so that the next set-up shows as a change; later, a new tick.
            press("result")
            poll(lambda: not shows_setup(), "the result to cover the marker")
            time.sleep(0.013)
        else:
            fail("no set-up gave a marker clear of the edges and the ring")
        print("start marker found at", start)
        if disc_mismatches(after_setup, *start, inside=RED):
            fail("start marker is not the expected 6 × 6 figure")
        for x, y in [(100, 80), (100, 119), (80, 100), (119, 100)]:
            if after_setup[y][x] != BLACK:
                fail("target ring has no outline at %s" % ((x, y),))
        if any(pixel not in (WHITE, RED, BLACK) for row in after_setup for pixel in row):
            fail("the field holds colours other than white, red and black")

        # Steer toward the middle, so that the disc stays inside the field.
        steps_x = 23 if start[0] < 100 else -23
        steps_y = 17 if start[1] < 100 else -17
        press("right" if steps_x > 0 else "left", abs(steps_x))
        press("down" if steps_y > 0 else "up", abs(steps_y))
        time.sleep(0.2)
        if field() != after_setup:
            fail("steering changed the field")
        end = (start[0] + steps_x, start[1] + steps_y)

        press("result")
        finished = poll(lambda: [f for f in [field()] if not disc_mismatches(f, *end, inside=BLACK)],
                        "the result disc at %s" % (end,))[0]
        changed = [(x, y) for y in range(200) for x in range(200) if finished[y][x] != after_setup[y][x]]
        if any(abs(x - end[0]) > 3 or abs(y - end[1]) > 3 for x, y in changed):
            fail("the result changed the field outside its disc")
        print("result disc found at", end)

        if args.screenshot:
            write_png(args.screenshot, screen.grab(left, top, geometry.width, geometry.height))

        screen.close(window)
        code = program.wait(timeout=10)
        if code != 0:
            fail("the program exited with %d after its window was closed" % code)
        print("window closed, exit code 0")
    finally:
        if program.poll() is None:
            program.kill()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
