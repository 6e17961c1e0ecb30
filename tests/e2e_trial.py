#!/usr/bin/python3
"""Plays one trial with the real program in a real X server.

Checks the window's title, icon and place; a set-up draws the red marker and the ring, steering changes
nothing on the screen, and the result disc lands where the steps took the object. Closing the window must
end the program with exit code 0.

Usage: e2e_trial.py [--screenshot FILE.png] [--timeout S] PROGRAM [ARG...]
"""

import argparse

from xsession import Session, fail, play_trial, write_png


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

        play_trial(session)

        if args.screenshot:
            write_png(args.screenshot, session.grab(0, 0, 540, 437))

        code = session.close()
        if code != 0:
            fail("the program exited with %d after its window was closed" % code)
        print("window closed, exit code 0")


if __name__ == "__main__":
    main()
