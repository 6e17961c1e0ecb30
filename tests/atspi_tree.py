#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program's accessibility tree through AT-SPI, as a screen reader does, and checks the
names, roles and descriptions it announces; then plays a trial and reads the field's description after
each step: what the field shows, in words, from the start that its red marker shows. Needs a session bus: run
it under dbus-run-session.

Usage: dbus-run-session -- atspi_tree.py [--timeout S] PROGRAM [ARG...]
"""

import argparse
import math
import os
import time

import pyatspi

from xsession import Session, fail, poll

RING = "Мишень: кольцо, центр x 100, y 100, радиус 20."


def result_text(start, end):
    """The field's description once a result has been drawn at end, after a set-up at start (clear of the
    ring, so the disc is too)."""
    x, y = end
    distance = ("%.1f" % math.hypot(x - 100, y - 100)).replace(".", ",")
    where = "частично за краем поля" if min(x, y) < 3 or max(x, y) > 197 else "вне кольца"
    return "Старт: x %d, y %d. %s Результат: x %d, y %d; %s пикселя от центра мишени, %s." % (
        *start, RING, x, y, distance, where)

# (role, name, description), in the window's order. Roles by number: libatspi names role 43 "push button"
# up to 2.46 and "button" from 2.56 on.
EXPECTED = [
    (pyatspi.ROLE_FRAME, "Дарновик", ""),
    (pyatspi.ROLE_IMAGE, "Поле", "Поле пусто."),
    (pyatspi.ROLE_NOTIFICATION, "", ""),  # hidden until there is news
    (pyatspi.ROLE_PUSH_BUTTON, "Управляемый объект и мишень",
     "Очистить поле, поставить объект в случайное место и нарисовать мишень"),
    (pyatspi.ROLE_PUSH_BUTTON, "Вверх", "Сдвинуть объект на один пиксель вверх"),
    (pyatspi.ROLE_PUSH_BUTTON, "Вниз", "Сдвинуть объект на один пиксель вниз"),
    (pyatspi.ROLE_PUSH_BUTTON, "Влево", "Сдвинуть объект на один пиксель влево"),
    (pyatspi.ROLE_PUSH_BUTTON, "Вправо", "Сдвинуть объект на один пиксель вправо"),
    (pyatspi.ROLE_PUSH_BUTTON, "Результат", "Нарисовать чёрный кружок там, где сейчас объект"),
]


def application(name):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == name:
            return candidate
    return None


def walk(node, depth=0):
    yield depth, node
    for child in node:
        yield from walk(child, depth + 1)


def main():
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        fail("no session bus; run this under dbus-run-session")
    # Qt joins the accessibility bus when a screen reader says so, or when told to always. With a bus, Qt may
    # ask for the desktop portal, as on a desktop.
    environment = {"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
                   "QT_NO_XDG_DESKTOP_PORTAL": "0", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=10.0, help="bound on each wait, in seconds")
    parser.add_argument("command", nargs="+", help="the program, with whatever runs it")
    args = parser.parse_args()
    with Session(args.command, args.timeout, environment) as session:
        app = poll(lambda: application("darnovik"), "the program on the accessibility bus", session.timeout)
        frame = poll(lambda: app.childCount and app[0], "its window on the accessibility bus", session.timeout)
        found = []
        for depth, node in walk(frame):
            found.append((node.getRole(), node.name, node.description))
            print("  " * depth + "%s (%d) %r%s" % (node.getRoleName(), node.getRole(), node.name,
                                                   " — " + node.description if node.description else ""))
        if found != EXPECTED:
            fail("the tree differs from what it should announce")
        check_descriptions(session, frame[0])
        session.close()


def check_descriptions(session, field):
    """A trial clicked on the window, the field's description read after each step."""
    def described(text, what):
        poll(lambda: field.description == text, "the field's description after %s: %r (it is %r)"
             % (what, text, field.description), session.timeout)
        print("after %s: %s" % (what, text))

    start, _ = session.set_up_clear_start()
    described("Старт: x %d, y %d. %s" % (start + (RING,)), "the set-up")
    session.press("up", 3)
    time.sleep(0.2)  # as the trial waits before it checks that steering changed nothing
    if field.description != "Старт: x %d, y %d. %s" % (start + (RING,)):
        fail("steering changed the field's description: %r" % field.description)
    print("after three steps up: unchanged")
    session.press("result")
    end = (start[0], start[1] - 3)
    session.wait_for_disc(end)
    described(result_text(start, end), "three steps up and the result")


if __name__ == "__main__":
    main()
