#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays whole trials with the Windows program under Wine, in Xvfb with a window manager.

Checks the window's title and place, plays two trials as the X11 test does, then works the buttons from
the keyboard (Tab to a button, Space to press it); closing the window must end the program with exit code 0.
Runs in the Wine prefix named by WINEPREFIX, or in a new one. Where Windows has the window's frame, which the
X server does not see, window_frame.exe tells.

With --dpi, Windows is set to that screen density instead, and the window is checked for its size there and
closed.

Usage: e2e_trial_wine.py [--screenshot FILE.png] [--timeout S] [--dpi DPI] WINDOW_FRAME.exe PROGRAM.exe
"""

import argparse
import os
import subprocess
import tempfile

import wine
from trial import RED, TITLE, fail, play_trial, poll, write_png
from xsession import Session

FRAME = (234, 157)  # where the program puts its window's frame
CLIENT_SIZE = (540, 437)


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


def check_program(window_frame, program, prefix, timeout, screenshot=None):
    """Plays the Windows program in the Wine prefix and closes it, failing on the first fault."""
    with Session(["wine", program], timeout, wine.environment(prefix), window_manager=True) as session:
        try:
            check_place(session, window_frame, prefix)
            play(session, screenshot)
        finally:  # Wine's own programs end before their display does
            subprocess.run(["wineserver", "-k"], env=wine.environment(prefix))


def check_scaled(window_frame, program, prefix, timeout, dpi):
    """At a density above Windows' 96 dpi the window is laid out at that scale: its client area is the
    designed one times dpi / 96, to the nearest pixel, as Windows and the X server have it. The density is
    the prefix's until the program has closed."""
    settings = wine.environment(prefix)
    expected = tuple(round(side * dpi / 96) for side in CLIENT_SIZE)
    with wine.density(settings, dpi), Session(["wine", program], timeout, settings, window_manager=True) as session:
        try:
            client = window_rectangles(session, window_frame, prefix)[1]
            if client[2:] != expected:
                fail("at %d dpi Windows has a client area of %s, expected %s" % (dpi, client[2:], expected))
            if session.geometry() != client:
                fail("the X server shows the client area at %s, Windows has it at %s" % (
                    session.geometry(), client))
            print("at %d dpi the client area is %d × %d (Windows and X)" % (dpi, *expected))
            code = session.close()
            if code != 0:
                fail("the program exited with %d after its window was closed" % code)
        finally:
            subprocess.run(["wineserver", "-k"], env=settings)


def window_rectangles(session, window_frame, prefix):
    """The window's frame and client area, (x, y, width, height) each, as Windows has them."""
    settings = wine.environment(prefix, DISPLAY=session.display.get_display_name())
    answer = subprocess.run(["wine", window_frame, TITLE], capture_output=True, text=True, env=settings,
                            timeout=session.timeout).stdout.split()
    if len(answer) != 10 or answer[0] != "frame" or answer[5] != "client":
        fail("window_frame.exe answered %r" % " ".join(answer))
    return tuple(map(int, answer[1:5])), tuple(map(int, answer[6:10]))


def check_place(session, window_frame, prefix):
    """The frame where the program put it, as Windows has it, and the client area where Windows has it in
    the X server too. The title bar between them is Windows', as high as the Wine version makes it."""
    if session.title() != TITLE:
        fail("title is %r" % session.title())
    frame, client = window_rectangles(session, window_frame, prefix)
    if frame[:2] != FRAME:
        fail("Windows has the frame at %s, expected %s" % (frame[:2], FRAME))
    if client[2:] != CLIENT_SIZE:
        fail("Windows has a client area of %s, expected %s" % (client[2:], CLIENT_SIZE))
    if session.geometry() != client:
        fail("the X server shows the client area at %s, Windows has it at %s" % (session.geometry(), client))
    print("frame at %d, %d; client area at %d, %d (Windows and X)" % (frame[:2] + client[:2]))


def play(session, screenshot):
    start, end = play_trial(session)
    steer_back(session, start, end)
    play_trial(session, fresh=False)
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
    parser.add_argument("--dpi", type=int, help="check the window's size at this screen density instead")
    parser.add_argument("window_frame", help="window_frame.exe, which tells where Windows has a window")
    parser.add_argument("program", help="the Windows program")
    args = parser.parse_args()

    def check(prefix):
        if args.dpi:
            check_scaled(args.window_frame, args.program, prefix, args.timeout, args.dpi)
        else:
            check_program(args.window_frame, args.program, prefix, args.timeout, args.screenshot)

    if os.environ.get("WINEPREFIX"):
        with wine.locked(os.environ["WINEPREFIX"]) as prefix:
            check(prefix)
        return
    with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
        wine.make_prefix(os.path.join(scratch, "prefix"))
        check(os.path.join(scratch, "prefix"))


if __name__ == "__main__":
    main()
