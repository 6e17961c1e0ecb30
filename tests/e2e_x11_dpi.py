#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in Xvfb, whose screen reports 100 dpi, with the densities a desktop chooses on X11.

With no Xft.dpi and no settings manager the window is 540 × 437: a physical DPI that nobody chose scales
nothing. Xft.dpi 144 in the X resources makes it 1.5 times that, 810 × 656; Xft.dpi 192, or a settings
manager's Xft/DPI of 192, twice, 1080 × 874, and there a whole trial is played on the doubled window: every
field pixel a clean 2 × 2 block of one colour.

Usage: e2e_x11_dpi.py [--timeout S] PROGRAM [ARG...]
"""

import argparse

from trial import BUTTONS, FIELD, fail, play_trial
from xsession import Session

DESKTOPS = [  # what the desktop set, the window's size in device pixels, and its scale
    ("nothing", {}, (540, 437), 1),
    ("Xft.dpi 144", {"resources": "Xft.dpi:\t144\n"}, (810, 656), None),
    ("Xft.dpi 192", {"resources": "Xft.antialias:\t1\nXft.dpi:\t192\n"}, (1080, 874), 2),
    ("a settings manager's Xft/DPI 192", {"xsettings": {"Xft/DPI": 192 * 1024}}, (1080, 874), 2),
]


class ScaledSession(Session):
    """A session whose window is drawn at a whole scale: presses and the field in the window's own pixels."""

    scale = 1

    def press(self, button, times=1, interval=0.02):
        x, y, width, height = BUTTONS[button]
        saved = BUTTONS[button]
        BUTTONS[button] = tuple(value * self.scale for value in (x, y, width, height))
        try:
            super().press(button, times, interval)
        finally:
            BUTTONS[button] = saved

    def field(self):
        s = self.scale
        pixels = self.grab(*(value * s for value in FIELD))
        for y in range(0, len(pixels), s):
            for x in range(0, len(pixels[0]), s):
                if len({pixels[y + i][x + j] for i in range(s) for j in range(s)}) != 1:
                    fail("field pixel %s is no clean %d × %d block" % ((x // s, y // s), s, s))
        return [row[::s] for row in pixels[::s]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=10.0, help="bound on each wait, in seconds")
    parser.add_argument("command", nargs="+", help="the program, with whatever runs it")
    args = parser.parse_args()

    for what, settings, size, scale in DESKTOPS:
        with ScaledSession(args.command, args.timeout, **settings) as session:
            if session.geometry()[2:] != size:
                fail("with %s set, the window is %d × %d, not %d × %d" % ((what,) + session.geometry()[2:] + size))
            if scale:
                session.scale = scale
                play_trial(session)
            code = session.close()
            if code != 0:
                fail("the program exited with %d after its window was closed" % code)
        print("with %s set: %d × %d" % ((what,) + size))


if __name__ == "__main__":
    main()
