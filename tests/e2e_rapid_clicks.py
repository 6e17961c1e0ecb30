#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Clicks the arrow buttons of the real program hundreds of times, a few milliseconds apart, so that most
pairs of clicks fall within the double-click interval; the result disc must then stand exactly as many
pixels from the start as the clicks add up to.

Usage: e2e_rapid_clicks.py [--timeout S] PROGRAM [ARG...]
"""

import argparse

from xsession import Session, fail

# (button, clicks, milliseconds between clicks): 32 to the right and 10 down in all.
ROUNDS = [("right", 120, 3), ("left", 100, 2), ("down", 90, 5), ("up", 80, 1), ("right", 40, 4), ("left", 28, 0)]
OPPOSITE = {"right": "left", "left": "right", "down": "up", "up": "down"}
STEP = {"right": (1, 0), "left": (-1, 0), "down": (0, 1), "up": (0, -1)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=10.0, help="bound on each wait, in seconds")
    parser.add_argument("command", nargs="+", help="the program, with whatever runs it")
    args = parser.parse_args()

    with Session(args.command, args.timeout) as session:
        start, _ = session.set_up_clear_start()
        # Where the object goes in between does not matter; where the clicks add up to must stay inside, so
        # mirror the rounds toward the middle.
        def toward_middle(button):
            flip = start[0] > 100 if button in ("left", "right") else start[1] > 100
            return OPPOSITE[button] if flip else button

        x, y = start
        clicks = 0
        for button, times, interval in ROUNDS:
            button = toward_middle(button)
            session.press(button, times, interval / 1000)
            x, y = x + STEP[button][0] * times, y + STEP[button][1] * times
            clicks += times
        session.press("result")
        session.wait_for_disc((x, y))
        print("%d clicks moved the object from %s to %s, as counted" % (clicks, start, (x, y)))
        if session.close() != 0:
            fail("the program did not exit with 0")


if __name__ == "__main__":
    main()
