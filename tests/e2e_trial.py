#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays one trial with the real program in a real X server.

Checks the window's title, icon and place; a set-up draws the red marker and the ring, steering changes
nothing on the screen, and the result disc lands where the steps took the object. Closing the window must
end the program with exit code 0.

Usage: e2e_trial.py [--screenshot FILE.png] [--timeout S] PROGRAM [ARG...]
"""

import argparse
import time

from xsession import BLACK, RED, WHITE, Session, disc_mismatches, fail, write_png


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot", help="also save the finished trial's window as a PNG")
    parser.add_argument("--timeout", type=float, default=10.0, help="bound on each wait, in seconds")
    parser.add_argument("command", nargs="+", help="the program, with whatever runs it (valgrind …)")
    args = parser.parse_args()

    with Session(args.command, args.timeout) as session:
        if session.title() != "Дарновик":
            fail("title is %r" % session.title())
        if session.icon_sizes() != [(n, n) for n in (16, 32, 48, 64)]:
            fail("the window's icons are %s" % session.icon_sizes())
        if session.geometry() != (234, 157, 540, 437):
            fail("window at %s" % (session.geometry(),))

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

        if args.screenshot:
            write_png(args.screenshot, session.grab(0, 0, 540, 437))

        code = session.close()
        if code != 0:
            fail("the program exited with %d after its window was closed" % code)
        print("window closed, exit code 0")


if __name__ == "__main__":
    main()
