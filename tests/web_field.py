#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's field pixel for pixel at the starts a random set-up seldom gives: beside and over the target
ring, clipped at each edge and at two corners. The page's clock is pinned in the browser before the page
loads (Date.now() answers the test's count while one is set), and each count is one that MT19937, run here,
turns into a start at the place wanted. After each set-up, and after a result there and another one a few
steps on, the whole 200 × 200 field must be the picture made from tests/figures.h's figures.

Usage: web_field.py [--engine chromium|firefox|webkit] [--timeout S] PAGE_FOLDER
"""

import argparse

from trial import expected_field, fail, field_difference, picture_figure, poll
from web_engines import ENGINES, start
from web_trial import Page, serve, start_from

# While the test has set a count, the page's clock shows it.
PINNED_CLOCK = "const wallClock = Date.now; Date.now = () => window.pinnedClock ?? wallClock.call(Date);"
RING = {(80 + c, 80 + r) for r, line in enumerate(picture_figure("ring")) for c, kind in enumerate(line)
        if kind == "o"}


def marker(x, y):
    """The marker's pixels around a start."""
    return {(x - 3 + c, y - 3 + r) for r, line in enumerate(picture_figure("smallDisc")) for c, kind in
            enumerate(line) if kind != "."}


def beside_ring(x, y):
    pixels = marker(x, y)
    around = {(px + dx, py + dy) for px, py in pixels for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
    return not pixels & RING and around & RING


# Where each set-up must start, and the way its result is then steered (the marker's box is x - 3 … x + 2).
STARTS = [
    ("beside the ring", beside_ring, "right"),
    ("over the ring", lambda x, y: marker(x, y) & RING, "down"),
    ("clipped at the left edge", lambda x, y: x < 3 and 20 < y < 180, "left"),
    ("clipped at the right edge", lambda x, y: x > 197 and 20 < y < 180, "right"),
    ("clipped at the top edge", lambda x, y: y < 3 and 20 < x < 180, "up"),
    ("clipped at the bottom edge", lambda x, y: y > 197 and 20 < x < 180, "down"),
    ("clipped at the top-left corner", lambda x, y: x < 3 and y < 3, "up"),
    ("clipped at the bottom-right corner", lambda x, y: x > 197 and y > 197, "right"),
]
STEPS = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}


def counts_for(cases, high):
    """For each case, the first count, with the high bits of the page's clock, whose start is one it wants."""
    found = {}
    for low in range(1 << 20):
        start = start_from(low)
        for what, wanted, _ in cases:
            if what not in found and wanted(*start):
                found[what] = high | low
        if len(found) == len(cases):
            return found
    fail("no count up to 2^20 starts %s" % [what for what, _, _ in cases if what not in found])


def check(page, what, start, discs):
    """Waits for the field to change, then compares the whole of it."""
    expected = expected_field(start, discs)
    shown = poll(lambda: [f for f in [page.field()] if f == expected or f != page.last], what, page.timeout)[0]
    difference = field_difference(shown, expected)
    if difference:
        fail("%s: %s" % (what, difference))
    page.last = shown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=ENGINES, default="chromium", help="the browser engine")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("folder", help="the built page: index.html with its .js and .wasm")
    args = parser.parse_args()

    server = serve(args.folder)
    browser = start(args.engine)
    try:
        if browser.skips("a pinned clock"):
            return
        browser.preload(PINNED_CLOCK)
        page = Page(browser, "http://127.0.0.1:%d/index.html" % server.server_address[1], args.timeout)
        page.last = page.field()
        high = page.now() & ~0xFFFFFFFF  # the page's own clock, but for the 32 bits a set-up is seeded with
        counts = counts_for(STARTS, high)
        for what, _, way in STARTS:
            count = counts[what]
            x, y = start_from(count)
            page.script("window.pinnedClock = %d;" % count)
            page.press("setup")
            check(page, "a set-up %s, at %s" % (what, (x, y)), (x, y), [])
            page.press("result")
            check(page, "a result at the start %s" % what, (x, y), [(x, y)])
            dx, dy = STEPS[way]
            page.press(way, 2)
            page.press("result")
            check(page, "a result 2 steps %s of the start %s" % (way, what), (x, y), [(x, y), (x + 2 * dx, y + 2 * dy)])
            print("%s: set up at %s (count %d), results there and 2 steps %s, the whole field each time"
                  % (what, (x, y), count, way))
    finally:
        browser.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
