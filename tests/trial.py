# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a trial looks like on the screen, whatever the window system: the window's geometry, the field's
pixels, the marker and disc figures, and a whole trial played on a session that can press buttons and read
the field."""

import os
import re
import struct
import sys
import time
import zlib

TITLE = "Дарновик"
FIELD = (15, 81, 200, 200)  # client geometry of the field
BUTTONS = {  # client geometry of each button
    "setup": (242, 21, 264, 52),
    "up": (334, 111, 41, 32),
    "down": (335, 217, 42, 34),
    "left": (275, 158, 33, 34),
    "right": (394, 159, 34, 30),
    "result": (293, 306, 161, 39),
}
WHITE, RED, BLACK = (255, 255, 255), (255, 0, 0), (0, 0, 0)


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def poll(predicate, what, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.01)
    fail("timed out waiting for " + what)


def figures_h():
    """tests/figures.h: the one literal copy of the figures, which the C++ suites' expected pictures are made
    of too."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "figures.h"), encoding="utf-8") as file:
        return file.read()


def picture_figure(name):
    """A figure of figures.h, its rows as written there."""
    found = re.search(r"\b%s = \{(.*?)\};" % name, figures_h(), re.S) or fail("figures.h has no figure " + name)
    return re.findall(r'"([.of]+)"', found.group(1))


# The marker and the disc as Windows' own drawing gives them ('o' outline, 'f' inside).
SMALL_DISC = picture_figure("smallDisc")


def expected_field(start=None, discs=(), background=WHITE):
    """The 200 × 200 field as rows of (r, g, b), made from figures.h's figures: after a set-up at start, white
    with the red start marker under the target ring; with no set-up, background; then a black disc at each of
    discs, in turn. Every figure is clipped to the field."""
    field = [[background if start is None else WHITE] * FIELD[2] for _ in range(FIELD[3])]

    def stamp(figure, x, y, outline, inside=None):
        for r, line in enumerate(figure):
            for c, kind in enumerate(line):
                if kind != "." and 0 <= x + c < FIELD[2] and 0 <= y + r < FIELD[3]:
                    field[y + r][x + c] = outline if kind == "o" else inside

    disc = picture_figure("smallDisc")
    if start is not None:
        stamp(disc, start[0] - 3, start[1] - 3, BLACK, RED)
        left = re.search(r"ringLeft = (\d+);", figures_h()) or fail("figures.h has no ringLeft")
        top = re.search(r"ringTop = (\d+);", figures_h()) or fail("figures.h has no ringTop")
        stamp(picture_figure("ring"), int(left.group(1)), int(top.group(1)), BLACK)
    for x, y in discs:
        stamp(disc, x - 3, y - 3, BLACK, BLACK)
    return field


def field_difference(shown, expected):
    """None when the two fields are the same; else how many pixels differ, and the first of them."""
    wrong = [(x, y) for y in range(FIELD[3]) for x in range(FIELD[2]) if shown[y][x] != expected[y][x]]
    if not wrong:
        return None
    x, y = wrong[0]
    return "%d pixels differ, the first at (%d, %d): %s where %s belongs" % (len(wrong), x, y, shown[y][x],
                                                                          expected[y][x])


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def whole_marker(field):
    """The start position if the red marker lies wholly inside the field, none of it under the ring."""
    reds = [(x, y) for y, row in enumerate(field) for x, pixel in enumerate(row) if pixel == RED]
    if len(reds) != sum(line.count("f") for line in SMALL_DISC):
        return None
    x0, y0 = min(x for x, _ in reds), min(y for _, y in reds)
    if not (1 <= x0 and x0 + 5 <= 199 and 1 <= y0 and y0 + 5 <= 199):
        return None
    return x0 + 2, y0 + 2


def disc_mismatches(field, x, y, inside):
    """The pixels where the small disc around (x, y) differs from a black outline filled with inside."""
    return [(x - 3 + c, y - 3 + r) for r, line in enumerate(SMALL_DISC) for c, kind in enumerate(line)
            if kind != "." and field[y - 3 + r][x - 3 + c] != (BLACK if kind == "o" else inside)]


class Trial:
    """Trial steps for a session that has press(button, times, interval), field() and timeout."""

    def set_up_clear_start(self):
        """Sets up trials until one starts wholly inside the field and clear of the ring; returns the start
        and the field as it then shows."""
        def shows_setup():
            picture = self.field()
            colours = {pixel for row in picture for pixel in row}
            return [picture] if RED in colours and colours <= {WHITE, RED, BLACK} else None

        for _ in range(50):
            self.press("setup")
            picture = poll(shows_setup, "the set-up to show", self.timeout)[0]
            start = whole_marker(picture)
            if start and not (70 <= start[0] <= 130 and 70 <= start[1] <= 130):
                return start, picture
            # A result covers the marker, so that the next set-up shows as a change; later, a new tick.
            self.press("result")
            poll(lambda: not shows_setup(), "the result to cover the marker", self.timeout)
            time.sleep(0.013)
        fail("no set-up gave a marker clear of the edges and the ring")

    def wait_for_disc(self, end):
        return poll(lambda: [f for f in [self.field()] if not disc_mismatches(f, *end, inside=BLACK)],
                    "the result disc at %s" % (end,), self.timeout)[0]


def check_result_before_set_up(session):
    """The program starts with the object at (0, 0): a result before any set-up shows just the part of the
    disc around it that lies inside the field's top-left corner."""
    expected = {(c - 3, r - 3) for r, line in enumerate(SMALL_DISC) for c, kind in enumerate(line)
                if kind != "." and r >= 3 and c >= 3}

    def black(field):
        return {(x, y) for y, row in enumerate(field[:8]) for x, pixel in enumerate(row[:8]) if pixel == BLACK}

    session.press("result")
    field = poll(lambda: [f for f in [session.field()] if black(f) == expected], "the first result's corner: "
                 "black at %s in the top-left 8 × 8 pixels" % sorted(expected), session.timeout)[0]
    if any(pixel == BLACK for y, row in enumerate(field) for x, pixel in enumerate(row) if (x, y) not in expected):
        fail("a result before any set-up shows black outside the field's corner")


def play_trial(session, fresh=True):
    """On a program that has just started, checks a result before any set-up. Sets up a start clear of the edges and the ring, checks the marker
    and the ring, steers toward the middle and checks that nothing changed, then checks that the result draws
    just the disc where the steps took the object. Returns the start and the end."""
    if fresh:
        check_result_before_set_up(session)
    start, after_setup = session.set_up_clear_start()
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
    session.press("right" if steps_x > 0 else "left", abs(steps_x))
    session.press("down" if steps_y > 0 else "up", abs(steps_y))
    time.sleep(0.2)
    if session.field() != after_setup:
        fail("steering changed the field")
    end = (start[0] + steps_x, start[1] + steps_y)

    session.press("result")
    finished = session.wait_for_disc(end)
    changed = [(x, y) for y in range(200) for x in range(200) if finished[y][x] != after_setup[y][x]]
    if any(abs(x - end[0]) > 3 or abs(y - end[1]) > 3 for x, y in changed):
        fail("the result changed the field outside its disc")
    print("result disc found at", end)
    return start, end
