#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays whole trials with the Windows program under Wine, in Xvfb with a window manager.

Checks the window's title and place, plays two trials as the X11 test does, then works the buttons from
the keyboard (Tab to a button, Space to press it); closing the window must end the program with exit code 0.
Runs in the Wine prefix named by WINEPREFIX, or in a new one.

Usage: e2e_trial_wine.py [--screenshot FILE.png] [--timeout S] PROGRAM.exe
"""

import argparse
import os
import subprocess
import tempfile

import wine
from trial import RED, fail, play_trial, poll, write_png
from xsession import Session

# On Windows move() places the frame; the client area begins a title bar lower. Under Wine with a window
# manager the frame's sides are the manager's, and Wine's title bar is 23 px high.
FRAME = (234, 157)
CLIENT_OFFSET = (0, 23)


def steer_back(session, start, end):
    """Steers from end back to start and shows the result there, which covers the start marker: the next
    set-up then shows as a change."""
    steps_x, steps_y = start[0] - end[0], start[1] - end[1]
    session.press("right" if steps_x > 0 else "left", abs(steps_x))
    session.press("down" if steps_y > 0 else "up", abs(steps_y))
    session.press("result")
    poll(lambda: not any(RED in row for row in session.field()), "the result to cover the marker",
         session.timeout)


def keyboard(session):
    """From the result button, which has the focus after its click: Tab wraps round to set-up, and Space
    sets up a new trial; five more Tabs reach the result button, and Space draws the disc over the marker."""
    before = session.field()
    session.key("Tab")
    session.key("space")
    poll(lambda: session.field() != before and any(RED in row for row in session.field()),
         "Space on the set-up button to show a new start", session.timeout)
    session.key("Tab", 5)
    session.key("space")
    poll(lambda: not any(RED in row for row in session.field()),
         "Space on the result button to cover the start marker", session.timeout)
    print("Tab and Space set up a trial and showed its result")


def check_program(program, prefix, timeout, screenshot=None):
    """Plays the Windows program in the Wine prefix and closes it, failing on the first fault."""
    with Session(["wine", program], timeout, wine.environment(prefix), window_manager=True) as session:
        try:
            play(session, screenshot)
        finally:  # Wine's own programs end before their display does
            subprocess.run(["wineserver", "-k"], env=wine.environment(prefix))


def play(session, screenshot):
    if session.title() != "Дарновик":
        fail("title is %r" % session.title())
    left, top, width, height = session.geometry()
    expected = (FRAME[0] + CLIENT_OFFSET[0], FRAME[1] + CLIENT_OFFSET[1], 540, 437)
    if (left, top, width, height) != expected:
        fail("client area at %s, expected %s" % ((left, top, width, height), expected))

    start, end = play_trial(session)
    steer_back(session, start, end)
    play_trial(session)
    if screenshot:
        write_png(screenshot, session.grab(0, 0, 540, 437))
    keyboard(session)

    code = session.close()
    if code != 0:
        fail("the program exited with %d after its window was closed" % code)
    print("window closed, exit code 0")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot", help="also save the finished trial's window as a PNG")
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("program", help="the Windows program")
    args = parser.parse_args()

    prefix = os.environ.get("WINEPREFIX")
    if prefix:
        check_program(args.program, prefix, args.timeout, args.screenshot)
        return
    with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
        wine.make_prefix(os.path.join(scratch, "prefix"))
        check_program(args.program, os.path.join(scratch, "prefix"), args.timeout, args.screenshot)


if __name__ == "__main__":
    main()
